/*
 * Builds the balance line under a detail list through the framework's FSDM object. With an ALACAK
 * field it uses the framework's debit and credit text; with BORC alone it sums BORC.
 */
#include "stdforms/common/balancetext.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

namespace stdforms {

QString DetailBalanceText(TDDSet *ds)
{
    if (!ds || !ds->FindField(QStringLiteral("BORC")))
        return QString();
    // Without a framework object nothing can read or sum the fields, so the call is refused rather
    // than giving an empty line.
    if (!FSDM)
        nvx::refuse(QStringLiteral("Bakiye Hesaplanamadı "));
    if (ds->FindField(QStringLiteral("ALACAK"))) {
        QString text;
        FSDM->BalanceText(ds, QStringLiteral("BORC"), text, QStringLiteral("ALACAK"));
        return text;
    }
    return QStringLiteral("Bakiye : ") + nvx::formatNumber(FSDM->SumField(ds, QStringLiteral("BORC")), 2, true);
}

} // namespace stdforms
