/*
 * A table view over a GridModel that keeps the dataset's current record and the view's current row
 * in step, in both directions. It keeps a list of set columns (order, visibility, width, caption),
 * applies it to the header after each model reset, and captures it back when the user moves or
 * resizes a section. Column widths can be fitted to the viewport through fittedWidths. The flags
 * m_applying and m_fitting mark header changes the view makes itself, so these are not taken as
 * user edits. Outside grid mode a local filter hides rows that fail listMatches; in grid mode,
 * header clicks edit the list of sort keys instead. Editing, the key commands and the empty-grid
 * text depend on the dataset's state and the view's switches.
 */
#include "core/grid/gridview.h"

#include "core/dataset/dataset.h"
#include "core/fsdm/messages.h"
#include "core/forms/stripedrows.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridevents.h"
#include "core/grid/gridmatch.h"
#include "core/grid/gridmodel.h"
#include "core/grid/rownumberheader.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace core::grid {

GridView::GridView(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(nullptr, this))
    , m_emptyText(kEmptyGridText)
{
    registerGridEvents();
    // Connected before the view's own handlers, which move the current row while rows go.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowsGoing = true; });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsGoing = false; });
    setVerticalHeader(new RowNumberHeader(this));
    setModel(m_model);
    setItemDelegate(new StripedRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // grid mode: the rows stay in the dataset's order
    // Rows are the font height plus 6 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &GridView::headerMenu);
    connect(header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(header, &QHeaderView::sectionResized, this, &GridView::sectionResizedByUser);
    connect(header, &QHeaderView::sectionMoved, this, [this] { captureColumns(); });

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        DataSet *ds = dataSet();
        // While the model takes rows away the view moves its current row by itself; the dataset
        // is in the middle of the change and says where it stands afterwards.
        if (current.isValid() && ds && ds->Active() && !m_rowsGoing && ds->currentRow() != current.row())
            nvx::guarded([&] { ds->setRecNo(current.row() + 1); });
        emit focusedRecordChanged(current.isValid() ? current.row() : -1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex &current) { emit focusedItemChanged(current.isValid() ? current.column() : -1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit cellDblClicked(i.row(), i.column()); });
    connect(m_model, &DDSetModel::currentRowChanged, this, &GridView::followDataSet);
    // While the model resets, the header shows every section again and resizes them: that is no
    // change the user made, so the set columns are not captured from it but applied after it.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_applying = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        applyLocalFilter();
        // After a reset the view selects the dataset's current row again.
        if (DataSet *ds = dataSet())
            followDataSet(ds->currentRow());
    });
    // New or changed rows are filtered again, because their values decide whether they show.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GridView::applyLocalFilter);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &GridView::applyLocalFilter);
}

GridView::~GridView() = default;

// --- data

void GridView::setDataSource(DataSource *source)
{
    // Drops the previous source's connections first, so an old source can no longer drive the
    // model.
    for (const auto &c : std::as_const(m_sourceLinks))
        disconnect(c);
    m_sourceLinks.clear();
    m_source = source;
    m_model->setDataSet(source ? source->dataSet() : nullptr);
    if (!source)
        return;
    // A dataset swapped inside the source reaches the model through this connection.
    m_sourceLinks << connect(source, &DataSource::dataSetChanged, this, [this](DataSet *ds) { m_model->setDataSet(ds); });
    m_sourceLinks << connect(source, &DataSource::stateChanged, this, [this] {
        viewport()->update();
        emit dataStateChanged();
    });
}

DataSet *GridView::dataSet() const
{
    return m_model->dataSet();
}

void GridView::followDataSet(int row)
{
    // Rows out of range are ignored, for example -1 or a row the model does not hold.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex now = currentIndex();
    // Already on that row: nothing changes, so currentRowChanged does not fire back.
    if (now.isValid() && now.row() == row)
        return;
    // Keeps the current column; otherwise takes the column shown first. qMax turns the -1 of an
    // empty header into 0.
    int column = now.isValid() ? now.column() : horizontalHeader()->logicalIndex(0);
    setCurrentIndex(m_model->index(row, qMax(0, column)));
}

// --- options

void GridView::setGridMode(bool on)
{
    m_gridMode = on;
    applySortIndicator();
    applyLocalFilter();
}

void GridView::setEditing(bool on)
{
    m_editing = on;
    // With editing on, a double click, the edit key or any typed key opens a cell.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    emit optionsChanged();
}

void GridView::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void GridView::setColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    fitColumns();
}

// Shares available among the columns in proportion to their widths, with none below its least
// width. Widths [100,100,200], least [80,150,80], available 400: the first pass gives column 1 a
// share of 100 < 150, so it takes 150. The second pass shares 250 over a weight of 300, giving 83
// and 166. The 1 px lost to rounding goes to the last proportional column: 83, 150, 167.
QList<int> fittedWidths(const QList<int> &widths, const QList<int> &least, int available)
{
    const qsizetype n = widths.size();
    int leastTotal = 0;
    for (int w : least)
        leastTotal += w;
    QList<int> out(n);
    // When the least widths alone exceed the room, each column keeps the larger of its width and
    // its least width, and the total overflows.
    if (leastTotal > available) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = qMax(widths.at(i), least.at(i));
        return out;
    }
    // Columns whose share would fall below their least width take it; the others share the rest.
    QList<bool> atLeast(n, false);
    qint64 room = available, weight = 0;
    // Repeats until no further column falls to its least width, since each one that does shrinks
    // the room left for the others.
    for (bool changed = true; changed;) {
        changed = false;
        room = available;
        weight = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (atLeast[i])
                room -= least.at(i);
            else
                weight += qMax(1, widths.at(i));
        }
        for (qsizetype i = 0; i < n; ++i)
            if (!atLeast[i] && qMax(1, widths.at(i)) * room / weight < least.at(i))
                changed = atLeast[i] = true;
    }
    int left = available;
    qsizetype last = -1;
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = atLeast[i] ? least.at(i) : int(qMax(1, widths.at(i)) * room / weight);
        left -= out[i];
        if (!atLeast[i])
            last = i;
    }
    // When every column sits at its least width, the remainder goes to the last column.
    out[last < 0 ? n - 1 : last] += left; // the rounding, so they fill the width exactly
    return out;
}

// Fitted to the width, the columns keep the proportions of their set widths and can still be
// widened by hand (their neighbour gives way); none gets narrower than it reads, and when they
// cannot all fit so, they keep their widths and the grid scrolls sideways.
void GridView::fitColumns()
{
    // m_fitting stops the reentry that resizeSection would cause through sectionResized.
    if (!m_autoWidth || m_fitting)
        return;
    QHeaderView *header = horizontalHeader();
    QList<int> shown, widths, least;
    int total = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        shown << logical;
        widths << header->sectionSize(logical);
        least << readableWidth(logical);
        total += header->sectionSize(logical);
    }
    const int available = viewport()->width();
    // A total equal to the viewport's width is already fitted.
    if (shown.isEmpty() || total <= 0 || available <= 0 || total == available)
        return;
    m_fitting = true;
    const QList<int> fitted = fittedWidths(widths, least, available);
    for (qsizetype i = 0; i < shown.size(); ++i)
        header->resizeSection(shown.at(i), fitted.at(i));
    m_fitting = false;
}

// Its caption whole and room for about eight characters; a column set narrower keeps its width.
int GridView::readableWidth(int logical) const
{
    const QHeaderView *header = horizontalHeader();
    // For example, a size hint of 60 and an average character of 7 give max(60, 64) = 64. A set
    // width of 50 lowers this to 50, but never below the header's minimum section size.
    int least = qMax(header->sectionSizeHint(logical), fontMetrics().averageCharWidth() * 8 + 8);
    const QString field = fieldAt(logical);
    for (const GridColumn &c : m_columns)
        if (c.Width > 0 && c.FieldName.compare(field, Qt::CaseInsensitive) == 0)
            least = qMin(least, c.Width);
    return qMax(least, header->minimumSectionSize());
}

void GridView::sectionResizedByUser(int logical, int oldSize, int newSize)
{
    // Resizes made by applyColumns or the fitting are not the user's and are ignored.
    if (m_applying || m_fitting)
        return;
    if (m_autoWidth) {
        // The next shown column gives way, so the columns still fill the width.
        QHeaderView *header = horizontalHeader();
        for (int visual = header->visualIndex(logical) + 1; visual < header->count(); ++visual) {
            const int next = header->logicalIndex(visual);
            if (header->isSectionHidden(next))
                continue;
            m_fitting = true;
            // The next shown column absorbs the change: it shrinks by what this one grew, or grows
            // by what it lost, but not below the minimum section size. fitColumns then corrects
            // any remaining difference.
            header->resizeSection(next, qMax(header->minimumSectionSize(), header->sectionSize(next) - (newSize - oldSize)));
            m_fitting = false;
            break;
        }
        fitColumns();
    }
    // Captured whether or not auto width is on.
    captureColumns();
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void GridView::setPropertiesForEdit(PropertiesForEdit hook)
{
    m_propertiesForEdit = std::move(hook);
    // The filter row's editors are rebuilt so they use the new hook.
    if (m_filterRow)
        m_filterRow->refreshEditors();
}

FilterCellProperties GridView::filterCellProperties(const QString &fieldName) const
{
    const DataSet *ds = dataSet();
    const Field *f = ds ? ds->FindField(fieldName) : nullptr;
    // For an unknown field the hook starts from default-constructed properties.
    FilterCellProperties p = f ? defaultCellProperties(*f) : FilterCellProperties{};
    if (m_propertiesForEdit)
        m_propertiesForEdit(fieldName, p);
    return p;
}

void GridView::setEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void GridView::setFilterCaseInsensitive(bool on)
{
    m_caseInsensitive = on;
    applyLocalFilter();
}

// Every click and key the view hands a cell passes here, also those its delegate takes without an
// editor (a check box ticked by a click or Space); only the form's own edit(index) goes through.
bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger != QAbstractItemView::AllEditTriggers && cellReadOnly(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool GridView::cellReadOnly(const QModelIndex &index) const
{
    // Checked in order: the view's editing switch, whether the dataset can be modified, AutoEdit
    // while browsing, then the field's ReadOnly.
    if (!m_editing)
        return true;
    const DataSet *ds = dataSet();
    if (!ds || !ds->CanModify())
        return true;
    // AutoEdit off: typing into a browsing record does not start editing it.
    if (m_source && !m_source->AutoEdit && ds->State() == DataSetState::Browse)
        return true;
    const int fi = index.isValid() ? m_model->fieldIndex(index.column()) : -1;
    // An invalid index, or a column without a field, is not read-only once the earlier checks have
    // passed.
    return fi >= 0 && ds->Fields(fi)->ReadOnly;
}

bool GridView::commitEditor()
{
    // An editor counts only in EditingState, and only at the current index.
    QWidget *editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
    DataSet *ds = dataSet();
    // With nothing to commit, the result is true.
    if (!editor || !ds)
        return true;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The model posts what the cell took: a record left editing was refused.
    return ds->State() == DataSetState::Browse;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    DataSet *ds = dataSet();
    const bool browsing = ds && ds->State() == DataSetState::Browse;
    // plain means no modifier at all; Ctrl+Delete is tested separately below.
    const bool plain = event->modifiers() == Qt::NoModifier;
    // Key commands apply only while no cell editor is open, so those keys still reach an editor.
    if (ds && ds->Active() && state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert && plain && m_inserting && browsing) {
            nvx::guarded([&] { ds->Insert(); });
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && m_deleting && browsing
            && !ds->IsEmpty()) {
            nvx::guarded([&] {
                if (AskYesNo(QStringLiteral("Kayıt silinsin mi ?")))
                    ds->Delete();
            });
            return;
        }
        // Down appends only when every record is fetched and the cursor is on the last row or the
        // grid is empty. Otherwise Down just moves down.
        if (event->key() == Qt::Key_Down && plain && m_appending && browsing && !ds->canFetchMore()
            && (ds->IsEmpty() || currentIndex().row() == m_model->rowCount() - 1)) {
            nvx::guarded([&] { ds->Append(); });
            return;
        }
        // Escape gives up an edit or insert; with nothing to cancel it goes on to the base
        // handler.
        if (event->key() == Qt::Key_Escape && plain && cancelRecord())
            return;
    }
    QTableView::keyPressEvent(event);
}

// Escape in a cell editor reverts the cell; one that held no change of its own (the editor a
// command opened, nothing typed) gives up the record as well, as Escape on the grid does.
void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Looks at the editor itself, or at a line edit inside a composite editor.
    const auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line && editor)
        line = editor->findChild<QLineEdit *>();
    // Read before the base call, which releases the editor.
    const bool untouched = hint == QAbstractItemDelegate::RevertModelCache && line && !line->isModified();
    QTableView::closeEditor(editor, hint);
    if (untouched)
        cancelRecord();
}

// Returns true whenever the record was in Edit or Insert, whatever Cancel then does.
bool GridView::cancelRecord()
{
    DataSet *ds = dataSet();
    if (!ds || (ds->State() != DataSetState::Edit && ds->State() != DataSetState::Insert))
        return false;
    nvx::guarded([ds] { ds->Cancel(); });
    return true;
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The placeholder is drawn over the base painting only when there are no rows and the text is
    // not empty.
    if (m_model->rowCount() > 0 || m_emptyText.isEmpty())
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(4, 4, -4, -4);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_emptyText);
}

// --- columns

int GridView::modelColumn(const QString &fieldName) const
{
    return m_model->columnOfField(fieldName);
}

QString GridView::fieldAt(int modelColumn) const
{
    return m_model->fieldOfColumn(modelColumn);
}

void GridView::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    // Clearing first removes the captions of columns dropped from the list; setCaption with an
    // empty caption adds nothing.
    m_model->clearCaptions();
    for (const GridColumn &c : columns)
        m_model->setCaption(c.FieldName, c.Caption);
    applyColumns();
}

QList<GridColumn> GridView::shownColumns() const
{
    QList<GridColumn> out;
    const QHeaderView *header = horizontalHeader();
    // Lists every section in visual order, hidden ones too with Visible false. Captions come from
    // the set columns and are empty otherwise.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        GridColumn c;
        c.FieldName = fieldAt(logical);
        c.Visible = !header->isSectionHidden(logical);
        c.Width = header->sectionSize(logical);
        for (const GridColumn &set : m_columns)
            if (set.FieldName.compare(c.FieldName, Qt::CaseInsensitive) == 0)
                c.Caption = set.Caption;
        out << c;
    }
    return out;
}

void GridView::applyColumns()
{
    QHeaderView *header = horizontalHeader();
    m_applying = true;
    const int count = m_model->columnCount();
    // Without set columns, every column shows in model order.
    if (m_columns.isEmpty()) {
        for (int c = 0; c < count; ++c) {
            header->setSectionHidden(c, false);
            header->moveSection(header->visualIndex(c), c);
        }
    } else {
        // All sections are hidden first, so fields missing from the list stay hidden. Listed
        // fields are placed in list order; unknown names are skipped, and a width of zero or less
        // leaves the size as it is.
        for (int c = 0; c < count; ++c)
            header->setSectionHidden(c, true);
        int visual = 0;
        for (const GridColumn &col : std::as_const(m_columns)) {
            const int c = modelColumn(col.FieldName);
            if (c < 0)
                continue;
            header->setSectionHidden(c, !col.Visible);
            header->moveSection(header->visualIndex(c), visual++);
            if (col.Width > 0)
                header->resizeSection(c, col.Width);
        }
    }
    m_applying = false;
    fitColumns();
    applySortIndicator();
}

// The user moved or widened a column: the set columns follow (a layout stores them).
void GridView::captureColumns()
{
    // With no set columns the header's defaults stand, and moves or resizes do not create a list.
    if (m_applying || m_columns.isEmpty())
        return;
    m_columns = shownColumns();
}

void GridView::setColumnVisible(const QString &fieldName, bool visible)
{
    // The first toggle turns the header as it stands into the list of set columns.
    if (m_columns.isEmpty())
        m_columns = shownColumns();
    for (GridColumn &c : m_columns)
        if (c.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            c.Visible = visible;
    applyColumns();
}

bool GridView::isColumnVisible(const QString &fieldName) const
{
    const int c = modelColumn(fieldName);
    return c >= 0 && !horizontalHeader()->isSectionHidden(c);
}

QMenu *GridView::columnsMenu()
{
    if (!m_columnsMenu)
        m_columnsMenu = new QMenu(this);
    m_columnsMenu->clear();
    const QList<GridColumn> shown = shownColumns();
    int visibleCount = 0;
    for (const GridColumn &c : shown)
        visibleCount += c.Visible ? 1 : 0;
    for (const GridColumn &c : shown) {
        const int logical = modelColumn(c.FieldName);
        // Titled through headerData, so the set captions show.
        QAction *a = m_columnsMenu->addAction(m_model->headerData(logical, Qt::Horizontal).toString());
        a->setObjectName(c.FieldName);
        a->setCheckable(true);
        a->setChecked(c.Visible);
        // The last visible column's entry is disabled so it cannot be hidden.
        a->setEnabled(!(c.Visible && visibleCount == 1)); // one column always stays
        const QString field = c.FieldName;
        // The field is copied into the lambda. clear() at the next call deletes these actions,
        // since the menu owns them.
        connect(a, &QAction::toggled, this, [this, field](bool on) { setColumnVisible(field, on); });
    }
    return m_columnsMenu;
}

void GridView::headerMenu(const QPoint &pos)
{
    columnsMenu()->popup(horizontalHeader()->viewport()->mapToGlobal(pos));
}

// --- sorting

void GridView::setSorting(const QList<SortKey> &keys)
{
    m_sorting = keys;
    applySortIndicator();
}

void GridView::sortByField(const QString &fieldName, Qt::KeyboardModifiers modifiers)
{
    if (fieldName.isEmpty())
        return;
    const auto same = [&](const SortKey &k) { return k.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0; };
    const auto it = std::find_if(m_sorting.begin(), m_sorting.end(), same);
    // Ctrl removes the key, and Shift flips the key or appends it ascending. A plain click makes
    // the field the only key, reversed when it already was the only key: [A asc] becomes [A desc],
    // while [A asc, B asc] becomes [A asc].
    if (modifiers & Qt::ControlModifier) {
        if (it == m_sorting.end())
            return;
        m_sorting.erase(it);
    } else if (modifiers & Qt::ShiftModifier) {
        if (it != m_sorting.end())
            it->Descending = !it->Descending;
        else
            m_sorting << SortKey{fieldName, false};
    } else {
        const bool reverse = m_sorting.size() == 1 && it != m_sorting.end();
        const bool descending = reverse && !it->Descending;
        m_sorting = {SortKey{fieldName, descending}};
    }
    applySortIndicator();
    emit sortingChanged();
}

void GridView::headerClicked(int logical)
{
    // Header clicks sort only in grid mode.
    if (m_gridMode)
        sortByField(fieldAt(logical), QApplication::keyboardModifiers());
}

void GridView::applySortIndicator()
{
    QHeaderView *header = horizontalHeader();
    // The indicator shows only the first key, and only in grid mode.
    const int c = m_sorting.isEmpty() ? -1 : modelColumn(m_sorting.first().FieldName);
    header->setSortIndicatorShown(m_gridMode && c >= 0);
    if (c >= 0)
        header->setSortIndicator(c, m_sorting.first().Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- filter

void GridView::setFilter(const GridFilter &filter)
{
    // m_filter is already set when filterBeforeChange fires.
    m_filter = filter;
    emit filterBeforeChange();
    applyLocalFilter();
    emit filterChanged();
}

bool GridView::rowMatches(int row) const
{
    // An inactive or empty filter passes every row.
    if (!m_filter.active || m_filter.isEmpty())
        return true;
    const DataSet *ds = dataSet();
    if (!ds)
        return true;
    return listMatches(m_filter.root, *ds, row, m_caseInsensitive);
}

void GridView::applyLocalFilter()
{
    // Grid mode hides nothing; the walk is only needed to show rows hidden before.
    if (m_gridMode && !m_rowsHidden)
        return;
    m_rowsHidden = false;
    const int rows = m_model->rowCount();
    for (int r = 0; r < rows; ++r) {
        // Outside grid mode, failing rows are hidden. In grid mode this walk runs only to show
        // rows hidden before, and it clears m_rowsHidden.
        const bool hide = !m_gridMode && !rowMatches(r);
        setRowHidden(r, hide);
        m_rowsHidden = m_rowsHidden || hide;
    }
}

// --- selection

QList<int> GridView::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // Sorted ascending, since selectedRows gives no order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GridView::selectAllRows()
{
    if (!m_multiSelect)
        return;
    // Fetches every record first, so the selection covers rows not loaded yet.
    if (DataSet *ds = dataSet(); ds && ds->Active())
        ds->fetchAll();
    selectAll();
}

void GridView::clearRowSelection()
{
    selectionModel()->clearSelection();
}

} // namespace core::grid
