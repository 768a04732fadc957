// Report expressions and display formats: one memo evaluated over one record.
#include "reporttest.h"
#include "testregistry.h"

#include "platform/dialogs.h"
#include "reports/engine/reportformat.h"

#include <QTest>

#include <cmath>

using namespace reports;
using reporttest::memo;

namespace {

// The memo's text on the first page, or "!" + the refusal.
QString shown(const QString &text, const QString &format = QString(), bool hideZeros = false)
{
    // Two records, each with a name, an amount, a count, a date and an always-null field; the
    // first record's date is null as well. The memo sits in a footer after the master data band,
    // so a field shows the last record walked (Çay, 1234.5, 3), and SUM and COUNT cover both
    // records.
    core::MemoryRecordSource rows;
    rows.addField(QStringLiteral("ADI"));
    rows.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
    rows.addField(QStringLiteral("ADET"), core::ValueKind::Integer);
    rows.addField(QStringLiteral("TARIH"), core::ValueKind::DateTime);
    rows.addField(QStringLiteral("BOS"));
    rows.addRecord({QStringLiteral("Su"), 2.25, qint64(4), QVariant(), QVariant()});
    rows.addRecord({QStringLiteral("Çay"), 1234.5, qint64(3), QDateTime(QDate(2026, 1, 2), QTime(18, 45, 10)), QVariant()});

    Report r;
    // Three variables: an empty one, one whose name begins with a blank and must be quoted, and
    // KDV, a text "18" that still takes part in arithmetic.
    r.setVariable(QStringLiteral("hesaplar"), QString());
    r.setVariable(QStringLiteral(" 100B"), QStringLiteral("1111"));
    r.setVariable(QStringLiteral("KDV"), QStringLiteral("18"));
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *data = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 20);
    data->slot = QStringLiteral("frDB");
    Band *footer = page->addBand(QStringLiteral("Footer1"), BandKind::Footer, 20);
    Memo *m = memo(footer, QStringLiteral("Memo1"), QRectF(0, 0, 700, 20), text);
    m->displayFormat = format;
    m->hideZeros = hideZeros;

    DataSlots slots_;
    slots_.bind(QStringLiteral("frDB"), &rows);
    try {
        // fixedNow pins the values of DATE and TIME, so the DATE TIME row can expect a fixed text.
        const PreparedReport p = prepareReport(r, slots_, reporttest::fixedNow());
        const QStringList texts = p.texts(0, QStringLiteral("Memo1"));
        return texts.isEmpty() ? QStringLiteral("<none>") : texts.first();
    } catch (const nvx::Refusal &e) {
        return QLatin1Char('!') + e.message();
    }
}

} // namespace

class TestReportExpr : public QObject
{
    Q_OBJECT

private slots:
    void expressions_data()
    {
        // Each row is a memo text and what the footer prints. Numbers print with a decimal comma,
        // so 7 / 2 gives "3,5", and booleans print as True or False.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // literals and arithmetic
        QTest::newRow("plain text") << "Toplam :" << "Toplam :";
        QTest::newRow("number") << "[12]" << "12";
        QTest::newRow("precedence") << "[1 + 2 * 3]" << "7";
        QTest::newRow("parentheses") << "[(1 + 2) * 3]" << "9";
        QTest::newRow("division") << "[7 / 2]" << "3,5";
        QTest::newRow("div mod") << "[7 div 2] [7 MOD 2]" << "3 1";
        // Division by zero prints nothing instead of raising a refusal.
        QTest::newRow("by zero prints nothing") << "<[1 / 0]>" << "<>";
        QTest::newRow("negative") << "[-2 * 3]" << "-6";
        QTest::newRow("text concat") << "['A' + 'B']" << "AB";
        QTest::newRow("quote in text") << "['It''s']" << "It's";
        QTest::newRow("brackets in quotes") << "['[x]']" << "[x]";
        // comparisons and logic
        QTest::newRow("comparison") << "[2 > 1] [2 <= 1] [2 <> 1]" << "True False True";
        QTest::newRow("and or not") << "[(1 = 1) and not (2 = 3) or 0]" << "True";
        QTest::newRow("text compare") << "['abc' < 'abd']" << "True";
        // fields: outside a data band the slot's current record, in a footer the last one walked
        QTest::newRow("field") << "[frDB.\"ADI\"]" << "Çay";
        QTest::newRow("field in angle brackets") << "[<frDB.\"ADI\">]" << "Çay";
        QTest::newRow("field any case") << "[FRDB.\"adi\"]" << "Çay";
        QTest::newRow("float field") << "[frDB.\"TUTAR\"]" << "1234,5";
        QTest::newRow("field arithmetic") << "[frDB.\"ADET\" * 2]" << "6";
        QTest::newRow("date field") << "[frDB.\"TARIH\"]" << "02.01.2026 18:45:10";
        QTest::newRow("null field") << "<[frDB.\"BOS\"]>" << "<>";
        // variables, built-ins
        QTest::newRow("variable") << "[KDV]" << "18";
        QTest::newRow("variable in arithmetic") << "[KDV * 2]" << "36";
        QTest::newRow("quoted variable with blank") << "[\" 100B\"]" << "1111";
        QTest::newRow("empty variable") << "<[hesaplar]>" << "<>";
        QTest::newRow("DATE TIME") << "[DATE] [TIME]" << "14.03.2026 09:05:07";
        QTest::newRow("page any case") << "[PAGE#] [Page#] [<Page#>]" << "1 1 1";
        QTest::newRow("page count") << "Sayfa [PAGE#] / [TOTALPAGES]" << "Sayfa 1 / 1";
        // The footer prints after two data lines, so LINE# is 2, and 2 mod 2 gives 0.
        QTest::newRow("line") << "[LINE#] [<Line#>]" << "2 2";
        QTest::newRow("line mod") << "[<Line#> mod 2]" << "0";
        // sums and counts of the footer's data band
        QTest::newRow("count") << "Listelenen : [COUNT()]" << "Listelenen : 2";
        QTest::newRow("count band") << "[COUNT(MasterData1)]" << "2";
        // The sums cover both records: 2.25 + 1234.5 = 1236.75, shown as "1236,75"; ADET gives 4 +
        // 3 = 7, and ten times each record gives 70.
        QTest::newRow("sum") << "[SUM(<frDB.\"TUTAR\">,MasterData1)]" << "1236,75";
        QTest::newRow("sum of integers") << "[SUM(frDB.\"ADET\")]" << "7";
        QTest::newRow("sum expression") << "[SUM(frDB.\"ADET\" * 10)]" << "70";
        // faults name the memo and the expression
        QTest::newRow("missing field") << "[frDB.\"YOK\"]" << "!Memo1 : [frDB.\"YOK\"] : frDB içinde \"YOK\" alanı yok";
        QTest::newRow("unbound slot") << "[frDB9.\"ADI\"]" << "!Memo1 : [frDB9.\"ADI\"] : frDB9 veri kaynağı bağlı değil";
        QTest::newRow("missing variable") << "[YOKDEGISKEN]" << "!Memo1 : [YOKDEGISKEN] : \"YOKDEGISKEN\" değişkeni yok";
        QTest::newRow("syntax") << "[1 +]" << "!Memo1 : [1 +] : ifade eksik";
        QTest::newRow("unclosed bracket") << "Fiyat [frDB.\"ADI\"" << "!Memo1 : Fiyat [frDB.\"ADI\" : kapanmayan [";
        QTest::newRow("unknown function") << "[FOO(1)]" << "!Memo1 : [FOO(1)] : bilinmeyen işlev FOO";
        QTest::newRow("unknown band") << "[SUM(frDB.\"ADET\", Yok)]" << "!Memo1 : [SUM(frDB.\"ADET\", Yok)] : Yok veri bandı yok";
        QTest::newRow("text in arithmetic") << "[frDB.\"ADI\" * 2]" << "!Memo1 : [frDB.\"ADI\" * 2] : 'Çay' bir sayı değil";
        // This refusal names the band and SUM instead of the memo, along with the first record's
        // "Su", since it fails while summing.
        QTest::newRow("sum of texts") << "[SUM(frDB.\"ADI\")]" << "!MasterData1 : SUM : 'Su' bir sayı değil";
        QTest::newRow("nested sum") << "[SUM(SUM(frDB.\"ADET\"))]" << "!Memo1 : [SUM(SUM(frDB.\"ADET\"))] : iç içe toplam";
        // whole numbers past the 64-bit range go on as floats instead of wrapping or trapping
        QTest::newRow("product past the range") << "[3037000500*3037000500]" << QString::number(3037000500.0 * 3037000500.0, 'f', 0);
        QTest::newRow("sum past the range") << "[9223372036854775807 + 1]" << "9223372036854775808";
        QTest::newRow("difference past the range") << "[-9223372036854775807 - 2]" << "-9223372036854775808";
        QTest::newRow("negated lowest") << "[-(-9223372036854775807 - 1)]" << "9223372036854775808";
        // One below the limit plus one stays an exact integer; as a double it would print
        // 9223372036854775808.
        QTest::newRow("largest whole kept exact") << "[9223372036854775806 + 1]" << "9223372036854775807";
        QTest::newRow("div of -max by -1") << "[-9223372036854775807 div -1]" << "9223372036854775807";
        QTest::newRow("div of lowest by -1") << "[(-9223372036854775807 - 1) div -1]" << "9223372036854775808";
        QTest::newRow("mod of -max by -1") << "[-9223372036854775807 mod -1]" << "0";
        QTest::newRow("mod of lowest by -1") << "[(-9223372036854775807 - 1) mod -1]" << "0";
        // The expectations treat 99999999999999999999 as the double 1e20, so div 10 gives 1e19 and
        // mod matches fmod of 1e20 by 7.
        QTest::newRow("div of a float past the range") << "[99999999999999999999 div 10]" << "10000000000000000000";
        QTest::newRow("mod of a float past the range") << "[99999999999999999999 mod 7]" << QString::number(std::fmod(1e20, 7.0), 'f', 0);
        QTest::newRow("div by a fraction below one") << "<[7 div 0.5]>" << "<>";
    }
    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(shown(text), expected);
    }

    void formats_data()
    {
        // Adds the display format and the hide-zeros flag to the memo. Each row traces one format:
        // "%d" rounds 1234.5 to 1235, and "%10.1f" pads to ten characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("hideZeros");
        QTest::addColumn<QString>("expected");
        QTest::newRow("%2.2f") << "[frDB.\"TUTAR\"]" << "%2.2f" << false << "1234,50";
        QTest::newRow("%2.2f of a sum") << "[SUM(frDB.\"TUTAR\")]" << "%2.2f" << false << "1236,75";
        QTest::newRow("%2.2n grouped") << "[frDB.\"TUTAR\"]" << "%2.2n" << false << "1.234,50";
        QTest::newRow("%10.1f padded") << "[frDB.\"TUTAR\"]" << "%10.1f" << false << "    1234,5";
        QTest::newRow("%d") << "[frDB.\"TUTAR\"]" << "%d" << false << "1235";
        QTest::newRow("pattern grouped") << "[frDB.\"TUTAR\"]" << "#,##0.00" << false << "1.234,50";
        QTest::newRow("pattern with text") << "[frDB.\"TUTAR\"]" << "#,##0.00 TL" << false << "1.234,50 TL";
        QTest::newRow("pattern optional decimals") << "[frDB.\"TUTAR\"]" << "0.##" << false << "1234,5";
        // 2.345 shown with two decimals is expected as 2,35.
        QTest::newRow("pattern halves away") << "[2.345]" << "0.00" << false << "2,35";
        QTest::newRow("pattern negative") << "[-1234.5]" << "#,##0.00" << false << "-1.234,50";
        QTest::newRow("pattern negative section") << "[-1234.5]" << "#,##0.00;(#,##0.00)" << false << "(1.234,50)";
        // Three sections for positive, negative and zero; the quoted text of the zero section
        // replaces the number.
        QTest::newRow("pattern zero section") << "[0]" << "0.00;-0.00;'yok'" << false << "yok";
        QTest::newRow("HH:MM is hours and minutes") << "[frDB.\"TARIH\"]" << "HH:MM" << false << "18:45";
        QTest::newRow("date pattern") << "[frDB.\"TARIH\"]" << "dd.mm.yyyy" << false << "02.01.2026";
        QTest::newRow("hh:nn:ss") << "[TIME]" << "hh:nn:ss" << false << "09:05:07";
        QTest::newRow("month name") << "[frDB.\"TARIH\"]" << "d mmmm yyyy" << false << "2 Ocak 2026";
        // The format applies to each bracket separately, and the literal " / " between them is
        // left untouched.
        QTest::newRow("format each part") << "[1] / [2]" << "%2.2f" << false << "1,00 / 2,00";
        QTest::newRow("hide zeros") << "<[0]>" << "" << true << "<>";
        QTest::newRow("hide zeros with format") << "<[1 - 1]>" << "%2.2f" << true << "<>";
        QTest::newRow("zeros shown otherwise") << "<[0]>" << "%2.2f" << false << "<0,00>";
        QTest::newRow("text untouched by number format") << "[frDB.\"ADI\"]" << "%2.2f" << false << "Çay";
        // widths and precisions are capped: beyond the cap the memo is refused before it prints
        const QString tooWide = QStringLiteral(" : biçimin genişliği ya da duyarlığı en çok 255 olabilir");
        // Each refused format has a width or precision past 255, from 256 up to eleven digits. The
        // row name comes from addRow's printf-style %s, and the expected message quotes the format
        // and ends with the cap text.
        for (const char *f : {"%99999999999d", "%.999999999d", "%999999999s", "%.99999999f", "%256s", "%-1.256n"})
            QTest::addRow("refused %s", f) << "[frDB.\"TUTAR\"]" << f << false << "!Memo1 : " + QLatin1String(f) + tooWide;
        // 255 itself is accepted: a width pads with blanks to 255 characters, and a precision pads
        // with zeros.
        QTest::newRow("width at the cap") << "[1]" << "%255d" << false << QStringLiteral("1").rightJustified(255);
        QTest::newRow("precision at the cap") << "[7]" << "%.255d" << false << QStringLiteral("7").rightJustified(255, u'0');
        // Past the 64-bit range, %d still prints every digit of 1e20.
        QTest::newRow("%d past the 64-bit range") << "[99999999999999999999]" << "%d" << false << "100000000000000000000";
    }
    void formats()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(bool, hideZeros);
        QFETCH(QString, expected);
        QCOMPARE(shown(text, format, hideZeros), expected);
    }

    // Every way an expression nests, 100, 10,000 and 1,000,000 deep: a value within the bound, a
    // refusal naming the memo beyond it, never the stack.
    void nesting_data()
    {
        // Each shape repeats its opening part depth times around the inner 1 and closes it as
        // often. For "chain" at depth 3 that is [1+1+1+1], and for the right-nested sum
        // [1+(1+(1+(1)))]; both give 4, which is depth + 1.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // a value, or "!" for the refusal
        const struct {
            const char *name;
            QString open, inner, close;
        } shapes[] = {
            {"parentheses", QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")")},
            {"brackets", QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]")},
            {"signs", QStringLiteral("-"), QStringLiteral("1"), QString()},
            {"not", QStringLiteral("not "), QStringLiteral("1"), QString()},
            {"chain", QStringLiteral("1+"), QStringLiteral("1"), QString()},
            {"right-nested sum", QStringLiteral("1+("), QStringLiteral("1"), QStringLiteral(")")},
        };
        for (const auto &shape : shapes)
            for (const int depth : {100, 10000, 1000000}) {
                const QString text = QLatin1Char('[') + shape.open.repeated(depth) + shape.inner + shape.close.repeated(depth) + QLatin1Char(']');
                // An even number of minus signs leaves 1, and 100 nots of 1 give True; the other
                // shapes give 1.
                const QString value = QLatin1String(shape.name) == QLatin1String("chain") || QLatin1String(shape.name) == QLatin1String("right-nested sum")
                                          ? QString::number(depth + 1)
                                      : QLatin1String(shape.name) == QLatin1String("not") ? QStringLiteral("True")
                                                                                           : QStringLiteral("1");
                // Only depth 100 expects a value; 10,000 and 1,000,000 expect the refusal, written
                // as "!".
                QTest::addRow("%s %d", shape.name, depth) << text << (depth == 100 ? value : QStringLiteral("!"));
            }
        // A memo of a 25 KB file: 3,400 parentheses around a field (under the sanitizers 732
        // were enough to end the process).
        QTest::newRow("3,400 around a field")
            << QString(QLatin1Char('[') + QString(3400, u'(') + QStringLiteral("frDB.\"TUTAR\"") + QString(3400, u')') + QLatin1Char(']'))
            << QStringLiteral("!");
    }
    void nesting()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString got = shown(text);
        // A refusal is checked by its start, the memo name, and its end, the depth message with
        // its 128-level bound. The middle holds the expression's start, so the failure output is
        // cut to 300 characters.
        if (expected != QLatin1String("!")) {
            QCOMPARE(got, expected);
            return;
        }
        QVERIFY2(got.startsWith(QLatin1String("!Memo1 : ")) && got.endsWith(QStringLiteral(" : iç içe ifade çok derin (en çok 128 düzey)")),
                 qPrintable(got.left(300)));
        // Under 400 characters even for a million-deep text, because the message does not carry
        // the whole expression.
        QVERIFY(got.size() < 400); // the expression is shown by its start
    }
};

NUVREX_TEST(TestReportExpr)
#include "tst_reportexpr.moc"
