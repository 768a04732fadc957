/*
 * Checks the SQL functions that core::registerFileEngineFunctions adds to an SQLite handle, with
 * each expression first rewritten by core::translateFileSql and then run on a fresh in-memory
 * database. values_data pairs expressions with the exact text SQLite gives back, refusals_data
 * pairs them with the error message they must raise, and nowAndToday checks the clock functions
 * against the system date. Dates are day serials counted from 30 Dec 1899, with the time of day as
 * the fraction, so 46387.75 is 18:00 on day 46387. Numbers are written with a decimal comma and
 * point grouping.
 */
#include "core/db/sqlitefunctions.h"
#include "core/sql/sqltranslate.h"
#include "testregistry.h"

#include <QDate>
#include <QTest>

#include <sqlite3.h>

namespace {

// One value from "SELECT <expression>" on an in-memory handle with the functions registered, as
// SQLite shows it ("46387.0" for a REAL, "NULL" for null), or "error: <message>".
QString evaluate(const QString &expression)
{
    // Each call opens and closes its own in-memory database, so no state carries over between
    // cases.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    QString out;
    // If registration fails, every case gets "not registered" and fails its comparison.
    if (!core::registerFileEngineFunctions(db)) {
        out = QStringLiteral("not registered");
    } else {
        // Only the translated text is prepared, so each case checks the translation and the
        // registered functions together.
        const auto t = core::translateFileSql(QStringLiteral("SELECT ") + expression);
        sqlite3_stmt *st = nullptr;
        // A failed prepare and a step that yields no row are both reported through sqlite3_errmsg,
        // with the "error: " prefix that refusals expects.
        if (sqlite3_prepare_v2(db, t.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK
            || sqlite3_step(st) != SQLITE_ROW) {
            out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        } else if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            out = QStringLiteral("NULL");
        } else {
            // SQLite turns a REAL into text itself, which is why whole serials show as "46387.0"
            // and large values in exponent form.
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        // When prepare fails, st is still null, and finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

class TestSqliteFunctions : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void refusals_data();
    void refusals();
    void nowAndToday();
};

void TestSqliteFunctions::values_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // DATEVALUE reads the system's short date (day first) and, when that is no date, month first.
    QTest::newRow("datevalue month first") << "DATEVALUE('12.31.2026')" << "46387.0";
    QTest::newRow("datevalue short date") << "DATEVALUE('31.12.2026')" << "46387.0";
    // Both orders are valid here, so day first wins. 46054 is 333 days before 46387 (1 Feb),
    // whereas month first would give 2 Jan.
    QTest::newRow("datevalue ambiguous is day first") << "DATEVALUE('01.02.2026')" << "46054.0";
    QTest::newRow("datevalue slashes") << "DATEVALUE('12/31/2026')" << "46387.0";
    QTest::newRow("datevalue iso") << "DATEVALUE('2026-12-31')" << "46387.0";
    // The two-digit year 00 is read as 2000, and serial 36526 is 1 Jan 2000.
    QTest::newRow("datevalue two-digit year") << "DATEVALUE('01.01.00')" << "36526.0";
    QTest::newRow("datevalue drops the time") << "DATEVALUE('31.12.2026 18:00')" << "46387.0";
    QTest::newRow("datevalue of a serial") << "DATEVALUE(46387.75)" << "46387.0";
    // From day 0 on 30 Dec 1899, 1 Jan 1900 is day 2 and 1 Mar is 2 + 31 + 28 = 61, with no 29 Feb
    // in 1900.
    QTest::newRow("datevalue before 1900") << "DATEVALUE('1900-03-01')" << "61.0";
    QTest::newRow("datevalue null") << "DATEVALUE(NULL)" << "NULL";
    // 10:30 is 10.5 hours out of 24, which is 0.4375 of a day.
    QTest::newRow("timevalue") << "TIMEVALUE('10:30:00')" << "0.4375";
    QTest::newRow("timevalue pm") << "TIMEVALUE('06:00 PM')" << "0.75";
    QTest::newRow("timevalue of a date and time") << "TIMEVALUE('31.12.2026 06:00')" << "0.25";
    QTest::newRow("cdate") << "CDATE('31.12.2026 06:00')" << "46387.25";
    QTest::newRow("cdate int") << "CDATE(INT(46387.9))" << "46387.0";
    QTest::newRow("int real") << "INT(2.7)" << "2.0";
    QTest::newRow("int negative floors") << "INT(-1.5)" << "-2.0";
    QTest::newRow("int integer") << "INT(5)" << "5";
    QTest::newRow("int numeric text") << "INT('7.9')" << "7.0";

    // Days count the midnights crossed, not the time that passed: 0.02 of a day apart still gives
    // 1.
    QTest::newRow("datediff days across midnight") << "DATEDIFF('d', 46386.99, 46387.01)" << "1";
    QTest::newRow("datediff days backwards") << "DATEDIFF('d', '31.12.2026', '29.12.2026')" << "-2";
    QTest::newRow("datediff months") << "DATEDIFF('m', '31.01.2026', '01.02.2026')" << "1";
    QTest::newRow("datediff years") << "DATEDIFF('yyyy', '31.12.2025', '01.01.2026')" << "1";
    // The interval counts hour boundaries crossed, so two minutes across 11:00 give 1; the minutes
    // row works the same way.
    QTest::newRow("datediff hours") << "DATEDIFF('h', '31.12.2026 10:59', '31.12.2026 11:01')" << "1";
    QTest::newRow("datediff minutes") << "DATEDIFF('n', '31.12.2026 10:59:59', '31.12.2026 11:00:00')" << "1";
    QTest::newRow("datediff seconds") << "DATEDIFF('s', '31.12.2026 23:59:55', '01.01.2027 00:00:05')" << "10";
    QTest::newRow("datediff bare interval") << "DATEDIFF(d, 46380, 46387)" << "7";
    QTest::newRow("datediff long name") << "DATEDIFF('day', 46380, 46387)" << "7";

    QTest::newRow("year") << "YEAR(46387.5)" << "2026";
    QTest::newRow("month") << "MONTH('31.12.2026')" << "12";
    QTest::newRow("day") << "DAY(46387)" << "31";

    QTest::newRow("charindex") << "CHARINDEX('b', 'abc')" << "2";
    QTest::newRow("charindex missing") << "CHARINDEX('x', 'abc')" << "0";
    QTest::newRow("charindex from") << "CHARINDEX('a', 'abca', 2)" << "4";
    // The comparison ignores case, so ',B,' is found at position 3 of ',a,b,'.
    QTest::newRow("charindex ignores case") << "CHARINDEX(',B,', ',a,b,')" << "3";
    QTest::newRow("charindex null") << "CHARINDEX(NULL, 'abc')" << "NULL";

    QTest::newRow("left") << "LEFT('abcdef', 3)" << "abc";
    QTest::newRow("left longer than text") << "LEFT('ab', 5)" << "ab";
    // Counts characters, not UTF-8 bytes, so two Turkish letters are kept whole.
    QTest::newRow("left counts characters") << "LEFT('şığ', 2)" << "şı";
    QTest::newRow("right") << "RIGHT('abcdef', 2)" << "ef";
    QTest::newRow("right of a number") << "RIGHT(12345, 2)" << "45";
    QTest::newRow("left null") << "LEFT(NULL, 2)" << "NULL";
    QTest::newRow("mid") << "MID('abcdef', 2, 3)" << "bcd";
    QTest::newRow("mid to the end") << "MID('abcdef', 4)" << "def";
    QTest::newRow("ucase") << "UCASE('abcç')" << "ABCÇ";
    QTest::newRow("lcase") << "LCASE('ABCÇ')" << "abcç";
    QTest::newRow("trim is sqlite's") << "TRIM('  a ')" << "a";
    QTest::newRow("val") << "VAL(' 12.5 kg')" << "12.5";
    QTest::newRow("val of no number") << "VAL('kg')" << "0.0";
    // A positive number gets a leading blank where a minus sign would go.
    QTest::newRow("str") << "STR(5)" << " 5";
    QTest::newRow("str negative") << "STR(-2.5)" << "-2.5";
    QTest::newRow("iif is sqlite's") << "IIF(1 = 2, 'a', 'b')" << "b";

    // texts
    QTest::newRow("len counts trailing blanks") << "LEN('ab  ')" << "4";
    // The number is measured as its text, "12.5", which is 4 characters long.
    QTest::newRow("len of a number") << "LEN(12.5)" << "4";
    QTest::newRow("len null") << "LEN(NULL)" << "NULL";
    QTest::newRow("nz null") << "NZ(NULL, 0)" << "0";
    // With no second argument, a NULL becomes empty text, not NULL.
    QTest::newRow("nz null without other") << "NZ(NULL)" << "";
    QTest::newRow("nz value") << "NZ('a', 'b')" << "a";
    QTest::newRow("instr ignores case") << "INSTR('abcb', 'B')" << "2";
    // With a start of 3 the search skips the first b and finds the one at position 4.
    QTest::newRow("instr from") << "INSTR(3, 'abcb', 'b')" << "4";
    // Compare mode 0 respects case, so 'B' is not found in 'abc'.
    QTest::newRow("instr telling case") << "INSTR(1, 'abc', 'B', 0)" << "0";
    QTest::newRow("instr empty") << "INSTR('abc', '')" << "1";
    QTest::newRow("instr start past the end") << "INSTR(5, 'abc', 'a')" << "0";
    QTest::newRow("ltrim") << "LTRIM('  a ')" << "a ";
    QTest::newRow("rtrim") << "RTRIM(' a  ')" << " a";

    // numbers
    QTest::newRow("plus overflows to real") << "JPLUS(9223372036854775807, 1)" << "9.22337203685478e+18";
    QTest::newRow("plus exponent text") << "JPLUS('1e3', 1)" << "1001.0";
    // ' 1' with a leading blank is not taken as a number, so the two values are joined as text.
    QTest::newRow("plus blank is text") << "JPLUS(' 1', 1)" << " 11";
    QTest::newRow("cstr decimal comma") << "CSTR(2.5)" << "2,5";
    QTest::newRow("cstr whole") << "CSTR(46387)" << "46387";
    QTest::newRow("cstr null") << "CSTR(NULL)" << "NULL";
    QTest::newRow("cint half up") << "CINT(2.5)" << "3";
    QTest::newRow("cint half away below zero") << "CINT(-2.5)" << "-3";
    // The typed text uses point grouping and a decimal comma, so it is 1234.6, which rounds to
    // 1235.
    QTest::newRow("cint typed number") << "CINT('1.234,6')" << "1235";
    QTest::newRow("clng comma") << "CLNG('2,5')" << "3";
    QTest::newRow("cdbl comma") << "CDBL('2,5')" << "2.5";
    QTest::newRow("cdbl point") << "CDBL('2.5')" << "2.5";
    QTest::newRow("cdbl thousands") << "CDBL('1.234,50')" << "1234.5";
    QTest::newRow("ccur four decimals") << "CCUR(1.23456)" << "1.2346";
    // The result is rounded as the decimal text reads, giving 2.68, even though the binary double
    // for 2.675 lies just below it.
    QTest::newRow("round as written") << "ROUND(2.675, 2)" << "2.68";
    QTest::newRow("round half away") << "ROUND(2.5)" << "3.0";
    QTest::newRow("round half away below zero") << "ROUND(-2.5)" << "-3.0";
    // A negative digit count rounds to the left of the point: 1250 goes to 1300, half away from
    // zero.
    QTest::newRow("round to hundreds") << "ROUND(1250, -2)" << "1300.0";
    QTest::newRow("round integer") << "ROUND(7)" << "7";
    // FIX cuts toward zero, giving -1, where INT floors the same value to -2.
    QTest::newRow("fix towards zero") << "FIX(-1.5)" << "-1.0";
    QTest::newRow("fix integer") << "FIX(5)" << "5";
    QTest::newRow("abs integer") << "ABS(-3)" << "3";
    QTest::newRow("abs real") << "ABS(-2.5)" << "2.5";

    // dates
    QTest::newRow("hour") << "HOUR('31.12.2026 18:05:09')" << "18";
    QTest::newRow("minute") << "MINUTE('31.12.2026 18:05:09')" << "5";
    QTest::newRow("second") << "SECOND('31.12.2026 18:05:09')" << "9";
    QTest::newRow("hour of a serial") << "HOUR(46387.75)" << "18";
    // With Sunday as the first day, that Sunday is 1; with Monday first, as in the next row, it is
    // 7.
    QTest::newRow("weekday sunday") << "WEEKDAY('03.01.2027')" << "1";
    QTest::newRow("weekday monday first") << "WEEKDAY('03.01.2027', 2)" << "7";
    QTest::newRow("weekday thursday") << "WEEKDAY(46387)" << "5";
    QTest::newRow("dateadd day") << "DATEADD('d', 1, 46387.5)" << "46388.5";
    // Adding a month to the 31st clamps to the last day of the shorter month.
    QTest::newRow("dateadd month end") << "FORMAT(DATEADD(m, 1, '31.01.2026'), 'dd.mm.yyyy')" << "28.02.2026";
    QTest::newRow("dateadd leap year") << "FORMAT(DATEADD('yyyy', -1, '29.02.2024'), 'dd.mm.yyyy')" << "28.02.2023";
    QTest::newRow("dateadd quarter") << "FORMAT(DATEADD('q', 1, '30.11.2026'), 'dd.mm.yyyy')" << "28.02.2027";
    QTest::newRow("dateadd hours past midnight")
        << "FORMAT(DATEADD('h', 7, '31.12.2026 18:30'), 'dd.mm.yyyy hh:nn')" << "01.01.2027 01:30";
    QTest::newRow("dateadd minutes back")
        << "FORMAT(DATEADD('n', -45, '01.01.2027 00:15'), 'dd.mm.yyyy hh:nn')" << "31.12.2026 23:30";
    // Two weeks add 14 days: 46387 + 14 = 46401.
    QTest::newRow("dateadd weeks") << "DATEADD('ww', 2, 46387)" << "46401.0";
    QTest::newRow("datepart year") << "DATEPART('yyyy', 46387)" << "2026";
    QTest::newRow("datepart quarter") << "DATEPART(q, '15.08.2026')" << "3";
    QTest::newRow("datepart day of year") << "DATEPART('y', '01.02.2026')" << "32";
    QTest::newRow("datepart weekday") << "DATEPART('w', '03.01.2027')" << "1";
    // With weeks starting on Sunday, 1 and 2 January form week 1 and that Sunday opens week 2.
    // With Monday first, as in the next row, all three days are in week 1.
    QTest::newRow("datepart week from sunday") << "DATEPART('ww', '03.01.2027')" << "2";
    QTest::newRow("datepart week from monday") << "DATEPART('ww', '03.01.2027', 2)" << "1";
    QTest::newRow("datepart minute") << "DATEPART(n, '31.12.2026 18:05')" << "5";
    QTest::newRow("dateserial") << "DATESERIAL(2026, 12, 31)" << "46387.0";
    // Month 13 rolls into January of the next year, and day 0 is the day before the 1st, which is
    // serial 46387.
    QTest::newRow("dateserial carries over") << "DATESERIAL(2026, 13, 0)" << "46387.0";
    // The year 26 is read as 2026, and day 0 of March falls on the last day of February.
    QTest::newRow("dateserial two-digit year") << "FORMAT(DATESERIAL(26, 3, 0), 'dd.mm.yyyy')" << "28.02.2026";

    // FORMAT in the fixed formats
    QTest::newRow("format date and time") << "FORMAT(46387.75, 'dd.mm.yyyy hh:nn')" << "31.12.2026 18:00";
    QTest::newRow("format short date") << "FORMAT(46387, 'Short Date')" << "31.12.2026";
    QTest::newRow("format long time of a text") << "FORMAT('31.12.2026 06:05:09', 'Long Time')" << "06:05:09";
    QTest::newRow("format general date") << "FORMAT(46387.5, 'General Date')" << "31.12.2026 12:00:00";
    QTest::newRow("format date points") << "FORMAT(46387, 'd/m/yy')" << "31.12.26";
    QTest::newRow("format quoted text") << "FORMAT(46387, '\"Tarih: \"dd.mm.yyyy')" << "Tarih: 31.12.2026";
    // Grouping uses a point and the decimal separator is a comma.
    QTest::newRow("format grouped") << "FORMAT(1234.5, '#,##0.00')" << "1.234,50";
    QTest::newRow("format standard") << "FORMAT(1234567.5, 'Standard')" << "1.234.567,50";
    QTest::newRow("format rounds as written") << "FORMAT(2.675, '0.00')" << "2,68";
    QTest::newRow("format negative") << "FORMAT(-1234.567, '0.0')" << "-1234,6";
    // With '#' before the point, a zero whole part is dropped, which leaves ",5".
    QTest::newRow("format optional digits") << "FORMAT(0.5, '#.##')" << ",5";
    QTest::newRow("format optional digits dropped") << "FORMAT(3, '0.##')" << "3";
    QTest::newRow("format leading zeros") << "FORMAT(5, '000')" << "005";
    QTest::newRow("format percent") << "FORMAT(0.125, 'Percent')" << "12,50%";
    // The three sections apply to positive, negative and zero values. A negative value uses the
    // second section without a minus sign.
    QTest::newRow("format negative section") << "FORMAT(-5, '0.00;(0.00);\"sıfır\"')" << "(5,00)";
    // 0.001 rounds to zero at two decimals, so the zero section is chosen.
    QTest::newRow("format zero section") << "FORMAT(0.001, '0.00;(0.00);\"sıfır\"')" << "sıfır";
    QTest::newRow("format text after") << "FORMAT(12.5, '0.00 \"TL\"')" << "12,50 TL";
    QTest::newRow("format typed number") << "FORMAT('1.234,5', 'Fixed')" << "1234,50";
    // Text that cannot be read as a number is returned unchanged.
    QTest::newRow("format no number") << "FORMAT('abc', '0.00')" << "abc";
    // Without a pattern the number is shown as plain text with a decimal comma.
    QTest::newRow("format without pattern") << "FORMAT(2.5)" << "2,5";
    QTest::newRow("format null") << "FORMAT(NULL, '0')" << "NULL";
}

void TestSqliteFunctions::values()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(expression), expected);
}

void TestSqliteFunctions::refusals_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    // Month 13 is invalid whichever order the day and month are read in.
    QTest::newRow("date that is none") << "DATEVALUE('31.13.2026')" << "DATEVALUE: tarih okunamadı";
    QTest::newRow("text that is no date") << "CDATE('yarın')" << "CDATE: tarih okunamadı";
    QTest::newRow("unknown interval") << "DATEDIFF('x', 1, 2)" << "DATEDIFF: geçersiz aralık";
    QTest::newRow("negative length") << "LEFT('abc', -1)" << "LEFT: geçersiz uzunluk";
    QTest::newRow("mid from zero") << "MID('abc', 0, 1)" << "MID: geçersiz başlangıç veya uzunluk";
    QTest::newRow("int of a text") << "INT('abc')" << "INT: sayı değil";
    // An unknown name fails at prepare time with SQLite's own message.
    QTest::newRow("unknown function") << "NOSUCH(1)" << "no such function: NOSUCH";
    QTest::newRow("cint overflow") << "CINT(40000)" << "CINT: taşma";
    QTest::newRow("clng overflow") << "CLNG(3000000000)" << "CLNG: taşma";
    QTest::newRow("cdbl of a text") << "CDBL('abc')" << "CDBL: sayı değil";
    // A refused value may be a secret a condition read: it is never echoed.
    QTest::newRow("cdbl of a password") << "CDBL('ADMIN:5f4dcc3b5aa765d61d8327deb882cf99')" << "CDBL: sayı değil";
    QTest::newRow("abs of a text") << "ABS('x')" << "ABS: sayı değil";
    QTest::newRow("instr from zero") << "INSTR(0, 'a', 'a')" << "INSTR: geçersiz başlangıç";
    QTest::newRow("dateadd interval") << "DATEADD('x', 1, 1)" << "DATEADD: geçersiz aralık";
    QTest::newRow("datepart of no date") << "DATEPART('d', 'yarın')" << "DATEPART: tarih okunamadı";
    // 9 lies outside the first-day values the function accepts.
    QTest::newRow("weekday first day") << "WEEKDAY(1, 9)" << "WEEKDAY: geçersiz haftanın ilk günü";
    QTest::newRow("dateserial of a text") << "DATESERIAL(2026, 1, 'x')" << "DATESERIAL: sayı değil";
    // Month names are refused rather than produced.
    QTest::newRow("format month names") << "FORMAT(46387, 'dd mmmm yyyy')" << "FORMAT: desteklenmeyen biçim";
}

void TestSqliteFunctions::refusals()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    // The message is compared in full, with the prefix that evaluate adds.
    QCOMPARE(evaluate(expression), QStringLiteral("error: ") + message);
}

void TestSqliteFunctions::nowAndToday()
{
    // Today's serial is taken before the functions run and compared again afterwards, so the case
    // is skipped rather than failed if midnight passes in between.
    const double today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    const double date = evaluate(QStringLiteral("DATE()")).toDouble();
    const double now = evaluate(QStringLiteral("NOW()")).toDouble();
    if (QDate(1899, 12, 30).daysTo(QDate::currentDate()) != qint64(today))
        QSKIP("midnight passed during the test");
    QCOMPARE(date, today);
    // NOW carries the time of day as a fraction, so it lies within today's whole day.
    QVERIFY(now >= today && now < today + 1);
    // SQLite's own date() with arguments stays.
    QCOMPARE(evaluate(QStringLiteral("date('2026-12-31', '+1 day')")), QStringLiteral("2027-01-01"));
}

NUVREX_TEST(TestSqliteFunctions)
#include "tst_sqlitefunctions.moc"
