// The order ticket and bill templates shipped in resources/Tsr, expanded through the real loader
// against datasets shaped like the bill header, the ticket query and the bill lines.
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templateexpander.h"
#include "core/textreport/template/templatefile.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "platform/text/codepage.h"
#include "platform/text/formats.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QDateTime>
#include <algorithm>
#include <QFile>
#include <QTest>

using namespace core;

namespace {

// An 80 mm receipt printer's normal font; 42 columns also fit printers that take 48.
constexpr int kPaperWidth = 42;

using Fields = QList<MemoryRecordSource::Field>;

// Builds a source whose records give values by field name; unnamed fields stay null.
MemoryRecordSource source(const Fields &fields, const QList<QVariantMap> &records)
{
    // Only the fields are looked up, so a key in a record map that names no field is ignored.
    MemoryRecordSource s(fields);
    for (const QVariantMap &r : records) {
        QVariantList values;
        // kitchenTicketLines names TUTAR twice. Each copy looks up the same key, so both get the
        // same value.
        for (const MemoryRecordSource::Field &f : fields)
            values << r.value(f.name);
        s.addRecord(values);
    }
    return s;
}

// Gives every listed name the same kind, in the order given.
Fields fields(ValueKind kind, const QStringList &names)
{
    Fields out;
    for (const QString &n : names)
        out.append({n, kind});
    return out;
}

// All columns of table ADISYON, as the bill header shows them.
Fields billColumns()
{
    // Order and kinds are what the templates see. A kind decides how a value prints, for example
    // the Float 660.0 as 660,00.
    Fields f;
    f << fields(ValueKind::Integer, {"FISCOUNTER"})
      << fields(ValueKind::Text, {"DEPKODU", "MASANO"})
      << fields(ValueKind::DateTime, {"TARIH", "ASAATI", "KSAATI"})
      << fields(ValueKind::Text, {"GARSONKODU", "YETKILIKODU", "TUR", "MUSTERIKODU", "MUSTERIADI"})
      << fields(ValueKind::Float, {"MUSTERIBAKIYE"}) << fields(ValueKind::Text, {"MODANO"})
      << fields(ValueKind::Float, {"MKNO"}) << fields(ValueKind::Integer, {"KISI"})
      << fields(ValueKind::Float, {"STOPLAM", "INDORAN", "INDTOPLAM", "SERVISORAN", "SERVISTUTAR", "TOPLAM",
                                   "YTOPLAM", "ITOPLAM", "ONAKIT", "OKK", "OTICKET", "OACIK"})
      << fields(ValueKind::Text, {"FKISINO"}) << fields(ValueKind::Boolean, {"FISLI"})
      << fields(ValueKind::Integer, {"DIRTY"}) << fields(ValueKind::Float, {"KDV", "MATRAH"})
      << fields(ValueKind::Integer, {"FISNO"})
      << fields(ValueKind::Text, {"ODERNO", "ADISYONNO", "FUNVANI", "FADRESI1", "FADRESI2", "FVD", "FVDNO",
                                  "FYAZIYLA"})
      << fields(ValueKind::Integer, {"YAZCOUNT"}) << fields(ValueKind::Text, {"KKTURU", "TICKETTURU"})
      << fields(ValueKind::Float, {"OTICKET2", "OTICKET3", "OTICKET4"}) << fields(ValueKind::Text, {"DTURU"})
      << fields(ValueKind::Float, {"DTOPLAM", "VPARA"}) << fields(ValueKind::Integer, {"MUSTERIID"})
      << fields(ValueKind::Text, {"MODAADI"});
    return f;
}

// All columns of table ADSSATIR.
Fields lineColumns()
{
    Fields f;
    f << fields(ValueKind::Integer, {"FISCOUNTER", "COUNTER"}) << fields(ValueKind::Text, {"URUNKODU", "ACIKLAMA"})
      << fields(ValueKind::Float, {"ADET", "BIRIMFIYAT", "TUTAR"}) << fields(ValueKind::Integer, {"H"})
      << fields(ValueKind::Boolean, {"SIP", "YAZ"}) << fields(ValueKind::Text, {"GARSONKODU"})
      << fields(ValueKind::Integer, {"HHOUR"}) << fields(ValueKind::Float, {"INDORAN"})
      << fields(ValueKind::Text, {"INDID", "GGRUP", "BARKOD"});
    return f;
}

// Bill 1047 on table 12 of the garden: 2 x 250,00 + 2 x 30,00 + 0,5 x 200,00 = 660,00,
// 10 % discount, 10 % service, 653,40 to pay.
MemoryRecordSource billHeader()
{
    Fields f = billColumns();
    // DEPADI and GADI are not table columns. They come as lookups, and the bill prints them as its
    // heading and on the Garson line.
    f << Fields{{"DEPADI", ValueKind::Text}, {"GADI", ValueKind::Text}};
    // Worked totals: 660 minus the 66 discount is 594. The 10 % service on 594 is 59,40, and 594 +
    // 59,40 = 653,40.
    const QDate day(2026, 3, 14);
    // TARIH holds midnight while ASAATI and KSAATI hold the times. The bill's date line shows
    // 14.03.2026 with Saat 20:41, without the seconds, and the opening line shows 19:05.
    return source(f, {{{"FISCOUNTER", 1047}, {"DEPKODU", "01"}, {"MASANO", "12"}, {"TARIH", QDateTime(day, QTime(0, 0))},
                       {"ASAATI", QDateTime(day, QTime(19, 5))}, {"KSAATI", QDateTime(day, QTime(20, 41, 30))},
                       {"GARSONKODU", "G1"}, {"KISI", 4}, {"STOPLAM", 660.0}, {"INDORAN", 10.0},
                       {"INDTOPLAM", 66.0}, {"SERVISORAN", 10.0}, {"SERVISTUTAR", 59.4}, {"TOPLAM", 653.4},
                       {"FISLI", true}, {"DEPADI", QStringLiteral("BAHÇE")},
                       {"GADI", QStringLiteral("Ayşe Yılmaz")}}});
}

QVariantMap line(int counter, const QString &code, const QString &name, double qty, double price,
                 const QString &options = QString())
{
    // TUTAR is quantity times price; for example 0,5 x 200 = 100, which the bill prints as 100,00.
    return {{"FISCOUNTER", 1047}, {"COUNTER", counter}, {"URUNKODU", code}, {"URUNADI", name},
            {"ACIKLAMA", options}, {"ADET", qty}, {"BIRIMFIYAT", price}, {"TUTAR", qty * price},
            {"GARSONKODU", "G1"}, {"SIP", false}, {"YAZ", false}};
}

// The kitchen's unsent lines as the ticket query gives them: URUNADI, ADSSATIR.*, TUTAR.
MemoryRecordSource kitchenTicketLines()
{
    // URUNADI comes first and TUTAR last, as the query lists them. The AYRAN line, counter 2, is
    // left out, so the ticket expects only counters 1 and 3.
    Fields f{{"URUNADI", ValueKind::Text}};
    f << lineColumns() << Fields{{"TUTAR", ValueKind::Float}};
    return source(f, {line(1, "K01", QStringLiteral("ADANA KEBAP"), 2, 250, QStringLiteral(" +Acılı -Soğan")),
                      line(3, "T01", QStringLiteral("KÜNEFE"), 0.5, 200)});
}

// The bill lines dataset: ADSSATIR columns with the calculated TUTAR and the lookups.
MemoryRecordSource billLines()
{
    Fields f = lineColumns();
    f << Fields{{"URUNADI", ValueKind::Text}, {"GRUBU", ValueKind::Text}};
    return source(f, {line(1, "K01", QStringLiteral("ADANA KEBAP"), 2, 250, QStringLiteral(" +Acılı -Soğan")),
                      line(2, "I01", QStringLiteral("AYRAN"), 2, 30),
                      line(3, "T01", QStringLiteral("KÜNEFE"), 0.5, 200)});
}

// Only trailing spaces are removed, so the padding of fixed-width slots is ignored while leading
// indentation still has to match.
QString rstrip(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The first expected line that is not found after the one before it; empty when all are there.
QString missingInOrder(const QStringList &lines, const QStringList &expected)
{
    // Example: for expected {A, C} over lines A, B, C, it finds A at 0, resumes at 1 and finds C
    // at 2. Over lines C, A it finds A at 1 and then fails on C, because matching only moves
    // forward.
    qsizetype at = 0;
    for (const QString &e : expected) {
        while (at < lines.size() && rstrip(lines.at(at)) != e)
            ++at;
        // Once the scan reaches the end, the current expected line is returned, even when earlier
        // ones matched.
        if (at == lines.size())
            return e;
        ++at;
    }
    return QString();
}

} // namespace

class DefaultTemplatesTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<nvx::ScriptedDialogs> m_dialogs;
    // Holds the dialogs in place before init, so that cleanup can put them back.
    std::shared_ptr<nvx::Dialogs> m_old;
    // Created in init and released first in cleanup; the shipped templates are written into its
    // Tsr folder.
    std::unique_ptr<testsupport::TestFolder> m_folder;

    // The shipped file, installed in the program folder and expanded through the engine's loader.
    ExpandedReport expandShipped(const QString &name, RecordSource &header, RecordSource &detail)
    {
        // The template comes from the source tree and is written into the test folder's Tsr.
        // loadTemplate then gets only the name and reads that installed copy.
        QFile f(testsupport::sourcePath(QStringLiteral("resources/Tsr/") + name));
        // qFatal stops the whole run, since every case depends on this file.
        if (!f.open(QIODevice::ReadOnly))
            qFatal("shipped template %s missing", qPrintable(name));
        m_folder->writeFile(QStringLiteral("Tsr/") + name, f.readAll());
        return expandTemplate(loadTemplate(name), name, &header, &detail);
    }

private slots:
    void init()
    {
        m_dialogs = std::make_shared<nvx::ScriptedDialogs>();
        // setDialogs returns the previous dialogs, which cleanup restores. Any message the
        // templates raise lands in m_dialogs.
        m_old = nvx::setDialogs(m_dialogs);
        m_folder = std::make_unique<testsupport::TestFolder>();
    }
    void cleanup()
    {
        m_folder.reset();
        nvx::setDialogs(m_old);
    }

    void billShowsTableLinesTotalsAndWords()
    {
        MemoryRecordSource header = billHeader(), detail = billLines();
        const ExpandedReport r = expandShipped(QStringLiteral("ADISYON.RPF"), header, detail);
        // The lines must appear in this order, though other lines may lie between them. Each is
        // compared without its trailing spaces.
        const QString missing = missingInOrder(r.lines, {
            QStringLiteral("                   BAHÇE"),
            QStringLiteral("                  ADİSYON"),
            QStringLiteral(" Adisyon: 1047"),
            QStringLiteral(" Masa   : 12                Kişi: 4"),
            QStringLiteral(" Garson : Ayşe Yılmaz"),
            QStringLiteral(" Tarih  : 14.03.2026  Saat: 20:41"),
            QStringLiteral(" Açılış : 19:05"),
            QStringLiteral(" ADANA KEBAP"),
            QStringLiteral("    2,00           250,00          500,00"),
            QStringLiteral(" AYRAN"),
            QStringLiteral("    2,00            30,00           60,00"),
            QStringLiteral(" KÜNEFE"),
            QStringLiteral("    0,50           200,00          100,00"),
            QStringLiteral(" Ara Toplam  :                     660,00"),
            QStringLiteral(" İndirim     :                      66,00"),
            QStringLiteral(" Servis      :                      59,40"),
            QStringLiteral(" TOPLAM (TL) :                     653,40"),
            QStringLiteral(" YALNIZ:AltıYüzElliÜçTL-KırkKR tur."),
        });
        // On failure the message names the first line not found and prints the whole expansion.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: '%1'\n").arg(missing)
                                               + r.lines.join(u'\n')));
        // Long bills repeat the column heads on each page.
        QCOMPARE(rstrip(r.pageHeaderLine1), QStringLiteral(" Ürün"));
        QCOMPARE(rstrip(r.pageHeaderLine2), QStringLiteral("  Miktar x    Birim Fiyat           Tutar"));
    }

    void ticketShowsLinesWithoutPrices()
    {
        MemoryRecordSource header = billHeader(), detail = kitchenTicketLines();
        const ExpandedReport r = expandShipped(QStringLiteral("SIPARIS.RPF"), header, detail);
        // Each item prints its quantity and then its name, and ACIKLAMA goes on its own indented
        // line beneath it.
        const QString missing = missingInOrder(r.lines, {
            QStringLiteral("               SİPARİŞ FİŞİ"),
            QStringLiteral("                   BAHÇE"),
            QStringLiteral(" Masa   : 12                Kişi: 4"),
            QStringLiteral(" Garson : Ayşe Yılmaz"),
            QStringLiteral(" Adisyon: 1047"),
            QStringLiteral("     2,00   ADANA KEBAP"),
            QStringLiteral("            +Acılı -Soğan"),
            QStringLiteral("     0,50   KÜNEFE"),
        });
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: '%1'\n").arg(missing)
                                               + r.lines.join(u'\n')));
        // The ticket carries the moment it was sent, not the bill's date.
        const QString dateLine = QStringLiteral(" Tarih  : %1  Saat: ").arg(nvx::formatDate(QDate::currentDate()));
        // Only the start of the line is fixed, because the time after Saat depends on when the
        // test runs.
        QVERIFY2(std::any_of(r.lines.cbegin(), r.lines.cend(),
                             [&](const QString &l) { return l.startsWith(dateLine); }),
                 qPrintable(r.lines.join(u'\n')));
        const QString all = r.lines.join(u'\n');
        // No amount, no currency and no words line may appear anywhere on the ticket.
        for (const char *price : {"250,00", "500,00", "200,00", "100,00", "660,00", "653,40", "TL", "YALNIZ"})
            QVERIFY2(!all.contains(QLatin1String(price)), price);
    }

    // Both templates fit the paper, name only fields their datasets have, and hold only
    // characters the printer's code page can print.
    void fitsPaperAndDatasets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ticket") << QStringLiteral("SIPARIS.RPF");
        QTest::newRow("bill") << QStringLiteral("ADISYON.RPF");
    }
    void fitsPaperAndDatasets()
    {
        QFETCH(QString, name);
        MemoryRecordSource header = billHeader();
        // Each template gets the detail it is printed with: the ticket query for SIPARIS.RPF, and
        // the bill lines for the other.
        MemoryRecordSource detail = name == u"SIPARIS.RPF" ? kitchenTicketLines() : billLines();
        const ExpandedReport r = expandShipped(name, header, detail);
        // This lower bound keeps the loop below from passing on a near-empty expansion.
        QVERIFY(r.lines.size() > 15);
        for (const QString &l : r.lines) {
            // kPaperWidth is 42, so a 43-character line fails and reports its width and text.
            QVERIFY2(l.size() <= kPaperWidth, qPrintable(QStringLiteral("%1 wide: '%2'").arg(l.size()).arg(l)));
            // Together with the dialog check below, this covers the rule that slots name only
            // fields the datasets have.
            QVERIFY2(!l.contains(QLatin1String("UNDEFINED")), qPrintable(l));
            // A "?" in the text itself is rejected first, so a "?" after toCp1254 can only come
            // from a character the code page cannot hold.
            QVERIFY2(!l.contains(u'?') && !nvx::toCp1254(l).contains('?'), qPrintable(l));
            // Codes below 0x20 would reach the printer as control bytes.
            for (QChar c : l)
                QVERIFY2(c.unicode() >= 0x20, qPrintable(QStringLiteral("control byte in '%1'").arg(l)));
        }
        // A detail slot naming a field the dataset lacks would have asked whether to go on.
        QVERIFY2(m_dialogs->texts().isEmpty(), qPrintable(m_dialogs->texts().join(u'\n')));
    }
};

NUVREX_TEST(DefaultTemplatesTest)
#include "tst_defaulttemplates.moc"
