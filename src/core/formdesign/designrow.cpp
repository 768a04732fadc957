/*
 * Builds one FORMDETAY row as a column map from a live component. The class name comes first, then
 * the parent name for a child widget, then the binding, combo items and lookup list where they
 * apply. Geometry and tab order follow for widgets, then the object name and a label's caption.
 * Sub-properties are read by dotted path through designProperty, so a component without them gets
 * empty columns rather than an error.
 */
#include "core/formdesign/designrow.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/forms/captions.h"

#include <QWidget>

namespace core {

namespace {

void addBinding(QVariantMap &row, QObject *binding)
{
    // The field name is written even without a source; table and field details need the source,
    // and type, size and label need the bound field.
    row.insert(QStringLiteral("ALANADI"), bindingField(binding));
    const DataSource *source = bindingSource(binding);
    if (!source)
        return;
    row.insert(QStringLiteral("TABLOADI"), source->objectName());
    if (const Field *f = boundField(binding)) {
        // The type is stored as the class library's field class name, e.g. TStringField.
        row.insert(QStringLiteral("ALANTIPI"), FieldClassName(f->DataType));
        row.insert(QStringLiteral("ALANUZUNLUK"), f->Size);
        row.insert(QStringLiteral("ALANETIKETI"), f->DisplayName());
    }
}

void addItems(QVariantMap &row, QObject *c)
{
    QVariant items;
    // Missing items leave an invalid value, so the column is still written, empty.
    designProperty(c, QStringLiteral("Properties.Items"), items);
    row.insert(QStringLiteral("SECIMLISTESI"), linesText(items.toStringList()));
}

void addLookup(QVariantMap &row, QObject *c)
{
    QVariant v;
    designProperty(c, QStringLiteral("Properties.ListFieldNames"), v);
    row.insert(QStringLiteral("LLISTEALANI"), v.toString());
    designProperty(c, QStringLiteral("Properties.KeyFieldNames"), v);
    row.insert(QStringLiteral("LKEYALANI"), v.toString());
    QVariant list;
    designProperty(c, QStringLiteral("Properties.ListSource"), list);
    // The list source must be a DataSource; anything else stops after the two field-name columns.
    const auto *source = qobject_cast<DataSource *>(list.value<QObject *>());
    if (!source)
        return;
    row.insert(QStringLiteral("LVERIKAYNAGI"), source->objectName());
    if (const DataSet *ds = source->dataSet())
        row.insert(QStringLiteral("LTABLOSQL"), ds->CommandText);
}

void addGeometry(QVariantMap &row, const QWidget *w)
{
    row.insert(QStringLiteral("UST"), w->y());
    row.insert(QStringLiteral("SOL"), w->x());
    row.insert(QStringLiteral("YUKSEKLIK"), w->height());
    row.insert(QStringLiteral("GENISLIK"), w->width());
    row.insert(QStringLiteral("GORUNUR"), !w->isHidden());
    // -1 for a control that does not take Tab.
    row.insert(QStringLiteral("SIRALAMA"), tabOrderOf(w));
}

} // namespace

QVariantMap DesignRowColumns(QObject *c)
{
    QVariantMap row;
    if (!c)
        return row;
    auto *w = qobject_cast<QWidget *>(c);
    // The Qt class name, which for the design classes is the stored class name.
    row.insert(QStringLiteral("CLASSNAME"), QString::fromLatin1(c->metaObject()->className()));
    if (w && w->parentWidget())
        row.insert(QStringLiteral("PARENT"), w->parentWidget()->objectName());
    if (QObject *binding = dataBindingOf(c))
        addBinding(row, binding);
    if (isComboBox(c))
        addItems(row, c);
    if (isLookupComboBox(c))
        addLookup(row, c);
    if (w)
        addGeometry(row, w);
    row.insert(QStringLiteral("OBJEADI"), c->objectName());
    // Only TcxLabel rows carry a caption.
    if (c->inherits("TcxLabel"))
        row.insert(QStringLiteral("CAPTION"), captionOf(c));
    return row;
}

} // namespace core
