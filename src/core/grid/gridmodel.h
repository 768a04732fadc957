#pragma once
// The item model of a grid view: the dataset model with column captions given by the view.
#include "core/dataset/ddsetmodel.h"

#include <QHash>

namespace core::grid {

class GridModel : public DDSetModel
{
    Q_OBJECT
public:
    using DDSetModel::DDSetModel;

    // The model column of a field (matched without regard to case); -1 when it has none.
    int columnOfField(const QString &fieldName) const;
    // The field name of a model column; empty when out of range.
    QString fieldOfColumn(int column) const;

    void setCaption(const QString &fieldName, const QString &caption);
    void clearCaptions();
    // A title's colour, font or alignment by field (Qt::BackgroundRole, ForegroundRole, FontRole,
    // TextAlignmentRole); an invalid value removes it.
    void setHeaderRole(const QString &fieldName, int role, const QVariant &value);
    void clearHeaderRoles();
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> m_captions; // upper-case field name -> caption
    QHash<QString, QHash<int, QVariant>> m_headerRoles; // upper-case field name -> role -> value
};

} // namespace core::grid
