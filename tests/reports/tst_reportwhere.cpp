// From the form's rows to the SQL that runs: value literals per kind and dialect, the column
// expressions behind aliases, where the conditions go, refusals, group and order, the rewriting of
// stored SQL and the Up/Down lookup statement.
#include "testregistry.h"

#include "platform/dialogs.h"
#include "reports/queryreport/reportwhere.h"
#include "reports/queryreport/steplookup.h"

#include <QTest>

using namespace reports;

namespace {

const QString kSql = QStringLiteral("SELECT KODU, ADI, FIYAT, TARIH FROM URUN WHERE 1=1");
// The design text is read together with the SQL. FIYAT carries the $ and :N markers and TARIH the
// :D marker, and the cases below expect FIYAT values to be read as numbers and TARIH values as
// dates.
const QString kDesign = QStringLiteral("URUN LİSTESİ\r\n{[KODU    ] [ADI        ] [$FIYAT:N  ] [TARIH:D   ]}");

// Builds the SQL context for one of two dialects. The file dialect wraps a day-first date in
// DATEVALUE(...), and the server dialect quotes a month-first date. The business date is fixed, so
// every BUGUN expectation is constant. canList records each caption it is asked about in listed,
// when listed is given, and refuses only the captions in denied; the default refuses none.
ReportSqlContext dialect(bool server, QStringList *listed = nullptr, QStringList denied = {})
{
    ReportSqlContext c;
    c.server = server;
    // This is the literal that BUGUN becomes. It is the same day, written in each dialect's own
    // form, which matches what sqlDate would produce.
    c.businessDate = server ? QStringLiteral("'05.28.2026'") : QStringLiteral("DATEVALUE('28.05.2026')");
    // The lambda captures server by value, so it stays valid after dialect() returns and the
    // context is copied out.
    c.sqlDate = [server](const QDate &d) {
        return server ? QLatin1Char('\'') + d.toString(QStringLiteral("MM.dd.yyyy")) + QLatin1Char('\'')
                      : QStringLiteral("DATEVALUE('") + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("')");
    };
    // The lambda holds the listed pointer and a copy of denied. The pointed-to list must outlive
    // every call made through the returned context, and a null pointer means nothing is recorded.
    c.canList = [listed, denied](const QString &caption) {
        if (listed)
            *listed << caption;
        return !denied.contains(caption);
    };
    return c;
}

// Gives an input with SQL and design text but no rows, extra conditions, group or order.
ReportWhereInput input(const QString &sql = kSql)
{
    ReportWhereInput in;
    in.reportSql = sql;
    in.designText = kDesign;
    return in;
}

// Gives one form row. An empty first or last leaves that end of the range open, as the >= and <=
// cases show.
ReportWhereInput oneRow(const QString &field, const QString &first, const QString &last, const QString &sql = kSql)
{
    ReportWhereInput in = input(sql);
    in.rows = {{field, first, last}};
    return in;
}

// Runs the builder and returns the nvx::Refusal message, or an empty string when the build goes
// through. Any other exception escapes and fails the test.
QString refusal(const ReportWhereInput &in, const ReportSqlContext &ctx)
{
    try {
        BuildReportWhere(in, ctx);
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

} // namespace

class TestReportWhere : public QObject
{
    Q_OBJECT

private slots:
    // The expected condition keeps the builder's exact spacing: three spaces after the field and
    // two spaces at the end. For this reason it is compared as is and trimmed only where it is
    // placed in the SQL.
    void oneRowPerKindAndDialect_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("condition");
        QTest::newRow("text between") << false << "KODU" << "A" << "B" << "KODU   BETWEEN 'A' AND 'B'  ";
        QTest::newRow("text first only") << false << "KODU" << "A" << "" << "KODU   >= 'A'  ";
        QTest::newRow("number last only") << false << "FIYAT" << "" << "100" << "FIYAT   <= 100  ";
        // In program format the dot groups thousands and the comma marks decimals, so 1.234,5
        // becomes the SQL number 1234.5.
        QTest::newRow("number in program format") << false << "FIYAT" << "1.234,5" << "" << "FIYAT   >= 1234.5  ";
        // A one-digit day and month are padded to two digits in the DATEVALUE text.
        QTest::newRow("date, file dialect") << false << "TARIH" << "1.2.2026" << "28.02.2026"
                                            << "TARIH   BETWEEN DATEVALUE('01.02.2026') AND DATEVALUE('28.02.2026')  ";
        // The server literal puts the month first, so the same two dates come out with day and
        // month swapped.
        QTest::newRow("date, server") << true << "TARIH" << "01.02.2026" << "28.02.2026"
                                      << "TARIH   BETWEEN '02.01.2026' AND '02.28.2026'  ";
        // BUGUN is recognised in lower case and becomes the context's business date, not a parsed
        // date.
        QTest::newRow("BUGUN, file dialect") << false << "TARIH" << "bugun" << "" << "TARIH   >= DATEVALUE('28.05.2026')  ";
        QTest::newRow("BUGUN, server") << true << "TARIH" << "" << "BUGUN" << "TARIH   <= '05.28.2026'  ";
        QTest::newRow("apostrophe doubled") << false << "ADI" << "O'NEIL" << "" << "ADI   >= 'O''NEIL'  ";
        // Only apostrophes are doubled. A double quote and the rest of the text stay inside the
        // single-quoted literal.
        QTest::newRow("double quote stays inside") << false << "ADI" << "x\" OR 1=1 --" << ""
                                                   << "ADI   >= 'x\" OR 1=1 --'  ";
        // A trailing star becomes the % wildcard, while the operator stays >=.
        QTest::newRow("trailing star matches like") << false << "ADI" << "AH*" << "" << "ADI   >= 'AH%'  ";
        // BUGUN is replaced only when it is the whole value of a date field. Inside a text value
        // it is left alone.
        QTest::newRow("BUGUN in a text stays text") << false << "ADI" << "BUGUNKU" << "" << "ADI   >= 'BUGUNKU'  ";
        // Table names that are refused in the SQL, the extra conditions or the order are accepted
        // here as plain values.
        QTest::newRow("a value naming a table") << false << "KODU" << "USER" << "CONFIG"
                                                << "KODU   BETWEEN 'USER' AND 'CONFIG'  ";
    }
    void oneRowPerKindAndDialect()
    {
        QFETCH(bool, server);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, condition);
        const ReportWhere r = BuildReportWhere(oneRow(field, first, last), dialect(server));
        QCOMPARE(r.conditionText, condition);
        // The WHERE's own condition is wrapped in parentheses before AND is added. Otherwise an OR
        // inside it would bind looser than the added condition.
        QCOMPARE(r.workingSql, QStringLiteral("SELECT KODU, ADI, FIYAT, TARIH FROM URUN WHERE (1=1) AND (")
                                   + condition.trimmed() + QLatin1Char(')'));
        // The printed summary starts with the heading and then gives "field: first .. last, " for
        // each row used. It ends with a comma and a space even after the last row.
        QCOMPARE(r.reportConditions, QStringLiteral(" Koşullar : ") + field + QStringLiteral(": ") + first
                                         + QStringLiteral(" .. ") + last + QStringLiteral(", "));
    }

    // The row with an empty field and the row whose ends are both empty add nothing. The other two
    // rows are joined by "  AND  ", and the extra text is appended last, with its double-quoted
    // star pattern rewritten into a single-quoted % pattern. The summary lists only the rows used,
    // and an empty first end shows as nothing before "..".
    void rowsJoinAndExtraConditionsFollow()
    {
        ReportWhereInput in = input();
        in.rows = {{"KODU", "A", "B"}, {"", "X", "Y"}, {"ADI", "", ""}, {"FIYAT", "", "100"}};
        in.extraWhere = QStringLiteral(" AND ADI LIKE \"AH*\"");
        const ReportWhere r = BuildReportWhere(in, dialect(false));
        QCOMPARE(r.conditionText,
                 QStringLiteral("KODU   BETWEEN 'A' AND 'B'    AND  FIYAT   <= 100   AND ADI LIKE 'AH%'"));
        QCOMPARE(r.reportConditions, QStringLiteral(" Koşullar : KODU: A .. B, FIYAT:  .. 100, "));
    }

    // With no rows and no extra conditions, a statement without WHERE passes through unchanged.
    // The refusal for a missing WHERE comes only when there is something to add.
    void noConditionsLeaveTheStatement()
    {
        const ReportWhere r = BuildReportWhere(input(QStringLiteral("SELECT * FROM URUN")), dialect(false));
        QCOMPARE(r.workingSql, QStringLiteral("SELECT * FROM URUN"));
        QVERIFY(r.conditionText.isEmpty());
        QVERIFY(r.reportConditions.isEmpty());
    }

    // The design names the alias TOPLAM, but the condition uses its select-list expression,
    // because SQL does not accept a select-list alias in WHERE.
    void aliasGivesTheExpression()
    {
        const QString sql = QStringLiteral("SELECT A.KODU AS KOD, SUM(B.TUTAR) AS TOPLAM FROM A,B WHERE 1=1");
        ReportWhereInput in = oneRow(QStringLiteral("TOPLAM"), QStringLiteral("100"), QString(), sql);
        in.designText = QStringLiteral("{[KOD ] [$TOPLAM:N ]}");
        QCOMPARE(BuildReportWhere(in, dialect(false)).conditionText, QStringLiteral("SUM(B.TUTAR)   >= 100  "));
    }

    // The alias is matched without regard to case ("as Toplam" answers TOPLAM). A column without
    // an alias returns the field itself. An alias is matched only as a whole word, so KOD is not
    // found in the alias KODU and comes back unchanged.
    void columnExpressions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expression");
        const QString sql = QStringLiteral("SELECT A.KODU AS KOD, SUM(B.TUTAR) as Toplam, ADI FROM A,B");
        QTest::newRow("first column, after SELECT") << sql << "KOD" << "A.KODU";
        QTest::newRow("after the comma, any case") << sql << "TOPLAM" << "SUM(B.TUTAR)";
        QTest::newRow("no alias") << sql << "ADI" << "ADI";
        QTest::newRow("an alias that only starts so") << QStringLiteral("SELECT X AS KODU FROM T") << "KOD" << "KOD";
    }
    void columnExpressions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QString, expression);
        QCOMPARE(columnExpression(sql, field), expression);
    }

    // The conditions stand beside the report's own at each WHERE of its SQL, a sub-query's
    // included; what was joined is not searched again.
    void conditionsJoinEachWhereOnce()
    {
        // The inner WHERE's condition runs to the sub-query's closing parenthesis, and the outer
        // WHERE's condition runs to the end of the statement, including the sub-query and "OR
        // 2=2". Each of them is wrapped and gets the same added condition. The "WHERE" inside the
        // quoted string of the extra text is not taken as a WHERE.
        ReportWhereInput in = oneRow(QStringLiteral("KODU"), QStringLiteral("A"), QString(),
                                     QStringLiteral("SELECT * FROM T WHERE KODU IN (SELECT KODU FROM U WHERE 1=1) OR 2=2"));
        in.extraWhere = QStringLiteral(" AND X = 'WHERE'");
        const ReportWhere r = BuildReportWhere(in, dialect(false));
        const QString cond = QStringLiteral("(KODU   >= 'A'   AND X = 'WHERE')");
        QCOMPARE(r.workingSql, QStringLiteral("SELECT * FROM T WHERE (KODU IN (SELECT KODU FROM U WHERE (1=1) AND ") + cond
                                   + QStringLiteral(") OR 2=2) AND ") + cond);
    }

    // Each row passes one offending part, and the other parts stay harmless. An empty field makes
    // the form row add nothing, so only the named part is tested.
    void refusals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        const QString tables = QStringLiteral("Bu tablolarla rapor alinamaz");
        // The table is USERD, yet it is refused like USER, so a name that only begins with a
        // refused word is refused too.
        QTest::newRow("USER in the report") << "SELECT * FROM USERD WHERE 1=1" << "" << "" << "" << "" << tables;
        QTest::newRow("USER in the extra conditions") << kSql << "" << "" << "AND [USER].KODU = 'A'" << "" << tables;
        // A sub-query in the extra conditions gets its own message, which differs from the table
        // message.
        QTest::newRow("sub-query in the extra conditions")
            << kSql << "" << "" << "AND KODU IN (SELECT KODU FROM URUN)" << ""
            << "Ek Koşullar alanına yazılan koşul kullanılamaz: koşul yalnızca listelenen satırlara bakar; alt sorgu "
               "(SELECT), küme işleci (UNION, INTERSECT, EXCEPT) ya da komut sözcüğü olamaz.";
        QTest::newRow("CONFIG by the order") << kSql << "" << "" << "" << "CONFIG" << tables;
        QTest::newRow("not a number") << kSql << "FIYAT" << "12a" << "" << "" << "FIYAT: 12a geçersiz değer";
        // An impossible day is refused; it is not rolled over into the next month.
        QTest::newRow("not a date") << kSql << "TARIH" << "31.02.2026" << "" << "" << "TARIH: 31.02.2026 geçersiz değer";
        // A field or order entry that is more than a bare name is refused with the entry itself in
        // the message. This covers the semicolon here and the DESC in the next row.
        QTest::newRow("field that is no name") << kSql << "KODU;DELETE" << "A" << "" << "" << "KODU;DELETE geçersiz alan adı";
        QTest::newRow("order that is no name") << kSql << "" << "" << "" << "KODU DESC" << "KODU DESC geçersiz alan adı";
        const QString noWhere = QStringLiteral("Koşullar uygulanamadı: rapor SQL'inde WHERE yok");
        // A missing WHERE is refused only when a row or extra text would need one, as in these
        // three rows.
        QTest::newRow("no WHERE for a row") << "SELECT * FROM URUN" << "KODU" << "A" << "" << "" << noWhere;
        // A lower-case "where" is not found, so the search matches the upper-case word only.
        QTest::newRow("lower-case where only") << "SELECT * FROM URUN where 1=1" << "KODU" << "A" << "" << "" << noWhere;
        QTest::newRow("no WHERE for extra conditions") << "SELECT * FROM URUN" << "" << "" << "AND 1=1" << "" << noWhere;
    }
    void refusals()
    {
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, extra);
        QFETCH(QString, order);
        QFETCH(QString, message);
        // The value fills only the first end of the row, and the last end is left open.
        ReportWhereInput in = oneRow(field, value, QString(), sql);
        in.extraWhere = extra;
        in.orderBy = order;
        QCOMPARE(refusal(in, dialect(false)), message);
    }

    // Each table is checked through canList under a caption. FOLYO and DEPISL share one caption,
    // and GYR_OZET is checked under the daily report's caption.
    void rightsGuardTheirTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("FOLYO") << "FOLYO" << "Folyo Islem Listesi" << "Folyo Islem Listesini Görme Yetkiniz Yok";
        QTest::newRow("DEPISL") << "DEPISL" << "Folyo Islem Listesi" << "Folyo Islem Listesini Görme Yetkiniz Yok";
        QTest::newRow("GYR") << "GYR_OZET" << "Gunluk Yonetim Raporu" << "Gunluk Yonetim Raporunu Görme Yetkiniz Yok";
    }
    void rightsGuardTheirTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        const ReportWhereInput in = input(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=1"));
        QStringList asked;
        // The first run denies the caption and expects the refusal, along with that caption being
        // the last one asked. The second run denies nothing and must build without refusing.
        QCOMPARE(refusal(in, dialect(false, &asked, {caption})), message);
        QCOMPARE(asked.last(), caption);
        QCOMPARE(refusal(in, dialect(false)), QString());
    }

    // The group column leads ORDER BY unless the order already names it. A top-level ORDER BY in
    // the report's SQL, in any case, is cut and replaced, which leaves a double space. An ORDER BY
    // inside a sub-query stays. A column named ORDERNO is not taken for the keyword. An alias is
    // kept in the returned order but becomes its expression in the SQL.
    void groupLeadsTheOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("finalOrder");
        QTest::addColumn<QString>("working");
        QTest::newRow("group alone") << kSql << "KODU" << "" << "KODU" << kSql + " ORDER BY KODU";
        QTest::newRow("group put first") << kSql << "KODU" << "ADI" << "KODU,ADI" << kSql + " ORDER BY KODU,ADI";
        QTest::newRow("order holding the group") << kSql << "KODU" << "ADI,KODU" << "ADI,KODU" << kSql + " ORDER BY ADI,KODU";
        QTest::newRow("own order replaced") << "SELECT * FROM T WHERE 1=1 order by ADI" << "" << "KODU" << "KODU"
                                            << "SELECT * FROM T WHERE 1=1  ORDER BY KODU";
        QTest::newRow("order by of a sub-query kept")
            << "SELECT * FROM T WHERE K IN (SELECT TOP 1 K FROM U ORDER BY K)" << "" << "KODU" << "KODU"
            << "SELECT * FROM T WHERE K IN (SELECT TOP 1 K FROM U ORDER BY K) ORDER BY KODU";
        QTest::newRow("a column named ORDERNO") << "SELECT ORDERNO FROM T ORDER BY ORDERNO" << "" << "ORDERNO"
                                                << "ORDERNO" << "SELECT ORDERNO FROM T  ORDER BY ORDERNO";
        QTest::newRow("order by an alias") << "SELECT SUM(X) AS TOPLAM FROM T" << "" << "TOPLAM" << "TOPLAM"
                                           << "SELECT SUM(X) AS TOPLAM FROM T ORDER BY SUM(X)";
    }
    void groupLeadsTheOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QString, group);
        QFETCH(QString, order);
        QFETCH(QString, finalOrder);
        QFETCH(QString, working);
        ReportWhereInput in = input(sql);
        in.groupBy = group;
        in.orderBy = order;
        const ReportWhere r = BuildReportWhere(in, dialect(false));
        QCOMPARE(r.orderBy, finalOrder);
        QCOMPARE(r.workingSql, working);
    }

    // The ^ goes right after the "[" of the slot that names the group field, and only on the last
    // detail line. Any earlier ^ is removed. A field that does not follow the "[" directly, as
    // with $FIYAT, is not marked. KOD does not match KODU, and a design with no braces is returned
    // unchanged.
    void groupMarkInTheDesign_data()
    {
        QTest::addColumn<QStringList>("design");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("marked");
        const QString detail = QStringLiteral("{[KODU    ] [ADI        ] [$FIYAT:N  ]}");
        QTest::newRow("slot starts with the field") << QStringList{"URUN LİSTESİ", detail} << "KODU"
                                                    << QStringList{"URUN LİSTESİ", "{[^KODU    ] [ADI        ] [$FIYAT:N  ]}"};
        QTest::newRow("field not right after [") << QStringList{detail} << "FIYAT" << QStringList{detail};
        QTest::newRow("mark moves") << QStringList{"{[^KODU] [ADI]}"} << "ADI" << QStringList{"{[KODU] [^ADI]}"};
        QTest::newRow("a longer name is another field") << QStringList{"{[KODU] [KOD]}"} << "KOD"
                                                        << QStringList{"{[KODU] [^KOD]}"};
        QTest::newRow("last detail line only") << QStringList{"{[KODU]}", "x", "{[KODU] [ADI]}"} << "KODU"
                                               << QStringList{"{[KODU]}", "x", "{[^KODU] [ADI]}"};
        QTest::newRow("no detail line") << QStringList{"[KODU]"} << "KODU" << QStringList{"[KODU]"};
    }
    void groupMarkInTheDesign()
    {
        QFETCH(QStringList, design);
        QFETCH(QString, group);
        QFETCH(QStringList, marked);
        QCOMPARE(markGroupInDesign(design, group), marked);
    }

    // In the file dialect the bare interval letter of DATEDIFF is quoted, while the server dialect
    // leaves it bare. Both dialects rewrite a double-quoted star pattern into a single-quoted %
    // pattern, and BUGUN becomes the business date.
    void normalizeStoredSql_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("file dialect")
            << false << "SELECT * FROM T WHERE DATEDIFF(d,X,Y)>0 AND AD LIKE \"AH*\""
            << "SELECT * FROM T WHERE DATEDIFF('d',X,Y)>0 AND AD LIKE 'AH%'";
        QTest::newRow("server keeps its interval")
            << true << "SELECT * FROM T WHERE DATEDIFF(d,X,Y)>0 AND AD LIKE \"AH*\""
            << "SELECT * FROM T WHERE DATEDIFF(d,X,Y)>0 AND AD LIKE 'AH%'";
        QTest::newRow("business date") << false << "SELECT * FROM T WHERE TARIH=BUGUN"
                                       << "SELECT * FROM T WHERE TARIH=DATEVALUE('28.05.2026')";
    }
    void normalizeStoredSql()
    {
        QFETCH(bool, server);
        QFETCH(QString, sql);
        QFETCH(QString, normalized);
        QCOMPARE(NormalizeReportSql(sql, dialect(server)), normalized);
    }

    // The lookup drops the report's ORDER BY and wraps the rest as the sub-query TBL1. It takes
    // the first row past the value: < ordered DESC for Smaller, and > ascending for Larger. The
    // field is returned as XYZALANI. The value's apostrophes are doubled, and a field that is not
    // a plain name gives an empty statement.
    void stepLookupStatements()
    {
        const QString sql = QStringLiteral("SELECT KODU, ADI FROM URUN WHERE AD LIKE \"A*\" ORDER BY KODU");
        QCOMPARE(stepLookupSql(sql, QStringLiteral("KODU"), QStringLiteral("B"), Step::Smaller, dialect(false)),
                 QStringLiteral("SELECT TOP 1 KODU AS XYZALANI, * FROM (SELECT KODU, ADI FROM URUN WHERE AD LIKE 'A%') "
                                "AS TBL1 WHERE KODU < 'B' ORDER BY KODU DESC"));
        QCOMPARE(stepLookupSql(sql, QStringLiteral("KODU"), QStringLiteral("B' OR '1'='1"), Step::Larger, dialect(false)),
                 QStringLiteral("SELECT TOP 1 KODU AS XYZALANI, * FROM (SELECT KODU, ADI FROM URUN WHERE AD LIKE 'A%') "
                                "AS TBL1 WHERE KODU > 'B'' OR ''1''=''1' ORDER BY KODU"));
        QVERIFY(stepLookupSql(sql, QStringLiteral("KODU) --"), QStringLiteral("B"), Step::Larger, dialect(false)).isEmpty());
    }
};

NUVREX_TEST(TestReportWhere)
#include "tst_reportwhere.moc"
