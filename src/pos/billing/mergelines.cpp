// Merging identical lines of a bill. The insert of the merged lines and the delete of the lines
// they replace stand or fall together (a transaction, or a savepoint of the touch's), and the
// delete names the lines that were read, so a failed insert or a line added meanwhile by another
// station never loses a line.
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

using pos::billing::numberList;

namespace {

QList<qint64> billLineKeys(const QString &billNo)
{
    QList<qint64> keys;
    RunSQL2(QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=") + billNo);
    TDDSet *q = FSDM->q2;
    if (!q->Active())
        return keys;
    for (q->First(); !q->Eof(); q->Next())
        keys << q->Fields(0)->AsLargeInt();
    q->Close();
    return keys;
}

// Lines whose ticket failed keep SIP 0 apart from sent ones while tickets are printed; with
// tickets off nothing is sent, and the merge marks every line sent.
QString mergeSql(const QString &billNo, const QString &keys, bool keepSent)
{
    const QString sent = keepSent ? QStringLiteral("SIP") : QStringLiteral("1");
    return QStringLiteral(" INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,"
                          "H,HHOUR,INDORAN,INDID,GGRUP) SELECT FISCOUNTER,URUNKODU,MAX(ACIKLAMA),SUM(ADET),BIRIMFIYAT,"
                          "SUM(TUTAR),YAZ,")
        + sent + QStringLiteral(",GARSONKODU,H,HHOUR,INDORAN,INDID,GGRUP FROM ADSSATIR WHERE FISCOUNTER=") + billNo
        + QStringLiteral(" AND COUNTER IN (") + keys
        + QStringLiteral(") GROUP BY FISCOUNTER,URUNKODU,BIRIMFIYAT,GARSONKODU,H,YAZ,HHOUR,INDORAN,INDID,GGRUP")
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
    const bool keepSent = GetParam(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0")) == u"1";
    tAdsSatir->DisableControls();
    tAdsSatir->Close();
    try {
        pos::inSavepoint(QStringLiteral("NVXMERGE"), [&] {
            const QList<qint64> keys = billLineKeys(billNo);
            if (keys.isEmpty())
                return;
            const QString list = numberList(keys);
            RunSQL2(mergeSql(billNo, list, keepSent));
            RunSQL2(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=") + billNo + QStringLiteral(" AND COUNTER IN (")
                    + list + QLatin1Char(')'));
        });
    } catch (const nvx::Abort &) {
        // silent
    } catch (const std::exception &e) {
        HandleError(pos::billing::errorMessage(e));
    }
    try {
        tAdsSatir->Open();
    } catch (...) {
        tAdsSatir->EnableControls();
        throw;
    }
    tAdsSatir->EnableControls();
}
