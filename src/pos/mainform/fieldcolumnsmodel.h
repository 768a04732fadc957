#pragma once
// Chosen fields of a dataset, in a chosen order and with their own captions, as an item model
// over the dataset's own model. The touch grids and the bill lines grid show datasets through it;
// a row hook adds what the dataset does not carry (the colour of a table, for one).
#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace core {
class DataSet;
class DDSetModel;
} // namespace core

namespace pos {

class FieldColumnsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption; // empty: the field's display name
    };
    using RowRole = std::function<QVariant(int row, int role)>;

    FieldColumnsModel(core::DataSet *ds, QList<Column> columns, QObject *parent = nullptr);

    core::DataSet *dataSet() const;
    // Extra roles of a whole row (an invalid value leaves the role to the dataset).
    void setRowRole(RowRole hook) { m_rowRole = std::move(hook); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Model column of a field name, -1 when the field is not shown.
    int columnOf(const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void mapColumns();
    QModelIndex sourceIndex(const QModelIndex &index) const;

    core::DDSetModel *m_source = nullptr;
    QList<Column> m_columns;
    QList<int> m_sourceColumns; // per shown column; -1 when the dataset lacks the field
    RowRole m_rowRole;
    bool m_readOnly = true;
};

} // namespace pos
