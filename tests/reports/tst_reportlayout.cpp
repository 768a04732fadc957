// Laying reports out into pages of primitives: groups, sums, page breaks, page counts, details,
// empty data, oversized bands, and the same page in a PDF.
#include "groupfixture.h"
#include "testregistry.h"

#include "platform/dialogs.h"
#include "reports/engine/export/exporttable.h"
#include "reports/engine/reportpaint.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using reporttest::fillGroups;
using reporttest::groupReport;
using reporttest::memo;

namespace {

// Layout coordinates are in pixels, so the 10 mm margins are converted with kPxPerMm; every
// expected rectangle below is measured from these two offsets.
constexpr double kTop = 10 * kPxPerMm;  // A4 with 10 mm margins
constexpr double kLeft = 10 * kPxPerMm;
// Height of one detail row in the grouped report, used to turn a count of rows into a y offset.
constexpr double kRow = reporttest::kGroupRow;

// One word as pdftotext places it, with its box in PDF points and the page it was found on.
struct Word {
    QString text;
    QRectF box; // points
    // Zero-based page index, counted from the page tags that come before the word.
    int page;
};

// The words pdftotext -bbox finds, with their page.
QList<Word> pdfWords(const QString &pdf, const QString &html)
{
    // pdftotext runs synchronously for up to 30 seconds and writes its bounding-box HTML to the
    // given path; if nothing is written, the text read back is empty and an empty list is
    // returned, which the caller checks.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    p.waitForFinished(30000);
    QFile f(html);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    QList<Word> words;
    // Starts at -1 so that the first page tag makes it 0 and words match the PreparedReport page
    // numbering.
    int page = -1;
    // One pattern matches either the start of a page tag or a whole word element with its four
    // coordinates and its text; it is static so it is compiled only once.
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // A page tag only moves the page counter on; it yields no word.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // Captures 1 to 4 are xMin, yMin, xMax and yMax, giving the top-left and bottom-right
        // corners in points; capture 5 is the word text.
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      page});
    }
    return words;
}

// Returns the first word with this text on this page, or nullptr. The pointer points into the
// list, so it stays valid only while that list lives.
const Word *findWord(const QList<Word> &words, const QString &text, int page)
{
    for (const Word &w : words)
        if (w.text == text && w.page == page)
            return &w;
    return nullptr;
}

// Lays the report out and throws the result away; returns the refusal message, or an empty string
// when the layout went through. Exceptions of other types pass through to the test.
QString refusal(const Report &r, const DataSlots &s)
{
    try {
        prepareReport(r, s, reporttest::fixedNow());
    } catch (const nvx::Refusal &e) {
        return e.message();
    }
    return QString();
}

// Rows of one whole-number field NO: 1, 2, ... count.
void numberRows(core::MemoryRecordSource &rows, int count)
{
    // A single integer field, then records numbered from 1 up to count; a count of 0 leaves the
    // field with no records.
    rows.addField(QStringLiteral("NO"), core::ValueKind::Integer);
    for (int i = 1; i <= count; ++i)
        rows.addRecord({qint64(i)});
}

} // namespace

// Each slot builds a Report in code, binds in-memory rows to slot names, lays it out against the
// fixed clock and then checks the texts, rectangles and clips of the items drawn on each page.
class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    // Runs the shared grouped report over the shared grouped rows, which fill two pages.
    void groupsSumsAndPageBreak()
    {
        core::MemoryRecordSource rows;
        fillGroups(rows);
        Report r;
        groupReport(r);
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());

        // Page numbers come out as "Sayfa n / 2", so the total page count is known on every page,
        // including page 1.
        QCOMPARE(p.pages.size(), 2);
        QCOMPARE(p.texts(0, QStringLiteral("MemoSayfa")), QStringList{QStringLiteral("Sayfa 1 / 2")});
        QCOMPARE(p.texts(1, QStringLiteral("MemoSayfa")), QStringList{QStringLiteral("Sayfa 2 / 2")});
        QCOMPARE(p.texts(0, QStringLiteral("GMemo")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Group B started on page 1, so page 2 carries on its rows without a second group header.
        QCOMPARE(p.texts(1, QStringLiteral("GMemo")), QStringList());
        // Twenty rows on the first page, the last five on the second.
        QCOMPARE(p.texts(0, QStringLiteral("Satir")).size(), 20);
        QCOMPARE(p.texts(0, QStringLiteral("Satir")).last(), QStringLiteral("20 B"));
        QCOMPARE(p.texts(1, QStringLiteral("Satir")).first(), QStringLiteral("21 B"));
        // Each footer sums and names its own group.
        QCOMPARE(p.texts(0, QStringLiteral("GFToplam")), QStringList{QStringLiteral("18,00")});
        QCOMPARE(p.texts(1, QStringLiteral("GFToplam")), QStringList{QStringLiteral("19,50")});
        QCOMPARE(p.texts(0, QStringLiteral("GFGrup")), QStringList{QStringLiteral("A toplamı")});
        QCOMPARE(p.texts(1, QStringLiteral("GFGrup")), QStringList{QStringLiteral("B toplamı")});

        const DrawItem *a = p.findText(0, QStringLiteral("18,00"));
        QVERIFY(a);
        // The sum memo is 218 px wide from x = 500, so its right edge is at kLeft + 718; its y is
        // the first 40 and 30 px of the page, then 12 rows of kRow, then the memo's 5 px offset
        // inside its footer.
        QCOMPARE(a->rect(), QRectF(kLeft + 500, kTop + 40 + 30 + 12 * kRow + 5, 218, 20));
        QVERIFY(a->flags() & Qt::AlignRight);
        const DrawItem *b = p.findText(1, QStringLiteral("19,50"));
        QVERIFY(b);
        // On page 2 the footer follows only 5 rows directly after the first 40 px; the 30 px and
        // the 12 rows of page 1 are not repeated.
        QCOMPARE(b->rect(), QRectF(kLeft + 500, kTop + 40 + 5 * kRow + 5, 218, 20));
        // The page-number memo sits 5 px into the first band, at the left margin.
        QCOMPARE(p.findText(0, QStringLiteral("Sayfa 1 / 2"))->rect(), QRectF(kLeft, kTop + 5, 300, 20));
    }

    // The same page through QPdfWriter, read back by pdftotext: the texts sit where the layout put them.
    void pdfMatchesLayout()
    {
        // The check needs the external pdftotext tool, so the test is skipped rather than failed
        // when the tool is absent.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        core::MemoryRecordSource rows;
        fillGroups(rows);
        Report r;
        groupReport(r);
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("groups.pdf"));
        QString error;
        // writePdf reports failure through its return value and fills error, which becomes the
        // failure message.
        QVERIFY2(writePdf(p, pdf, &error), qPrintable(error));
        const QList<Word> words = pdfWords(pdf, dir.filePath(QStringLiteral("groups.html")));
        QVERIFY(!words.isEmpty());

        // Converts layout pixels at 96 per inch to PDF points at 72 per inch, e.g. kTop + 5 px
        // becomes (kTop + 5) * 0.75 pt; each position is then allowed a 1 pt difference.
        constexpr double pt = 72.0 / 96.0;
        const Word *sayfa = findWord(words, QStringLiteral("Sayfa"), 0);
        QVERIFY(sayfa);
        // Left-aligned text starts kTextGap inside the memo's left edge.
        QVERIFY(qAbs(sayfa->box.left() - (kLeft + kTextGap) * pt) <= 1);
        QVERIFY2(qAbs(sayfa->box.top() - (kTop + 5) * pt) <= 1, qPrintable(QString::number(sayfa->box.top())));
        // pdftotext splits "Sayfa 1 / 2" into separate words, so the numbers are looked up one by
        // one.
        QVERIFY(findWord(words, QStringLiteral("1"), 0) && findWord(words, QStringLiteral("2"), 0));
        // Right-aligned sums end 2 px inside their memo.
        const Word *a = findWord(words, QStringLiteral("18,00"), 0);
        QVERIFY(a);
        // The right edge of the memo is kLeft + 718 px, as in groupsSumsAndPageBreak; the
        // right-aligned text ends kTextGap before it.
        QVERIFY2(qAbs(a->box.right() - (kLeft + 718 - kTextGap) * pt) <= 1, qPrintable(QString::number(a->box.right())));
        QVERIFY(qAbs(a->box.top() - (kTop + 40 + 30 + 12 * kRow + 5) * pt) <= 1);
        const Word *b = findWord(words, QStringLiteral("19,50"), 1);
        QVERIFY(b);
        QVERIFY(qAbs(b->box.right() - (kLeft + 718 - kTextGap) * pt) <= 1);
        QVERIFY(qAbs(b->box.top() - (kTop + 40 + 5 * kRow + 5) * pt) <= 1);
        // The second group's sum must appear only on page 2, not also on page 1.
        QVERIFY(!findWord(words, QStringLiteral("19,50"), 0));
    }

    // Bands: a 50 px title, a 20 px column header, 50 px data rows and a 30 px page footer, over
    // 30 numbered rows.
    void headerRepeatedOnNewPages()
    {
        core::MemoryRecordSource rows;
        numberRows(rows, 30);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *title = page->addBand(QStringLiteral("ReportTitle1"), BandKind::ReportTitle, 50);
        memo(title, QStringLiteral("Baslik"), QRectF(0, 0, 300, 20), QStringLiteral("Liste"));
        Band *h = page->addBand(QStringLiteral("Header1"), BandKind::Header, 20);
        memo(h, QStringLiteral("Kolon"), QRectF(0, 0, 300, 20), QStringLiteral("No"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 50);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("[frDB.\"NO\"]"));
        Band *pf = page->addBand(QStringLiteral("PageFooter1"), BandKind::PageFooter, 30);
        memo(pf, QStringLiteral("Alt"), QRectF(0, 0, 300, 20), QStringLiteral("[PAGE#]"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());

        // Thirty 50 px rows do not fit on one page with the title and footer, so they run onto a
        // second page.
        QCOMPARE(p.pages.size(), 2);
        QCOMPARE(p.texts(0, QStringLiteral("Baslik")).size(), 1);
        // The report title is printed once, on the first page only; the column header and the page
        // footer come on every page.
        QCOMPARE(p.texts(1, QStringLiteral("Baslik")).size(), 0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(p.texts(i, QStringLiteral("Kolon")).size(), 1);
            QCOMPARE(p.texts(i, QStringLiteral("Alt")), QStringList{QString::number(i + 1)});
        }
        // The page footer sits at the bottom; no row reaches into it.
        const double footerTop = p.pages.at(0).size.height() - 10 * kPxPerMm - 30;
        // Row 1 starts below the 50 px title and the 20 px header.
        QCOMPARE(p.findText(0, QStringLiteral("1"))->rect().top(), kTop + 50 + 20);
        for (const DrawItem &it : p.pages.at(0).items())
            if (it.object() == QLatin1String("Satir"))
                QVERIFY(it.rect().top() + 50 <= footerTop + 0.001);
        // Page 2 has no title, so its first row starts right below the repeated 20 px header.
        QCOMPARE(p.findText(1, p.texts(1, QStringLiteral("Satir")).first())->rect().top(), kTop + 20);
        // Together the two pages hold all 30 rows, with none lost and none repeated.
        QCOMPARE(p.texts(0, QStringLiteral("Satir")).size() + p.texts(1, QStringLiteral("Satir")).size(), 30);
    }

    // The source has fields but no records, so only the bands that do not depend on rows should
    // print.
    void noRowsStillPrintsTitlesAndFooters()
    {
        core::MemoryRecordSource rows;
        rows.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
        Report r;
        groupReport(r);
        ReportPage *page = r.pages.front().get();
        Band *title = page->addBand(QStringLiteral("ReportTitle1"), BandKind::ReportTitle, 30);
        memo(title, QStringLiteral("Baslik"), QRectF(0, 0, 300, 20), QStringLiteral("Rapor"));
        Band *f = page->addBand(QStringLiteral("Footer1"), BandKind::Footer, 30);
        memo(f, QStringLiteral("Toplam"), QRectF(0, 0, 300, 20), QStringLiteral("Listelenen : [COUNT()]"));
        Band *pf = page->addBand(QStringLiteral("PageFooter1"), BandKind::PageFooter, 30);
        memo(pf, QStringLiteral("Alt"), QRectF(0, 0, 300, 20), QStringLiteral("[PAGE#]"));
        // The second field is added after the bands are built; only the state at prepareReport
        // matters.
        rows.addField(QStringLiteral("GRUP"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QCOMPARE(p.pages.size(), 1);
        QCOMPARE(p.texts(0, QStringLiteral("Baslik")), QStringList{QStringLiteral("Rapor")});
        // Even with no rows there is one page, and both the page number and the total show 1.
        QCOMPARE(p.texts(0, QStringLiteral("MemoSayfa")), QStringList{QStringLiteral("Sayfa 1 / 1")});
        // COUNT() over no rows gives 0, not an empty text.
        QCOMPARE(p.texts(0, QStringLiteral("Toplam")), QStringList{QStringLiteral("Listelenen : 0")});
        QCOMPARE(p.texts(0, QStringLiteral("Alt")), QStringList{QStringLiteral("1")});
        // With no rows there is no group, so no group header or group footer is drawn.
        QVERIFY(p.texts(0, QStringLiteral("GMemo")).isEmpty());
        QVERIFY(p.texts(0, QStringLiteral("GFToplam")).isEmpty());
    }

    // A band taller than a page gets a page of its own and is cut at the bottom of it. Below the
    // title of the first page "Alt" reaches past the cut; on the other pages it does not, and
    // its items there stay whole although the items of one memo share their look.
    void bandTallerThanPageIsClippedAlone()
    {
        // Each 1500 px data band is taller than the printable page, so each of the three rows gets
        // a page of its own.
        core::MemoryRecordSource rows;
        numberRows(rows, 3);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *title = page->addBand(QStringLiteral("ReportTitle1"), BandKind::ReportTitle, 40);
        memo(title, QStringLiteral("Baslik"), QRectF(0, 0, 300, 20), QStringLiteral("Uzun"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 1500);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Ust"), QRectF(0, 0, 300, 20), QStringLiteral("[frDB.\"NO\"]"));
        // Kesik spans 900 to 1300 px in the band, so it crosses the page's bottom edge and is
        // drawn with a clip.
        memo(md, QStringLiteral("Kesik"), QRectF(0, 900, 300, 400), QStringLiteral("kesik"));
        // Disari starts at 1400 px, beyond the page's bottom edge, so it is left out altogether.
        memo(md, QStringLiteral("Disari"), QRectF(0, 1400, 300, 20), QStringLiteral("görünmez"));
        // Alt spans 1000 to 1020 px; on page 1 the 40 px title pushes it across the cut, on the
        // other pages the band starts at kTop and it stays inside.
        memo(md, QStringLiteral("Alt"), QRectF(0, 1000, 300, 20), QStringLiteral("alt"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QCOMPARE(p.pages.size(), 3);
        // The line where clips end: page height minus the 10 mm bottom margin.
        const double bottom = p.pages.at(0).size.height() - 10 * kPxPerMm;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p.texts(i, QStringLiteral("Ust")), QStringList{QString::number(i + 1)});
            QVERIFY(p.texts(i, QStringLiteral("Disari")).isEmpty());
            const DrawItem *cut = p.findText(i, QStringLiteral("kesik"));
            QVERIFY(cut);
            QVERIFY(!cut->clip().isNull());
            QCOMPARE(cut->clip().bottom(), bottom);
            const DrawItem *low = p.findText(i, QStringLiteral("alt"));
            QVERIFY(low);
            // A null clip means the item is drawn whole; only page 1's Alt carries a clip.
            QCOMPARE(low->clip().isNull(), i > 0);
            // The unclipped Alt items on pages 2 and 3 share their look with page 2's Alt; page
            // 1's clipped one does not.
            QVERIFY(low->sharesStyleWith(*p.findText(1, QStringLiteral("alt"))) == (i > 0));
        }
        // Row 1's band starts directly under the 40 px title.
        QCOMPARE(p.findText(0, QStringLiteral("1"))->rect().top(), kTop + 40);
    }

    // The page count known only at the end: in a [ ] of its own it is filled in afterwards;
    // mixed with row values the report is laid out a second time.
    void pageCountWithRowValues()
    {
        // TOTALPAGES is used inside an expression with a row value, so the layout must run twice:
        // first to count the pages, then to print the final values.
        core::MemoryRecordSource rows;
        numberRows(rows, 30);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 50);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("[frDB.\"NO\" * 100 + TOTALPAGES]"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QCOMPARE(p.pages.size(), 2);
        // Row 1 on a two-page report gives 1 * 100 + 2 = 102; row 30 gives 30 * 100 + 2 = 3002.
        QCOMPARE(p.texts(0, QStringLiteral("Satir")).first(), QStringLiteral("102"));
        QCOMPARE(p.texts(1, QStringLiteral("Satir")).last(), QStringLiteral("3002"));
    }

    // The page count is written into the room its text was given on the page: a text longer
    // than that room is kept elsewhere on the page, and the text after it stays as it was.
    void pageCountBesideOtherTexts_data()
    {
        // Each row gives the page-header memo's text and the text expected on each of the two
        // pages.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown"); // on each page
        QTest::newRow("within its room") << "Sayfa [PAGE#] / [TOTALPAGES]" << QStringList{"Sayfa 1 / 2", "Sayfa 2 / 2"};
        QTest::newRow("two counts") << "[TOTALPAGES]-[TOTALPAGES]" << QStringList{"2-2", "2-2"};
        // TOTALPAGES * 100000000000000 is 2 * 10^14, which is printed in full as 200000000000000.
        QTest::newRow("longer than its room")
            << "[PAGE#]: [TOTALPAGES * 100000000000000]" << QStringList{"1: 200000000000000", "2: 200000000000000"};
    }
    void pageCountBesideOtherTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        core::MemoryRecordSource rows;
        numberRows(rows, 30);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *ph = page->addBand(QStringLiteral("PageHeader1"), BandKind::PageHeader, 40);
        memo(ph, QStringLiteral("Sayfa"), QRectF(0, 0, 300, 20), text);
        // A second memo right of the first checks that writing the page count in leaves the
        // following text unchanged.
        memo(ph, QStringLiteral("Sonra"), QRectF(300, 0, 300, 20), QStringLiteral("sonra"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 50);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("[frDB.\"NO\"]"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QCOMPARE(p.pages.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(p.texts(i, QStringLiteral("Sayfa")), QStringList{shown.at(i)});
            QCOMPARE(p.texts(i, QStringLiteral("Sonra")), QStringList{QStringLiteral("sonra")});
            // Page 2's rows continue the numbering from the number of rows that fit on page 1.
            QCOMPARE(p.texts(i, QStringLiteral("Satir")).first(), QString::number(i == 0 ? 1 : p.texts(0, QStringLiteral("Satir")).size() + 1));
        }
        // In the CSV export, page 1's first line is the header's two memos joined by ';' and ended
        // with CRLF, and the next line is row 1 with an empty second cell.
        QVERIFY(exportCsv(p).startsWith((shown.at(0) + QStringLiteral(";sonra\r\n1;\r\n")).toUtf8()));
    }

    // A detail band gets only the rows whose key equals its master's; without a link every row.
    void detailRowsByLink_data()
    {
        // linked picks whether the detail slot is tied to the master by FISCOUNTER; bill1 and
        // bill2 are the products expected under each bill.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QStringList>("bill1");
        QTest::addColumn<QStringList>("bill2");
        const QStringList all{"Çay", "Tost", "Su", "Ayran", "Kola"}; // in the order of the lines
        QTest::newRow("linked") << true << QStringList{"Çay", "Su", "Kola"} << QStringList{"Tost", "Ayran"};
        QTest::newRow("no link") << false << all << all;
    }
    void detailRowsByLink()
    {
        QFETCH(bool, linked);
        QFETCH(QStringList, bill1);
        QFETCH(QStringList, bill2);
        core::MemoryRecordSource bills, lines;
        bills.addField(QStringLiteral("FISCOUNTER"), core::ValueKind::Integer);
        bills.addRecord({qint64(1)});
        bills.addRecord({qint64(2)});
        // The detail key is a Float while the master's is an Integer; 1.0 must still match 1.
        lines.addField(QStringLiteral("FISCOUNTER"), core::ValueKind::Float); // keys match across kinds
        lines.addField(QStringLiteral("URUN"));
        lines.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
        // The lines alternate between the two bills, so a linked detail has to pick out rows
        // rather than take a contiguous block.
        const QList<QPair<int, QString>> rows{{1, "Çay"}, {2, "Tost"}, {1, "Su"}, {2, "Ayran"}, {1, "Kola"}};
        for (const auto &row : rows)
            lines.addRecord({double(row.first), row.second, 2.5});

        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 20);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Fis"), QRectF(0, 0, 300, 20), QStringLiteral("Fiş [frDB.\"FISCOUNTER\"]"));
        Band *dd = page->addBand(QStringLiteral("DetailData1"), BandKind::DetailData, 20);
        dd->slot = QStringLiteral("frDB2");
        memo(dd, QStringLiteral("Urun"), QRectF(20, 0, 300, 20), QStringLiteral("[frDB2.\"URUN\"]"));
        Band *df = page->addBand(QStringLiteral("Footer2"), BandKind::Footer, 20);
        // The detail footer sums TUTAR over the detail rows printed for the current bill only.
        memo(df, QStringLiteral("FisToplam"), QRectF(20, 0, 300, 20), QStringLiteral("[SUM(frDB2.\"TUTAR\")]"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &bills);
        s.bind(QStringLiteral("frDB2"), &lines);
        if (linked)
            s.link({QStringLiteral("frDB2"), &bills, {QStringLiteral("FISCOUNTER")}, {QStringLiteral("FISCOUNTER")}});
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QCOMPARE(p.pages.size(), 1);
        // In drawing order: bill 1, its lines and total, bill 2, its lines and total.
        QStringList order;
        for (const DrawItem &it : p.pages.at(0).items())
            order << p.pages.at(0).text(it);
        QStringList expected{QStringLiteral("Fiş 1")};
        // The totals carry no format: three lines give 7.5, written "7,5"; two give "5"; all five
        // without a link give "12,5".
        expected << bill1 << QString::number(bill1.size() * 2.5).replace('.', ',') << QStringLiteral("Fiş 2") << bill2
                 << QString::number(bill2.size() * 2.5).replace('.', ',');
        QCOMPARE(order, expected);
    }

    // The link names a master field FISNO that bills does not have; the layout refuses even though
    // both sources are empty.
    void detailLinkFieldMissing()
    {
        core::MemoryRecordSource bills, lines;
        bills.addField(QStringLiteral("FISCOUNTER"), core::ValueKind::Integer);
        lines.addField(QStringLiteral("FISCOUNTER"), core::ValueKind::Integer);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 20)->slot = QStringLiteral("frDB");
        page->addBand(QStringLiteral("DetailData1"), BandKind::DetailData, 20)->slot = QStringLiteral("frDB2");
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &bills);
        s.bind(QStringLiteral("frDB2"), &lines);
        s.link({QStringLiteral("frDB2"), &bills, {QStringLiteral("FISNO")}, {QStringLiteral("FISCOUNTER")}});
        // The refusal names the detail slot and the missing master field.
        QCOMPARE(refusal(r, s), QStringLiteral("frDB2 : ana kayıtta \"FISNO\" alanı yok"));
    }

    // Views stop following while the rows are walked; every source is left on its record, also
    // when the layout refuses.
    void controlsOffAndPositionRestored_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::newRow("prepared") << false;
        QTest::newRow("refused") << true;
    }
    void controlsOffAndPositionRestored()
    {
        // broken adds a memo reading the missing field YOK to the last band of the page, which
        // makes the layout refuse.
        QFETCH(bool, broken);
        core::MemoryRecordSource rows;
        fillGroups(rows);
        Report r;
        groupReport(r);
        if (broken)
            memo(r.pages.front()->bands.back().get(), QStringLiteral("Bozuk"), QRectF(0, 0, 10, 10),
                 QStringLiteral("[frDB.\"YOK\"]"));
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        // The record the source is on before the run, expected to be restored afterwards.
        rows.seek(7);
        const QString error = refusal(r, s);
        QCOMPARE(error.isEmpty(), !broken);
        // Exactly one disable and one enable are recorded, whether the layout went through or was
        // refused.
        QCOMPARE(rows.disabled, 1);
        QCOMPARE(rows.enabled, 1);
        QCOMPARE(rows.recordIndex(), 7);
    }

    // Four numbered 20 px rows whose memo gets a grey fill when the highlight condition holds.
    void highlightOddRows()
    {
        core::MemoryRecordSource rows;
        numberRows(rows, 4);
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 20);
        md->slot = QStringLiteral("frDB");
        Memo *m = memo(md, QStringLiteral("Memo4"), QRectF(0, 0, 718, 20), QStringLiteral("[frDB.\"NO\"]"));
        m->highlight = QStringLiteral("<Line#> mod 2");
        m->highlightFill = QColor(0xf0, 0xf0, 0xf0);
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &rows);
        const PreparedReport p = prepareReport(r, s, reporttest::fixedNow());
        QList<double> filled;
        for (const DrawItem &it : p.pages.at(0).items())
            if (it.kind == DrawItem::Kind::Fill)
                filled << it.rect().top();
        QCOMPARE(filled, (QList<double>{kTop, kTop + 40}));
    }
};

// Registers the test class with the project's test registry.
NUVREX_TEST(TestReportLayout)
#include "tst_reportlayout.moc"
