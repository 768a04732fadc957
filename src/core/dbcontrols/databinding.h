#pragma once
// The two objects a designed editor carries: DataBinding (the data source and field it edits) and
// Properties (what the editor kind needs: the items of a combo box or radio group, the list of a
// lookup combo box, the edit mask). Designed forms store and restore them by these names.
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/fielddatalink.h"

#include <QObject>
#include <QStringList>

class TcxDBDataBinding : public QObject
{
    Q_OBJECT
    Q_PROPERTY(core::DataSource *DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    explicit TcxDBDataBinding(QObject *parent = nullptr);

    core::DataSource *DataSource() const { return m_link->dataSource(); }
    void setDataSource(core::DataSource *source) { m_link->setDataSource(source); }
    QString DataField() const { return m_link->dataField(); }
    void setDataField(const QString &name) { m_link->setDataField(name); }
    // The bound field of the open dataset; null without one.
    core::Field *Field() const { return m_link->field(); }

    core::dbcontrols::FieldDataLink *link() const { return m_link; }

private:
    core::dbcontrols::FieldDataLink *m_link;
};

class TcxEditProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(QVariantList ItemValues READ ItemValues WRITE setItemValues)
    Q_PROPERTY(core::DataSource *ListSource READ ListSource WRITE setListSource)
    Q_PROPERTY(QString ListFieldNames READ ListFieldNames WRITE setListFieldNames)
    Q_PROPERTY(QString KeyFieldNames READ KeyFieldNames WRITE setKeyFieldNames)
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
public:
    explicit TcxEditProperties(QObject *parent = nullptr);

    // Combo boxes and radio groups: one entry per line.
    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items);
    // Radio groups: the value each item stores, as a designed item's Value; empty: the item's
    // text (text fields) or its index.
    QVariantList ItemValues() const { return m_itemValues; }
    void setItemValues(const QVariantList &values);
    // Lookup combo boxes: the rows offered, the fields shown (";"-separated) and the key.
    core::DataSource *ListSource() const { return m_listSource; }
    void setListSource(core::DataSource *source);
    QString ListFieldNames() const { return m_listFields; }
    void setListFieldNames(const QString &names);
    QString KeyFieldNames() const { return m_keyFields; }
    void setKeyFieldNames(const QString &names);
    // Mask edits: the mask in the form designed forms keep ("!99/99/0000;1;_").
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString &mask);

signals:
    void changed();

private:
    QStringList m_items;
    QVariantList m_itemValues;
    QPointer<core::DataSource> m_listSource;
    QList<QMetaObject::Connection> m_listLinks;
    QString m_listFields;
    QString m_keyFields;
    QString m_editMask;
};

namespace core::dbcontrols {

// What the form asks of any data-aware editor.
class DataAwareEditor
{
public:
    virtual ~DataAwareEditor() = default;
    virtual FieldDataLink *dataLink() const = 0;
    // Hands what was typed to the record (errors reach the caller).
    virtual void handOver() = 0;
};

// The editor a widget belongs to (the widget itself or one of its parents, as the line edit of a
// combo box); null for other widgets.
DataAwareEditor *editorOf(QObject *widget);

} // namespace core::dbcontrols
