#pragma once
// One item model over any dataset: a column per visible field, a row per record. Views follow
// the dataset through its signals; editing a cell edits and posts the record.
#include <QAbstractTableModel>
#include <QPointer>

namespace core {

class DataSet;

class DDSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DDSetModel(DataSet *ds = nullptr, QObject *parent = nullptr);

    void setDataSet(DataSet *ds);
    DataSet *dataSet() const { return m_ds; }
    // Field index of a model column.
    int fieldIndex(int column) const;

    // The rows the dataset has read; a dataset that reads as it shows gives the view more
    // through fetchMore as it scrolls to them.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The dataset's current record as a model row.
    int currentRow() const;

signals:
    void currentRowChanged(int row);

private:
    void rebuildColumns();

    QPointer<DataSet> m_ds;
    QList<int> m_columns;
    int m_fetchStep = 0; // rows the next fetchMore reads (0: the first step)
    QList<QMetaObject::Connection> m_links;
};

// A data source: data-aware widgets point at it and follow whatever dataset it names.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr, DataSet *ds = nullptr);
    DataSet *dataSet() const { return m_ds; }
    void setDataSet(DataSet *ds);
    bool Enabled = true;
    // Typing into a control or grid cell that follows this source puts a browsing dataset into
    // edit state; off, the record is only viewed until something else starts editing.
    bool AutoEdit = true;

signals:
    void dataSetChanged(core::DataSet *ds);
    // The dataset's state changed, or another dataset (or none) is named.
    void stateChanged();

private:
    void follow(DataSet *ds);

    QPointer<DataSet> m_ds;
    QMetaObject::Connection m_stateLink;
};

} // namespace core
