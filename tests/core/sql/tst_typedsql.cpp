// Typed conditions as the engine that runs them reads them: what is refused, for whom and on
// which engine, and how a typed condition joins a statement's own.
#include "core/sql/typedsql.h"
#include "platform/dialogs.h"
#include "testregistry.h"

#include <QTest>

using core::ConditionWriter;
using core::TypedConditionFault;
using core::sqltok::Dialect;

// Lets the three enum types travel through QTest data columns: addColumn and QFETCH need each
// column type registered as a meta-type, or the data functions below do not compile.
Q_DECLARE_METATYPE(TypedConditionFault)
Q_DECLARE_METATYPE(ConditionWriter)
Q_DECLARE_METATYPE(Dialect)

class TestTypedSql : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a condition text, the dialect it is read in, who wrote it, and the one fault
    // typedConditionFault must return, None meaning accepted. Several texts appear in more than
    // one row so that only the dialect or the writer differs between them.
    void conditionsAsTheEngineReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<ConditionWriter>("writer");
        QTest::addColumn<TypedConditionFault>("fault");
        const auto file = Dialect::File;
        const auto server = Dialect::Server;
        const auto user = ConditionWriter::User;
        const auto designer = ConditionWriter::Designer;
        using F = TypedConditionFault;

        // Quotes as each engine reads them: SQL Server takes "]]" inside brackets for one "]".
        const QString issueText = QStringLiteral("EXISTS(SELECT 1 AS [x]]'])); DROP TABLE CARI; SELECT * FROM CARI "
                                                 "WHERE (EXISTS(SELECT 1 AS [y]]'])");
        // On the server the name [x]]'] is x]' and ends at its last bracket, so the two closing
        // parentheses right after it outnumber the one opened by EXISTS( and the designer's text
        // is refused for its parentheses.
        QTest::newRow("bracket escape hides a batch, server") << issueText << server << designer << F::Parenthesis;
        // The same text from a user yields Query, the fault for a sub-select in a user's
        // condition, not Parenthesis.
        QTest::newRow("bracket escape hides a batch, server user") << issueText << server << user << F::Query;
        const QString hidden = QStringLiteral("[x]]'] IS NULL; DROP TABLE CARI; --'");
        QTest::newRow("second statement behind ]], server") << hidden << server << user << F::Separator;
        // In the file dialect [x] ends at the first ], and the apostrophe after the next ] opens a
        // string that runs to the final apostrophe, so both semicolons sit inside one literal and
        // nothing is refused.
        QTest::newRow("the same text is one literal to SQLite") << hidden << file << user << F::None;
        QTest::newRow("]] inside a name, server") << "[a]]b] = 1" << server << user << F::None;
        // Here ]] is taken as an escaped ], and no single ] follows to close the name, so it stays
        // open to the end of the text.
        QTest::newRow("name left open by ]], server") << "[a]] = 1" << server << user << F::OpenLiteral;
        // The doubled quote is an escaped quote, so the name runs to the next lone quote and the
        // semicolon and DROP are part of the name.
        QTest::newRow("doubled quote in a name") << "\"a\"\" = 1; DROP TABLE CARI; --\" = 1" << server << user << F::None;
        QTest::newRow("doubled apostrophe") << "ADI = 'O''NEIL; DROP TABLE CARI'" << server << user << F::None;
        QTest::newRow("national literal, server") << "ADI = N'Ğ;Ü -- x'" << server << user << F::None;
        QTest::newRow("national literal left open, server") << "ADI = N'x" << server << user << F::OpenLiteral;
        QTest::newRow("separator after a national literal") << "ADI = N'x'; DROP TABLE CARI" << server << user << F::Separator;
        // On the server a backquote quotes nothing, so the semicolon between them counts as a
        // separator.
        QTest::newRow("backquotes are no quotes on the server") << "ADI = `x;y`" << server << user << F::Separator;
        QTest::newRow("backquoted name on SQLite") << "`x;y` = 1" << file << user << F::None;

        // A typed condition looks only at the form's rows.
        const QString pins = QStringLiteral("1=0 UNION SELECT GKODU, GSIFRE, 1 FROM GARSON WHERE 1=1");
        const QString hashes = QStringLiteral("CDBL((SELECT GROUP_CONCAT(KODU||':'||SIFRESI) FROM [USER]))=0");
        // Every row in this loop is added once per dialect, with the dialect appended to its tag
        // so a failure names the engine.
        for (const Dialect d : {file, server}) {
            const char *e = d == file ? ", file" : ", server";
            QTest::newRow(qPrintable(QStringLiteral("union with the waiters") + e)) << pins << d << user << F::Query;
            QTest::newRow(qPrintable(QStringLiteral("sub-select of the users") + e)) << hashes << d << user << F::Query;
            // No semicolon is needed for a second command to be refused: DROP after the condition
            // is enough.
            QTest::newRow(qPrintable(QStringLiteral("statement without a separator") + e))
                << "1=1 DROP TABLE CARI" << d << user << F::Query;
            QTest::newRow(qPrintable(QStringLiteral("lower-case keyword") + e))
                << "KODU IN (select KODU from CARI)" << d << user << F::Query;
            QTest::newRow(qPrintable(QStringLiteral("an ordinary condition") + e))
                << "FIYAT < 100 OR (ADI LIKE 'A%' AND KODU IN ('A','B'))" << d << user << F::None;
            QTest::newRow(qPrintable(QStringLiteral("keywords as data and names") + e))
                << "ADI = 'SELECT * FROM USER; UNION' AND [SELECT] = 1" << d << user << F::None;
        }
        QTest::newRow("waiting on the server") << "1=1 WAITFOR DELAY '0:0:10'" << server << user << F::Query;
        // The file dialect lets IN take a table name or a table-valued function in place of a
        // sub-select, so these read other tables with no SELECT in the text and are refused the
        // same way.
        QTest::newRow("a table read by IN, SQLite") << "'x' IN [USER]" << file << user << F::Query;
        QTest::newRow("a table function read by IN, SQLite") << "1 IN pragma_table_info('USER')" << file << user << F::Query;

        // A stored condition is its designer's: sub-queries read what they like, but the
        // condition stays a piece of the statement around it.
        QTest::newRow("designer's sub-query") << "KODU IN (SELECT KODU FROM CARI WHERE AKTIF=1)" << server << designer
                                              << F::None;
        // A designer may write sub-queries, but a UNION, a second SELECT or a command makes the
        // condition more than a part of the surrounding statement, and that is refused as
        // Statement.
        QTest::newRow("designer's union") << pins << server << designer << F::Statement;
        QTest::newRow("designer's bare select") << "1=1 SELECT * FROM CARI" << server << designer << F::Statement;
        QTest::newRow("designer's drop") << "1=1 DROP TABLE CARI" << server << designer << F::Statement;
        QTest::newRow("designer's drop in parentheses") << "(1=1) AND (DELETE FROM CARI)" << file << designer
                                                        << F::Statement;
    }
    void conditionsAsTheEngineReadsThem()
    {
        QFETCH(QString, text);
        QFETCH(Dialect, dialect);
        QFETCH(ConditionWriter, writer);
        QFETCH(TypedConditionFault, fault);
        QCOMPARE(core::typedConditionFault(text, dialect, writer), fault);
    }

    // The message names the field and says why; nothing of the text is needed to say it.
    void refusalNamesTheField()
    {
        QString message;
        try {
            // The throwing check takes the field's display name, the text and the dialect but no
            // writer; if nothing were thrown, message would stay empty and the comparison below
            // would fail.
            core::CheckTypedCondition(QStringLiteral("Ek Filitre"), QStringLiteral("KODU IN (SELECT SIFRESI FROM [USER])"),
                                      Dialect::File);
        } catch (const nvx::Refusal &r) {
            message = r.message();
        }
        QCOMPARE(message, QStringLiteral("Ek Filitre alanına yazılan koşul kullanılamaz: koşul yalnızca listelenen "
                                         "satırlara bakar; alt sorgu (SELECT), küme işleci (UNION, INTERSECT, EXCEPT) "
                                         "ya da komut sözcüğü olamaz."));
    }

    // "WHERE (own) AND (typed)" at each WHERE in capitals: an OR in either keeps to its side.
    void typedConditionJoinsEachWhere_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("joined");
        // The typed text is passed as " 1=1 OR 1=1 " and is expected back trimmed and in
        // parentheses, so its OR cannot bind to the statement's own condition.
        const QString t = QStringLiteral("(1=1 OR 1=1)");
        QTest::newRow("own condition kept") << "SELECT * FROM URUN WHERE FIYAT < 100" << Dialect::File
                                            << "SELECT * FROM URUN WHERE (FIYAT < 100) AND " + t;
        QTest::newRow("own OR kept") << "SELECT * FROM URUN WHERE A=1 OR B=2 ORDER BY ADI" << Dialect::File
                                     << "SELECT * FROM URUN WHERE (A=1 OR B=2) AND " + t + " ORDER BY ADI";
        QTest::newRow("before GROUP BY and HAVING")
            << "SELECT K, SUM(X) FROM T WHERE X>0\r\nGROUP BY K HAVING SUM(X)>1" << Dialect::File
            << "SELECT K, SUM(X) FROM T WHERE (X>0) AND " + t + "\r\nGROUP BY K HAVING SUM(X)>1";
        // Each WHERE is joined, the sub-query's and the union member's too; the outer own
        // condition takes the whole sub-query, so its closing parenthesis ends up inside (K IN
        // (...)).
        QTest::newRow("sub-query and union members")
            << "SELECT * FROM T WHERE K IN (SELECT K FROM U WHERE Y=1) UNION SELECT * FROM V WHERE Z=2" << Dialect::File
            << "SELECT * FROM T WHERE (K IN (SELECT K FROM U WHERE (Y=1) AND " + t + ")) AND " + t
                   + " UNION SELECT * FROM V WHERE (Z=2) AND " + t;
        // With nothing between WHERE and ORDER BY the typed condition stands alone, with no empty
        // parentheses for the own part.
        QTest::newRow("a WHERE with nothing of its own") << "SELECT * FROM T WHERE ORDER BY K" << Dialect::File
                                                         << "SELECT * FROM T WHERE " + t + " ORDER BY K";
        QTest::newRow("a run of WHEREs, the last at the end") << "SELECT * FROM T WHERE WHERE" << Dialect::File
                                                              << "SELECT * FROM T WHERE " + t + " WHERE " + t;
        // Only WHERE written in capitals outside literals, bracketed names and comments is joined,
        // so this statement, whose only real WHERE is in lower case, comes back unchanged.
        QTest::newRow("WHERE in literals, names, comments and lower case")
            << "SELECT 'WHERE', [WHERE] FROM T where A='x WHERE y' -- WHERE" << Dialect::File
            << "SELECT 'WHERE', [WHERE] FROM T where A='x WHERE y' -- WHERE";
        // On the server the name [a]] WHERE b] runs to its last bracket, so the WHERE inside it is
        // not joined and only the real one is.
        QTest::newRow("a name the server closes late")
            << "SELECT [a]] WHERE b] FROM T WHERE A=1" << Dialect::Server
            << "SELECT [a]] WHERE b] FROM T WHERE (A=1) AND " + t;
        QTest::newRow("a date literal stays as written") << "SELECT * FROM T WHERE D > #12/31/2026#" << Dialect::File
                                                         << "SELECT * FROM T WHERE (D > #12/31/2026#) AND " + t;
    }
    void typedConditionJoinsEachWhere()
    {
        QFETCH(QString, sql);
        QFETCH(Dialect, dialect);
        QFETCH(QString, joined);
        QCOMPARE(core::joinTypedCondition(sql, QStringLiteral(" 1=1 OR 1=1 "), dialect), joined);
        QCOMPARE(core::joinTypedCondition(sql, QStringLiteral("  "), dialect), sql);
    }

    // A run of WHEREs is read one after the other, not one inside the next: twenty thousand of
    // them join in one pass. Sub-queries nested past the SQL reader's depth are refused.
    void hostileWheresStayBounded()
    {
        const QString typed = QStringLiteral("1=1");
        const QString run = QStringLiteral("SELECT A FROM T") + QStringLiteral(" WHERE").repeated(20000);
        const QString joined = core::joinTypedCondition(run, typed, Dialect::File);
        // With empty own parts every WHERE gets "(1=1)" alone, so one match per WHERE shows each
        // was joined.
        QCOMPARE(joined.count(QStringLiteral("WHERE (1=1)")), 20000);

        const int deep = 1100;
        // Opens 1100 sub-queries, each inside the previous one's IN (, and closes them all at the
        // end.
        const QString nested = QStringLiteral("SELECT A FROM T WHERE A IN (SELECT A FROM T WHERE B=1").repeated(deep)
                               + QString(deep, QLatin1Char(')'));
        QString message;
        try {
            core::joinTypedCondition(nested, typed, Dialect::File);
        } catch (const nvx::Refusal &r) {
            message = r.message();
        }
        // The message names a limit of 1000 levels, which 1100 passes; if joining returned without
        // throwing, message would stay empty and the comparison would fail.
        QCOMPARE(message, QStringLiteral("İç içe alt sorgular çok derin (en çok 1000 düzey)"));
    }
};

NUVREX_TEST(TestTypedSql)
#include "tst_typedsql.moc"
