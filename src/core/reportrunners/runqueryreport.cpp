#include "core/reportrunners/reportrunners.h"

#include "platform/dialogs.h"

void RunQueryReport(const QString &fileName)
{
    nvx::refuse(fileName + QStringLiteral(" : sorgu raporları bu sürümde kullanılamıyor."));
}
