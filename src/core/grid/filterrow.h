#pragma once
// The filter row of a grid view: one editor per shown column, lined up under the column headers,
// with the view's hint drawn across it while nothing is typed. Each column with a value becomes
// one condition; the conditions are joined by AND and handed to the view (GridView::setFilter)
// when Enter is pressed or the focus leaves the row, or at every change when the row applies at
// once. Flag columns take a three-state box: no condition, checked, unchecked.
#include "core/grid/gridfilter.h"

#include <QHash>
#include <QList>
#include <QWidget>

namespace core::grid {

class GridView;

class FilterRow : public QWidget
{
    Q_OBJECT
public:
    explicit FilterRow(GridView *view, QWidget *parent = nullptr);

    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    bool immediate() const { return m_immediate; }
    void setImmediate(bool on) { m_immediate = on; }

    // The text of a field's editor; a flag column gives "1", "0" or "" (no condition).
    QString text(const QString &fieldName) const;
    void setText(const QString &fieldName, const QString &text);
    // Empties every editor and hands the empty filter to the view.
    void clear();
    // The filter the editors describe.
    GridFilter rowFilter() const;
    // Hands rowFilter() to the view when it differs from the view's filter.
    void commit();

    // The hint is drawn: nothing typed and no editor has the focus.
    bool hintShown() const;
    // Puts the focus into the editor of the column at that visual position (0: the first shown).
    void focusColumn(int visual = 0);
    QWidget *editor(const QString &fieldName) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Editor {
        QString field;
        int column;
        QWidget *widget;
    };
    void rebuild();
    void relayout();
    void edited();
    QVariant valueOf(const Editor &e) const;
    const Editor *find(const QString &fieldName) const;

    GridView *m_view;
    QString m_hint;
    bool m_immediate = false;
    QList<Editor> m_editors;
    QHash<QString, QString> m_texts; // upper-case field name -> text, kept while the dataset reopens
};

} // namespace core::grid
