/*
 * Enforces the report right before a report runs: only while the list-right setting reads exactly
 * "1" is the user's group checked with CanList, and a missing right refuses naming the report.
 */
#include "core/reportrunners/menureportright.h"

#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/reportrunners/queryreportkeys.h"
#include "platform/dialogs.h"

void CheckReportRight(const QString &reportName)
{
    if (GetParam(core::keys::SecRaporlar, core::keys::kReportsByListRight, QStringLiteral("0")) != u"1")
        return;
    if (!CanList(FSDM ? FSDM->UserGroup : QString(), reportName))
        nvx::refuse(reportName + QStringLiteral(" raporunu almaya yetkili degilsiniz."));
}
