/*
 * Tests core::translateFileSql, the step that turns the file dialect's SQL into SQLite's. rewrites
 * compares the translated text exactly for TOP, function, "+", "&", date and collation rewrites,
 * and refusesAutoNumberAdded checks which ALTER TABLE statements are refused. runsOnTheFileEngine
 * runs translated statements on a fresh MemoryDb to check the values the rewrites produce. nesting
 * checks that statements nested past core::sqltree::kMaxDepth are refused with the input position
 * of the first parenthesis too deep. Each slot reads one row at a time from its _data table
 * through QFETCH.
 */
#include "core/db/sqlitefunctions.h"
#include "core/sql/sqltranslate.h"
#include "core/sql/sqltree.h"
#include "testregistry.h"

#include <QTest>

#include <sqlite3.h>

namespace {

// An in-memory file engine: statements go through the translator as the connection sends them.
class MemoryDb
{
public:
    // Opens a private in-memory database and registers the file engine's SQL functions on it, so
    // translated statements that call JPLUS, JAMP or JLEFT can run.
    MemoryDb()
    {
        sqlite3_open(":memory:", &m_db);
        core::registerFileEngineFunctions(m_db);
    }
    ~MemoryDb() { sqlite3_close(m_db); }

    // Translates first: a refused translation fails the running test with the translator's error,
    // and a failed statement fails it with SQLite's message or "exec". QVERIFY2 returns only from
    // exec, so the calling test goes on after a failure.
    void exec(const QString &sql)
    {
        const auto t = core::translateFileSql(sql);
        QVERIFY2(t.ok, qPrintable(t.error));
        char *err = nullptr;
        // sqlite3_exec runs every ";"-separated statement in the text, so the whole fixture in
        // runsOnTheFileEngine goes through in one call.
        const int rc = sqlite3_exec(m_db, t.sql.toUtf8().constData(), nullptr, nullptr, &err);
        QVERIFY2(rc == SQLITE_OK, err ? err : "exec");
    }

    // Rows joined by "|", columns by ",".
    QString rows(const QString &sql)
    {
        // A refused translation gives the text "refused" rather than a test failure. A statement
        // SQLite cannot compile gives its message followed by the translated SQL, so a mismatch
        // shows what was actually sent.
        const auto t = core::translateFileSql(sql);
        if (!t.ok)
            return QStringLiteral("refused");
        sqlite3_stmt *st = nullptr;
        // sqlite3_prepare_v2 compiles only the first statement of the text, so anything after the
        // first ";" is never run here.
        if (sqlite3_prepare_v2(m_db, t.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in ") + t.sql;
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            // sqlite3_column_text gives null for a NULL cell, and QString::fromUtf8 turns that
            // into an empty string. So a NULL shows as an empty column, as in the "2," of
            // "1,4|2,|10,2".
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                cols << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            out << cols.join(QLatin1Char(','));
        }
        sqlite3_finalize(st);
        return out.join(QLatin1Char('|'));
    }

private:
    // Owned by the object and closed in the destructor.
    sqlite3 *m_db = nullptr;
};

} // namespace

// Each private slot pair works the QtTest way: the _data slot fills a table of named rows, and the
// plain slot runs once per row.
class TestSqlTranslate : public QObject
{
    Q_OBJECT

private slots:
    void rewrites_data();
    void rewrites();
    void refusesAutoNumberAdded_data();
    void refusesAutoNumberAdded();
    void runsOnTheFileEngine_data();
    void runsOnTheFileEngine();
    void nesting_data();
    void nesting();
};

// Expected texts must match character for character, blanks included. With no column list passed,
// every ORDER BY term gets COLLATE TURKCE, and a TOP count leaves the select list and comes back
// as a LIMIT at the end of its own SELECT.
void TestSqlTranslate::rewrites_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // TOP
    QTest::newRow("top with order and trailing blank")
        << "SELECT TOP 10 KODU,ADI FROM [CARI] WHERE ( (AKTIF=1) ) ORDER BY KODU "
        << "SELECT KODU,ADI FROM [CARI] WHERE ( (AKTIF=1) ) ORDER BY KODU COLLATE TURKCE LIMIT 10 ";
    QTest::newRow("top before star") << "SELECT TOP 1000  * FROM [T]" << "SELECT * FROM [T] LIMIT 1000";
    QTest::newRow("distinct top") << "SELECT DISTINCT TOP 5 A FROM T" << "SELECT DISTINCT A FROM T LIMIT 5";
    QTest::newRow("top distinct") << "SELECT TOP 5 DISTINCT A FROM T" << "SELECT DISTINCT A FROM T LIMIT 5";
    // A count in parentheses moves as written, so TOP (3) becomes LIMIT (3).
    QTest::newRow("top in brackets") << "select top (3) a from t" << "select a from t LIMIT (3)";
    // Each statement gets its own LIMIT, placed before its ";".
    QTest::newRow("statement end") << "SELECT TOP 2 A FROM T; SELECT TOP 3 B FROM U;"
                                   << "SELECT A FROM T LIMIT 2; SELECT B FROM U LIMIT 3;";
    // Each subquery's LIMIT goes inside its own closing parenthesis, after that subquery's ORDER
    // BY, so the outer statement is not limited by it.
    QTest::newRow("subqueries at two depths")
        << "SELECT A, (SELECT TOP 1 K FROM B WHERE B.A=T.A AND B.X IN (SELECT TOP 2 X FROM C ORDER BY X)) AS K FROM T"
        << "SELECT A, (SELECT K FROM B WHERE B.A=T.A AND B.X IN (SELECT X FROM C ORDER BY X COLLATE TURKCE LIMIT 2) LIMIT 1) AS K FROM T";
    // A comparison against a text literal gets COLLATE TURKCE on the column side, so F < 'x'
    // becomes F COLLATE TURKCE < 'x'.
    QTest::newRow("derived table") << "SELECT TOP 1 F AS XYZALANI, * FROM (SELECT TOP 5 * FROM T) AS TBL1 WHERE F < 'x'"
                                   << "SELECT F AS XYZALANI, * FROM (SELECT * FROM T LIMIT 5) AS TBL1 WHERE F COLLATE TURKCE < 'x' LIMIT 1";
    // A union member with TOP is wrapped as SELECT * FROM (... LIMIT n). Its limit then covers
    // that member alone, and the trailing ORDER BY stays outside for the whole compound.
    QTest::newRow("union members")
        << "SELECT TOP 1 '-99' AS KODU, ' HIZLI LISTE' AS ADI FROM URUNGRUP  UNION ALL SELECT KODU,ADI FROM URUNGRUP  ORDER BY ADI"
        << "SELECT * FROM (SELECT '-99' AS KODU, ' HIZLI LISTE' AS ADI FROM URUNGRUP LIMIT 1)  UNION ALL SELECT KODU,ADI FROM URUNGRUP  ORDER BY ADI COLLATE TURKCE";
    QTest::newRow("last union member keeps the order outside")
        << "SELECT A FROM T UNION SELECT TOP 2 B FROM U ORDER BY 1"
        << "SELECT A FROM T UNION SELECT * FROM (SELECT B FROM U LIMIT 2) ORDER BY 1 COLLATE TURKCE";
    // In INSERT ... SELECT, the LIMIT attaches to the end of the inner SELECT, after its ORDER BY.
    QTest::newRow("insert from select") << "INSERT INTO T (A) SELECT TOP 3 B FROM U ORDER BY B"
                                        << "INSERT INTO T (A) SELECT B FROM U ORDER BY B COLLATE TURKCE LIMIT 3";
    // Keywords inside string literals and bracketed names are never rewritten.
    QTest::newRow("top inside a string") << "SELECT 'SELECT TOP 1 X' AS A FROM T" << "SELECT 'SELECT TOP 1 X' AS A FROM T";
    QTest::newRow("column named top") << "SELECT [TOP] FROM T" << "SELECT [TOP] FROM T";

    // functions
    QTest::newRow("isnull") << "UPDATE S SET N = ISNULL(N,0) + 1" << "UPDATE S SET N = JPLUS(IFNULL(N,0), 1)";
    // ISNULL with one argument becomes a null test, ((B) IS NULL). The row before shows that the
    // two-argument form becomes IFNULL.
    QTest::newRow("isnull as a test") << "SELECT A FROM T WHERE IsNull(B)" << "SELECT A FROM T WHERE ((B) IS NULL)";
    // LEFT and RIGHT calls become JLEFT and JRIGHT, and the blank before the parenthesis is kept.
    QTest::newRow("left and right") << "SELECT LEFT(ODANO,5), Right (A, 2) FROM T"
                                    << "SELECT JLEFT(ODANO,5), JRIGHT (A, 2) FROM T";
    // LEFT and RIGHT used as join keywords are not calls and stay as written.
    QTest::newRow("left join kept") << "SELECT * FROM A LEFT JOIN (SELECT * FROM B) X ON A.K=X.K RIGHT OUTER JOIN C ON 1=1"
                                    << "SELECT * FROM A LEFT JOIN (SELECT * FROM B) X ON A.K=X.K RIGHT OUTER JOIN C ON 1=1";
    // A name after a dot is a column, so T.LEFT is left alone.
    QTest::newRow("left qualified column") << "SELECT T.LEFT FROM T" << "SELECT T.LEFT FROM T";
    // A bare interval name as the first argument of DATEDIFF is quoted, and one already quoted is
    // kept as it is.
    QTest::newRow("datediff bare interval") << "SELECT DATEDIFF(d, A, B), DATEDIFF('m', A, B), DATEDIFF(dd,A,B) FROM T"
                                            << "SELECT DATEDIFF('d', A, B), DATEDIFF('m', A, B), DATEDIFF('dd',A,B) FROM T";
    // DATEADD(X, ...) keeps X bare: only names the translator recognises as intervals get quoted.
    QTest::newRow("dateadd and datepart bare interval") << "SELECT DATEADD(m, 1, A), DATEPART(ww, A), DATEADD(X, 1, A) FROM T"
                                                        << "SELECT DATEADD('m', 1, A), DATEPART('ww', A), DATEADD(X, 1, A) FROM T";
    QTest::newRow("other functions untouched")
        << "SELECT CDate(Int([TARIH])), IIF(A=1,'x','y'), CHARINDEX(',',S) FROM T"
        << "SELECT CDate(Int([TARIH])), IIF(A=1,'x','y'), CHARINDEX(',',S) FROM T";

    // "+" and texts
    QTest::newRow("text then column") << "SELECT 'Z' + MASANO FROM T" << "SELECT 'Z' || MASANO FROM T";
    // Once either operand of "+" is a text literal that can never be a number, the "+" becomes
    // "||" whatever the other side is.
    QTest::newRow("column then text") << "SELECT MASANO + 'x' FROM T" << "SELECT MASANO || 'x' FROM T";
    QTest::newRow("chain through a text")
        << "SELECT SUBEKODU+' '+SUBEADI FROM SUBELER" << "SELECT SUBEKODU||' '||SUBEADI FROM SUBELER";
    QTest::newRow("left side already text") << "SELECT '(' + A + B + ')' FROM T" << "SELECT '(' || A || B || ')' FROM T";
    // A + 1 has operands of unknown type, so it goes to JPLUS, which decides at run time. Its
    // result next to the text 'x' then joins with "||".
    QTest::newRow("sum then text") << "SELECT A + 1 + 'x' FROM T" << "SELECT JPLUS(A, 1) || 'x' FROM T";
    // A sum known to be numeric keeps "+" but is put in parentheses before "||". In SQLite "||"
    // binds tighter than "+", so 2 + 1 || 'x' would read as 2 + (1 || 'x').
    QTest::newRow("known sum then text") << "SELECT 2 + 1 + 'x', 2 - A + 'x' FROM T"
                                         << "SELECT (2 + 1) || 'x', (2 - A) || 'x' FROM T";
    // A product next to a join is parenthesised for the same reason: "||" also binds tighter than
    // "*".
    QTest::newRow("product beside text") << "SELECT 'x' + A * 2, A * 2 + 'x' FROM T"
                                         << "SELECT 'x' || (A * 2), (A * 2) || 'x' FROM T";
    // Column and parameter operands go to JPLUS, in WHERE as well, while 2 + 3 keeps a plain "+".
    QTest::newRow("unknown operands decided at run time") << "SELECT A + 1, B + C, 2 + 3 FROM T WHERE A + B > 5"
                                                          << "SELECT JPLUS(A, 1), JPLUS(B, C), 2 + 3 FROM T WHERE JPLUS(A, B) > 5";
    QTest::newRow("two text columns") << "SELECT KODU + ADI FROM CARI" << "SELECT JPLUS(KODU, ADI) FROM CARI";
    // A number plus a numeric text keeps "+", because SQLite converts the text when adding. The
    // date literal is turned into its serial number before the "+" is judged, so that sum adds as
    // well.
    QTest::newRow("number and number text add") << "SELECT 2 + '1', '1.5' + 2, #12/31/2026# + 1"
                                                << "SELECT 2 + '1', '1.5' + 2, 46387 + 1";
    // Two text literals always join, even when both look numeric and even when one is empty.
    QTest::newRow("number texts join") << "SELECT '1' + '2', '' + 'a'" << "SELECT '1' || '2', '' || 'a'";
    QTest::newRow("parameters") << "SELECT ? + ?, :P + 1 FROM T" << "SELECT JPLUS(?, ?), JPLUS(:P, 1) FROM T";
    // Chains nest from the left: A + B - C + D is ((A + B) - C) + D, and the "-" stays a plain
    // operator inside the outer JPLUS.
    QTest::newRow("chain nests left to right") << "SELECT A + B - C + D FROM T" << "SELECT JPLUS(JPLUS(A, B) - C, D) FROM T";
    QTest::newRow("product, negation and call operands") << "SELECT A * 2 + LEN(B), -A + B, A+B FROM T"
                                                         << "SELECT JPLUS(A * 2, LEN(B)), JPLUS(-A, B), JPLUS(A,B) FROM T";
    // An empty text does not settle the type, so '' + A still goes to JPLUS.
    QTest::newRow("empty text decides nothing") << "SELECT '' + A FROM T" << "SELECT JPLUS('', A) FROM T";
    // 'Masa ' turns its whole chain into "||". The text '-' is not treated as deciding, so A + '-'
    // + B stays on JPLUS.
    QTest::newRow("a text that is never a number joins on")
        << "SELECT 'Masa ' + A + B, A + '-' + B FROM T" << "SELECT 'Masa ' || A || B, JPLUS(JPLUS(A, '-'), B) FROM T";
    // '1' + '2' joins first, and then + 3 is unsettled, giving JPLUS. 'x' + A gives text, so + 3
    // after it joins too.
    QTest::newRow("joined text then a number") << "SELECT '1' + '2' + 3, 'x' + A + 3 FROM T"
                                               << "SELECT JPLUS('1' || '2', 3), 'x' || A || 3 FROM T";
    QTest::newRow("inside a one-argument isnull") << "SELECT A FROM T WHERE ISNULL(B + C)"
                                                  << "SELECT A FROM T WHERE ((JPLUS(B, C)) IS NULL)";
    // A CASE expression counts as one operand, and its branches are rewritten on their own.
    QTest::newRow("case is one operand")
        << "SELECT CASE WHEN A + 1 > 2 THEN B + 'x' ELSE C END + D FROM T"
        << "SELECT JPLUS(CASE WHEN JPLUS(A, 1) > 2 THEN B || 'x' ELSE C END, D) FROM T";
    QTest::newRow("sub-query operand") << "SELECT (SELECT MAX(N) FROM U) + 1 FROM T"
                                       << "SELECT JPLUS((SELECT MAX(N) FROM U), 1) FROM T";
    QTest::newRow("inside function arguments")
        << "SELECT CHARINDEX(','+SUBEKODU+',', ',A,B,') FROM S" << "SELECT CHARINDEX(','||SUBEKODU||',', ',A,B,') FROM S";
    QTest::newRow("alias after text") << "SELECT 'T' + FORMADI X FROM F" << "SELECT 'T' || FORMADI X FROM F";
    QTest::newRow("qualified names") << "SELECT ADISYON.ANO + ' ' + G.KODU FROM ADISYON"
                                     << "SELECT ADISYON.ANO || ' ' || G.KODU FROM ADISYON";
    // A parenthesised group that joins text counts as text for the "+" after it.
    QTest::newRow("text group") << "SELECT ('a' + B) + C FROM T" << "SELECT ('a' || B) || C FROM T";
    // A comparison ends the "+" chain: each side is rewritten on its own, so the text on the left
    // does not turn C + D into a join.
    QTest::newRow("comparison ends the chain") << "SELECT A FROM T WHERE B + 'x' = C + D"
                                               << "SELECT A FROM T WHERE B || 'x' COLLATE TURKCE_ARA = JPLUS(C, D)";

    // "&" joins whatever its operands are, and binds looser than "+"
    QTest::newRow("ampersand chain") << "SELECT KODU & ' ' & ADI FROM CARI" << "SELECT JAMP(KODU, ' ', ADI) FROM CARI";
    // "&" binds looser than "+", so A + 1 & B becomes JAMP(JPLUS(A, 1), B). Arithmetic with no
    // "+", such as A * 2 - B, passes into JAMP unchanged.
    QTest::newRow("ampersand after a sum") << "SELECT A + 1 & B, 'x' & A * 2 - B FROM T"
                                           << "SELECT JAMP(JPLUS(A, 1), B), JAMP('x', A * 2 - B) FROM T";
    QTest::newRow("ampersand beside a plus join") << "SELECT 'a' + B & C FROM T" << "SELECT JAMP('a' || B, C) FROM T";
    // An alias, with or without AS, stays outside the JAMP call.
    QTest::newRow("ampersand and aliases") << "SELECT C.KODU & C.ADI AS X, KODU & ADI Y FROM CARI C"
                                           << "SELECT JAMP(C.KODU, C.ADI) AS X, JAMP(KODU, ADI) Y FROM CARI C";
    QTest::newRow("ampersand in a condition") << "SELECT A FROM T WHERE B & C = 'x' AND D LIKE E & '%'"
                                              << "SELECT A FROM T WHERE JAMP(B, C) = 'x' COLLATE TURKCE_ARA AND D LIKE JAMP(E, '%')";
    QTest::newRow("ampersand in calls") << "SELECT LEFT(A & B, 2), UCASE(A) & B FROM T WHERE ISNULL(A & B)"
                                        << "SELECT JLEFT(JAMP(A, B), 2), JAMP(UCASE(A), B) FROM T WHERE ((JAMP(A, B)) IS NULL)";
    QTest::newRow("ampersand around a case")
        << "SELECT CASE WHEN A = 1 THEN B & 'x' END & C FROM T"
        << "SELECT JAMP(CASE WHEN A = 1 THEN JAMP(B, 'x') END, C) FROM T";
    QTest::newRow("ampersand inside a string") << "SELECT 'a & b' FROM T" << "SELECT 'a & b' FROM T";

    // kept as written
    QTest::newRow("brackets and booleans")
        << "SELECT [USER],[TABLE] FROM [LOG] WHERE AKTIF=TRUE OR SIL=FALSE"
        << "SELECT [USER],[TABLE] FROM [LOG] WHERE AKTIF=TRUE OR SIL=FALSE";
    // The doubled apostrophe is an escaped quote, so everything up to the last quote is one string
    // and its keywords stay. The "+" after it has a text operand and becomes "||".
    QTest::newRow("apostrophes inside strings")
        << "SELECT 'O''Neil + TOP 1 ISNULL(' + A FROM T WHERE B='LEFT(''x'')'"
        << "SELECT 'O''Neil + TOP 1 ISNULL(' || A FROM T WHERE B='LEFT(''x'')'";
    // A double-quoted name is a column and gets JPLUS. Block and line comments are copied without
    // their keywords being rewritten.
    QTest::newRow("comments and quoted names")
        << "SELECT \"a+b\" + 1 /* TOP 5 'x' */ FROM T -- ISNULL(a)\n WHERE 1=1"
        << "SELECT JPLUS(\"a+b\", 1) /* TOP 5 'x' */ FROM T -- ISNULL(a)\n WHERE 1=1";

    // dates
    QTest::newRow("date literal") << "SELECT * FROM T WHERE TARIH >= #12/31/2026# AND SAAT < #10:30#"
                                  << "SELECT * FROM T WHERE TARIH >= 46387 AND SAAT < 0.4375";
    // The time of day becomes a fraction of a day: 06:00 is 6/24 = 0.25, and in the row before,
    // 10:30 is 10.5/24 = 0.4375.
    QTest::newRow("date time literal") << "SELECT #2026-12-31 06:00#" << "SELECT 46387.25";
    // A "#" inside a string is not a date.
    QTest::newRow("hash that is no date") << "SELECT '#1' + A" << "SELECT '#1' || A";

    // broken input comes back as written, for SQLite to report
    QTest::newRow("empty") << "" << "";
    // Translation still succeeds on broken input. TOP is moved as usual, and the error is left for
    // SQLite to report.
    QTest::newRow("unclosed string") << "SELECT TOP 1 'abc + A" << "SELECT 'abc + A LIMIT 1";
    QTest::newRow("unclosed bracket") << "SELECT TOP 1 (A FROM T" << "SELECT (A FROM T LIMIT 1";
    // After a stray ")", nothing is rewritten, not even the "+" next to a text.
    QTest::newRow("stray closing bracket") << "SELECT A) + 'x' FROM T" << "SELECT A) + 'x' FROM T";
}

// Every row must translate successfully, and the output must equal the expected text exactly.
void TestSqlTranslate::rewrites()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const auto r = core::translateFileSql(sql);
    QVERIFY(r.ok);
    QCOMPARE(r.sql, expected);
}

// COUNTER, AUTOINCREMENT and IDENTITY in an added column are refused, even in a second statement.
// A column named COUNTER, or the word inside a default text, is not refused.
void TestSqlTranslate::refusesAutoNumberAdded_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    QTest::newRow("counter") << "ALTER TABLE [USER] ADD COLUMN USERID COUNTER " << true;
    QTest::newRow("counter with seed") << "alter table T add ID counter(1,1)" << true;
    QTest::newRow("autoincrement, second statement") << "SELECT 1; ALTER TABLE T ADD X AUTOINCREMENT" << true;
    QTest::newRow("identity") << "ALTER TABLE T ADD ID int NOT NULL IDENTITY (1, 1)" << true;
    QTest::newRow("plain column") << "ALTER TABLE [USER] ADD COLUMN KVT SMALLINT " << false;
    QTest::newRow("column named counter") << "ALTER TABLE REHBER ADD COUNTER INT" << false;
    QTest::newRow("counter in a default text") << "ALTER TABLE T ADD A TEXT(10) DEFAULT 'COUNTER'" << false;
}

void TestSqlTranslate::refusesAutoNumberAdded()
{
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    // A refused row must carry the fixed refusal message, and a row that is not refused must
    // translate successfully.
    const auto r = core::translateFileSql(sql);
    QCOMPARE(!r.ok, refused);
    if (refused)
        QCOMPARE(r.error, QStringLiteral("Dosya veritabanında sonradan otomatik sayı alanı eklenemez"));
}

void TestSqlTranslate::runsOnTheFileEngine_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rows");
    // Expected values come from the tables that runsOnTheFileEngine creates. G's codes are A, B
    // and C, so TOP 2 in descending order gives C|B.
    QTest::newRow("top") << "SELECT TOP 2 KODU FROM G ORDER BY KODU DESC" << "C|B";
    // For M.NO 1, A holds KISI 3 and 4, so the top is 4. For 2 the only KISI is NULL, which shows
    // as empty. For 10 it is 2.
    QTest::newRow("top in a correlated subquery")
        << "SELECT M.NO, (SELECT TOP 1 A.KISI FROM A WHERE A.MASANO=M.NO ORDER BY A.KISI DESC) AS K FROM M ORDER BY M.NO"
        << "1,4|2,|10,2";
    // The first two codes are A and B, whose names, ordered, are Bira and Su.
    QTest::newRow("top in an IN subquery")
        << "SELECT ADI FROM G WHERE KODU IN (SELECT TOP 2 KODU FROM G ORDER BY KODU) ORDER BY ADI" << "Bira|Su";
    // Each member's TOP 1 is wrapped on its own, and the outer ORDER BY sorts all rows. The names
    // with a leading blank come first.
    QTest::newRow("union members with their own top")
        << "SELECT TOP 1 '-99' AS KODU, ' HIZLI LISTE' AS ADI FROM G  UNION ALL "
           "SELECT TOP 1 '-98' AS KODU, ' HEPSI' AS ADI FROM G  UNION ALL SELECT KODU,ADI FROM G  ORDER BY ADI"
        << "-98, HEPSI|-99, HIZLI LISTE|B,Bira|C,Kola|A,Su";
    // Half of G's three rows is 1.5, and that rounds up to two rows.
    QTest::newRow("top percent rounds up") << "SELECT TOP 50 PERCENT KODU FROM G ORDER BY KODU" << "A|B";
    // With NO 10 and KISIS 4, the leading 'Z' makes the whole chain join, giving Z10/4.
    QTest::newRow("text plus") << "SELECT 'Z' + NO + '/' + KISIS FROM M WHERE NO = 10" << "Z10/4";
    // "+" on the values: texts join, numbers add, a number and a number text add, NULL gives NULL.
    QTest::newRow("two text columns join") << "SELECT KODU + ADI FROM P WHERE N = 2" << "A1Su";
    // On P's first row N is 2, S is '3' and F is 1.5. So 2 + '1' is 3, N + S and S + N are 5, and
    // N + F is 3.5.
    QTest::newRow("number and number text add") << "SELECT 2 + '1', N + S, S + N, N + F FROM P WHERE N = 2" << "3,5,5,3.5";
    // S + S joins '3' and '3' into 33, because two texts join even when numeric.
    QTest::newRow("number texts join") << "SELECT S + S, '1' + '2' FROM P WHERE N = 2" << "33,12";
    // KODU 'A1' is not a number, so it joins with N either way: 2A1 and A12.
    QTest::newRow("number and other text join") << "SELECT N + KODU, KODU + N FROM P WHERE N = 2" << "2A1,A12";
    // P's second row has ADI and N NULL, so every sum with them is NULL.
    QTest::newRow("null gives null")
        << "SELECT IFNULL(KODU + ADI, 'null'), IFNULL(N + 1, 'null'), IFNULL(ADI + 'x', 'null') FROM P WHERE KODU = 'B2'"
        << "null,null,null";
    // (N * 2) + S is 4 + 3 = 7, LEFT('A1', 1) + 'Su' is ASu, and N + S + 'x' is 5 joined with x.
    QTest::newRow("expression operands") << "SELECT (N * 2) + S, LEFT(KODU, 1) + ADI, N + S + 'x' FROM P WHERE N = 2"
                                         << "7,ASu,5x";
    // The choice is made per row: 'A1' + '3' joins to A13 and 'B2' + 'x' to B2x.
    QTest::newRow("decided per row") << "SELECT KODU + S FROM P ORDER BY KODU" << "A13|B2x";
    QTest::newRow("in a condition") << "SELECT KODU FROM P WHERE KODU + ADI = 'A1Su' AND N + S = 5" << "A1";
    // "&" joins texts, a NULL counts as an empty text (NULL only when all are), numbers as CSTR writes them.
    QTest::newRow("ampersand joins") << "SELECT KODU & ' ' & ADI FROM P ORDER BY KODU" << "A1 Su|B2 ";
    // ADI & N are both NULL and give NULL. Adding 'x' makes one operand non-NULL, giving x.
    QTest::newRow("ampersand over nulls") << "SELECT IFNULL(ADI & N, 'null'), IFNULL(ADI & N & 'x', 'null') FROM P WHERE KODU = 'B2'"
                                          << "null,x";
    // The output has one column. On row A1, F 1.5 is written 1,5, and F * 2 = 3.0 is written 3. On
    // row B2, the NULL N is empty, and 2.0 and 4.0 are written 2 and 4.
    QTest::newRow("ampersand numbers") << "SELECT N & '/' & F & '/' & (F * 2) & '/' & 12 FROM P ORDER BY KODU"
                                       << "2/1,5/3/12|/2/4/12";
    QTest::newRow("ampersand after a sum") << "SELECT N + 1 & 'x', 'x' & N + S FROM P WHERE N = 2" << "3x,x5";
    QTest::newRow("ampersand in a condition") << "SELECT KODU FROM P WHERE KODU & ADI = 'A1Su' OR ADI & KODU = 'B2'"
                                              << "A1|B2";
    // The row of A with MASANO 2 has KISI NULL, which gives 0, and LEFT and RIGHT of 'Su' by 2
    // both give Su.
    QTest::newRow("isnull and left") << "SELECT ISNULL(KISI, 0), LEFT(ADI, 2), RIGHT(ADI, 2) FROM G, A WHERE G.KODU='A' AND MASANO=2"
                                     << "0,Su,Su";
    // A LIMIT written in the statement itself passes through as it is.
    QTest::newRow("iif and true") << "SELECT IIF(KODU='A','yes','no') FROM G WHERE TRUE ORDER BY KODU LIMIT 2" << "yes|no";
    // The literal becomes the same serial stored in A's first row, so only MASANO 1 matches.
    QTest::newRow("date literal against serials") << "SELECT MASANO FROM A WHERE TARIH = #12/31/2026#" << "1";
    // Only A's first row is at or after that day, so a single 1 comes back.
    QTest::newRow("datevalue against serials") << "SELECT MASANO FROM A WHERE TARIH >= DATEVALUE('31.12.2026')" << "1";
}

// Each row gets a fresh database, and the fixture statements go through the translator too. NULLs
// in P and A give the NULL cases above.
void TestSqlTranslate::runsOnTheFileEngine()
{
    QFETCH(QString, sql);
    QFETCH(QString, rows);
    MemoryDb db;
    db.exec(QStringLiteral("CREATE TABLE G (KODU TEXT, ADI TEXT);"
                           "INSERT INTO G VALUES ('A','Su'),('B','Bira'),('C','Kola');"
                           "CREATE TABLE M (NO INTEGER, KISIS INTEGER);"
                           "INSERT INTO M VALUES (1,2),(2,2),(10,4);"
                           "CREATE TABLE A (MASANO INTEGER, KISI INTEGER, TARIH REAL);"
                           "INSERT INTO A VALUES (1,3,46387),(1,4,46386.5),(10,2,46300),(2,NULL,46000);"
                           "CREATE TABLE P (KODU TEXT, ADI TEXT, N INTEGER, F REAL, S TEXT);"
                           "INSERT INTO P VALUES ('A1','Su',2,1.5,'3'),('B2',NULL,NULL,2.0,'x')"));
    QCOMPARE(db.rows(sql), rows);
}

// Statements nested 100, 10,000 and 1,000,000 deep: a translation within SQLite's own bound on an
// expression's depth (its parser takes fewer: 40 levels run), a refusal naming where the
// parentheses go too deep beyond it, never the stack.
void TestSqlTranslate::nesting_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rows");      // what runs, when it does
    // The expected 1-based input position of the first parenthesis too deep, counted in the
    // statement as written, or 0.
    QTest::addColumn<qsizetype>("tooDeep"); // the character named, 0 when it runs
    // A statement is SELECT, then open repeated depth times, inner, close repeated depth times and
    // after. rows holds the expected output, used only at depth 40.
    const struct {
        const char *name;
        QString open, inner, close, after;
        QString rows;
    } shapes[] = {
        {"ISNULL", QStringLiteral("ISNULL("), QStringLiteral("1"), QStringLiteral(")"), QString(), QStringLiteral("0")},
        {"text joined", QStringLiteral("("), QStringLiteral("'a'"), QStringLiteral(")"), QStringLiteral(" + 'b'"), QStringLiteral("ab")},
        {"numbers added", QStringLiteral("(1 + "), QStringLiteral("1"), QStringLiteral(")"), QString(), QString()},
        {"unclosed", QStringLiteral("("), QStringLiteral("1"), QString(), QString(), QString()},
    };
    const QString select = QStringLiteral("SELECT ");
    // A million deep is two million tokens: the statement is tokenized whole before it is read.
    for (const auto &shape : shapes)
        for (const int depth : {40, 100, 1000, 1001, 10000, 1000000}) {
            const QString sql = select + shape.open.repeated(depth) + shape.inner + shape.close.repeated(depth) + shape.after;
            // Past the bound, the position skips the prefix and kMaxDepth whole openings, then
            // lands on the "(" of the next one. For "ISNULL(" that is 7 + 7 × kMaxDepth + 7.
            const qsizetype at = depth <= core::sqltree::kMaxDepth
                                     ? 0
                                     : select.size() + shape.open.size() * core::sqltree::kMaxDepth + shape.open.indexOf(u'(') + 1;
            // Only depth 40 is run on SQLite, and then only for shapes with an expected output.
            QTest::addRow("%s %d", shape.name, depth) << sql << (depth == 40 ? shape.rows : QString()) << at;
        }
    // The same count as for "ISNULL(": 7 for "SELECT ", 7 per opening, and 7 to reach the "(" of
    // the first one too deep.
    const qsizetype past = select.size() + 7 * core::sqltree::kMaxDepth + 7;
    QTest::newRow("ISNULL( 20,000 deep, unclosed") << QString(select + QStringLiteral("ISNULL(").repeated(20000)) << QString() << past;
    const QString dated = QStringLiteral("SELECT #12/31/2026# AS D, ");
    // The position counts the input's characters, so the date literal counts at its written length
    // rather than as the number it becomes.
    QTest::newRow("a date literal before them") << QString(dated + QString(1001, u'(') + QStringLiteral("1") + QString(1001, u')'))
                                                << QString() << dated.size() + core::sqltree::kMaxDepth + 1;
    // Depth is refused even when every parenthesis closes and a join follows.
    QTest::newRow("8,000 closed around a join")
        << QString(select + QString(8000, u'(') + QStringLiteral("'a'") + QString(8000, u')') + QStringLiteral(" + 'b'"))
        << QString() << select.size() + core::sqltree::kMaxDepth + 1;
}

void TestSqlTranslate::nesting()
{
    QFETCH(QString, sql);
    QFETCH(QString, rows);
    QFETCH(qsizetype, tooDeep);
    const auto r = core::translateFileSql(sql);
    // A row with a position must be refused with the message naming that character.
    if (tooDeep) {
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("İç içe parantezler çok derin (en çok 1000 düzey): %1. karakterde").arg(tooDeep));
        return;
    }
    QVERIFY2(r.ok, qPrintable(r.error));
    // Every "(" of the input survives, and each JPLUS call or null test adds exactly one more. For
    // example, ISNULL(1) becomes ((1) IS NULL): one "(" in, two out, with one "IS NULL)".
    QCOMPARE(r.sql.count(u'('), sql.count(u'(') + r.sql.count(QLatin1String("JPLUS(")) + r.sql.count(QLatin1String("IS NULL)")));
    // A fresh database is opened only for rows expected to run.
    if (!rows.isEmpty())
        QCOMPARE(MemoryDb().rows(sql), rows);
}

NUVREX_TEST(TestSqlTranslate)
#include "tst_sqltranslate.moc"
