/*
 * Checks the Turkish handling of translateFileSql. Ordering gets COLLATE TURKCE, equality gets
 * COLLATE TURKCE_ARA plus a NOCASE IN list of spellings that lets an index still serve, LIKE with
 * a typed start gets NOCASE ranges ahead of the pattern, and UPPER becomes UCASE. rewrites
 * compares texts, and answers runs the statements on NamesDb's CARI table, whose ADI column is
 * NOCASE and indexed. prefixSearchesStayOnTheIndex checks both the rows and, through EXPLAIN QUERY
 * PLAN, that the index IX_CARI_ADI is read.
 */
#include "core/db/sqlitefunctions.h"
#include "core/sql/sqltranslate.h"
#include "testregistry.h"

#include <QTest>

#include <sqlite3.h>

namespace {

// Names with every Turkish letter, in both cases, in a NOCASE column with an index, as the
// file engine's tables have them.
const char *const kNames[] = {"Zeynep", "özlem", "Ömer", "Şeker", "şule", "Işık", "ılgaz", "İsmail", "irfan",
                              "Çelik",  "çiğdem", "AĞAÇ", "Uğur", "ümit", "Üzüm",  "Ali",   "ahmet",  "O'Brien",
                              "Oya",    "Mehmet", "kâr",  "kar",  "KAZ"};

// Holds CARI, filled from kNames in order, so TUTAR counts up from 1. The two schema statements
// run in one sqlite3_exec, which runs every statement in its text.
class NamesDb
{
public:
    NamesDb()
    {
        sqlite3_open(":memory:", &m_db);
        core::registerFileEngineFunctions(m_db);
        sqlite3_exec(m_db, "CREATE TABLE CARI (ID INTEGER PRIMARY KEY, ADI TEXT COLLATE NOCASE, TUTAR REAL);"
                           "CREATE INDEX IX_CARI_ADI ON CARI (ADI)",
                     nullptr, nullptr, nullptr);
        int id = 0;
        for (const char *name : kNames) {
            // Apostrophes are doubled so that O'Brien stays one SQL string.
            const QByteArray sql = "INSERT INTO CARI (ADI, TUTAR) VALUES ('" + QByteArray(name).replace("'", "''")
                + "', " + QByteArray::number(++id) + ")";
            sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    ~NamesDb() { sqlite3_close(m_db); }

    // One column of every row, joined by "|"; "error: ..." when the statement fails.
    QString rows(const QString &sql, int column = 0)
    {
        // rows sends whatever text the translator returns. A statement SQLite cannot compile gives
        // its message and the translated text.
        const QString translated = core::translateFileSql(sql).sql;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, translated.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in ")
                + translated;
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)));
        sqlite3_finalize(st);
        return out.join(QLatin1Char('|'));
    }

    // What the planner does with the statement as the connection sends it.
    QString plan(const QString &sql)
    {
        // Each EXPLAIN QUERY PLAN row holds id, parent, an unused column and the detail text.
        // Column 3 is that detail, and the prefix itself also passes through the translator.
        return rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3);
    }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace

class TestSqlTurkish : public QObject
{
    Q_OBJECT

private slots:
    void rewrites_data();
    void rewrites();
    void answers_data();
    void answers();
    void prefixSearchesStayOnTheIndex_data();
    void prefixSearchesStayOnTheIndex();
};

void TestSqlTurkish::rewrites_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // orders
    QTest::newRow("order terms") << "SELECT ADI FROM CARI ORDER BY ADI DESC, C.[KODU]"
                                 << "SELECT ADI FROM CARI ORDER BY ADI COLLATE TURKCE DESC, C.[KODU] COLLATE TURKCE";
    // rewrites passes TARIH as a column that holds no text, so only SAAT gets TURKCE.
    QTest::newRow("a column that holds no text keeps its order")
        << "SELECT * FROM [LOG] ORDER BY TARIH DESC,SAAT DESC"
        << "SELECT * FROM [LOG] ORDER BY TARIH DESC,SAAT COLLATE TURKCE DESC";
    QTest::newRow("an order with its own collation") << "SELECT A FROM T ORDER BY A COLLATE NOCASE"
                                                     << "SELECT A FROM T ORDER BY A COLLATE NOCASE";
    QTest::newRow("before the limit") << "SELECT TOP 5 ADI FROM CARI ORDER BY ADI"
                                      << "SELECT ADI FROM CARI ORDER BY ADI COLLATE TURKCE LIMIT 5";

    // comparisons
    QTest::newRow("ascii literal against a column keeps the index") << "SELECT * FROM T WHERE KODU = 'ABC' AND K<>'x'"
                                                                     << "SELECT * FROM T WHERE KODU = 'ABC' AND K<>'x'";
    // A Turkish letter is outside NOCASE's folding, so each case spelling is listed for the index
    // in an IN list. TURKCE_ARA then keeps only true matches.
    QTest::newRow("turkish letter: the index under both spellings")
        << "SELECT * FROM T WHERE ADI = 'Şeker'"
        << "SELECT * FROM T WHERE (ADI COLLATE NOCASE IN ('Şeker','şeker') AND ADI COLLATE TURKCE_ARA = 'Şeker')";
    QTest::newRow("an I stands for the four i's")
        << "SELECT * FROM LOGLISTESI WHERE KAYITNO='12' AND [TABLOADI]='CARI'"
        << "SELECT * FROM LOGLISTESI WHERE KAYITNO='12' AND ([TABLOADI] COLLATE NOCASE IN ('cari','carı','carİ') AND "
           "[TABLOADI] COLLATE TURKCE_ARA='CARI')";
    QTest::newRow("assignments are no comparisons")
        << "UPDATE FORMLAR SET MAXKAYIT=2, LBASLIK='Çariler' WHERE KODU='A'"
        << "UPDATE FORMLAR SET MAXKAYIT=2, LBASLIK='Çariler' WHERE KODU='A'";
    QTest::newRow("literal first") << "SELECT * FROM T WHERE 'çay' = T.ADI"
                                   << "SELECT * FROM T WHERE (T.ADI COLLATE NOCASE IN ('çay','Çay') AND 'çay' = T.ADI "
                                      "COLLATE TURKCE_ARA)";
    // With an expression on one side, no index can serve, so only TURKCE_ARA is added.
    QTest::newRow("against an expression") << "SELECT * FROM T WHERE UCASE(ADI) = 'ABC'"
                                           << "SELECT * FROM T WHERE UCASE(ADI) COLLATE TURKCE_ARA = 'ABC'";
    // "<>" cannot use the index, so it gets TURKCE_ARA alone.
    QTest::newRow("not equal with a turkish letter") << "SELECT * FROM T WHERE ADI <> 'ı'"
                                                     << "SELECT * FROM T WHERE ADI COLLATE TURKCE_ARA <> 'ı'";
    // Ordering comparisons take TURKCE, the alphabet order, not TURKCE_ARA.
    QTest::newRow("order comparisons") << "SELECT * FROM T WHERE ADI >= 'M' AND ADI < 'Ş'"
                                       << "SELECT * FROM T WHERE ADI COLLATE TURKCE >= 'M' AND ADI COLLATE TURKCE < 'Ş'";
    QTest::newRow("between") << "SELECT * FROM T WHERE ADI BETWEEN 'A' AND 'D' AND N = 1"
                             << "SELECT * FROM T WHERE ADI COLLATE TURKCE BETWEEN 'A' AND 'D' AND N = 1";
    QTest::newRow("a collation of its own stays") << "SELECT * FROM T WHERE ADI COLLATE NOCASE = 'ş'"
                                                  << "SELECT * FROM T WHERE ADI COLLATE NOCASE = 'ş'";
    // With a literal as the tested value, the collation goes on the bounds instead.
    QTest::newRow("bounds of an expression") << "SELECT * FROM T WHERE 'b' BETWEEN 'a' AND 'c'"
                                             << "SELECT * FROM T WHERE 'b' BETWEEN 'a' COLLATE TURKCE AND 'c' COLLATE TURKCE";
    // A NOT IN list with a Turkish letter gets TURKCE_ARA on the column.
    QTest::newRow("in list with a turkish letter") << "SELECT * FROM T WHERE SEHIR NOT IN ('İZMİR','ANKARA')"
                                                   << "SELECT * FROM T WHERE SEHIR COLLATE TURKCE_ARA NOT IN ('İZMİR','ANKARA')";
    QTest::newRow("ascii in list") << "SELECT * FROM T WHERE KODU IN ('A','B')"
                                   << "SELECT * FROM T WHERE KODU IN ('A','B')";

    // LIKE: the index's ranges of the pattern's start
    QTest::newRow("like of an ascii start is its range") << "SELECT * FROM T WHERE (ADI LIKE 'ah%')"
                                                         << "SELECT * FROM T WHERE ((ADI COLLATE NOCASE >= 'ah' AND ADI "
                                                            "COLLATE NOCASE < 'ai'))";
    // The start 'ah' becomes the range from 'ah' up to 'ai', its last character stepped by one.
    // The original LIKE stays to filter what follows the start; in the row before, the range alone
    // covers 'ah%'.
    QTest::newRow("like with more after the start") << "SELECT * FROM T WHERE ADI LIKE 'ah%t'"
                                                    << "SELECT * FROM T WHERE (ADI COLLATE NOCASE >= 'ah' AND ADI "
                                                       "COLLATE NOCASE < 'ai' AND ADI LIKE 'ah%t')";
    // A Turkish first letter gives one range per case spelling, joined with OR.
    QTest::newRow("like with a turkish start")
        << "SELECT * FROM T WHERE ADI LIKE 'şe%' ORDER BY ADI"
        << "SELECT * FROM T WHERE (((ADI COLLATE NOCASE >= 'şe' AND ADI COLLATE NOCASE < 'şf') OR (ADI COLLATE "
           "NOCASE >= 'Şe' AND ADI COLLATE NOCASE < 'Şf')) AND ADI LIKE 'şe%') ORDER BY ADI COLLATE TURKCE";
    // The start is cut where its spellings would multiply, here to its first letter with three
    // ranges.
    QTest::newRow("like start cut where spellings grow")
        << "SELECT * FROM T WHERE ADI LIKE 'İÇİ%'"
        << "SELECT * FROM T WHERE (((ADI COLLATE NOCASE >= 'i' AND ADI COLLATE NOCASE < 'j') OR (ADI COLLATE NOCASE "
           ">= 'ı' AND ADI COLLATE NOCASE < 'Ĳ') OR (ADI COLLATE NOCASE >= 'İ' AND ADI COLLATE NOCASE < 'ı')) AND "
           "ADI LIKE 'İÇİ%')";
    QTest::newRow("like with no start") << "SELECT * FROM T WHERE ADI LIKE '%ah%'"
                                        << "SELECT * FROM T WHERE ADI LIKE '%ah%'";
    // Starts with no letter, patterns with ESCAPE, NOT LIKE and LIKE on an expression are all left
    // as written.
    QTest::newRow("like starting with a digit") << "SELECT * FROM T WHERE KODU LIKE '12%'"
                                                << "SELECT * FROM T WHERE KODU LIKE '12%'";
    QTest::newRow("like with escape") << "SELECT * FROM T WHERE ADI LIKE 'a!%%' ESCAPE '!'"
                                      << "SELECT * FROM T WHERE ADI LIKE 'a!%%' ESCAPE '!'";
    QTest::newRow("not like") << "SELECT * FROM T WHERE MASANO NOT LIKE 'Z%'"
                              << "SELECT * FROM T WHERE MASANO NOT LIKE 'Z%'";
    QTest::newRow("like on an expression") << "SELECT * FROM T WHERE A || B LIKE 'x%'"
                                           << "SELECT * FROM T WHERE A || B LIKE 'x%'";

    // Only a bare UPPER( call is renamed. A qualified t.Lower( and a column named LOWER stay.
    QTest::newRow("upper and lower of the dialect") << "SELECT UPPER(ADI), t.Lower(x), LOWER FROM T"
                                                    << "SELECT UCASE(ADI), t.Lower(x), LOWER FROM T";

    // schema statements are stored: nothing a tool lacks goes into them
    QTest::newRow("view") << "CREATE VIEW V AS SELECT ADI FROM T WHERE ADI = 'ş' ORDER BY ADI"
                          << "CREATE VIEW V AS SELECT ADI FROM T WHERE ADI = 'ş' ORDER BY ADI";
    QTest::newRow("partial index") << "CREATE INDEX IX ON T (UPPER(A)) WHERE B > 'x'"
                                   << "CREATE INDEX IX ON T (UPPER(A)) WHERE B > 'x'";
}

void TestSqlTurkish::rewrites()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // The second argument names columns that hold no text, whose ORDER BY terms get no TURKCE.
    const auto r = core::translateFileSql(sql, {QStringLiteral("TARIH")});
    QVERIFY(r.ok);
    QCOMPARE(r.sql, expected);
}

void TestSqlTurkish::answers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rows");
    const QString all = QStringLiteral("SELECT ADI FROM CARI ");
    // Case is ignored and letters follow the Turkish alphabet: C before Ç, ı before i, and a
    // before â.
    QTest::newRow("alphabet, case-blind")
        << all + "ORDER BY ADI"
        << "AĞAÇ|ahmet|Ali|Çelik|çiğdem|ılgaz|Işık|irfan|İsmail|kar|kâr|KAZ|Mehmet|O'Brien|Oya|Ömer|özlem|Şeker|"
           "şule|Uğur|ümit|Üzüm|Zeynep";
    QTest::newRow("descending") << all + "WHERE ADI LIKE 'ö%' OR ADI LIKE 'O%' ORDER BY ADI DESC"
                                << "özlem|Ömer|Oya|O'Brien";
    // ORDER BY 1 in a union also gets TURKCE, so çay comes before Zeynep.
    QTest::newRow("order by position in a union")
        << "SELECT ADI FROM CARI WHERE ADI LIKE 'z%' UNION ALL SELECT 'çay' ORDER BY 1" << "çay|Zeynep";
    QTest::newRow("equality with the turkish pairs") << all + "WHERE ADI = 'IŞIK' OR ADI = 'İSMAİL' OR ADI = 'çelik' ORDER BY ADI"
                                                     << "Çelik|Işık|İsmail";
    // 'ışık' and 'işik' both find Işık, and 'ISMAIL' finds İsmail.
    QTest::newRow("the four i's match one another")
        << all + "WHERE ADI = 'ışık' OR ADI = 'işik' OR ADI = 'ISMAIL' ORDER BY ADI" << "Işık|İsmail";
    // 'KAR' finds kar but not kâr.
    QTest::newRow("an accent tells apart") << all + "WHERE ADI = 'KAR' ORDER BY ADI" << "kar";
    // Ç sorts between C and D, so both Ç names fall in the range.
    QTest::newRow("range in the alphabet") << all + "WHERE ADI BETWEEN 'C' AND 'D' ORDER BY ADI" << "Çelik|çiğdem";
    QTest::newRow("in list") << all + "WHERE ADI IN ('ŞULE','üzüm') ORDER BY ADI" << "şule|Üzüm";
    QTest::newRow("like inside") << all + "WHERE ADI LIKE '%Ğ%' ORDER BY ADI" << "AĞAÇ|çiğdem|Uğur";
    QTest::newRow("like one character") << all + "WHERE ADI LIKE '_ş_k' ORDER BY ADI" << "Işık";
    QTest::newRow("like escape") << "SELECT ADI FROM (SELECT 'a%b' AS ADI UNION ALL SELECT 'axb') WHERE ADI LIKE 'A!%B' "
                                    "ESCAPE '!'"
                                 << "a%b";
    QTest::newRow("upper and lower") << "SELECT UPPER('istanbul ılık') || ',' || LOWER('IŞIK İZMİR') || ',' || "
                                        "UCASE('çiğ') || ',' || LCASE('ÖĞÜŞ')"
                                     << "İSTANBUL ILIK,ışık izmir,ÇİĞ,öğüş";
    // Numbers get no text collation. REAL values come back as 3.0, 2.0 and 1.0.
    QTest::newRow("numbers keep their order") << "SELECT TUTAR FROM CARI WHERE TUTAR < 4 ORDER BY TUTAR DESC"
                                              << "3.0|2.0|1.0";
}

void TestSqlTurkish::answers()
{
    QFETCH(QString, sql);
    QFETCH(QString, rows);
    NamesDb db;
    QCOMPARE(db.rows(sql), rows);
}

void TestSqlTurkish::prefixSearchesStayOnTheIndex_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("rows");
    QTest::newRow("ascii") << "AH%" << "ahmet";
    QTest::newRow("small ş") << "şe%" << "Şeker";
    // 'İ%' finds all four i's: ılgaz, Işık, irfan and İsmail.
    QTest::newRow("dotted capital") << "İ%" << "ılgaz|Işık|irfan|İsmail";
    // 'IS%' finds only İsmail, because Işık continues with Ş.
    QTest::newRow("english keyboard") << "IS%" << "İsmail";
    // With no wildcard, a whole name still matches case-blind.
    QTest::newRow("whole name") << "ÜMİT" << "ümit";
    // typed texts of thousands of characters: the start is read once, never letter by letter again
    QTest::newRow("long ascii start") << QString(QString(1200, u'a') + u'%') << "";
    QTest::newRow("wildcards after a name") << QString(QStringLiteral("ahm") + QString(3000, u'%')) << "ahmet";
    QTest::newRow("i's after a long start") << QString(QString(2997, u'a') + QStringLiteral("iii%")) << "";
    QTest::newRow("dotless i's") << QString(3000, QChar(0x131)) << "";
    QTest::newRow("i's, then a name") << QString(QStringLiteral("IŞ") + QString(1200, u'_')) << "";
}

// A typed prefix search reads the index as SQLite's own LIKE did, and finds the same rows as
// the Turkish LIKE alone.
void TestSqlTurkish::prefixSearchesStayOnTheIndex()
{
    QFETCH(QString, pattern);
    QFETCH(QString, rows);
    NamesDb db;
    // The pattern goes into the statement as it is, so it must contain no apostrophe.
    const QString sql = QStringLiteral("SELECT ADI FROM CARI WHERE ADI LIKE '%1' ORDER BY ADI").arg(pattern);
    QCOMPARE(db.rows(sql), rows);
    // The plan is read a second time only to show it in the failure message.
    QVERIFY2(db.plan(sql).contains(QLatin1String("INDEX IX_CARI_ADI")), qPrintable(db.plan(sql)));
}

NUVREX_TEST(TestSqlTurkish)
#include "tst_sqlturkish.moc"
