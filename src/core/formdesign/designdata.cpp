/*
 * Defines the data components' constructors and the field component's accessors. Each accessor
 * finds the live field again by name through its parent dataset. So reads fall back to size 0, the
 * field name as label and an invalid value, and writes do nothing once the field or dataset is
 * gone.
 */
#include "core/formdesign/designdata.h"

TADODataSet::TADODataSet(QObject *parent)
    : TDDSet(parent)
{
}

TDataSource::TDataSource(QObject *parent, core::DataSet *ds)
    : core::DataSource(parent, ds)
{
}

namespace core {

DesignField::DesignField(DataSet *ds, const QString &fieldName)
    : QObject(ds)
    , m_fieldName(fieldName)
{
}

DataSet *DesignField::dataSet() const
{
    return qobject_cast<DataSet *>(parent());
}

Field *DesignField::field() const
{
    DataSet *ds = dataSet();
    return ds ? ds->FindField(m_fieldName) : nullptr;
}

int DesignField::Size() const
{
    const Field *f = field();
    return f ? f->Size : 0;
}

QString DesignField::DisplayLabel() const
{
    const Field *f = field();
    return f ? f->DisplayName() : m_fieldName;
}

void DesignField::setDisplayLabel(const QString &label)
{
    if (Field *f = field())
        f->DisplayLabel = label;
}

QVariant DesignField::Value() const
{
    const Field *f = field();
    // A closed dataset gives an invalid value even though the field exists.
    return f && f->dataSet()->Active() ? f->Value() : QVariant();
}

void DesignField::setValue(const QVariant &value)
{
    if (Field *f = field())
        f->setValue(value);
}

} // namespace core
