// Order tickets: one per preparation place that has a printer and unsent lines. The tickets of
// an order go to the spooler together, off the GUI thread, and the order waits for them at most
// the spooler's answer time. A line counts as sent only when its ticket reached the spooler; the
// lines of a failed ticket stay unsent so the next order sends them again.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/printlistreport.h"
#include "platform/dialogs.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/printersettings.h"
#include "pos/billing/touchwrites.h"
#include "pos/settingkeys.h"

#include <functional>
#include <optional>

using pos::billing::LineSeen;
using pos::billing::linesSeen;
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

QString ticketText(int place, qsizetype count, const QString &printer, const char *outcome)
{
    return QString::number(place) + QStringLiteral(" Nolu Gruba ait ") + QString::number(count)
        + QStringLiteral(" Adet Ürün ") + printer + QStringLiteral(" Adlı Yazıcıya ") + QString::fromUtf8(outcome);
}

// One place's ticket on its way.
struct Ticket {
    int place = 0;
    QString printer;
    QList<LineSeen> lines;
    core::PreparedReport report;
    bool sent = false;
    QString error; // the writer's text of a failed raw ticket
};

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

void TFDM::SendOrders(pos::TouchWrites *writes)
{
    pos::billing::FlagScope sending(SendingOrders); // posting lines must not recalculate the bill
    const OrderTickets tickets = SendOrderTickets(writes);
    if (writes)
        writes->resume();
    MarkOrderSent(tickets);
}

TFDM::OrderTickets TFDM::SendOrderTickets(pos::TouchWrites *writes)
{
    pos::billing::FlagScope sending(SendingOrders);
    OrderTickets out;
    if (GetParam(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0")) != u"1")
        return out;
    if (!hasBill())
        return out;
    out.ticketsOn = true;
    ControlsOff off(tAdsSatir);
    // What the waiter is told, place by place: each outcome as soon as it is known and the ones
    // before it were told, so a ticket shown in the viewer is followed by its own message.
    QList<std::function<void()>> notes; // empty: a raw ticket still waiting for the spooler
    qsizetype told = 0;
    const auto tellKnown = [&notes, &told] {
        while (told < notes.size() && notes.at(told))
            notes.at(told++)();
    };
    std::optional<bool> tellSent;
    const auto outcome = [this, &tellSent](const Ticket &t) -> std::function<void()> {
        if (!tellSent)
            tellSent = GetParam(pos::keys::SecSiparisTr, pos::keys::KeyTellWaiter, QStringLiteral("1")) == u"1";
        if (t.sent && *tellSent)
            return [t] { ShowInfo(ticketText(t.place, t.lines.size(), t.printer, "Gönderildi.")); };
        if (t.sent)
            return [] {};
        return [t] {
            if (!t.error.isEmpty())
                nvx::dialogs().message(nvx::MsgKind::Error, t.error);
            ShowError(ticketText(t.place, t.lines.size(), t.printer, "Gönderilemedi."));
        };
    };
    QList<Ticket> tickets;
    QList<qsizetype> rawNotes; // the note of each raw ticket, in the order they go out
    for (PrepPlace = pos::kFirstPrepPlace; PrepPlace <= pos::kLastPrepPlace; ++PrepPlace) {
        QString printer;
        QString notice;
        if (!FindGroupPrinter(printer, &notice)) {
            if (!notice.isEmpty())
                notes << [notice] { nvx::dialogs().message(nvx::MsgKind::Info, notice); };
            continue;
        }
        out.placesWithPrinter << PrepPlace;
        TDDSet *q = FSDM->q;
        RunSQL(OrderTicketSql(PrepPlace));
        if (q->Active() && !q->IsEmpty()) {
            // Forms and the spooler are not waited for inside the touch's transaction.
            if (writes)
                writes->commit();
            Ticket t;
            t.place = PrepPlace;
            t.printer = printer;
            t.lines = linesSeen(q);
            t.report = core::PrepareListReport(pos::keys::TicketTemplate, tAdisyon, q, printer);
            if (t.report.kind == core::PreparedReport::Raw) {
                rawNotes << notes.size();
                notes << std::function<void()>();
            } else {
                t.sent = t.report.kind == core::PreparedReport::Done;
                if (t.sent)
                    out.sentLines << t.lines;
                notes << outcome(t);
                q->Close();
                tellKnown();
            }
            tickets << t;
        }
        q->Close();
    }
    PrepPlace = pos::kLastPrepPlace;

    QList<core::RawPrintout> raw;
    QList<Ticket *> rawTickets;
    for (Ticket &t : tickets)
        if (t.report.kind == core::PreparedReport::Raw) {
            raw << t.report.raw;
            rawTickets << &t;
        }
    const QList<core::RawPrintoutResult> results = core::SendRawPrintouts(raw);
    for (qsizetype r = 0; r < rawTickets.size(); ++r) {
        Ticket &t = *rawTickets.at(r);
        t.sent = results.at(r).sent;
        t.error = results.at(r).error;
        if (t.sent)
            out.sentLines << t.lines;
        notes[rawNotes.at(r)] = outcome(t);
    }
    tellKnown();
    return out;
}

bool TFDM::FindGroupPrinter(QString &printer, QString *notice)
{
    if (DepartmentCode.isEmpty())
        DepartmentCode = QStringLiteral("01");
    printer = pos::GroupPrinter(DepartmentCode, PrepPlace);
    if (printer.isEmpty()
        && GetParam(pos::keys::SecPrinters, pos::keys::KeyWarnNoOrderPrinter, QStringLiteral("0")) == u"1" && notice)
        *notice = pos::GroupPrinterKey(DepartmentCode, PrepPlace) + QStringLiteral(" Bulunamadı.");
    return !printer.isEmpty();
}

bool TFDM::GetGroupPrinter(QString &printer)
{
    QString notice;
    const bool found = FindGroupPrinter(printer, &notice);
    if (!notice.isEmpty())
        nvx::dialogs().message(nvx::MsgKind::Info, notice);
    return found;
}

bool TFDM::PrintGroupOrder(const QString &printer)
{
    const int place = PrepPlace;
    TDDSet *q = FSDM->q;
    RunSQL(OrderTicketSql(place));
    bool ok = true;
    if (q->Active() && !q->IsEmpty()) {
        const QList<LineSeen> lines = linesSeen(q);
        ok = core::PrintListReport(pos::keys::TicketTemplate, tAdisyon, q, printer);
        if (ok) {
            markSent(lines);
            if (GetParam(pos::keys::SecSiparisTr, pos::keys::KeyTellWaiter, QStringLiteral("1")) == u"1")
                ShowInfo(ticketText(place, lines.size(), printer, "Gönderildi."));
        } else {
            ShowError(ticketText(place, lines.size(), printer, "Gönderilemedi."));
        }
    }
    q->Close();
    return ok;
}

void TFDM::markSent(const QList<LineSeen> &lines)
{
    if (lines.isEmpty())
        return;
    try {
        pos::billing::markLinesSeen(FSDM->DB, QStringLiteral("SIP"), BillNumberSql(), lines);
    } catch (const std::exception &e) {
        HandleError(core::errorText(e));
    }
}

void TFDM::MarkOrderSent(const OrderTickets &tickets)
{
    if (!tickets.ticketsOn || !hasBill())
        return;
    pos::TouchWrites writes;
    markSent(tickets.sentLines);
    // The lines of places without a printer count as sent.
    QString sql = QStringLiteral("UPDATE ADSSATIR SET SIP=") + sqlTrue() + QStringLiteral(" WHERE FISCOUNTER=")
        + BillNumberSql();
    if (!tickets.placesWithPrinter.isEmpty()) {
        QList<qint64> places(tickets.placesWithPrinter.begin(), tickets.placesWithPrinter.end());
        sql += QStringLiteral(" AND NOT EXISTS (SELECT KODU FROM URUN WHERE URUN.KODU=ADSSATIR.URUNKODU"
                              " AND URUN.HYERI IN (")
            + numberList(places) + QStringLiteral("))");
    }
    RunSQL(sql);
    // The merge reads the lines again; without it the marks must show before a sent line is
    // changed.
    if (GetParam(pos::keys::SecAdisyon, pos::keys::KeyMergeSameLines, QStringLiteral("1")) != u"1"
        && tAdsSatir->Active() && tAdsSatir->State() == core::DataSetState::Browse)
        tAdsSatir->Refresh();
}
