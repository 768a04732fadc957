/*
 * Keeps the two report runners in one function-local static, reached only through the setter and
 * the two run functions. Each run function refuses the report name with a message through
 * nvx::refuse when its runner is empty, and otherwise passes its arguments on.
 */
#include "core/usermenu/scriptreports.h"

#include "platform/dialogs.h"

namespace core {

namespace {

struct Runners {
    ScriptQueryReport query;
    ScriptDesignedReport designed;
};

Runners &runners()
{
    static Runners r;
    return r;
}

} // namespace

// Both runners are replaced together, so passing an empty function clears that runner.
void SetScriptReportRunners(ScriptQueryReport queryReport, ScriptDesignedReport designedReport)
{
    runners().query = std::move(queryReport);
    runners().designed = std::move(designedReport);
}

void RunScriptQueryReport(const QString &fileName)
{
    if (!runners().query)
        nvx::refuse(fileName + QStringLiteral(" : rapor bu sürümde kullanılamıyor."));
    runners().query(fileName);
}

void RunScriptDesignedReport(const QString &reportName, DataSet *dataSet)
{
    if (!runners().designed)
        nvx::refuse(reportName + QStringLiteral(" : rapor bu sürümde kullanılamıyor."));
    runners().designed(reportName, dataSet);
}

} // namespace core
