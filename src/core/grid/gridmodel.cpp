/*
 * Extends the dataset item model with per-field header overrides: captions for the display role,
 * and values for any other header role. Both are kept in hashes keyed by the upper-cased field
 * name, so lookups ignore case. Model columns map to dataset fields through fieldIndex. Every
 * setter and clear announces a header change over all columns, so views repaint their titles.
 * headerData looks at the captions first, then the role overrides, and otherwise falls back to the
 * base model.
 */
#include "core/grid/gridmodel.h"

#include "core/dataset/dataset.h"

namespace core::grid {

int GridModel::columnOfField(const QString &fieldName) const
{
    const DataSet *ds = dataSet();
    if (!ds)
        return -1;
    // A column whose fieldIndex is negative has no dataset field and is skipped. The first match
    // wins, so two columns on the same field resolve to the lower one.
    for (int c = 0; c < columnCount(); ++c) {
        const int fi = fieldIndex(c);
        if (fi >= 0 && ds->Fields(fi)->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString GridModel::fieldOfColumn(int column) const
{
    const DataSet *ds = dataSet();
    const int fi = fieldIndex(column);
    return (ds && fi >= 0) ? ds->Fields(fi)->FieldName : QString();
}

void GridModel::setCaption(const QString &fieldName, const QString &caption)
{
    // An empty caption removes the override, which brings the base model's title back.
    if (caption.isEmpty())
        m_captions.remove(fieldName.toUpper());
    else
        m_captions.insert(fieldName.toUpper(), caption);
    // With no columns the range 0..-1 would be invalid, so no signal is sent then.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridModel::clearCaptions()
{
    m_captions.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridModel::setHeaderRole(const QString &fieldName, int role, const QVariant &value)
{
    // operator[] creates an empty inner hash for the field even on removal. The lookup in
    // headerData then finds the field but not the role.
    if (value.isValid())
        m_headerRoles[fieldName.toUpper()].insert(role, value);
    else
        m_headerRoles[fieldName.toUpper()].remove(role);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridModel::clearHeaderRoles()
{
    m_headerRoles.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto it = m_captions.constFind(fieldOfColumn(section).toUpper());
        if (it != m_captions.constEnd())
            return *it;
    }
    // The display role is answered only from the captions and every other role only from
    // m_headerRoles. The isEmpty test skips the second lookup when no role was ever set.
    if (orientation == Qt::Horizontal && role != Qt::DisplayRole && !m_headerRoles.isEmpty()) {
        const auto it = m_headerRoles.constFind(fieldOfColumn(section).toUpper());
        if (it != m_headerRoles.constEnd() && it->contains(role))
            return it->value(role);
    }
    return DDSetModel::headerData(section, orientation, role);
}

} // namespace core::grid
