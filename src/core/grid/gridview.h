#pragma once
// A grid view (DBG, RDBD, DBD of the list forms): a table view over GridModel that follows a
// data source. In grid mode (the default) it shows what the dataset holds and never filters or
// sorts its rows itself: the filter row and the header clicks change its filter and sort keys and
// raise its events, and the form opens the dataset again with them. Out of grid mode the filter
// hides the rows that do not match; sorting is then off.
#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/filtercell.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridcolumn.h"
#include "core/grid/gridfilter.h"

#include <QList>
#include <QPointer>
#include <QTableView>

#include <functional>

class QMenu;

namespace core::grid {

class GridModel;

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    // --- data
    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DataSet *dataSet() const;
    GridModel *gridModel() const { return m_model; }

    // --- options
    bool gridMode() const { return m_gridMode; }
    void setGridMode(bool on);
    // Cells can be edited (subject to the data source's AutoEdit while the dataset browses).
    bool editing() const { return m_editing; }
    void setEditing(bool on);
    // Insert adds a record; Down on the last row appends one; Ctrl+Delete deletes after a question.
    // Escape cancels a record being edited or inserted, whatever these say (in a cell editor: once
    // the cell holds none of its own changes).
    bool inserting() const { return m_inserting; }
    void setInserting(bool on) { m_inserting = on; emit optionsChanged(); }
    bool appending() const { return m_appending; }
    void setAppending(bool on) { m_appending = on; emit optionsChanged(); }
    bool deleting() const { return m_deleting; }
    void setDeleting(bool on) { m_deleting = on; emit optionsChanged(); }
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    // All columns share the grid's width, none narrower than it reads (fittedWidths).
    bool columnAutoWidth() const { return m_autoWidth; }
    void setColumnAutoWidth(bool on);
    // Drawn over an empty grid.
    QString emptyText() const { return m_emptyText; }
    void setEmptyText(const QString &text);
    // Out of grid mode: text conditions ignore case.
    bool filterCaseInsensitive() const { return m_caseInsensitive; }
    void setFilterCaseInsensitive(bool on);
    // The filter row that edits this view's filter (the container sets it); null without one.
    FilterRow *filterRow() const { return m_filterRow; }
    void setFilterRow(FilterRow *row) { m_filterRow = row; }
    // How a column's filter cell is edited: the default by the field (defaultCellProperties),
    // then what the form's hook makes of it (a column's GetPropertiesForEdit).
    using PropertiesForEdit = std::function<void(const QString &fieldName, FilterCellProperties &properties)>;
    void setPropertiesForEdit(PropertiesForEdit hook);
    FilterCellProperties filterCellProperties(const QString &fieldName) const;

    // --- columns
    // The columns set by the form or a layout; empty: one column per visible field.
    QList<GridColumn> columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    // The columns as shown: order, widths and visibility read from the header.
    QList<GridColumn> shownColumns() const;
    void setColumnVisible(const QString &fieldName, bool visible);
    bool isColumnVisible(const QString &fieldName) const;
    int modelColumn(const QString &fieldName) const;
    QString fieldAt(int modelColumn) const;
    // The header's menu: one checkable item per column (hiding and showing columns).
    QMenu *columnsMenu();

    // --- sorting
    QList<SortKey> sorting() const { return m_sorting; }
    void setSorting(const QList<SortKey> &keys);
    // A header click: sorts by the column alone (reversed when it already was the only sort);
    // with Shift the column is added or reversed, with Ctrl removed. Raises OnSortingChanged.
    void sortByField(const QString &fieldName, Qt::KeyboardModifiers modifiers = {});

    // --- filter
    const GridFilter &filter() const { return m_filter; }
    // Takes the new filter, raises OnFilterBeforeChange (filter() is the new one), hides the
    // rows out of grid mode, raises OnFilterChanged.
    void setFilter(const GridFilter &filter);
    // Whether the row passes the filter (the rule of the views out of grid mode).
    bool rowMatches(int row) const;

    // Hands a value still in the open cell editor to the record, as leaving the cell does (the
    // row is posted; a refusal is shown). False when the record refused it.
    bool commitEditor();

    // --- selection
    QList<int> selectedRowNumbers() const;
    int selectedRowCount() const { return int(selectedRowNumbers().size()); }
    void selectAllRows();
    void clearRowSelection();

signals:
    void filterBeforeChange();
    void filterChanged();
    void sortingChanged();
    void focusedRecordChanged(int row);
    void focusedItemChanged(int column);
    void cellDblClicked(int row, int column);
    void optionsChanged();
    // The dataset's state changed (through the data source).
    void dataStateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Nothing the user does in the view changes the cell: the view does not edit, the dataset
    // cannot change or the field is read-only, or AutoEdit is off while the record is browsed.
    virtual bool cellReadOnly(const QModelIndex &index) const;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Also the viewport's resize: fitted columns follow the width.
    void resizeEvent(QResizeEvent *event) override;

private:
    void followDataSet(int row);
    // Cancels the record being edited or inserted; false when none is.
    bool cancelRecord();
    void applyColumns();
    void captureColumns();
    void fitColumns();
    int readableWidth(int logical) const;
    void sectionResizedByUser(int logical, int oldSize, int newSize);
    void applySortIndicator();
    void applyLocalFilter();
    void headerMenu(const QPoint &pos);
    void headerClicked(int logical);

    GridModel *m_model;
    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_sourceLinks;
    QPointer<FilterRow> m_filterRow;
    PropertiesForEdit m_propertiesForEdit;
    QMenu *m_columnsMenu = nullptr;
    QList<GridColumn> m_columns;
    QList<SortKey> m_sorting;
    GridFilter m_filter;
    QString m_emptyText;
    bool m_gridMode = true;
    bool m_editing = false;
    bool m_inserting = false;
    bool m_appending = false;
    bool m_deleting = false;
    bool m_multiSelect = false;
    bool m_autoWidth = false;
    bool m_caseInsensitive = false;
    bool m_applying = false;
    bool m_fitting = false;
    bool m_rowsHidden = false;
    bool m_rowsGoing = false;
};

// The widths of columns fitted into the available width in the proportions of their widths,
// none below its least width; when the least widths alone are wider than that, each column keeps
// its width (at least its least one) and the grid scrolls.
QList<int> fittedWidths(const QList<int> &widths, const QList<int> &least, int available);

// The empty text of the list grids.
inline const QString kEmptyGridText = QStringLiteral("<Listelenecek Kayıt Yok>");

} // namespace core::grid
