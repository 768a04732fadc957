/*
 * Holds the settings a designed editor carries and finds the editor behind a widget.
 * TcxDBDataBinding owns a FieldDataLink as its child and only forwards source and field to it.
 * TcxEditProperties stores each setting and emits changed after every set, even when the new value
 * equals the old one, so an editor can rebuild whatever depends on them.
 */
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

// The editors hear of the list going, or of the source naming another dataset, as of any change.
void TcxEditProperties::setListSource(core::DataSource *source)
{
    // Connections to the previous source are dropped first, so that source's dataset change or
    // destruction no longer reaches the editors.
    for (const auto &c : std::as_const(m_listLinks))
        disconnect(c);
    m_listLinks.clear();
    m_listSource = source;
    if (source) {
        m_listLinks << connect(source, &QObject::destroyed, this, &TcxEditProperties::changed);
        m_listLinks << connect(source, &core::DataSource::dataSetChanged, this, &TcxEditProperties::changed);
    }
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
        // dynamic_cast is used because DataAwareEditor is not a QObject.
        if (auto *e = dynamic_cast<DataAwareEditor *>(o))
            return e;
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace core::dbcontrols
