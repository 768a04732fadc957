#pragma once
// The filter row of a grid view: one editor per shown column, lined up under the column headers,
// with the view's hint drawn across it while nothing is typed. Each column with a value becomes
// one condition (filtercell.h says what a typed cell stands for); the conditions are joined by
// AND and handed to the view (GridView::setFilter) when Enter is pressed or the focus leaves the
// row, or at every change when the row applies at once. Flag columns take a three-state box:
// no condition, checked, unchecked. A cell's menu sets the blank and non-blank tests.
#include "core/grid/filtercell.h"
#include "core/grid/gridfilter.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QMenu;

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
    // Sets the text (and drops a blank test of the field).
    void setText(const QString &fieldName, const QString &text);
    // The blank test of a field: Equal (blank) or NotEqual (not blank); nullopt when it has none.
    std::optional<FilterOperator> blankTest(const QString &fieldName) const;
    // Sets a blank test on the field: its editor shows kBlankText or kNotBlankText.
    void setBlankTest(const QString &fieldName, FilterOperator op);
    // Empties every editor and hands the empty filter to the view.
    void clear();
    // The filter the editors describe; cells that do not read give no condition.
    GridFilter rowFilter() const;
    // Hands rowFilter() to the view when it differs from the view's filter. A cell that does not
    // read stops it (false): no condition is made of half a value.
    bool commit();
    // The field whose cell does not read; empty when every cell reads.
    QString unreadableField() const;

    // The hint is drawn: nothing typed and no editor has the focus.
    bool hintShown() const;
    // Puts the focus into the editor of the column at that visual position (0: the first shown).
    void focusColumn(int visual = 0);
    QWidget *editor(const QString &fieldName) const;
    FilterCellKind cellKind(const QString &fieldName) const;
    // The menu of a cell: the blank and non-blank tests, then the editor's own items. Freed when closed.
    QMenu *cellMenu(const QString &fieldName);
    // Makes the editors again (the view's columns or their edit properties changed).
    void refreshEditors() { rebuild(); }

    QSize sizeHint() const override;

    static const QString kBlankText;
    static const QString kNotBlankText;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Editor {
        QString field;
        int column;
        FilterCellKind kind;
        QWidget *widget;
    };
    void rebuild();
    void build();
    const QList<Editor> &editors() const;
    QWidget *makeEditor(const QString &field, const FilterCellProperties &props);
    void relayout();
    void edited();
    void showText(const Editor &e, const QString &text);
    const Editor *find(const QString &fieldName) const;
    const Editor *editorOf(QObject *watched) const;
    std::optional<FilterItem> conditionOf(const Editor &e, bool *ok) const;

    GridView *m_view;
    QString m_hint;
    bool m_immediate = false;
    QList<Editor> m_editors;
    bool m_dirty = true;   // the editors are to be made (rebuild)
    QString m_refocus;     // the field whose editor had the focus when they went
    QHash<QString, QString> m_texts;            // upper-case field name -> text, kept while the dataset reopens
    QHash<QString, FilterOperator> m_blankTests; // upper-case field name -> blank test
};

} // namespace core::grid
