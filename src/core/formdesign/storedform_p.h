#pragma once
// Applying one FORMDETAY row at a time to the owner form (the dataset's current record).
#include "core/db/dbtypes.h"
#include "platform/dialogs.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <climits>
#include <exception>

class QObject;
class QWidget;
class TMoravinDesigner;

namespace core {

class DataSet;
class DataSource;

class StoredFormLoader
{
public:
    StoredFormLoader(TMoravinDesigner &designer, QWidget *form, DataSet &rows);

    // Pass 1: the row's component, found or created, with its binding and geometry.
    void CreateStoredComponent();
    // Pass 2: the row's control goes onto the panel the row names, or onto the form.
    void SetStoredParent();
    // The tab orders the rows asked for, among the controls' final siblings.
    void applyTabOrders();

    // Runs one pass over the current row; what it refuses is kept as a fault of that row and
    // the next row follows.
    template <typename Fn>
    void forRow(Fn &&step);
    // One message naming the form and every row left out; empty when all rows applied.
    QString faultText() const;

private:
    QString text(const char *column) const;
    // A whole number of the row within [lowest, highest]; refuses anything else.
    int number(const char *column, int lowest = INT_MIN, int highest = INT_MAX) const;
    bool flag(const char *column) const;
    QObject *component(const QString &name) const;
    void remember(QObject *component);
    void addFault(const QString &reason);
    // The current row as its message names it.
    QString rowName() const;

    void ApplyDataBinding(QObject *component);
    void bindData(QObject *component, QObject *binding);
    void CreateStoredField(DataSet *ds);
    void applyLookup(QObject *component);
    DataSource *makeListSource(const QString &sql);
    void ApplyGeometry(QWidget *control);

    struct TabTarget {
        QPointer<QWidget> control;
        int order;
    };

    // The form's components by upper-case name, in the order a search from the form meets them;
    // what the rows make is added, so a name not there is not on the form.
    QHash<QString, QPointer<QObject>> m_names;
    TMoravinDesigner &m_designer;
    QWidget *m_form;
    DataSet &m_rows;
    QList<TabTarget> m_tabTargets;
    QList<std::pair<qint64, QString>> m_faults; // by the row's FORMDETAYID
};

template <typename Fn>
void StoredFormLoader::forRow(Fn &&step)
{
    try {
        step();
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        addFault(errorText(e));
    }
}

} // namespace core
