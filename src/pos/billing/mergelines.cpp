// Merging identical lines of a bill. The insert of the merged lines and the delete of the lines
// they replace stand or fall together (a transaction, or a savepoint of the touch's), and both
// take the lines up to the highest key that was read (keys only grow), so a failed insert or a
// line added meanwhile by another station never loses a line. The bill's totals are stored from
// the merged lines in the same write.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/touchwrites.h"
#include "pos/settingkeys.h"


namespace {

// The highest key of the bill's lines; 0 when it has none (or they could not be read).
qint64 lastLineKey(const QString &billNo)
{
    RunSQL2(QStringLiteral("SELECT MAX(COUNTER) AS SONSATIR FROM ADSSATIR WHERE FISCOUNTER=") + billNo);
    TDDSet *q = FSDM->q2;
    if (!q->Active())
        return 0;
    const qint64 last = q->IsEmpty() ? 0 : q->Fields(0)->AsLargeInt();
    q->Close();
    return last;
}

// Lines whose ticket failed keep SIP 0 apart from sent ones while tickets are printed; with
// tickets off nothing is sent, and the merge marks every line sent. The highest key is bound.
QString mergeSql(const QString &billNo, bool keepSent)
{
    const QString sent = keepSent ? QStringLiteral("SIP") : QStringLiteral("1");
    return QStringLiteral(" INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,"
                          "H,HHOUR,INDORAN,INDID,GGRUP) SELECT FISCOUNTER,URUNKODU,MAX(ACIKLAMA),SUM(ADET),BIRIMFIYAT,"
                          "SUM(TUTAR),YAZ,")
        + sent + QStringLiteral(",GARSONKODU,H,HHOUR,INDORAN,INDID,GGRUP FROM ADSSATIR WHERE FISCOUNTER=") + billNo
        + QStringLiteral(" AND COUNTER<=?")
        + QStringLiteral(" GROUP BY FISCOUNTER,URUNKODU,BIRIMFIYAT,GARSONKODU,H,YAZ,HHOUR,INDORAN,INDID,GGRUP")
        + (keepSent ? QStringLiteral(",SIP") : QString());
}

} // namespace

void TFDM::MergeSameLines()
{
    if (GetParam(pos::keys::SecAdisyon, pos::keys::KeyMergeSameLines, QStringLiteral("1")) != u"1")
        return;
    if (!hasBill())
        return;
    const QString billNo = BillNumberSql();
    const QVariant billKey = tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value();
    const bool keepSent = GetParam(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0")) == u"1";
    tAdsSatir->DisableControls();
    tAdsSatir->Close();
    try {
        pos::inSavepoint(QStringLiteral("NVXMERGE"), [&] {
            LockBill(billKey);
            const qint64 last = lastLineKey(billNo);
            if (last <= 0)
                return;
            RunSQL2Bound(mergeSql(billNo, keepSent), {last});
            RunSQL2Bound(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=") + billNo + QStringLiteral(" AND COUNTER<=?"),
                    {last});
            StoreBillTotals(billKey);
        });
    } catch (const nvx::Abort &) {
        // silent
    } catch (const std::exception &e) {
        HandleError(core::errorText(e));
    }
    try {
        tAdsSatir->Open();
        // The totals stored with the merged lines, which may hold other stations' lines.
        if (tAdisyon->State() == core::DataSetState::Browse)
            tAdisyon->RefreshRecord();
    } catch (...) {
        tAdsSatir->EnableControls();
        throw;
    }
    tAdsSatir->EnableControls();
}
