/*
 * Reads and writes a data-aware editor's binding through its design-time properties. dataBindingOf
 * chooses the binding object. The getters and setters pass DataSource and DataField through
 * designProperty and setDesignProperty, and boundField combines both to find the field in the
 * source's dataset. linesText and textLines convert between a list of lines and its CR LF text.
 */
#include "core/formdesign/designbinding.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/scriptevents.h"

#include <QRegularExpression>

namespace core {

namespace {

// Gives the object held by a published, readable property, or null otherwise.
QObject *subObject(QObject *component, const char *name)
{
    QVariant v;
    if (!HasPublishedProperty(component, QLatin1String(name)) || !designProperty(component, QLatin1String(name), v))
        return nullptr;
    return v.value<QObject *>();
}

} // namespace

QObject *dataBindingOf(QObject *component)
{
    if (!component)
        return nullptr;
    // A DataBinding sub-object takes precedence over the component's own properties.
    if (QObject *binding = subObject(component, "DataBinding"))
        return binding;
    // The component itself is the binding only when it publishes both DataSource and DataField.
    if (HasPublishedProperty(component, QStringLiteral("DataSource")) && HasPublishedProperty(component, QStringLiteral("DataField")))
        return component;
    return nullptr;
}

DataSource *bindingSource(const QObject *binding)
{
    QVariant v;
    if (!designProperty(binding, QStringLiteral("DataSource"), v))
        return nullptr;
    // qobject_cast gives null when the property holds an object that is not a DataSource.
    return qobject_cast<DataSource *>(v.value<QObject *>());
}

void setBindingSource(QObject *binding, DataSource *source)
{
    setDesignProperty(binding, QStringLiteral("DataSource"), QVariant::fromValue<QObject *>(source));
}

QString bindingField(const QObject *binding)
{
    QVariant v;
    // An unreadable property gives an empty name.
    return designProperty(binding, QStringLiteral("DataField"), v) ? v.toString() : QString();
}

void setBindingField(QObject *binding, const QString &field)
{
    setDesignProperty(binding, QStringLiteral("DataField"), field);
}

Field *boundField(const QObject *binding)
{
    const DataSource *source = bindingSource(binding);
    DataSet *ds = source ? source->dataSet() : nullptr;
    const QString name = bindingField(binding);
    // Null without a source, a dataset or a field name; otherwise FindField's answer is returned.
    return ds && !name.isEmpty() ? ds->FindField(name) : nullptr;
}

bool isComboBox(const QObject *component)
{
    // inherits matches by class name, so subclasses count too.
    return component && component->inherits("TcxDBComboBox");
}

bool isLookupComboBox(const QObject *component)
{
    return component && component->inherits("TcxDBLookupComboBox");
}

QString linesText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList textLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // One trailing empty piece is dropped, so "a\r\nb\r\n" gives ["a","b"] and an empty text gives
    // an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace core
