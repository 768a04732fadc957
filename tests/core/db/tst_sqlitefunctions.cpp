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
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    QString out;
    if (!core::registerFileEngineFunctions(db)) {
        out = QStringLiteral("not registered");
    } else {
        const auto t = core::translateFileSql(QStringLiteral("SELECT ") + expression);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, t.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK
            || sqlite3_step(st) != SQLITE_ROW) {
            out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        } else if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            out = QStringLiteral("NULL");
        } else {
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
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
    QTest::newRow("datevalue ambiguous is day first") << "DATEVALUE('01.02.2026')" << "46054.0";
    QTest::newRow("datevalue slashes") << "DATEVALUE('12/31/2026')" << "46387.0";
    QTest::newRow("datevalue iso") << "DATEVALUE('2026-12-31')" << "46387.0";
    QTest::newRow("datevalue two-digit year") << "DATEVALUE('01.01.00')" << "36526.0";
    QTest::newRow("datevalue drops the time") << "DATEVALUE('31.12.2026 18:00')" << "46387.0";
    QTest::newRow("datevalue of a serial") << "DATEVALUE(46387.75)" << "46387.0";
    QTest::newRow("datevalue before 1900") << "DATEVALUE('1900-03-01')" << "61.0";
    QTest::newRow("datevalue null") << "DATEVALUE(NULL)" << "NULL";
    QTest::newRow("timevalue") << "TIMEVALUE('10:30:00')" << "0.4375";
    QTest::newRow("timevalue pm") << "TIMEVALUE('06:00 PM')" << "0.75";
    QTest::newRow("timevalue of a date and time") << "TIMEVALUE('31.12.2026 06:00')" << "0.25";
    QTest::newRow("cdate") << "CDATE('31.12.2026 06:00')" << "46387.25";
    QTest::newRow("cdate int") << "CDATE(INT(46387.9))" << "46387.0";
    QTest::newRow("int real") << "INT(2.7)" << "2.0";
    QTest::newRow("int negative floors") << "INT(-1.5)" << "-2.0";
    QTest::newRow("int integer") << "INT(5)" << "5";
    QTest::newRow("int numeric text") << "INT('7.9')" << "7.0";

    QTest::newRow("datediff days across midnight") << "DATEDIFF('d', 46386.99, 46387.01)" << "1";
    QTest::newRow("datediff days backwards") << "DATEDIFF('d', '31.12.2026', '29.12.2026')" << "-2";
    QTest::newRow("datediff months") << "DATEDIFF('m', '31.01.2026', '01.02.2026')" << "1";
    QTest::newRow("datediff years") << "DATEDIFF('yyyy', '31.12.2025', '01.01.2026')" << "1";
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
    QTest::newRow("charindex ignores case") << "CHARINDEX(',B,', ',a,b,')" << "3";
    QTest::newRow("charindex null") << "CHARINDEX(NULL, 'abc')" << "NULL";

    QTest::newRow("left") << "LEFT('abcdef', 3)" << "abc";
    QTest::newRow("left longer than text") << "LEFT('ab', 5)" << "ab";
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
    QTest::newRow("str") << "STR(5)" << " 5";
    QTest::newRow("str negative") << "STR(-2.5)" << "-2.5";
    QTest::newRow("iif is sqlite's") << "IIF(1 = 2, 'a', 'b')" << "b";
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
    QTest::newRow("date that is none") << "DATEVALUE('31.13.2026')" << "DATEVALUE: tarih okunamadı: '31.13.2026'";
    QTest::newRow("text that is no date") << "CDATE('yarın')" << "CDATE: tarih okunamadı: 'yarın'";
    QTest::newRow("unknown interval") << "DATEDIFF('x', 1, 2)" << "DATEDIFF: geçersiz aralık: 'x'";
    QTest::newRow("negative length") << "LEFT('abc', -1)" << "LEFT: geçersiz uzunluk";
    QTest::newRow("mid from zero") << "MID('abc', 0, 1)" << "MID: geçersiz başlangıç veya uzunluk";
    QTest::newRow("int of a text") << "INT('abc')" << "INT: sayı değil: 'abc'";
}

void TestSqliteFunctions::refusals()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    QCOMPARE(evaluate(expression), QStringLiteral("error: ") + message);
}

void TestSqliteFunctions::nowAndToday()
{
    const double today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    const double date = evaluate(QStringLiteral("DATE()")).toDouble();
    const double now = evaluate(QStringLiteral("NOW()")).toDouble();
    if (QDate(1899, 12, 30).daysTo(QDate::currentDate()) != qint64(today))
        QSKIP("midnight passed during the test");
    QCOMPARE(date, today);
    QVERIFY(now >= today && now < today + 1);
    // SQLite's own date() with arguments stays.
    QCOMPARE(evaluate(QStringLiteral("date('2026-12-31', '+1 day')")), QStringLiteral("2027-01-01"));
}

NUVREX_TEST(TestSqliteFunctions)
#include "tst_sqlitefunctions.moc"
