#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/moravindesigner.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/captions.h"
#include "platform/dialogs.h"

#include <QWidget>

namespace core {

namespace {

// Controls of the class library's own inner parts ("qt_scrollarea_viewport") and unnamed ones are
// not the form's components.
bool isDesignedControl(QObject *o)
{
    const auto *w = qobject_cast<QWidget *>(o);
    return w && !w->isWindow() && !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

class StoredRowWriter
{
public:
    StoredRowWriter(TMoravinDB *connection, const QString &formName, TMoravinDesigner::RowFilter accept)
        : m_formName(formName)
        , m_accept(std::move(accept))
    {
        m_set.setConnection(connection);
        m_set.CommandText = QStringLiteral(
            "SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = :FORMADI AND FORMDETAY.OBJEADI = :OBJEADI");
    }

    void write(QObject *component)
    {
        if (!accepted(component))
            return;
        writeRow(component);
        if (!isWindowed(component))
            return;
        for (QObject *child : component->children())
            if (isDesignedControl(child))
                write(child);
    }

private:
    bool accepted(QObject *c) const { return m_accept ? m_accept(c) : !c->objectName().isEmpty(); }

    void set(const char *column, const QVariant &value) { m_set.FieldByName(QLatin1String(column))->setValue(value); }

    void writeRow(QObject *c)
    {
        m_set.Close();
        m_set.setParamValue(QStringLiteral("FORMADI"), m_formName);
        m_set.setParamValue(QStringLiteral("OBJEADI"), c->objectName());
        m_set.Open();
        if (m_set.IsEmpty())
            m_set.Append();
        else
            m_set.Edit();
        auto *w = qobject_cast<QWidget *>(c);
        set("CLASSNAME", QString::fromLatin1(c->metaObject()->className()));
        if (w && w->parentWidget())
            set("PARENT", w->parentWidget()->objectName());
        if (QObject *binding = dataBindingOf(c))
            writeBinding(binding);
        if (isComboBox(c))
            writeItems(c);
        if (isLookupComboBox(c))
            writeLookup(c);
        if (w)
            writeGeometry(w);
        set("FORMADI", m_formName);
        set("OBJEADI", c->objectName());
        if (c->inherits("TcxLabel"))
            set("CAPTION", captionOf(c));
        m_set.Post();
    }

    void writeBinding(QObject *binding)
    {
        set("ALANADI", bindingField(binding));
        const DataSource *source = bindingSource(binding);
        if (!source)
            return;
        set("TABLOADI", source->objectName());
        if (const Field *f = boundField(binding)) {
            set("ALANTIPI", FieldClassName(f->DataType));
            set("ALANUZUNLUK", f->Size);
            set("ALANETIKETI", f->DisplayName());
        }
    }

    void writeItems(QObject *c)
    {
        QVariant items;
        designProperty(c, QStringLiteral("Properties.Items"), items);
        set("SECIMLISTESI", linesText(items.toStringList()));
    }

    void writeLookup(QObject *c)
    {
        QVariant v;
        designProperty(c, QStringLiteral("Properties.ListFieldNames"), v);
        set("LLISTEALANI", v.toString());
        designProperty(c, QStringLiteral("Properties.KeyFieldNames"), v);
        set("LKEYALANI", v.toString());
        QVariant list;
        designProperty(c, QStringLiteral("Properties.ListSource"), list);
        const auto *source = qobject_cast<DataSource *>(list.value<QObject *>());
        if (!source)
            return;
        set("LVERIKAYNAGI", source->objectName());
        if (const DataSet *ds = source->dataSet())
            set("LTABLOSQL", ds->CommandText);
    }

    void writeGeometry(const QWidget *w)
    {
        set("UST", w->y());
        set("SOL", w->x());
        set("YUKSEKLIK", w->height());
        set("GENISLIK", w->width());
        set("GORUNUR", !w->isHidden());
        set("SIRALAMA", tabOrderOf(w));
    }

    DataSet m_set;
    QString m_formName;
    TMoravinDesigner::RowFilter m_accept;
};

} // namespace

} // namespace core

void TMoravinDesigner::WriteComponentRow(QObject *component, const RowFilter &accept)
{
    if (!Connection())
        nvx::refuse(QStringLiteral("Connection not defined"));
    if (!component)
        return;
    const QWidget *form = ownerForm();
    core::StoredRowWriter writer(Connection(), form ? form->objectName() : QString(), accept);
    writer.write(component);
}
