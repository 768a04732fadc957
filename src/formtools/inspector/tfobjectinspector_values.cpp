// The inspector window's lists and values: data sources and their fields, and the two entries
// that create a data source or a field.
#include "formtools/inspector/tfobjectinspector.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/passwordchecks.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/designproperties.h"
#include "core/forms/formopen.h"
#include "formtools/inspector/inspectordata.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/inspector/tfrmnewdatasource.h"
#include "formtools/inspector/tfrmnewfield.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLineEdit>

// InspectorSetValue compares the chosen value with these by exact equality, so the list entries
// must be these same strings.
const QString TFObjectInspector::NewDataSource = QStringLiteral("<Yeni Veri Kaynağı>");
const QString TFObjectInspector::NewField = QStringLiteral("<Yeni Alan>");

namespace {

// Paths that get a List button; other paths keep the type the inspector chose. among matches
// case-insensitively.
const QStringList kListButtonPaths = {"DataBinding.DataField", "DataField", "Properties.ListFieldNames",
                                      "Properties.KeyFieldNames"};
const QStringList kSourcePaths = {"DataBinding.DataSource", "DataSource", "Properties.ListSource"};
const QStringList kFieldPaths = {"DataBinding.DataField", "DataField"};
const QStringList kListFieldPaths = {"Properties.ListFieldNames", "Properties.KeyFieldNames"};

bool among(const QStringList &paths, const QString &path)
{
    return paths.contains(path, Qt::CaseInsensitive);
}

} // namespace

void TFObjectInspector::InspectorGetButtonType(TEInspector &, const QString &path, formtools::InspectorButton &type)
{
    if (among(kListButtonPaths, path))
        type = formtools::InspectorButton::List;
}

void TFObjectInspector::InspectorGetValuesList(TEInspector &inspector, const QString &path, QStringList &values)
{
    // Source paths list NewDataSource first and then each data source of the designed form by
    // name, e.g. DataSource1 and DataSource2 give {"<Yeni Veri Kaynağı>", "DataSource1",
    // "DataSource2"}.
    if (among(kSourcePaths, path)) {
        values = {NewDataSource};
        for (const core::DataSource *s : formtools::FormDataSources(designedForm()))
            values << s->objectName();
    } else if (among(kFieldPaths, path)) {
        const core::DataSource *source = sourceFor(inspector, path);
        // Cleared first so that a field path without a bound dataset shows an empty list rather
        // than what was passed in.
        values.clear();
        if (source && source->dataSet())
            values = QStringList{NewField} + formtools::DataSourceFields(source);
    } else if (among(kListFieldPaths, path)) {
        // List-field paths get the fields alone, without the NewField entry.
        values = formtools::DataSourceFields(sourceFor(inspector, path));
    }
}

// A component name typed or chosen for a data source sets it through the inspector, which finds
// the form's component of that name.
void TFObjectInspector::InspectorSetValue(TEInspector &inspector, const QString &path, QString &value, bool &handled)
{
    // Only the last segment counts: "DataBinding.DataSource" gives "DataSource", so any path
    // ending in DataSource or ListSource creates here.
    const QString last = path.section(QLatin1Char('.'), -1);
    const bool sourceProperty = last.compare(QLatin1String("DataSource"), Qt::CaseInsensitive) == 0
                                || last.compare(QLatin1String("ListSource"), Qt::CaseInsensitive) == 0;
    if (sourceProperty && value == NewDataSource) {
        value = createDataSource();
        // Cancelled or refused: the property stays as it was.
        handled = value.isEmpty();
        return;
    }
    if (among(kFieldPaths, path) && value == NewField) {
        core::DataSource *source = sourceFor(inspector, path);
        const std::optional<QString> made = source && source->dataSet() ? createField(source) : std::nullopt;
        // nullopt (no dataset, password or values refused) marks the change handled, so the
        // property keeps its value.
        if (!made) {
            handled = true;
            return;
        }
        value = *made;
    }
}

// Example: "DataBinding.DataField" has its dot at 11, so left(12) plus "DataSource" gives
// "DataBinding.DataSource". "DataField" has no dot and gives "DataSource". The list fields always
// read "Properties.ListSource". Only the first inspected component is asked; an unreadable
// property or a value that is not a DataSource gives null.
core::DataSource *TFObjectInspector::sourceFor(TEInspector &inspector, const QString &path) const
{
    const QList<QObject *> components = inspector.components();
    if (components.isEmpty())
        return nullptr;
    QString sourcePath;
    if (among(kListFieldPaths, path)) {
        sourcePath = QStringLiteral("Properties.ListSource");
    } else {
        // The data source beside the field: DataBinding's for DataBinding.DataField.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        sourcePath = (dot < 0 ? QString() : path.left(dot + 1)) + QStringLiteral("DataSource");
    }
    QVariant v;
    if (!core::designProperty(components.first(), sourcePath, v))
        return nullptr;
    return qobject_cast<core::DataSource *>(v.value<QObject *>());
}

QString TFObjectInspector::createDataSource()
{
    TfrmNewDataSource dialog;
    // Anything but result 1 (Tamam) cancels.
    if (core::RunModal(&dialog) != 1)
        return QString();
    TDataSource *source = nullptr;
    // source stays null unless AddNewDataSource returns, so a failure inside guarded yields an
    // empty name.
    nvx::guarded([&] { source = formtools::AddNewDataSource(designedForm(), Connection, dialog.sql()); });
    return source ? source->objectName() : QString();
}

std::optional<QString> TFObjectInspector::createField(core::DataSource *source)
{
    // The column serves every user of the table.
    if (!CheckSystemPassword())
        return std::nullopt;
    // The password is asked before the dialog; a cancelled dialog then returns "" rather than
    // nullopt.
    TfrmNewField dialog;
    if (core::RunModal(&dialog) != 1)
        return QString();
    const QString name = dialog.txtName->text().trimmed();
    // The combo index is the type passed on; the dialog fills its items in the order of
    // NewFieldTypeNames.
    const int type = dialog.txtFieldType->currentIndex();
    core::DataSet *ds = source->dataSet();
    // A failure inside AddNewField, reported by guarded, gives nullopt like a missing dataset.
    if (!ds || !nvx::guarded([&] { formtools::AddNewField(*ds, Connection, name, type); }))
        return std::nullopt;
    return name;
}
