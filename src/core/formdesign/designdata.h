#pragma once
// The data components the designer makes and stored forms create: list datasets and data sources
// named after the class library's classes (so fresh names read "ADODataSet1", "DataSource1"), and
// the persistent fields added to a form's dataset, which stand as named components of it.
#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"

class TADODataSet : public TDDSet
{
    Q_OBJECT
public:
    explicit TADODataSet(QObject *parent = nullptr);
};

class TDataSource : public core::DataSource
{
    Q_OBJECT
public:
    explicit TDataSource(QObject *parent = nullptr, core::DataSet *ds = nullptr);
};

namespace core {

// A persistent field of a dataset as a component: owned by the dataset, named dataset name +
// field name, and reading through to the dataset's field of its FieldName.
class DesignField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName)
    Q_PROPERTY(int Size READ Size)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE setDisplayLabel)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    DesignField(DataSet *ds, const QString &fieldName);

    DataSet *dataSet() const;
    // Null once the dataset dropped its persistent fields.
    Field *field() const;
    QString FieldName() const { return m_fieldName; }
    int Size() const;
    QString DisplayLabel() const;
    void setDisplayLabel(const QString &label);
    QVariant Value() const;
    void setValue(const QVariant &value);

private:
    QString m_fieldName;
};

} // namespace core

class TStringField : public core::DesignField
{
    Q_OBJECT
public:
    using DesignField::DesignField;
};

class TIntegerField : public core::DesignField
{
    Q_OBJECT
public:
    using DesignField::DesignField;
};

class TFloatField : public core::DesignField
{
    Q_OBJECT
public:
    using DesignField::DesignField;
};

class TBlobField : public core::DesignField
{
    Q_OBJECT
public:
    using DesignField::DesignField;
};

class TDateTimeField : public core::DesignField
{
    Q_OBJECT
public:
    using DesignField::DesignField;
};
