/*
 * Presents a DataSet to Qt item views as a flat table. Its columns are the fields that were
 * visible when the columns were last rebuilt, and its rows are the rows the dataset has fetched so
 * far. Dataset signals become model resets, insertions, removals and dataChanged. The view's
 * fetchMore reads further rows in growing steps. A cell edit moves the dataset to that row, edits,
 * sets the field and posts, so each cell is one post. DataSource follows one dataset, relays its
 * state changes and announces when it is pointed at another.
 */
#include "core/dataset/ddsetmodel.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"

namespace core {

DDSetModel::DDSetModel(DataSet *ds, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataSet(ds);
}

void DDSetModel::setDataSet(DataSet *ds)
{
    // Old links are cut inside the reset, so no signal from the previous dataset reaches the model
    // once it holds the new one.
    beginResetModel();
    for (const auto &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_ds = ds;
    rebuildColumns();
    endResetModel();
    if (!ds)
        return;
    m_links << connect(ds, &DataSet::dataReset, this, [this] {
        m_fetchStep = 0; // rows read from the start again: the view's steps too
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    m_links << connect(ds, &DataSet::recordChanged, this, [this](int row) {
        // A changed record repaints all of its columns; a row of -1, or a model with no columns,
        // sends nothing.
        if (row >= 0 && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    m_links << connect(ds, &DataSet::rangeChanged, this, [this](int first, int last) {
        if (first >= 0 && !m_columns.isEmpty())
            emit dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
    });
    m_links << connect(ds, &DataSet::rowInserted, this, [this](int row) {
        // Insertions and removals are announced as a begin and an end together.
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    });
    m_links << connect(ds, &DataSet::rowsAppended, this, [this](int first, int last) {
        beginInsertRows(QModelIndex(), first, last);
        endInsertRows();
    });
    m_links << connect(ds, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
    m_links << connect(ds, &DataSet::currentChanged, this, &DDSetModel::currentRowChanged);
}

void DDSetModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_ds)
        return;
    // Visibility is read only here, so a field hidden later still shows until the next reset.
    for (int i = 0; i < m_ds->FieldCount(); ++i)
        if (m_ds->Fields(i)->Visible)
            m_columns << i;
}

int DDSetModel::fieldIndex(int column) const
{
    // A column out of range gives -1, which every caller treats as no field.
    return m_columns.value(column, -1);
}

int DDSetModel::rowCount(const QModelIndex &parent) const
{
    // Only fetched rows are counted; canFetchMore and fetchMore let the view ask for more.
    return (parent.isValid() || !m_ds) ? 0 : m_ds->fetchedRowCount();
}

namespace {

// Rows a view is given at first as it scrolls; each further reading doubles, up to the last
// step, so a view scrolled to the end of a long list meets few insertions.
constexpr int kViewStep = 256;
constexpr int kViewLastStep = 32768;

} // namespace

bool DDSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_ds && m_ds->Active() && m_ds->canFetchMore();
}

void DDSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Steps go 256, 512, 1024 and so on up to 32768, then stay there; a dataReset starts them
    // again at 256.
    const int step = m_fetchStep > 0 ? m_fetchStep : kViewStep;
    m_fetchStep = qMin(step * 2, kViewLastStep);
    // The read runs through nvx::guarded, as the edit in setData does.
    nvx::guarded([&] { m_ds->fetchMore(step); });
}

int DDSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DDSetModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid())
        return QVariant();
    const int fi = fieldIndex(index.column());
    if (fi < 0)
        return QVariant();
    const Field *f = m_ds->Fields(fi);
    // Numeric kinds align right. Roles other than display, edit and check state give nothing.
    if (role == Qt::TextAlignmentRole)
        return isNumericKind(f->DataType) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return QVariant();
    const QVariant v = m_ds->valueAt(index.row(), fi);
    // A value shown in place of the stored one is also what the cell editor gets.
    if (f->OnGetText && (role == Qt::DisplayRole || role == Qt::EditRole))
        return f->OnGetText(*f, v);
    switch (role) {
    case Qt::DisplayRole:
        // A flag without DisplayValues shows no text, only the check box from CheckStateRole.
        if (f->DataType == FieldKind::Boolean)
            return f->DisplayValues.isEmpty() ? QVariant() : QVariant(f->BooleanText(v));
        // A non-null date with a DisplayFormat is shown formatted; other values use the field's
        // own text.
        if (!f->DisplayFormat.isEmpty() && !v.isNull() && isDateKind(f->DataType))
            return formattedDateTime(v, f->DataType, f->DisplayFormat);
        return f->textOf(v);
    case Qt::EditRole:
        // A date is edited as the text it is typed in: a date-time editor would move the value
        // into the machine's zone.
        if (isDateKind(f->DataType) && !v.isNull())
            return f->textOf(v);
        return v;
    case Qt::CheckStateRole:
        if (f->DataType == FieldKind::Boolean && f->DisplayValues.isEmpty())
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DDSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_ds)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int fi = fieldIndex(section);
    return fi < 0 ? QVariant() : QVariant(m_ds->Fields(fi)->DisplayName());
}

Qt::ItemFlags DDSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const int fi = fieldIndex(index.column());
    if (!m_ds || fi < 0)
        return fl;
    const Field *f = m_ds->Fields(fi);
    // Only data fields that are neither read-only nor identity are editable; a flag without
    // DisplayValues is edited as a check box.
    if (!f->ReadOnly && f->isDataField() && !f->AutoInc) {
        fl |= Qt::ItemIsEditable;
        if (f->DataType == FieldKind::Boolean && f->DisplayValues.isEmpty())
            fl |= Qt::ItemIsUserCheckable;
    }
    return fl;
}

bool DDSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_ds || !index.isValid())
        return false;
    const int fi = fieldIndex(index.column());
    if (fi < 0)
        return false;
    // A cell left as shown in place of its value changes nothing: the shown text is no value.
    const Field *f = m_ds->Fields(fi);
    if (role == Qt::EditRole && f->OnGetText && value.toString() == f->OnGetText(*f, m_ds->valueAt(index.row(), fi)))
        return true;
    return nvx::guarded([&] {
        // setRecNo counts from 1, so row 4 is record 5.
        if (m_ds->currentRow() != index.row())
            m_ds->setRecNo(index.row() + 1);
        // Each cell edit is its own Edit and Post; setData returns nvx::guarded's result for the
        // whole sequence.
        m_ds->Edit();
        QVariant v = value;
        // A check state becomes true only for Qt::Checked.
        if (role == Qt::CheckStateRole)
            v = value.toInt() == Qt::Checked;
        m_ds->Fields(fi)->setValue(v);
        m_ds->Post();
    });
}

int DDSetModel::currentRow() const
{
    return m_ds ? m_ds->currentRow() : -1;
}

DataSource::DataSource(QObject *parent, DataSet *ds)
    : QObject(parent)
{
    follow(ds);
}

void DataSource::setDataSet(DataSet *ds)
{
    // Setting the same dataset again changes nothing and sends no signal.
    if (m_ds == ds)
        return;
    follow(ds);
    emit dataSetChanged(ds);
    emit stateChanged();
}

void DataSource::follow(DataSet *ds)
{
    // Only the previous dataset's state link is cut; the new dataset's stateChanged is relayed as
    // this object's own.
    disconnect(m_stateLink);
    m_ds = ds;
    if (ds)
        m_stateLink = connect(ds, &DataSet::stateChanged, this, &DataSource::stateChanged);
}

} // namespace core
