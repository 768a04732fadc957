// Bills and bill lines: reopening the department's open bills, the bill totals, the defaults of a
// new bill and a new line, the posting checks and the guard of printed lines.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/text/dayserial.h"
#include "pos/settingkeys.h"

using core::DataSetState;

bool TFDM::hasBill() const
{
    // Any state other than Browse counts as a current bill, so a record being inserted or edited
    // qualifies even in an empty set; when browsing, the set must hold at least one row.
    return tAdisyon->Active() && (tAdisyon->State() != DataSetState::Browse || !tAdisyon->IsEmpty());
}

void TFDM::ReopenBills()
{
    ReopenBillsOn(QString());
}

bool TFDM::ReopenBillsOn(const QString &table)
{
    // A null table gives an invalid QVariant, so reopenBillsAt only reopens and returns false; an
    // empty but non-null string still searches MASANO for an empty value.
    return reopenBillsAt(QStringLiteral("MASANO"), table.isNull() ? QVariant() : QVariant(table));
}

bool TFDM::reopenBillsAt(const QString &field, const QVariant &value)
{
    // The filter is set before the close and open, so the reopened set applies the current
    // department's condition.
    tAdisyon->eFilter = OpenBillsFilter();
    tAdsSatir->Close();
    tAdisyon->Close();
    tAdisyon->Open();
    // Placed on the bill before its lines are read: the lines of another bill first would be
    // read for nothing.
    const bool found = value.isValid() && tAdisyon->Locate(field, value);
    tAdsSatir->Open();
    return found;
}

// For example, a line sum of 200 with a 10% discount and 5% service gives a discount of 20,
// service of (200 − 20) × 5 / 100 = 9, and a total of 200 + 9 − 20 = 189.
TFDM::BillTotals TFDM::ComputeTotals(double lineSum, double discountRate, double serviceRate)
{
    BillTotals t;
    t.discount = discountRate * lineSum / 100;
    t.service = (lineSum - t.discount) * serviceRate / 100;
    t.total = lineSum + t.service - t.discount;
    return t;
}

void TFDM::tAdisyonNewRecord()
{
    bill("FISCOUNTER")->setValue(NextDocumentNo(QStringLiteral("ADISYON")));
    bill("DEPKODU")->setAsString(DepartmentCode);
    bill("TARIH")->setAsDateTime(nvx::wallClock(ProgramDate()));
    bill("ASAATI")->setAsDateTime(NowTimeOfDay());
    bill("GARSONKODU")->setAsString(WaiterCode);
    bill("YETKILIKODU")->setAsString(WaiterCode);
    bill("TUR")->setAsString(QStringLiteral("SATIS"));
    bill("KISI")->setAsInteger(1);
    bill("DIRTY")->setAsInteger(0);
    bill("FISLI")->setAsBoolean(true);
    // INDORAN and SERVISORAN are zeroed here along with the amounts, then overwritten below with
    // the standard rates, so this order must stay.
    for (const char *name : {"ONAKIT", "OACIK", "OKK", "OTICKET", "YTOPLAM", "ITOPLAM", "INDTOPLAM", "SERVISTUTAR",
                             "MUSTERIBAKIYE", "MATRAH", "KDV", "STOPLAM", "TOPLAM", "INDORAN", "SERVISORAN"})
        bill(name)->setAsFloat(0);
    bill("MODANO")->setAsString(GetParam(pos::keys::SecAdisyon, pos::keys::KeyDefaultRoomNo, pos::keys::DefDefaultRoomNo));
    bill("MUSTERIKODU")->setAsString(QStringLiteral("T9999"));
    // WholeNumberOr0 turns "12.5" or any other non-whole text into 0, so a fractional standard
    // rate gives a new bill no discount or service.
    bill("INDORAN")->setAsFloat(WholeNumberOr0(StdDiscountRate));
    bill("SERVISORAN")->setAsFloat(WholeNumberOr0(StdServiceRate));
}

void TFDM::tAdisyonBeforePost()
{
    // A missing waiter cancels the pending record before refusing, so its changes are lost; a
    // missing table refuses without cancelling, so the record stays in its edit state.
    if (bill("GARSONKODU")->AsString().isEmpty()) {
        tAdisyon->Cancel();
        nvx::refuse(QStringLiteral("Garson Kodu Girilmemiş, Lütfen Önce Garson Girişi Yapınız. "));
    }
    if (bill("MASANO")->AsString().isEmpty())
        nvx::refuse(QStringLiteral("Masa Nosu Girilmemiş, Lütfen Önce Masayı Seçiniz. "));
}

void TFDM::tAdisyonINDORANChange()
{
    // The discount comes from STOPLAM, and service is then recomputed because it is charged on the
    // sum less the discount, as in ComputeTotals.
    bill("INDTOPLAM")->setAsFloat(bill("STOPLAM")->AsFloat() * bill("INDORAN")->AsFloat() / 100);
    tAdisyonSERVISORANChange();
}

void TFDM::tAdisyonSERVISORANChange()
{
    const double sub = bill("STOPLAM")->AsFloat();
    const double discount = bill("INDTOPLAM")->AsFloat();
    const double service = (sub - discount) * bill("SERVISORAN")->AsFloat() / 100;
    bill("SERVISTUTAR")->setAsFloat(service);
    bill("TOPLAM")->setAsFloat(sub + service - discount);
}

// While tGarson is open, the GADI lookup fills itself; m_waiterNames covers only the closed case,
// and an unknown code gives an empty name.
void TFDM::tAdisyonCalcFields()
{
    // The waiter's name outlives the closing of the waiter list (the touch login closes it).
    if (!tGarson->Active())
        bill("GADI")->setAsString(m_waiterNames.value(bill("GARSONKODU")->AsString()));
}

void TFDM::tAdsSatirNewRecord()
{
    // The bill number is copied only when there is a current bill; otherwise the line is left
    // without one.
    if (hasBill())
        line("FISCOUNTER")->setValue(bill("FISCOUNTER")->Value());
    line("GARSONKODU")->setAsString(WaiterCode);
    line("YAZ")->setAsBoolean(false);
    // The new line ends with quantity 1 and a zero unit price, so its computed TUTAR stays 0 until
    // URUNKODU validation sets BIRIMFIYAT.
    line("ADET")->setAsFloat(0);
    line("TUTAR")->setAsFloat(0);
    line("BIRIMFIYAT")->setAsFloat(0);
    line("ADET")->setAsFloat(1);
}

void TFDM::tAdsSatirCalcFields()
{
    // Every line read computes it: the fields are the dataset's own, found once.
    if (!m_amount) {
        m_amount = line("TUTAR");
        m_quantity = line("ADET");
        m_unitPrice = line("BIRIMFIYAT");
    }
    // For example, ADET 3 and BIRIMFIYAT 12.5 give TUTAR 37.5; the value is computed again each
    // time a line is read.
    m_amount->setAsFloat(m_quantity->AsFloat() * m_unitPrice->AsFloat());
}

void TFDM::tAdsSatirBeforeEdit()
{
    // Seat editing outside a treat lets an already sent line (YAZ set) be edited for its seat; in
    // every other case a sent line refuses any edit.
    const bool seatChangeOnly = SeatEditing && !TreatInProgress;
    if (!seatChangeOnly && line("YAZ")->AsBoolean())
        nvx::refuse(QStringLiteral("Sipariş verilen ürün değiştirilemez."));
}

void TFDM::tAdsSatirAfterChange()
{
    // While orders are being sent, the per-line marks do not each trigger a recalculation of the
    // bill.
    if (!SendingOrders)
        RecalcBillIfChanged();
}
