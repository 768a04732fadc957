#pragma once
// The watch list of the script window, and how the debugger writes a value: in the watch list
// and in the hint over a name while a run is paused ("value = 5: integer").
#include "core/script/value.h"

#include <QDockWidget>

#include <functional>

class QTreeWidget;

namespace formtools {

// A value as the watch list shows it: strings quoted, Null, Unassigned, nil, (TClass) objects.
QString valueText(const script::Value &value);
// ": integer", ": double", ": TDateTime", ": boolean", ": string"; empty for other kinds.
QString typeSuffix(const script::Value &value);
QString valueHint(const script::Value &value);

class WatchList : public QDockWidget
{
    Q_OBJECT
public:
    explicit WatchList(QWidget *parent = nullptr);

    QTreeWidget *List = nullptr;

    void addWatch(const QString &expression);
    QStringList expressions() const;
    // The value column of a watch.
    QString valueOf(int index) const;
    // Each watch's value, as the function gives it (the value or the error).
    void refresh(const std::function<QString(const QString &expression)> &evaluate);
    // Between pauses there is nothing to evaluate in.
    void showUnavailable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace formtools
