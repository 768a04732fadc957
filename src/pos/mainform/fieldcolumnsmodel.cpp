/*
 * Presents a chosen list of dataset fields as table columns by forwarding to a DDSetModel that it
 * creates as its own child. mapColumns ties each shown column to a source column by field name,
 * ignoring case, and every read, flag query and write goes through sourceIndex using that mapping.
 * The source's reset, data-change, insert and remove signals are relayed with the same row
 * numbers, so rows here match the source's rows one for one. A reset remaps the columns before it
 * ends, because the dataset's fields may have changed.
 */
#include "pos/mainform/fieldcolumnsmodel.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"

namespace pos {

FieldColumnsModel::FieldColumnsModel(core::DataSet *ds, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(new core::DDSetModel(ds, this))
    , m_columns(std::move(columns))
{
    // Columns are mapped before any signal is connected, so a view attached straight after
    // construction already reads through a mapping.
    mapColumns();
    // The remap sits between the begin and end of the reset, so a view never reads the old mapping
    // against the new fields.
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        mapColumns();
        endResetModel();
    });
    // A source change in any column is widened to every shown column of the same rows, which
    // spares mapping source columns back to shown ones. With no columns there is no valid index to
    // emit, so nothing is sent.
    connect(m_source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &tl, const QModelIndex &br) {
        if (!m_columns.isEmpty())
            emit dataChanged(index(tl.row(), 0), index(br.row(), int(m_columns.size()) - 1));
    });
    // Inserts and removals reuse the source's row numbers, which holds only because this model has
    // exactly the source's rows.
    connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(m_source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
}

core::DataSet *FieldColumnsModel::dataSet() const
{
    return m_source->dataSet();
}

// Rebuilds m_sourceColumns with one entry per shown column, in m_columns order. For each column
// the source columns are scanned in order, and the first whose field name matches, ignoring case,
// wins: a column given as "adet" maps to the source column of field ADET. A column with no match
// gets -1, and so does every column when the dataset is gone.
void FieldColumnsModel::mapColumns()
{
    m_sourceColumns.clear();
    const core::DataSet *ds = m_source->dataSet();
    for (const Column &c : std::as_const(m_columns)) {
        int found = -1;
        for (int sc = 0; ds && sc < m_source->columnCount(); ++sc) {
            // A negative field index is a source column backed by no field, and it is skipped.
            const int fi = m_source->fieldIndex(sc);
            if (fi >= 0 && ds->Fields(fi)->FieldName.compare(c.field, Qt::CaseInsensitive) == 0) {
                found = sc;
                break;
            }
        }
        m_sourceColumns << found;
    }
}

// Matches case-insensitively like mapColumns and returns the first hit. It answers for shown
// columns whether or not the dataset has the field.
int FieldColumnsModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QModelIndex FieldColumnsModel::sourceIndex(const QModelIndex &index) const
{
    // An invalid index, a column past the mapping, or a column mapped to -1 all give an invalid
    // source index, which callers treat as an empty cell.
    if (!index.isValid() || index.column() >= m_sourceColumns.size())
        return QModelIndex();
    const int sc = m_sourceColumns.at(index.column());
    return sc < 0 ? QModelIndex() : m_source->index(index.row(), sc);
}

int FieldColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source->rowCount();
}

int FieldColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FieldColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // The row hook is asked first for every role except display and edit, so it can set, for
    // example, the background of a whole row. An invalid answer falls through to the dataset.
    if (m_rowRole && role != Qt::DisplayRole && role != Qt::EditRole) {
        const QVariant v = m_rowRole(index.row(), role);
        if (v.isValid())
            return v;
    }
    const QModelIndex si = sourceIndex(index);
    return si.isValid() ? si.data(role) : QVariant();
}

QVariant FieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size()) {
        const Column &c = m_columns.at(section);
        // Only a null caption counts as none given. An empty but non-null caption is returned as
        // it is and shows a blank header.
        if (!c.caption.isNull())
            return c.caption;
        const int sc = m_sourceColumns.value(section, -1);
        // Without a caption, the dataset's own header is used, or the bare field name when the
        // dataset lacks the field.
        return sc < 0 ? QVariant(c.field) : m_source->headerData(sc, orientation, role);
    }
    return m_source->headerData(section, orientation, role);
}

Qt::ItemFlags FieldColumnsModel::flags(const QModelIndex &index) const
{
    const QModelIndex si = sourceIndex(index);
    // A cell whose field the dataset lacks is enabled but neither selectable nor editable.
    if (!si.isValid())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags fl = m_source->flags(si);
    // The model starts read-only, so the source's editable flag only shows after
    // setReadOnly(false).
    if (m_readOnly)
        fl &= ~Qt::ItemIsEditable;
    return fl;
}

bool FieldColumnsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex si = sourceIndex(index);
    // A refused write returns false without touching the dataset.
    if (m_readOnly || !si.isValid())
        return false;
    return m_source->setData(si, value, role);
}

} // namespace pos
