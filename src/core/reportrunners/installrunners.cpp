/*
 * Installs the text-report engine's two runners: list designs run through RunFr3Report over their
 * detail dataset, and designed templates run through RunTemplateReport.
 */
#include "core/reportrunners/installrunners.h"

#include "core/reportrunners/reportrunners.h"
#include "core/reportrunners/templatereport.h"
#include "core/textreport/laterouts.h"

namespace core {

void InstallReportRunners()
{
    SetListDesignRunner([](const QString &reportName, DataSet *detail) { RunFr3Report(reportName, detail); });
    SetDesignedTemplateRunner(RunTemplateReport);
}

} // namespace core
