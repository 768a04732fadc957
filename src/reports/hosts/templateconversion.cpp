/*
 * Turns a text template into a designed report on a TFFastReport3 host. The template's lines and
 * the fields of the host's frDB dataset are scanned first. Then the host's report is replaced by
 * the base FR3\Sablon.FR3 and BuildReport lays the scan onto that base. LoadBaseReport falls back
 * to the built-in report whenever reading or writing the base throws. ReportConditions feeds the
 * build through the texts, and afterwards both it and ReportTitle are emptied.
 */
#include "reports/hosts/templateconversion.h"

#include "core/dataset/dataset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/hotelname.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/templatefile.h"
#include "platform/paths.h"
#include "reports/converter/reportbuild.h"
#include "reports/hosts/tffastreport3.h"

#include <QFileInfo>

namespace reports {

QStringList LoadTemplateFile(const QString &templateFileName)
{
    return core::loadTemplate(templateFileName);
}

QList<TemplateField> TemplateFields(core::DataSet *dataSet)
{
    QList<TemplateField> fields;
    // A null dataset yields an empty list, and the scan then runs without fields.
    if (!dataSet)
        return fields;
    const core::DDSetSource source(dataSet);
    // Fields keep the dataset's index order, which the scan and the build rely on.
    for (int i = 0; i < source.fieldCount(); ++i)
        fields.append({source.fieldName(i), source.fieldKind(i)});
    return fields;
}

void LoadBaseReport(ReportHostForm &host)
{
    const QString path = nvx::programPath(QStringLiteral("FR3\\Sablon.FR3"));
    try {
        // A missing base is first written from the built-in report. It is then read back at the
        // next step, so a first run and later runs both load through LoadFromFile.
        if (!QFileInfo::exists(path)) {
            nvx::ensureDir(nvx::programPath(QStringLiteral("FR3")));
            host.LoadBuiltIn();
            host.SaveToFile(path);
        }
        host.LoadFromFile(path);
    } catch (const std::exception &) {
        // A base that cannot be read or written leaves the built-in report to build on.
        host.LoadBuiltIn();
    }
}

void TextTemplateToReport(TFFastReport3 &host)
{
    const QStringList lines = LoadTemplateFile(host.TemplateFileName);
    const QList<TemplateField> fields = TemplateFields(host.frDB->DataSet);
    // The scan is made before LoadBaseReport replaces the host's report, since it depends only on
    // the template and the fields.
    const TemplateScan scan = ScanTemplate(lines, fields);
    LoadBaseReport(host);
    ReportBuildTexts texts;
    // Without FSDM the user code is left empty.
    texts.userCode = FSDM ? FSDM->UserCode : QString();
    texts.conditions = ReportConditions;
    GetHotelName(texts.hotelName);
    BuildReport(host.fr->report, scan, fields, texts);
    // Emptied only after BuildReport has run, so this run's conditions and title do not reach the
    // next conversion.
    ReportConditions.clear();
    ReportTitle.clear();
}

} // namespace reports
