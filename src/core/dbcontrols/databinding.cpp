#include "core/dbcontrols/databinding.h"

#include <QWidget>

TcxDBDataBinding::TcxDBDataBinding(QObject *parent)
    : QObject(parent)
    , m_link(new core::dbcontrols::FieldDataLink(this))
{
    setObjectName(QStringLiteral("DataBinding"));
}

TcxEditProperties::TcxEditProperties(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Properties"));
}

void TcxEditProperties::setItems(const QStringList &items)
{
    m_items = items;
    emit changed();
}

void TcxEditProperties::setItemValues(const QVariantList &values)
{
    m_itemValues = values;
    emit changed();
}

void TcxEditProperties::setListSource(core::DataSource *source)
{
    m_listSource = source;
    emit changed();
}

void TcxEditProperties::setListFieldNames(const QString &names)
{
    m_listFields = names;
    emit changed();
}

void TcxEditProperties::setKeyFieldNames(const QString &names)
{
    m_keyFields = names;
    emit changed();
}

void TcxEditProperties::setEditMask(const QString &mask)
{
    m_editMask = mask;
    emit changed();
}

namespace core::dbcontrols {

DataAwareEditor *editorOf(QObject *widget)
{
    for (QObject *o = widget; o; o = o->parent()) {
        if (auto *e = dynamic_cast<DataAwareEditor *>(o))
            return e;
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace core::dbcontrols
