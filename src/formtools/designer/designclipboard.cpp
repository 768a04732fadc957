/*
 * Turns design rows (maps from FORMDETAY column names to values) into compact JSON arrays and
 * back, and applies a pasted row to a control already made from it. Decoding keeps only JSON
 * objects with a non-empty CLASSNAME, so data of any other shape decodes to an empty list.
 * applyPastedRow sets geometry, visibility and a label's caption, then applyBinding connects the
 * data binding, the combo items and the lookup list. Data sources are found by object name on the
 * form.
 */
#include "formtools/designer/designclipboard.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/formdesign/designbinding.h"
#include "core/formdesign/designproperties.h"
#include "core/forms/captions.h"
#include "core/script/hostmembers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace formtools {

namespace {

// A missing column reads as an empty string here and as 0 in number, so a row without geometry
// columns gives a zero rectangle.
QString text(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

int number(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toInt();
}

core::DataSource *sourceNamed(QWidget *form, const QString &name)
{
    // An empty name gives null without a search. A named child that is not a DataSource also gives
    // null.
    return name.isEmpty() ? nullptr : qobject_cast<core::DataSource *>(script::findNamedChild(form, name));
}

void applyBinding(QObject *control, const QVariantMap &row, QWidget *form)
{
    if (QObject *binding = core::dataBindingOf(control)) {
        core::setBindingField(binding, text(row, "ALANADI"));
        // When the source name finds nothing, the binding keeps its current source and only its
        // field changes.
        if (core::DataSource *source = sourceNamed(form, text(row, "TABLOADI")))
            core::setBindingSource(binding, source);
    }
    if (core::isComboBox(control))
        core::setDesignProperty(control, QStringLiteral("Properties.Items"), core::textLines(text(row, "SECIMLISTESI")));
    if (!core::isLookupComboBox(control))
        return;
    // The list source is set even when it is null, which clears an earlier one. The list and key
    // field names follow only when the list has a dataset.
    core::DataSource *list = sourceNamed(form, text(row, "LVERIKAYNAGI"));
    core::setDesignProperty(control, QStringLiteral("Properties.ListSource"), QVariant::fromValue<QObject *>(list));
    if (list && list->dataSet()) {
        core::setDesignProperty(control, QStringLiteral("Properties.ListFieldNames"), text(row, "LLISTEALANI"));
        core::setDesignProperty(control, QStringLiteral("Properties.KeyFieldNames"), text(row, "LKEYALANI"));
    }
}

} // namespace

QByteArray encodeDesignRows(const QList<QVariantMap> &rows)
{
    QJsonArray array;
    for (const QVariantMap &row : rows)
        array.append(QJsonObject::fromVariantMap(row));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<QVariantMap> decodeDesignRows(const QByteArray &data)
{
    QList<QVariantMap> rows;
    // Data that is not valid JSON gives a null document whose array is empty, so the loop adds
    // nothing.
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    for (const QJsonValue &v : doc.array())
        if (v.isObject() && !v.toObject().value(QStringLiteral("CLASSNAME")).toString().isEmpty())
            rows << v.toObject().toVariantMap();
    return rows;
}

void applyPastedRow(QWidget *control, const QVariantMap &row, QWidget *form)
{
    control->setGeometry(number(row, "SOL"), number(row, "UST"), number(row, "GENISLIK"), number(row, "YUKSEKLIK"));
    // A row without GORUNUR shows the control. A row with it shows the control only when its value
    // is true.
    control->setVisible(!row.contains(QStringLiteral("GORUNUR")) || row.value(QStringLiteral("GORUNUR")).toBool());
    if (control->inherits("TcxLabel"))
        core::setCaption(control, text(row, "CAPTION"));
    applyBinding(control, row, form);
}

} // namespace formtools
