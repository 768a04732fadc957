// Order tickets: one per preparation place that has a printer and unsent lines. A line counts
// as sent only when its ticket reached the spooler; the lines of a failed ticket stay unsent so
// the next order sends them again.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/printlistreport.h"
#include "platform/dialogs.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/printersettings.h"
#include "pos/settingkeys.h"

using pos::billing::numberList;
using pos::billing::sqlTrue;

namespace {

// Re-enables the line controls however the send ends.
struct ControlsOff {
    explicit ControlsOff(TDDSet *ds)
        : ds(ds)
    {
        ds->DisableControls();
    }
    ~ControlsOff() { ds->EnableControls(); }
    TDDSet *ds;
};

QList<qint64> lineKeys(TDDSet *q)
{
    QList<qint64> keys;
    core::Field *counter = q->FindField(QStringLiteral("COUNTER"));
    if (!counter)
        return keys;
    for (q->First(); !q->Eof(); q->Next())
        keys << counter->AsLargeInt();
    q->First();
    return keys;
}

} // namespace

QString TFDM::BillNumberSql() const
{
    return QString::number(tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsLargeInt());
}

QString TFDM::OrderTicketSql(int place) const
{
    return QStringLiteral("SELECT URUN.ADI AS URUNADI, ADSSATIR.*, (ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR "
                          "FROM ADSSATIR,URUN  WHERE ADSSATIR.URUNKODU=URUN.KODU AND  SIP=0 AND URUN.HYERI=")
        + QString::number(place) + QStringLiteral(" AND FISCOUNTER=") + BillNumberSql();
}

void TFDM::SendOrders()
{
    pos::billing::FlagScope sending(SendingOrders); // posting lines must not recalculate the bill
    if (GetParam(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0")) != u"1")
        return;
    if (!hasBill())
        return;
    ControlsOff off(tAdsSatir);
    QList<int> placesWithPrinter;
    for (PrepPlace = pos::kFirstPrepPlace; PrepPlace <= pos::kLastPrepPlace; ++PrepPlace) {
        QString printer;
        if (GetGroupPrinter(printer)) {
            placesWithPrinter << PrepPlace;
            PrintGroupOrder(printer);
        }
    }
    PrepPlace = pos::kLastPrepPlace;
    MarkOrderSent(placesWithPrinter);
}

bool TFDM::GetGroupPrinter(QString &printer)
{
    if (DepartmentCode.isEmpty())
        DepartmentCode = QStringLiteral("01");
    printer = pos::GroupPrinter(DepartmentCode, PrepPlace);
    if (printer.isEmpty()
        && GetParam(pos::keys::SecPrinters, pos::keys::KeyWarnNoOrderPrinter, QStringLiteral("0")) == u"1")
        nvx::dialogs().message(nvx::MsgKind::Info,
                               pos::GroupPrinterKey(DepartmentCode, PrepPlace) + QStringLiteral(" Bulunamadı."));
    return !printer.isEmpty();
}

bool TFDM::PrintGroupOrder(const QString &printer)
{
    const int place = PrepPlace;
    TDDSet *q = FSDM->q;
    RunSQL(OrderTicketSql(place));
    bool ok = true;
    if (q->Active() && !q->IsEmpty()) {
        const QList<qint64> keys = lineKeys(q);
        const QString count = QString::number(keys.size());
        ok = core::PrintListReport(pos::keys::TicketTemplate, tAdisyon, q, printer);
        if (ok) {
            RunSQL(QStringLiteral("UPDATE ADSSATIR SET SIP=") + sqlTrue() + QStringLiteral(" WHERE FISCOUNTER=")
                   + BillNumberSql() + QStringLiteral(" AND COUNTER IN (") + numberList(keys) + QLatin1Char(')'));
            if (GetParam(pos::keys::SecSiparisTr, pos::keys::KeyTellWaiter, QStringLiteral("1")) == u"1")
                ShowInfo(QString::number(place) + QStringLiteral(" Nolu Gruba ait ") + count
                         + QStringLiteral(" Adet Ürün ") + printer + QStringLiteral(" Adlı Yazıcıya Gönderildi."));
        } else {
            ShowError(QString::number(place) + QStringLiteral(" Nolu Gruba ait ") + count + QStringLiteral(" Adet Ürün ")
                      + printer + QStringLiteral(" Adlı Yazıcıya Gönderilemedi."));
        }
    }
    q->Close();
    return ok;
}

void TFDM::MarkOrderSent(const QList<int> &placesWithTickets)
{
    if (!hasBill())
        return;
    QString sql = QStringLiteral("UPDATE ADSSATIR SET SIP=") + sqlTrue() + QStringLiteral(" WHERE FISCOUNTER=")
        + BillNumberSql();
    if (!placesWithTickets.isEmpty()) {
        QList<qint64> places(placesWithTickets.begin(), placesWithTickets.end());
        sql += QStringLiteral(" AND NOT EXISTS (SELECT KODU FROM URUN WHERE URUN.KODU=ADSSATIR.URUNKODU"
                              " AND URUN.HYERI IN (")
            + numberList(places) + QStringLiteral("))");
    }
    RunSQL(sql);
}
