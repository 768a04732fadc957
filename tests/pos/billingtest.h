#pragma once
// Fixture of the order and bill tests: the point-of-sale station with the shipped templates in
// its program folder, the template engine reading this station's settings, products of the
// kitchen (place 1), the cold kitchen (place 2, no printer) and the bar (place 3), and the
// printers MUTFAK, BAR and KASA for hall 01.
#include "postest.h"

#include "core/db/dbtypes.h"
#include "core/fsdm/programfiles.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "platform/station.h"
#include "platform/text/codepage.h"
#include "pos/billing/printersettings.h"
#include "pos/settingkeys.h"
#include "testspooler.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <functional>

namespace billingtest {

inline const QString kKitchen = QStringLiteral("MUTFAK");
inline const QString kBar = QStringLiteral("BAR");
inline const QString kTill = QStringLiteral("KASA");

struct BillingStation : postest::PosStation {
    BillingStation()
    {
        nvx::setComputerNameOverride(QStringLiteral("KASA1"));
        core::InstallDefaultFiles(testsupport::sourcePath(QStringLiteral("resources")), folder.path());
        core::FillTemplateContext();
        UseProgramDate = true;
        storeBusinessDate(QDate(2026, 3, 14));
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('KOFTE','KÖFTE',10,1,'1')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('CACIK','CACIK',4,2,'1')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('CAY','ÇAY',5.5,3,'2')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('SU','SU',2.5,3,'2')");
        exec("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES ('01','1',1)");
        setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("1"));
        pos::SetGroupPrinter(QStringLiteral("01"), 1, kKitchen);
        pos::SetGroupPrinter(QStringLiteral("01"), 3, kBar);
        pos::SetBillPrinter(QStringLiteral("01"), kTill);
        ClearParamCache();
        fdm->CurrentTable = QStringLiteral("1");
        dialogs->clear();
    }
    ~BillingStation()
    {
        core::templateContext() = core::TemplateContext();
        nvx::setComputerNameOverride(QString());
    }

    // "URUNKODU ADET SIP YAZ" of the bill's lines in key order.
    QStringList lines(const QString &extra = QString())
    {
        TDDSet ds;
        ds.CommandText = QStringLiteral("SELECT URUNKODU,ADET,SIP,YAZ") + extra
            + QStringLiteral(" FROM ADSSATIR ORDER BY COUNTER");
        ds.Open();
        QStringList out;
        for (; !ds.Eof(); ds.Next()) {
            QStringList row;
            for (int i = 0; i < ds.FieldCount(); ++i) {
                const QString v = ds.Fields(i)->AsString();
                row << (v == u"True" ? QStringLiteral("1") : v == u"False" ? QStringLiteral("0") : v);
            }
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }
    int tableState() { return scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='1'")).toInt(); }
};

// The spooler of a test class with the three queues; null when cupsd is not installed.
inline std::unique_ptr<testsupport::TestSpooler> startSpooler()
{
    return testsupport::startSpoolerWithQueues({kKitchen, kBar, kTill});
}

// A queue that refuses new jobs, as a printer taken out of service does.
inline void setAccepting(const QString &queue, bool on)
{
    QProcess::execute(on ? QStringLiteral("/usr/sbin/cupsaccept") : QStringLiteral("/usr/sbin/cupsreject"), {queue});
}

// The raw bytes a printer gets for the lines: CP857, CRLF, the condensed code after the first
// line and a form feed at the end (the station's defaults).
inline QByteArray rawBytes(const QStringList &lines, bool bill)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        out += nvx::toCodePage(lines.at(i), "CP857");
        if (i == 0)
            out += '\x0f';
        out += "\r\n";
    }
    out += bill ? "\x0c" : "\x0c\r\n";
    return out;
}

// The bytes with the blanks that pad each line to the template's width removed; the layout of
// the text is what these tests read.
inline QByteArray rstripLines(const QByteArray &bytes)
{
    static const QRegularExpression padding(QStringLiteral(" +(\\x{0f}?\\r\\n)"));
    return QString::fromLatin1(bytes).replace(padding, QStringLiteral("\\1")).toLatin1();
}

// A printed line made only of the text between the detail slots (the stray totals line a
// template with a literal " x " in its detail line prints on every ticket and bill).
inline bool hasLoneTotalsText(const QByteArray &bytes)
{
    for (const QByteArray &line : bytes.split('\n'))
        if (line.trimmed() == "x")
            return true;
    return false;
}

// The ticket's date and time come from the wall clock; they are checked for shape and masked.
inline QByteArray maskTicketClock(QByteArray bytes, int *found = nullptr)
{
    static const QRegularExpression clock(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d  Saat: \\d\\d:\\d\\d:\\d\\d"));
    QString text = QString::fromLatin1(bytes);
    const int n = int(text.count(clock));
    if (found)
        *found = n;
    text.replace(clock, QStringLiteral("DD.MM.YYYY  Saat: HH:MM:SS"));
    return text.toLatin1();
}

// The text of what fn raised (a refusal's or the database's message); `none` when it raised nothing.
inline QString errorOf(const std::function<void()> &fn, const QString &none = QStringLiteral("<none>"))
{
    try {
        fn();
    } catch (const std::exception &e) {
        return core::errorText(e);
    }
    return none;
}

} // namespace billingtest
