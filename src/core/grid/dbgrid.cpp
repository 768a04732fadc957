/*
 * Implements a grid view over a dataset, where optional per-column settings in m_dbColumns drive
 * header roles on the grid model, the fields' edit masks and Boolean texts, cell colours and
 * read-only checks. setDbColumns stores the settings and pushes them to the header and the fields,
 * then hands plain columns to the base view; applyFieldSettings runs again on every model reset.
 * Each cell passes through cellInfo and the drawColumnCell signal before drawing.
 * registerDBGridEvents wires the grid's signals into the script event table once per process. A
 * lookup cell gets a temporary combo box, and the chosen key is posted at once.
 */
#include "core/grid/dbgrid.h"

#include "core/dataset/field.h"
#include "core/dataset/lookupcombo.h"
#include "core/grid/dbgriddelegate.h"
#include "core/grid/gridmodel.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QWheelEvent>

namespace core::grid {

DBGrid::DBGrid(QWidget *parent)
    : GridView(parent)
    , m_titleFont(font())
{
    // Registering from the constructor makes the event names known before any script binds to a
    // grid; the static guard turns later calls into no-ops.
    registerDBGridEvents();
    // The grid queries nothing itself: titles are only clicked, rows never hidden.
    setGridMode(false);
    setItemDelegate(new DBGridDelegate(this));
    setEmptyText(QString());
    // A column made very narrow is how a user drops it from the saved layout.
    horizontalHeader()->setMinimumSectionSize(1);
    // The header reports a logical column, and fieldAt maps it to the field name that OnTitleClick
    // receives.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { emit titleClick(fieldAt(logical)); });
    connect(gridModel(), &QAbstractItemModel::modelReset, this, &DBGrid::applyFieldSettings);
    // A negative column means no focused cell, so colEnter is raised only when a real column gains
    // focus.
    connect(this, &GridView::focusedItemChanged, this, [this](int column) {
        if (column >= 0)
            emit colEnter();
    });
}

// --- columns

void DBGrid::setDbColumns(const QList<DBGridColumn> &columns)
{
    // m_dbColumns is assigned first because applyDbColumns and applyFieldSettings read it; every
    // plain column starts out visible.
    m_dbColumns = columns;
    QList<GridColumn> plain;
    for (const DBGridColumn &c : columns)
        plain << GridColumn{c.FieldName, c.TitleCaption, c.Width, true};
    applyDbColumns();
    applyFieldSettings();
    setColumns(plain);
}

void DBGrid::applyFieldSettings()
{
    DataSet *ds = dataSet();
    if (!ds)
        return;
    // Fields are matched by name through FindField. A column whose field is missing is skipped,
    // and an empty setting leaves the field's own value in place.
    for (const DBGridColumn &c : std::as_const(m_dbColumns)) {
        Field *f = ds->FindField(c.FieldName);
        if (!f)
            continue;
        if (!c.EditMask.isEmpty())
            f->EditMask = c.EditMask;
        if (!c.DisplayValues.isEmpty())
            f->DisplayValues = c.DisplayValues;
    }
}

void DBGrid::applyDbColumns()
{
    GridModel *model = gridModel();
    // Clearing first drops the roles of columns that are no longer listed. Each listed column
    // always gets a font and an alignment; colours are set only when valid, and the column's own
    // title font colour wins over the grid's.
    model->clearHeaderRoles();
    for (const DBGridColumn &c : std::as_const(m_dbColumns)) {
        if (c.TitleColor.isValid())
            model->setHeaderRole(c.FieldName, Qt::BackgroundRole, c.TitleColor);
        const QColor fontColor = c.TitleFontColor.isValid() ? c.TitleFontColor : m_titleFontColor;
        if (fontColor.isValid())
            model->setHeaderRole(c.FieldName, Qt::ForegroundRole, fontColor);
        model->setHeaderRole(c.FieldName, Qt::FontRole, c.TitleFont ? *c.TitleFont : m_titleFont);
        model->setHeaderRole(c.FieldName, Qt::TextAlignmentRole, int(c.TitleAlignment));
    }
}

QList<DBGridColumn> DBGrid::currentColumns() const
{
    QList<DBGridColumn> out;
    // Hidden columns are left out. When settings exist, a shown field without one is skipped; when
    // none exist, each visible default column is returned with default settings and its current
    // width.
    for (const GridColumn &shown : shownColumns()) {
        if (!shown.Visible)
            continue;
        DBGridColumn c;
        if (const DBGridColumn *set = dbColumn(shown.FieldName))
            c = *set;
        else if (!m_dbColumns.isEmpty())
            continue;
        c.FieldName = shown.FieldName;
        c.Width = shown.Width;
        out << c;
    }
    return out;
}

int DBGrid::dbColumnIndex(const QString &fieldName) const
{
    // Matching ignores case, so a field named Tutar finds the setting for TUTAR; when names
    // repeat, the first match wins.
    for (int i = 0; i < m_dbColumns.size(); ++i)
        if (m_dbColumns.at(i).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const DBGridColumn *DBGrid::dbColumn(const QString &fieldName) const
{
    const int i = dbColumnIndex(fieldName);
    // The pointer refers into m_dbColumns, so it stays usable only until that list is replaced.
    return i < 0 ? nullptr : &m_dbColumns.at(i);
}

QString DBGrid::selectedField() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? fieldAt(i.column()) : QString();
}

void DBGrid::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    applyDbColumns();
}

void DBGrid::setTitleFontColor(const QColor &color)
{
    m_titleFontColor = color;
    applyDbColumns();
}

// --- editing

bool DBGrid::columnReadOnly(const QModelIndex &index) const
{
    const DBGridColumn *c = index.isValid() ? dbColumn(fieldAt(index.column())) : nullptr;
    // Either the grid-wide switch or the column's own switch makes a cell read-only; an invalid
    // index falls back to the grid switch alone.
    return m_readOnly || (c && c->ReadOnly);
}

// A read-only grid or column is not edited even when the form asks.
bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only AllEditTriggers is refused here; every other trigger goes to GridView::edit unchanged.
    if (trigger == QAbstractItemView::AllEditTriggers && columnReadOnly(index))
        return false;
    return GridView::edit(index, trigger, event);
}

bool DBGrid::cellReadOnly(const QModelIndex &index) const
{
    return columnReadOnly(index) || GridView::cellReadOnly(index);
}

void DBGrid::raiseEditButtonClick()
{
    emit editButtonClick();
}

void DBGrid::focusOutEvent(QFocusEvent *event)
{
    GridView::focusOutEvent(event);
    // Focus that moves into the grid's own cell editor does not leave the grid.
    if (!m_cancelOnExit || (focusWidget() && isAncestorOf(focusWidget())))
        return;
    DataSet *ds = dataSet();
    // Only a record still in Insert state with nothing modified is cancelled, so a new row the
    // user typed into survives leaving the grid.
    if (ds && ds->State() == DataSetState::Insert && !ds->Modified())
        nvx::guarded([&] { ds->Cancel(); });
}

void DBGrid::wheelEvent(QWheelEvent *event)
{
    // Handlers run during emit and may set handled, which is read right after the emit returns.
    WheelInfo wheel;
    wheel.delta = event->angleDelta().y();
    emit mouseWheel(&wheel);
    if (wheel.handled)
        event->accept();
    else
        GridView::wheelEvent(event);
}

// --- the list of a lookup cell

QComboBox *DBGrid::lookupEditor() const
{
    return m_lookupEditor;
}

bool DBGrid::openLookupList()
{
    DataSet *ds = dataSet();
    const QModelIndex cell = currentIndex();
    Field *f = (ds && ds->Active() && cell.isValid()) ? ds->FindField(fieldAt(cell.column())) : nullptr;
    // Any of these conditions makes the cell unchangeable: no lookup field, no list source, a
    // read-only column, or a dataset that cannot be modified.
    if (!f || f->Kind != FieldClass::Lookup || !f->LookupDataSet || columnReadOnly(cell) || !ds->CanModify())
        return false;
    Field *key = ds->FindField(f->KeyFields.trimmed());
    if (!key || key->ReadOnly)
        return false; // a key of several fields is not chosen from one list
    // Deleting through the QPointer removes a list that is still open; the pointer is already null
    // if the previous combo deleted itself.
    delete m_lookupEditor.data();
    auto *properties = new TLookupComboProperties;
    properties->ListSource = f->LookupDataSet;
    properties->KeyFieldNames = f->LookupKeyFields;
    properties->ListColumns = {{f->LookupResultField, columnWidth(cell.column())}};
    auto *combo = new TLookupComboBox(properties, viewport());
    // The combo becomes the parent of its properties, so both are destroyed together.
    properties->setParent(combo);
    m_lookupEditor = combo;
    combo->reloadList();
    combo->setEditValue(key->Value());
    combo->setGeometry(visualRect(cell));
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
    // The value is read before deleteLater, and focus returns to the grid before the write, so the
    // key is posted with the grid focused while the combo is destroyed at a later event loop turn.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo](int) {
        const QVariant chosen = combo->EditValue();
        combo->deleteLater();
        setFocus(Qt::OtherFocusReason);
        writeLookupKey(chosen);
    });
    combo->showPopup();
    return true;
}

void DBGrid::writeLookupKey(const QVariant &key)
{
    DataSet *ds = dataSet();
    const QModelIndex cell = currentIndex();
    Field *f = (ds && ds->Active() && cell.isValid()) ? ds->FindField(fieldAt(cell.column())) : nullptr;
    if (!f || f->Kind != FieldClass::Lookup)
        return;
    nvx::guarded([&] {
        Field *k = ds->FieldByName(f->KeyFields.trimmed());
        // The chosen key is coerced to the key field's type only for the comparison; setValue
        // receives the original key. Choosing the current key, or choosing null while the key is
        // null, changes nothing.
        const QVariant value = key.isNull() ? QVariant() : k->coerce(key);
        if (k->IsNull() ? value.isNull() : (!value.isNull() && k->Value() == value))
            return;
        // As a typed cell does: the record is saved at once.
        ds->Edit();
        k->setValue(key);
        ds->Post();
    });
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is masked out, so Alt+Down on the numeric keypad also counts. Any other
    // modifier, or a cell without a list, falls through to normal key handling.
    if (event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        if (openLookupList())
            return;
    }
    GridView::keyPressEvent(event);
}

// --- selection

QList<Bookmark> DBGrid::selectedBookmarks() const
{
    QList<Bookmark> out;
    const DataSet *ds = dataSet();
    if (!ds)
        return out;
    // A bookmark that tests false is left out of the result.
    for (int row : selectedRowNumbers())
        if (const Bookmark b = ds->bookmarkAt(row))
            out << b;
    return out;
}

bool DBGrid::isRowSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void DBGrid::selectBookmarks(const QList<Bookmark> &bookmarks)
{
    const DataSet *ds = dataSet();
    QItemSelection selection;
    // Bookmarks with no row, and every bookmark when there is no dataset, are skipped; the whole
    // selection is still replaced, even by an empty one.
    for (Bookmark b : bookmarks) {
        const int row = ds ? ds->rowOfBookmark(b) : -1;
        if (row >= 0)
            selection.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::selectCurrentRow()
{
    const DataSet *ds = dataSet();
    if (!ds || ds->currentRow() < 0)
        return;
    const int row = ds->currentRow();
    // Select without Clear adds the row to what is already selected; nothing happens while the
    // dataset has no current row.
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The dataset moving its current record (no event) leaves the multi-selection as it is.
QItemSelectionModel::SelectionFlags DBGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    if (!event && selectionMode() == QAbstractItemView::ExtendedSelection)
        return QItemSelectionModel::NoUpdate;
    return GridView::selectionCommand(index, event);
}

// --- drawing

DrawCellInfo DBGrid::cellInfo(int row, int modelColumn)
{
    DrawCellInfo cell;
    cell.row = row;
    // recNo counts from 1, so model row 0 is record 1.
    cell.recNo = row + 1;
    cell.fieldName = fieldAt(modelColumn);
    const int set = dbColumnIndex(cell.fieldName);
    // With settings, column is the index in m_dbColumns; a field without a setting keeps its model
    // column.
    cell.column = set >= 0 ? set : modelColumn;
    cell.selected = isRowSelected(row);
    const DBGridColumn *c = set >= 0 ? &m_dbColumns.at(set) : nullptr;
    cell.background = (c && c->Color.isValid()) ? c->Color : palette().color(QPalette::Base);
    cell.textColor = palette().color(QPalette::Text);
    // The hook may change background and textColor through the pointer, and the returned copy
    // carries those changes.
    emit drawColumnCell(&cell);
    return cell;
}

// --- events

namespace {

template <typename... Args>
script::EventWiring gridSignal(void (DBGrid::*signal)(Args...))
{
    // Returning false tells the event table that the object was not wired, because it is not a
    // DBGrid.
    return [signal](QObject *object, const script::Dispatch &dispatch) {
        auto *grid = qobject_cast<DBGrid *>(object);
        if (!grid)
            return false;
        QObject::connect(grid, signal, grid, [grid, dispatch](Args... values) {
            script::EventCall call;
            call.sender = grid;
            // The signal's arguments are wrapped as QVariants in order. titleClick gives one
            // string, while drawColumnCell and mouseWheel pass their pointers, which the metatype
            // declarations in the header allow.
            if constexpr (sizeof...(Args) > 0)
                (call.args << ... << QVariant::fromValue(values));
            dispatch(call);
        });
        return true;
    };
}

bool isDBGrid(QObject *object)
{
    return qobject_cast<DBGrid *>(object) != nullptr;
}

} // namespace

void registerDBGridEvents()
{
    // A function-local flag makes only the first grid register the events.
    static bool done = false;
    if (done)
        return;
    done = true;
    script::registerEventSource(QStringLiteral("OnDrawColumnCell"), gridSignal(&DBGrid::drawColumnCell), isDBGrid);
    script::registerEventSource(QStringLiteral("OnTitleClick"), gridSignal(&DBGrid::titleClick), isDBGrid);
    script::registerEventSource(QStringLiteral("OnColEnter"), gridSignal(&DBGrid::colEnter), isDBGrid);
    script::registerEventSource(QStringLiteral("OnMouseWheel"), gridSignal(&DBGrid::mouseWheel), isDBGrid);
    script::registerEventSource(QStringLiteral("OnEditButtonClick"), gridSignal(&DBGrid::editButtonClick), isDBGrid);
}

} // namespace core::grid
