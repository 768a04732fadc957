// What the grid gives its outputs: the shown table (filtered rows, visible columns in view
// order, no password columns), the footer's count and sums, the HTML export and the pages of
// the page painter.
#include "gridoutputfixture.h"
#include "testregistry.h"

#include "core/grid/gridcontent.h"
#include "core/grid/gridfilter.h"
#include "core/grid/gridfooter.h"
#include "core/grid/gridhtml.h"
#include "core/grid/gridpages.h"
#include "core/grid/gridprint.h"

#include <QPdfWriter>
#include <QTest>

using namespace core::grid;

namespace {

// A filter with a single "field = value" condition at its root.
GridFilter fieldEquals(const QString &field, const QVariant &value)
{
    GridFilter f;
    f.root.items << FilterItem::condition(field, FilterOperator::Equal, {value});
    return f;
}

// A synthetic table whose cells read "r<row>c<col>", so page texts show which row they came from.
// A text ending in "c0" is the first cell of a row, which the row count below relies on.
GridTable rowsOf(int count, int columns = 3)
{
    GridTable t;
    for (int c = 0; c < columns; ++c)
        t.columns << ShownColumn{QStringLiteral("F%1").arg(c), QStringLiteral("Başlık %1").arg(c), 100, c == 2, c};
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        t.rows << cells;
    }
    return t;
}

} // namespace

class TestGridOutputs : public QObject
{
    Q_OBJECT

private slots:
    void tableFollowsTheView()
    {
        // The alias SIFRE stands for the password column, which the shown table must leave out,
        // just as it leaves out the hidden HYERI.
        gridtest::ProductGrid g(QStringLiteral("KODU, ADI AS SIFRE, FIYAT, HYERI"));
        g.view()->horizontalHeader()->moveSection(2, 0);
        g.view()->setColumnVisible(QStringLiteral("HYERI"), false);
        g.view()->setFilter(fieldEquals(QStringLiteral("KODU"), QStringLiteral("A2")));
        const GridTable t = gridTable(*g.view());
        QStringList captions;
        for (const ShownColumn &c : t.columns)
            captions << c.caption;
        QCOMPARE(captions, (QStringList{"FIYAT", "KODU"}));
        // Numbers appear in their display form, with a comma decimal separator.
        QCOMPARE(t.rows, (QList<QStringList>{{"20,25", "A2"}}));
        QVERIFY(t.columns.first().numeric && !t.columns.last().numeric);
    }

    void footerCountsAndSumsTheShownRows()
    {
        gridtest::ProductGrid g;
        // Four rows give the count "4". FIYAT and HYERI get sums and the text column ADI gets
        // nothing.
        GridFooter *footer = addFooter(&g.grid);
        QCOMPARE(footer->countText(), QStringLiteral("4"));
        QCOMPARE(footer->text(QStringLiteral("FIYAT")), QStringLiteral("133,75"));
        QCOMPARE(footer->text(QStringLiteral("HYERI")), QStringLiteral("10"));
        QVERIFY(footer->text(QStringLiteral("ADI")).isEmpty());
        // After the filter, refresh() makes the footer recount. The first column's text is then
        // the row count of 2, and FIYAT sums only those rows.
        g.view()->setFilter(fieldEquals(QStringLiteral("KODU"), QStringLiteral("B%")));
        footer->refresh();
        QCOMPARE(footer->text(QStringLiteral("KODU")), QStringLiteral("2"));
        QCOMPARE(footer->text(QStringLiteral("FIYAT")), QStringLiteral("103,00"));
        // A change of the rows is counted once the event loop runs.
        g.view()->setFilter(GridFilter());
        g.ds.Close();
        // Closing and opening reach the footer only through the event loop, hence QTRY; a closed
        // dataset shows no count.
        QTRY_COMPARE(footer->countText(), QString());
        g.ds.Open();
        QTRY_COMPARE(footer->countText(), QStringLiteral("4"));
        // With the footer asked for, the table carries a footer row: the count under the first
        // column and a blank under ADI.
        const GridTable t = gridTable(*g.view(), true);
        QCOMPARE(t.footer, (QStringList{"4", "", "133,75", "10"}));
    }

    void htmlEscapesAndKeepsTheShownRows()
    {
        gridtest::ProductGrid g;
        g.view()->setColumnVisible(QStringLiteral("HYERI"), false);
        const QString path = g.st.folder.filePath(QStringLiteral("liste.html"));
        QVERIFY(exportGridToHtml(*g.view(), path, QStringLiteral("Ürün <Listesi>")));
        const QString html = QString::fromUtf8(g.st.folder.readFile(QStringLiteral("liste.html")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("<title>Ürün &lt;Listesi&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("<tr><th>KODU</th><th>ADI</th><th>FIYAT</th></tr>")));
        QVERIFY(html.contains(QStringLiteral("<tr><td>A1</td><td>Çay &amp; &lt;Simit&gt;</td><td align=\"right\">10,5</td></tr>")));
        // An empty cell is written as &nbsp; and numeric cells are right-aligned.
        QVERIFY(html.contains(QStringLiteral("<tr><td>B2</td><td>&nbsp;</td><td align=\"right\">100</td></tr>")));
        QVERIFY(html.contains(QStringLiteral("<tr><th>4</th><th>&nbsp;</th><th align=\"right\">133,75</th></tr>")));
        // No cell holds ">1<", so the hidden HYERI values must not reach the file.
        QVERIFY(!html.contains(QStringLiteral(">1<")));
        QString error;
        // A folder that does not exist makes the export return false and fill the error text.
        QVERIFY(!exportGridToHtml(*g.view(), g.st.folder.filePath(QStringLiteral("yok/yok/liste.html")), QString(), &error));
        QVERIFY(!error.isEmpty());
    }

    void pagesRepeatCaptionsAndNumberThemselves()
    {
        QPdfWriter pdf(QDir::temp().filePath(QStringLiteral("gridpages.pdf")));
        pdf.setResolution(300);
        GridPageSetup setup;
        setup.headerCenter = {QStringLiteral("Satış Listesi")};
        setup.headerCenterFont.setPointSize(12);
        // Bracketed fields are replaced from setup.printed: the date as "28.05.2026", the time as
        // "14:05:09", and the page field as "Sayfa p / n".
        setup.headerRight = {QStringLiteral("[Tarih Basıldı]"), QStringLiteral("[Saat Basıldı]")};
        setup.footerRight = {QStringLiteral("[Sayfa # Toplam Sayfa #]")};
        setup.printed = QDateTime(QDate(2026, 5, 28), QTime(14, 5, 9));
        setup.title = QStringLiteral("Başlık");
        // Ten rows fit on one page, while 300 rows must span several.
        const GridPages one = layoutGridPages(rowsOf(10), setup, &pdf);
        QCOMPARE(one.pages.size(), 1);
        const GridPages many = layoutGridPages(rowsOf(300), setup, &pdf);
        QVERIFY(many.pages.size() > 1);
        const int last = int(many.pages.size()) - 1;
        // Both the first and the last page must repeat the column captions, the header and the
        // numbered footer.
        for (int p : {0, last}) {
            const QStringList texts = many.texts(p);
            QVERIFY(texts.contains(QStringLiteral("Başlık 0")));
            QVERIFY(texts.contains(QStringLiteral("Satış Listesi")));
            QVERIFY(texts.contains(QStringLiteral("28.05.2026")));
            QVERIFY(texts.contains(QStringLiteral("14:05:09")));
            QVERIFY(texts.contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(many.pages.size())));
        }
        // The title appears on the first page only.
        QVERIFY(many.texts(0).contains(QStringLiteral("Başlık")));
        QVERIFY(!many.texts(last).contains(QStringLiteral("Başlık")));
        QVERIFY(many.texts(last).contains(QStringLiteral("r299c2")));
        // Every row is on exactly one page.
        int rows = 0;
        for (int p = 0; p <= last; ++p)
            for (const QString &t : many.texts(p))
                rows += t.endsWith(QStringLiteral("c0")) ? 1 : 0;
        QCOMPARE(rows, 300);
    }

    void columnsFitThePageWidth()
    {
        QPdfWriter pdf(QDir::temp().filePath(QStringLiteral("gridpages.pdf")));
        pdf.setResolution(300);
        GridPageSetup setup;
        GridTable t = rowsOf(1, 3);
        t.columns[0].width = 100;
        t.columns[1].width = 300;
        // The widths stand 1:3:6. Fitted, the columns must span from the left margin to the right
        // one and keep these proportions.
        t.columns[2].width = 600; // wider than the page on screen
        const auto cellsOfFirstRow = [](const GridPages &pages) {
            QList<QRectF> boxes;
            for (const PagePrimitive &p : pages.pages.first())
                if (p.kind == PagePrimitive::Box)
                    boxes << p.rect;
            return boxes;
        };
        const GridPages fitted = layoutGridPages(t, setup, &pdf);
        const QList<QRectF> boxes = cellsOfFirstRow(fitted);
        QCOMPARE(boxes.size(), 3);
        // A4 is 210 mm with 12.7 mm margins. At 300 dpi the left margin is 12.7 / 25.4 × 300 = 150
        // device units, and the right one is 197.3 / 25.4 × 300 ≈ 2330.
        const double left = 12.7 / 25.4 * 300, right = (210 - 12.7) / 25.4 * 300;
        QVERIFY(qAbs(boxes.first().left() - left) < 1);
        QVERIFY(qAbs(boxes.last().right() - right) < 1);
        QVERIFY(qAbs(boxes.at(1).width() - 3 * boxes.at(0).width()) < 1);
        // Without fitting the screen widths stay and the page cuts the last column.
        setup.fitToWidth = false;
        const QList<QRectF> cut = cellsOfFirstRow(layoutGridPages(t, setup, &pdf));
        // Unfitted, the screen width of 100 at 96 dpi becomes 100 × 300 / 96 = 312.5 units. The
        // last column is cut at the right margin.
        QVERIFY(qAbs(cut.at(0).width() - 100 * 300 / 96.0) < 1);
        QVERIFY(qAbs(cut.last().right() - right) < 1);
    }

    void setupFromTheReportLink()
    {
        GridReportLink link;
        link.ReportTitle = QStringLiteral("Cari Kartlar");
        link.TitleFont = QFont(QStringLiteral("Arial"), 14);
        // Only the title and its font are set on the link. A4 paper, 12.7 mm margins, the
        // date/time and page fields, and fitting to width are expected as the defaults pageSetupOf
        // gives.
        const GridPageSetup s = pageSetupOf(link);
        QVERIFY(qAbs(s.paperMm.width() - 210) < 0.5 && qAbs(s.paperMm.height() - 297) < 0.5);
        QCOMPARE(s.marginsMm, QMarginsF(12.7, 12.7, 12.7, 12.7));
        QCOMPARE(s.headerRight, (QStringList{"[Tarih Basıldı]", "[Saat Basıldı]"}));
        QCOMPARE(s.footerRight, QStringList{"[Sayfa # Toplam Sayfa #]"});
        QCOMPARE(s.title, QStringLiteral("Cari Kartlar"));
        QCOMPARE(s.titleFont.pointSize(), 14);
        QVERIFY(s.fitToWidth);
    }
};

NUVREX_TEST(TestGridOutputs)
#include "tst_gridoutputs.moc"
