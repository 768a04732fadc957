// Fixed formats: dates, times, Turkish numbers with halves away from zero, upper-casing.
#include "platform/text/formats.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

// Each X_data/X slot pair is a QtTest data-driven test: QtTest runs X once per row added in
// X_data, and QFETCH reads that row's columns by name.
class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void numberRoundTrip();
    void cents_data();
    void cents();
    void centsAsTheDecimalFormRounds();
    void roundsAsItsDigitsSay();
    void dates();
    void parseDate_data();
    void parseDate();
    void parseTime_data();
    void parseTime();
    void upperCasing_data();
    void upperCasing();
    void printfSpec_data();
    void printfSpec();
};

// These rows check that rounding follows the decimal digits and not the binary double. For
// example, 2.675 is stored as 2.67499999…, yet it must show as "2,68". Halves go away from zero,
// so -0.5 becomes "-1" and not "-0" or "0".
void TestFormats::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouped") << 1234.5 << 2 << true << "1.234,50";
    QTest::newRow("ungrouped") << 1234.5 << 2 << false << "1234,50";
    QTest::newRow("millions") << 1234567.891 << 2 << true << "1.234.567,89";
    QTest::newRow("2.675 half up") << 2.675 << 2 << true << "2,68";
    QTest::newRow("-2.675 away from zero") << -2.675 << 2 << true << "-2,68";
    QTest::newRow("1.005") << 1.005 << 2 << true << "1,01";
    QTest::newRow("0.285") << 0.285 << 2 << true << "0,29";
    QTest::newRow("half to 1") << 0.5 << 0 << true << "1";
    QTest::newRow("-half to -1") << -0.5 << 0 << true << "-1";
    QTest::newRow("2.5") << 2.5 << 0 << true << "3";
    // Grouping must come after rounding: 999.995 rounds to 1000.00, which then takes a thousands
    // point, giving "1.000,00".
    QTest::newRow("carry into thousands") << 999.995 << 2 << true << "1.000,00";
    QTest::newRow("below half") << 1.444999 << 2 << true << "1,44";
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so the binary noise must not show at one
    // decimal.
    QTest::newRow("sum with binary noise") << (0.1 + 0.2) << 1 << true << "0,3";
    // -0.001 at two decimals rounds to zero, and the minus sign is dropped, so the result is
    // "0,00" and not "-0,00".
    QTest::newRow("tiny negative is zero") << -0.001 << 2 << true << "0,00";
    QTest::newRow("zero") << 0.0 << 2 << true << "0,00";
    QTest::newRow("no decimals") << 123456.0 << 0 << true << "123.456";
    QTest::newRow("negative grouped") << -1234.0 << 1 << true << "-1.234,0";
    QTest::newRow("three digits, no point") << 999.0 << 0 << true << "999";
    QTest::newRow("negative six digits") << -123456.25 << 1 << true << "-123.456,3";
    // 1e15 is written out in full with grouping, never in exponent form.
    QTest::newRow("quadrillion") << 1e15 << 2 << true << "1.000.000.000.000.000,00";
    // Non-finite values come out as lower-case "inf", "-inf" and "nan", with no grouping or
    // decimals.
    QTest::newRow("infinite") << qInf() << 2 << true << "inf";
    QTest::newRow("minus infinite") << -qInf() << 2 << true << "-inf";
    QTest::newRow("not a number") << qQNaN() << 2 << true << "nan";
}

void TestFormats::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouped);
    QFETCH(QString, expected);
    QCOMPARE(nvx::formatNumber(value, decimals, grouped), expected);
}

// The comma is the decimal separator. A point is a thousands separator when three digits follow
// it; otherwise it is read as a decimal point. Every rejected row also expects 0.0 as the returned
// value.
void TestFormats::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow(",25") << ",25" << true << 0.25;
    QTest::newRow("1.234,50") << "1.234,50" << true << 1234.5;
    QTest::newRow("2,5") << "2,5" << true << 2.5;
    QTest::newRow("-2,5") << "-2,5" << true << -2.5;
    QTest::newRow("+3") << "+3" << true << 3.0;
    QTest::newRow("-,5") << "-,5" << true << -0.5;
    QTest::newRow("trimmed") << " 12 " << true << 12.0;
    QTest::newRow("2.") << "2." << true << 2.0;
    QTest::newRow("point as decimal") << "1.5" << true << 1.5;
    // Exactly three digits after the point makes it a grouping point, so "1.234" is 1234 and not
    // 1.234.
    QTest::newRow("point before three digits") << "1.234" << true << 1234.0;
    QTest::newRow("two thousands points") << "1.234.567" << true << 1234567.0;
    // After full groups, a final point with fewer than three digits is the decimal point:
    // "1.234.5" is 1234.5.
    QTest::newRow("thousands and decimal point") << "1.234.5" << true << 1234.5;
    QTest::newRow("abc") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("comma only") << "," << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // Once a comma is present, any point before it must set off a full three-digit group, so
    // "1.5,3" is rejected.
    QTest::newRow("short group before comma") << "1.5,3" << false << 0.0;
    QTest::newRow("point after comma") << "1,234.5" << false << 0.0;
    QTest::newRow("two decimal points") << "1.2.3" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("space inside") << "1 000" << false << 0.0;
    // Exponent notation is not accepted, even though a plain double parser would read "1e5".
    QTest::newRow("exponent") << "1e5" << false << 0.0;
}

void TestFormats::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The flag starts as the opposite of the expected result, so the check fails unless
    // parseNumber writes it.
    bool parsed = !ok;
    QCOMPARE(nvx::parseNumber(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

// Every value is formatted with 0 to 4 decimals, grouped and ungrouped, then parsed back. For
// example, -2.675 at 2 decimals gives "-2,68", which parses to -2.68.
void TestFormats::numberRoundTrip()
{
    const double values[] = {0, 0.005, 1.5, -2.675, 12.345, 999.995, 1234.5, -98765.4321, 1234567.89};
    for (double v : values) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            for (bool grouped : {true, false}) {
                const QString text = nvx::formatNumber(v, decimals, grouped);
                bool ok = false;
                const double back = nvx::parseNumber(text, &ok);
                QVERIFY2(ok, qPrintable(text));
                // The parsed text must equal the double that roundHalfAway returns, so the shown
                // digits and the numeric rounding agree.
                QCOMPARE(back, nvx::roundHalfAway(v, decimals));
                // Formatting the rounded value again must give the same text, so rounding an
                // already rounded value changes nothing.
                QCOMPARE(nvx::formatNumber(back, decimals, grouped), text);
            }
        }
    }
}

// Amounts on a half cent: the cents are those the amount shows with two decimals, not those of
// the binary amount times 100 (20.025 * 100 is 2002.4999...).
void TestFormats::cents_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("cents");
    // This amount is computed by multiplication and division, as a discount would be. It lands on
    // 20.025 with binary error, and it still counts as 2003 cents.
    QTest::newRow("22.25 less 10 %") << 22.25 - 10 * 22.25 / 100 << qint64(2003);
    QTest::newRow("20.025") << 20.025 << qint64(2003);
    QTest::newRow("22.495") << 22.495 << qint64(2250);
    QTest::newRow("1.005") << 1.005 << qint64(101);
    QTest::newRow("0.125") << 0.125 << qint64(13);
    QTest::newRow("-20.025 away from zero") << -20.025 << qint64(-2003);
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
    // 0.0149999 is 1.49999 cents, below the half, so it rounds down to 1.
    QTest::newRow("below half") << 0.0149999 << qint64(1);
    QTest::newRow("zero") << 0.0 << qint64(0);
    // The half cent carries into the whole units: 1234567.895 gives 123456790 cents.
    QTest::newRow("large") << 1234567.895 << qint64(123456790);
}

void TestFormats::cents()
{
    QFETCH(double, amount);
    QFETCH(qint64, cents);
    QCOMPARE(nvx::toCents(amount), cents);
    // the shown text reads back as the same cents
    QCOMPARE(nvx::toCents(nvx::parseNumber(nvx::formatNumber(amount, 2, false))), cents);
}

// Cents of any amount are those of its two-decimal form, half a cent away from zero: amounts
// of three decimals (every half cent among them), sums and shares of them, and random ones.
void TestFormats::centsAsTheDecimalFormRounds()
{
    // This is the reference. It rounds to two decimals first, then llround snaps value × 100 to
    // the nearest whole number, removing the binary error. For example, 20.025 rounds to 20.03,
    // and 20.03 × 100 ≈ 2003.0000000000002 becomes 2003.
    const auto decimal = [](double v) { return qint64(std::llround(nvx::roundHalfAway(v, 2) * 100.0)); };
    // A fixed seed makes the same sequence, and so any failure, repeat on every run.
    QRandomGenerator rng(2612);
    for (int i = 0; i < 60000; ++i) {
        // An integer in [-1e9, 1e9) divided by 1000 gives amounts up to about ±1e6 in steps of
        // 0.001. One in ten of them sits on a half cent.
        const double thousandths = double(qint64(rng.bounded(2000000000)) - 1000000000) / 1000.0;
        // A whole percentage, 0 to 99, of the thousandths amount.
        const double share = thousandths * double(rng.bounded(100)) / 100.0;
        // Floating-point sums of tenths and hundredths, plus 0.005, so every value is meant to sit
        // on a half cent.
        const double sum = 0.1 * rng.bounded(1000) + 0.01 * rng.bounded(1000) + 0.005;
        // generateDouble() - 0.5 lies in [-0.5, 0.5). It is scaled by 10^(k-3) with k from 0 to
        // 11, which spreads magnitudes over many orders.
        const double random = (rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(12) - 3);
        // -sum checks that negative half cents also round away from zero.
        for (double v : {thousandths, share, sum, random, -sum})
            QCOMPARE(nvx::toCents(v), decimal(v));
    }
}

// Rounding reads the value as its 15 significant digits and rounds those half away from zero.
void TestFormats::roundsAsItsDigitsSay()
{
    // This is the reference rounding. It prints |v| with 15 significant digits, keeps exponent + 1
    // + decimals of them, and adds one if the next digit is 5 or more. For example, 2.675 with 2
    // decimals gives "2.67500000000000e+00", keep = 3, n = 267 + 1 = 268, result 2.68.
    const auto byDigits = [](double v, int decimals) {
        const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde±x
        // The decimal point is dropped: the leading digit plus the 14 after it, 15 digits in all.
        const QString digits = e.left(1) + e.mid(2, 14);
        const int keep = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt() + 1 + decimals;
        // If the rounding position is at or past the 15th digit, every digit stays and v is
        // returned unchanged.
        if (keep >= digits.size())
            return v;
        // The rounding position lies above the leading digit's place, so the result is zero. For
        // example, 0.0004 with 2 decimals gives keep = -4 + 1 + 2 = -1.
        if (keep < 0)
            return 0.0;
        // When keep is 0, only the first digit decides. For example, 0.005 with 2 decimals gives n
        // = 0 + 1, which is 0.01.
        const qint64 n = (keep == 0 ? 0 : digits.left(keep).toLongLong()) + (digits.at(keep) >= QLatin1Char('5') ? 1 : 0);
        // Parsing "n e -decimals" as text gives the double nearest the decimal result. Computing n
        // × 10^-decimals would add a second rounding error.
        const double r = (QString::number(n) + QStringLiteral("e") + QString::number(-decimals)).toDouble();
        // The sign is put back, except on zero, which stays positive.
        return v < 0 && r != 0 ? -r : r;
    };
    QRandomGenerator rng(5612);
    for (int i = 0; i < 40000; ++i) {
        const int decimals = rng.bounded(5);
        // The divisor has one more place than the decimals kept, so one value in ten sits exactly
        // on a decimal half.
        const double halves = double(qint64(rng.bounded(2000000000)) - 1000000000) / std::pow(10.0, decimals + 1);
        // This multiplies a two-decimal factor by a three-decimal factor, so the result carries
        // binary error from the multiplication.
        const double product = double(rng.bounded(100000)) / 100.0 * double(rng.bounded(1000)) / 1000.0;
        // Random values with magnitudes scaled by 10^(k-4), k from 0 to 13.
        const double random = (rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(14) - 4);
        for (double v : {halves, product, -product, random})
            QCOMPARE(nvx::roundHalfAway(v, decimals), byDigits(v, decimals));
    }
}

void TestFormats::dates()
{
    // Single-digit day, month, hour and minute show the zero padding: 5 January becomes
    // "05.01.2026".
    const QDateTime dt(QDate(2026, 1, 5), QTime(8, 3, 9));
    QCOMPARE(nvx::formatDate(dt.date()), QString("05.01.2026"));
    QCOMPARE(nvx::formatTime(dt.time()), QString("08:03:09"));
    QCOMPARE(nvx::formatDateTime(dt), QString("05.01.2026 08:03:09"));
    QCOMPARE(nvx::parseDate(nvx::formatDate(dt.date())), dt.date());
    QCOMPARE(nvx::parseTime(nvx::formatTime(dt.time())), dt.time());
    // An invalid date formats as an empty string.
    QVERIFY(nvx::formatDate(QDate()).isEmpty());
}

// A rejected text gives the invalid default QDate().
void TestFormats::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full") << "31.12.2026" << QDate(2026, 12, 31);
    QTest::newRow("short day and month") << "1.2.2026" << QDate(2026, 2, 1);
    // A two-digit year is read as 20yy, so "26" becomes 2026.
    QTest::newRow("two-digit year") << "31.12.26" << QDate(2026, 12, 31);
    QTest::newRow("trimmed") << " 01.01.2000 " << QDate(2000, 1, 1);
    QTest::newRow("no such day") << "32.12.2026" << QDate();
    // 2025 is not a leap year, so a real calendar check must reject the 29th of February.
    QTest::newRow("no 29 February") << "29.02.2025" << QDate();
    QTest::newRow("slashes") << "31/12/2026" << QDate();
    // A year must have two or four digits.
    QTest::newRow("three-digit year") << "31.12.202" << QDate();
    QTest::newRow("missing year") << "31.12" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("letters") << "aa.bb.cccc" << QDate();
}

void TestFormats::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(nvx::parseDate(text), expected);
}

// Seconds are optional, hours above 23 are rejected, and an empty field between colons makes the
// text invalid.
void TestFormats::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("long") << "18:00:05" << QTime(18, 0, 5);
    QTest::newRow("hours and minutes") << "9:05" << QTime(9, 5);
    QTest::newRow("no hour 25") << "25:00" << QTime();
    QTest::newRow("hour only") << "12" << QTime();
    QTest::newRow("empty part") << "12::00" << QTime();
}

void TestFormats::parseTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    QCOMPARE(nvx::parseTime(text), expected);
}

// asciiUpper changes only a–z, so ı and the other Turkish letters stay as they are. turkishUpper
// maps i to İ and ı to I.
void TestFormats::upperCasing_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("ascii");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("i and ı") << QString::fromUtf8("istanbul ılık") << QString::fromUtf8("ISTANBUL ıLıK")
                             << QString::fromUtf8("İSTANBUL ILIK");
    QTest::newRow("other Turkish letters") << QString::fromUtf8("çğöşü") << QString::fromUtf8("çğöşü")
                                           << QString::fromUtf8("ÇĞÖŞÜ");
    // Letters that are already upper case and digits are unchanged. The lower-case i is what
    // differs: asciiUpper gives I, turkishUpper gives İ.
    QTest::newRow("upper and digits stay") << QString::fromUtf8("Şifre1İ") << QString::fromUtf8("ŞIFRE1İ")
                                           << QString::fromUtf8("ŞİFRE1İ");
}

void TestFormats::upperCasing()
{
    QFETCH(QString, input);
    QFETCH(QString, ascii);
    QFETCH(QString, turkish);
    QCOMPARE(nvx::asciiUpper(input), ascii);
    QCOMPARE(nvx::turkishUpper(input), turkish);
    QCOMPARE(nvx::turkishLower(turkish), nvx::turkishLower(input));
}

// Width and precision are read without overflow and held at the cap.
void TestFormats::printfSpec_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rest");
    // The '-' flag is not part of the width, and rest is the text after the specifier.
    QTest::newRow("plain") << "%-10.2f TL" << 10 << 2 << true << " TL";
    // A missing precision reads as -1, but a missing width reads as 0, as the row with only a
    // precision shows.
    QTest::newRow("no precision") << "%5d" << 5 << -1 << true << "";
    QTest::newRow("at the cap") << "%255.255s" << 255 << 255 << true << "";
    // Digits beyond the int range stop at kMaxPrintfField and set ok to false, and reading
    // continues after them.
    QTest::newRow("width past int") << "%99999999999d" << nvx::kMaxPrintfField << -1 << false << "";
    QTest::newRow("precision past int") << "%.99999999999999999999f!" << 0 << nvx::kMaxPrintfField << false << "!";
    QTest::newRow("one past the cap") << "%256s" << nvx::kMaxPrintfField << -1 << false << "";
}

void TestFormats::printfSpec()
{
    QFETCH(QString, format);
    const nvx::PrintfSpec spec = nvx::parsePrintfSpec(format);
    // QTEST compares a value with the named column of the current row without a QFETCH.
    QTEST(spec.width, "width");
    QTEST(spec.precision, "precision");
    QTEST(spec.ok, "ok");
    QTEST(spec.rest, "rest");
}

NUVREX_TEST(TestFormats)
#include "tst_formats.moc"
