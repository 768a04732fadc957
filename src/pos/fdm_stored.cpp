// Bills as stored. Several stations add lines to one bill, so its totals are computed by the
// database from the lines stored, in the write that changes them, and a station brings its view
// of the bill up to date before it prints or charges it.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "platform/text/formats.h"
#include "pos/billing/touchwrites.h"

using core::DataSetState;

namespace {

qint64 cents(double amount)
{
    return nvx::toCents(amount);
}

double number(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

// The same expressions, in the same order, as TFDM::ComputeTotals.
const QString kStoreLineSum = QStringLiteral(
    "UPDATE ADISYON SET STOPLAM=(SELECT COALESCE(SUM(ADET*BIRIMFIYAT),0) FROM ADSSATIR"
    " WHERE ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER) WHERE FISCOUNTER=?");
const QString kStoreTotals = QStringLiteral(
    "UPDATE ADISYON SET INDTOPLAM=COALESCE(INDORAN,0)*STOPLAM/100,"
    " SERVISTUTAR=(STOPLAM-COALESCE(INDORAN,0)*STOPLAM/100)*COALESCE(SERVISORAN,0)/100,"
    " TOPLAM=STOPLAM+(STOPLAM-COALESCE(INDORAN,0)*STOPLAM/100)*COALESCE(SERVISORAN,0)/100"
    "-COALESCE(INDORAN,0)*STOPLAM/100 WHERE FISCOUNTER=?");
const QString kLockBill = QStringLiteral("SELECT FISCOUNTER FROM ADISYON WITH (UPDLOCK, HOLDLOCK) WHERE FISCOUNTER=?");
const QString kStoredBill =
    QStringLiteral("SELECT MASANO,DEPKODU,INDORAN,SERVISORAN,STOPLAM,TOPLAM FROM ADISYON WHERE FISCOUNTER=?");
const QString kStoredLines = QStringLiteral("SELECT COUNTER,URUNKODU,ADET,BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=?");

// What the stored lines compare by: their product, quantity and unit price.
struct LineValues {
    QString product;
    double quantity = 0;
    double price = 0;
    bool operator==(const LineValues &o) const
    {
        return product == o.product && quantity == o.quantity && price == o.price;
    }
};

} // namespace

void TFDM::StoreBillTotals(const QVariant &billNo)
{
    TMoravinDB *db = FSDM->DB;
    db->ExecSQL(kStoreLineSum, {billNo});
    db->ExecSQL(kStoreTotals, {billNo});
}

void TFDM::LockBill(const QVariant &billNo)
{
    TMoravinDB *db = FSDM->DB;
    if (db->isSqlServer() && db->InTransaction())
        db->OpenQuery(kLockBill, {billNo});
}

double TFDM::shownLineSum() const
{
    return tAdsSatir->Active() ? FSDM->SumField(tAdsSatir, QStringLiteral("TUTAR")) : 0.0;
}

bool TFDM::readStoredBill()
{
    if (!hasBill())
        return false;
    if (tAdisyon->State() != DataSetState::Browse)
        tAdisyon->Post();
    return tAdisyon->RefreshRecord();
}

bool TFDM::storedTotalsHold(double lineSum) const
{
    const double sub = bill("STOPLAM")->AsFloat();
    const BillTotals t = ComputeTotals(sub, bill("INDORAN")->AsFloat(), bill("SERVISORAN")->AsFloat());
    return cents(sub) == cents(lineSum) && cents(bill("TOPLAM")->AsFloat()) == cents(t.total)
        && cents(bill("INDTOPLAM")->AsFloat()) == cents(t.discount)
        && cents(bill("SERVISTUTAR")->AsFloat()) == cents(t.service);
}

void TFDM::storeTotalsNow()
{
    const QVariant billNo = bill("FISCOUNTER")->Value();
    pos::inSavepoint(QStringLiteral("NVXTOTALS"), [&] {
        LockBill(billNo);
        StoreBillTotals(billNo);
    });
    tAdisyon->RefreshRecord();
}

void TFDM::followStoredLines(double shownSum)
{
    if (cents(bill("STOPLAM")->AsFloat()) == cents(shownSum))
        return;
    // Another station changed the lines: they are read again, the current line kept.
    if (!tAdsSatir->Active() || tAdsSatir->State() != DataSetState::Browse)
        return;
    const QVariant current = tAdsSatir->IsEmpty() ? QVariant() : line("COUNTER")->Value();
    tAdsSatir->Refresh();
    if (!current.isNull() && current.isValid())
        tAdsSatir->Locate(QStringLiteral("COUNTER"), current);
}

void TFDM::RecalcBillIfChanged()
{
    if (!readStoredBill())
        return;
    recalcReadBill();
}

void TFDM::RecalcCheckedBill()
{
    // A browsed bill's row was read by the check, in this transaction: reading it again gives
    // the same row.
    if (!hasBill() || tAdisyon->State() != DataSetState::Browse) {
        RecalcBillIfChanged();
        return;
    }
    recalcReadBill();
}

void TFDM::recalcReadBill()
{
    const double shown = shownLineSum();
    if (storedTotalsHold(shown))
        return;
    storeTotalsNow();
    followStoredLines(shown);
}

void TFDM::RecalcBill()
{
    if (!readStoredBill())
        return;
    const double shown = shownLineSum();
    storeTotalsNow();
    followStoredLines(shown);
}

core::Row TFDM::shownHeader() const
{
    core::Row shown;
    for (const char *name : {"MASANO", "DEPKODU", "INDORAN", "SERVISORAN", "STOPLAM", "TOPLAM"})
        shown << bill(name)->OldValue();
    return shown;
}

bool TFDM::headerChanged(const core::Row &shown, const core::Row &stored)
{
    return stored.value(0).toString() != shown.value(0).toString()
        || stored.value(1).toString() != shown.value(1).toString() || number(stored.value(2)) != number(shown.value(2))
        || number(stored.value(3)) != number(shown.value(3));
}

bool TFDM::sameLines(const core::ResultSet &stored) const
{
    QHash<qint64, LineValues> shown;
    if (tAdsSatir->Active()) {
        const int key = line("COUNTER")->Index();
        const int product = line("URUNKODU")->Index();
        const int quantity = line("ADET")->Index();
        const int price = line("BIRIMFIYAT")->Index();
        for (int r = 0; r < tAdsSatir->rowCount(); ++r) {
            const QVariant k = tAdsSatir->valueAt(r, key);
            if (k.isNull() || !k.isValid())
                continue; // a line not yet stored
            shown.insert(k.toLongLong(), {tAdsSatir->valueAt(r, product).toString(),
                                          number(tAdsSatir->valueAt(r, quantity)), number(tAdsSatir->valueAt(r, price))});
        }
    }
    if (shown.size() != stored.rows.size())
        return false;
    for (const core::Row &r : stored.rows) {
        const auto it = shown.constFind(r.value(0).toLongLong());
        if (it == shown.constEnd() || !(*it == LineValues{r.value(1).toString(), number(r.value(2)), number(r.value(3))}))
            return false;
    }
    return true;
}

TFDM::ShownBill TFDM::showBillAsStored(const QVariant &billNo)
{
    if (tAdisyon->State() != DataSetState::Browse)
        tAdisyon->Cancel();
    if (tAdsSatir->Active() && tAdsSatir->State() != DataSetState::Browse)
        tAdsSatir->Cancel();
    return reopenBillsAt(QStringLiteral("FISCOUNTER"), billNo) ? ShownBill::Changed : ShownBill::Gone;
}

TFDM::ShownBill TFDM::CheckShownBill()
{
    if (!hasBill() || tAdisyon->State() == DataSetState::Insert)
        return ShownBill::AsStored;
    const QVariant billNo = bill("FISCOUNTER")->Value();
    LockBill(billNo);
    // The bill read again: while browsing into the row shown, so the step's own writes of the
    // bill start from it; while its change is typed, beside it.
    const core::Row shown = shownHeader();
    core::Row head;
    if (tAdisyon->State() == DataSetState::Browse) {
        if (tAdisyon->RefreshRecord())
            head = shownHeader();
    } else {
        const core::ResultSet rs = FSDM->DB->OpenQuery(kStoredBill, {billNo});
        if (!rs.rows.isEmpty())
            head = rs.rows.first();
    }
    const core::ResultSet lines = FSDM->DB->OpenQuery(kStoredLines, {billNo});
    if (head.isEmpty() || headerChanged(shown, head) || !sameLines(lines))
        return showBillAsStored(billNo);

    // The lines are those shown: the totals must be theirs, stored and shown.
    double sum = 0;
    for (const core::Row &r : lines.rows)
        sum += number(r.value(2)) * number(r.value(3));
    const BillTotals stored = ComputeTotals(sum, number(head.value(2)), number(head.value(3)));
    if (cents(number(head.value(4))) != cents(sum) || cents(number(head.value(5))) != cents(stored.total)) {
        pos::inSavepoint(QStringLiteral("NVXTOTALS"), [&] { StoreBillTotals(billNo); });
        if (tAdisyon->State() == DataSetState::Browse)
            tAdisyon->RefreshRecord();
    }
    if (tAdisyon->State() != DataSetState::Browse && !storedTotalsHold(sum)) {
        // Shown from the lines and the rates being edited; the totals are never posted.
        const BillTotals t = ComputeTotals(sum, bill("INDORAN")->AsFloat(), bill("SERVISORAN")->AsFloat());
        bill("STOPLAM")->setAsFloat(sum);
        bill("INDTOPLAM")->setAsFloat(t.discount);
        bill("SERVISTUTAR")->setAsFloat(t.service);
        bill("TOPLAM")->setAsFloat(t.total);
    }
    return ShownBill::AsStored;
}
