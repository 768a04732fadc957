#include "core/reportrunners/reportrunners.h"

#include "platform/dialogs.h"

namespace {

[[noreturn]] void notAvailable(const QString &reportName)
{
    nvx::refuse(reportName + QStringLiteral(" : tasarımlı rapor çıktısı bu sürümde kullanılamıyor."));
}

} // namespace

void RunFrfReport(const QString &reportName, core::DataSet *, core::DataSet *, core::DataSet *, core::DataSet *, bool)
{
    notAvailable(reportName);
}

void RunFrfQueryReport(const QString &reportName, core::DataSet *)
{
    notAvailable(reportName);
}

void RunFr3Report(const QString &reportName, core::DataSet *)
{
    notAvailable(reportName);
}

void RunFr3RecordReport(const QString &reportName, core::DataSet *, core::DataSet *, core::DataSet *, core::DataSet *,
                        core::DataSet *, core::DataSet *, bool)
{
    notAvailable(reportName);
}
