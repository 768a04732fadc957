// Page making of raw printouts: where form feeds fall for page lengths and bill first pages,
// including the settings that used to divide by zero or never end.
#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/templatecontext.h"
#include "testregistry.h"

#include <QTest>

using namespace core;

namespace {

// Builds unpadded lines "L0", "L1" and so on, replacing the line at markAt with the "-- --"
// marker.
QStringList numbered(int n, int markAt = -1)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << (i == markAt ? QStringLiteral("-- --") : QStringLiteral("L%1").arg(i));
    return l;
}

// Returns the index of every output line that contains a form feed, leaving out the last line,
// which is the closing form feed.
QList<int> breaks(const QList<QByteArray> &lines)
{
    QList<int> at;
    for (int i = 0; i < lines.size() - 1; ++i) // the last line is the closing form feed
        if (lines.at(i).contains('\x0c'))
            at << i;
    return at;
}

} // namespace

class RawPrintPagesTest : public QObject
{
    Q_OBJECT
private slots:
    // Page lengths of 1 or less give no breaks. No page ends on the last text line, so with length
    // 2 and five lines the breaks are 1, 2 and 3. A bill breaks first at 40, even when
    // billFirstPage is 15 or 0, then at 60 and 85. A bill without a page length gets no breaks at
    // all.
    void pageBreaks_data()
    {
        QTest::addColumn<bool>("bill");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("55 per page") << false << 120 << 55 << 40 << QList<int>{54, 108};
        QTest::newRow("no break on the last line") << false << 55 << 55 << 40 << QList<int>{};
        QTest::newRow("0: no breaks") << false << 120 << 0 << 40 << QList<int>{};
        QTest::newRow("1: no breaks") << false << 10 << 1 << 40 << QList<int>{};
        QTest::newRow("negative: no breaks") << false << 10 << -3 << 40 << QList<int>{};
        QTest::newRow("2: every line") << false << 5 << 2 << 40 << QList<int>{1, 2, 3};
        QTest::newRow("bill first page") << true << 50 << 55 << 40 << QList<int>{40};
        QTest::newRow("bill later pages") << true << 100 << 55 << 40 << QList<int>{40, 60, 85};
        QTest::newRow("bill first page 15 counts as 40") << true << 50 << 55 << 15 << QList<int>{40};
        QTest::newRow("bill first page 0 counts as 40") << true << 50 << 55 << 0 << QList<int>{40};
        QTest::newRow("bill without page length") << true << 50 << 0 << 40 << QList<int>{};
    }
    void pageBreaks()
    {
        QFETCH(bool, bill);
        QFETCH(int, count);
        QFETCH(int, linesPerPage);
        QFETCH(int, firstPage);
        QFETCH(QList<int>, expected);
        RawPrintSettings s;
        s.linesPerPage = linesPerPage;
        s.billFirstPage = firstPage;
        // Both header lines are empty, so none are inserted and the output keeps one line per
        // input line plus the closing form-feed line.
        const QList<QByteArray> out = pageDosLines(numbered(count), {}, {}, s, bill);
        QCOMPARE(breaks(out), expected);
        QCOMPARE(out.size(), count + 1);
        if (bill && !expected.isEmpty())
            QVERIFY(out.at(expected.first()).contains(QByteArray("\x0c\x1b" "c0\x04")));
    }

    void headerLinesFoundInTheText()
    {
        RawPrintSettings s;
        s.linesPerPage = 5; // a break every 4 lines
        // Turning off the condensed code and the final form feed leaves the output as the bare
        // text lines plus form feeds.
        s.condensed = false;
        s.formFeedAtEnd = false;
        const QList<QByteArray> out = pageDosLines(numbered(12, 5), {}, {}, s, false);
        // The break at 4 comes before the marked line: no header lines there.
        QCOMPARE(out.mid(3, 3), QList<QByteArray>({"L3", "L4\x0c", "-- --"}));
        // After the break on "L8", the line before the marker and the marker itself are repeated
        // as the next page's two header lines.
        QCOMPARE(out.mid(8, 3), QList<QByteArray>({"L8\x0c", "L4", "-- --"}));
    }

    void headerLinesWithoutRoomEnd()
    {
        RawPrintSettings s;
        s.linesPerPage = 3;
        // Three lines per page leave no room for two header lines. The call still returns, and at
        // 11 lines no header lines were inserted.
        QCOMPARE(pageDosLines(numbered(10), "H1", "H2", s, false).size(), 11);
        s.billFirstPage = 16;
        // The bill case must also come back with a bounded line count rather than keep adding
        // header lines.
        QVERIFY(pageDosLines(numbered(60), "H1", "H2", s, true).size() < 70);
    }

    void settingsFromParameters()
    {
        QHash<QString, QString> values;
        TemplateContext c;
        // Both parameter getters answer from the map, falling back to the default they are given,
        // so an empty map yields fromContext's own defaults.
        c.getParam = c.getStationParam = [&](const QString &, const QString &k, const QString &d) {
            return values.value(k, d);
        };
        RawPrintSettings s = RawPrintSettings::fromContext(c);
        QVERIFY(s.condensed && s.formFeedAtEnd && s.billInParts && !s.longBillRoutine);
        QCOMPARE(s.linesPerPage, 55);
        QCOMPARE(s.billFirstPage, 40);
        // Non-numeric text gives a line count of 0, which means no breaks, while the bill first
        // page keeps 40. "0" turns each flag off, and "1" turns on the long-bill routine.
        values = {{"DOS Çıktı Satır Sayısı", "abc"}, {"1.Sayfada Adisyon kalemleri sayisi", "x"},
                  {"DOS Çıktısında Dar Yazı Komutu Gönder", "0"}, {"Sayfa Sonu Komutu Gonder", "0"},
                  {"Uzun Adisyonlari 2 sayfada bas", "0"}, {"Epson TMU Printerda Uzun Adisyon Bas", "1"}};
        s = RawPrintSettings::fromContext(c);
        QVERIFY(!s.condensed && !s.formFeedAtEnd && !s.billInParts && s.longBillRoutine);
        QCOMPARE(s.linesPerPage, 0);
        QCOMPARE(s.billFirstPage, 40);
    }

    void codePageOncePerLine()
    {
        RawPrintSettings s;
        s.condensed = false;
        s.formFeedAtEnd = false;
        // The default code page and CP1254 encode the same three letters to different single
        // bytes. Each line is encoded exactly once, so the output has one byte per character.
        QCOMPARE(pageDosLines({QStringLiteral("ÇşĞ")}, {}, {}, s, false).first().toHex(' '),
                 QByteArray("80 9f a6"));
        s.codePage = "CP1254";
        QCOMPARE(pageDosLines({QStringLiteral("ÇşĞ")}, {}, {}, s, false).first().toHex(' '),
                 QByteArray("c7 fe d0"));
    }
};

NUVREX_TEST(RawPrintPagesTest)
#include "tst_rawprintpages.moc"
