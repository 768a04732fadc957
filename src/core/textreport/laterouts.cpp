/*
 * Holds the two report runners in function-local statics that higher layers install through the
 * setters. Each Run routine calls its runner when one is installed. Without one it tells the user
 * that the output is not available and returns false. The spreadsheet export only forwards to the
 * workbook exporter.
 */
#include "core/textreport/laterouts.h"

#include "core/excel/excelexport.h"
#include "core/fsdm/messages.h"

namespace core {

namespace {

ListDesignRunner &listDesignRunner()
{
    // A function-local static is built on first use, so a setter can install a runner before any
    // report runs.
    static ListDesignRunner runner;
    return runner;
}

DesignedTemplateRunner &designedTemplateRunner()
{
    static DesignedTemplateRunner runner;
    return runner;
}

bool notAvailable(const QString &what)
{
    ShowInfo(what + QStringLiteral(" çıktısı bu sürümde kullanılamıyor."));
    return false;
}

} // namespace

bool ExportListToSpreadsheet(DataSet *detail, const QString &title)
{
    return ExportToExcelEx(detail, title);
}

bool RunDesignedFromTemplate(const QString &templateName, DataSet *header)
{
    // An empty std::function tests false, which is how "no runner installed" is detected.
    if (!designedTemplateRunner())
        return notAvailable(QStringLiteral("Tasarımlı rapor"));
    designedTemplateRunner()(templateName, header);
    return true;
}

bool RunListDesignReport(const QString &reportName, DataSet *detail)
{
    if (!listDesignRunner())
        return notAvailable(QStringLiteral("Fast Report 3"));
    listDesignRunner()(reportName, detail);
    return true;
}

void SetListDesignRunner(ListDesignRunner runner)
{
    listDesignRunner() = std::move(runner);
}

void SetDesignedTemplateRunner(DesignedTemplateRunner runner)
{
    designedTemplateRunner() = std::move(runner);
}

} // namespace core
