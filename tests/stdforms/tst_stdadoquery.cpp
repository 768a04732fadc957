// The list query of the older list form base as a pure function, on both dialects: the condition
// of each typed filter, the operator split, short dates and times, and the whole SELECT with its
// row limit, sort column, tab and extra filters.
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "stdforms/stdado/listquery.h"

#include <QTest>

using namespace stdforms::stdado;
using core::FieldClass;
using core::FieldKind;

// These declarations let the two types serve as QTest data columns and be compared by QCOMPARE.
Q_DECLARE_METATYPE(stdforms::stdado::ListQueryColumn)
Q_DECLARE_METATYPE(stdforms::stdado::FilterText)

namespace {

// These are bit flags combined in the int options column: DayCut turns on dateFieldHasTime and
// BothPersons turns on bothPersons for one row.
enum Option { NoOption = 0, DayCut = 1, BothPersons = 2 };

// Every column built here has an edit, and a column without one yields no condition at all, as the
// "no edit" row shows.
ListQueryColumn column(const QString &field, FieldKind kind, const QString &text,
                       FieldClass cls = FieldClass::Data)
{
    ListQueryColumn c;
    c.fieldName = field;
    c.kind = kind;
    c.cls = cls;
    c.hasEdit = true;
    c.text = text;
    return c;
}

// A lookup column is filtered through its lookup table: the typed text is matched against ADI in
// CARI, and the condition keeps rows whose CARIID is among the matching IDs.
ListQueryColumn lookup(const QString &text)
{
    ListQueryColumn c = column("CARIADI", FieldKind::String, text, FieldClass::Lookup);
    c.keyFields = "CARIID";
    c.lookupKeyFields = "ID";
    c.lookupTable = "CARI";
    c.lookupResultField = "ADI";
    return c;
}

// The dialect of the running framework, switched for the test.
ListQueryInput input(bool server)
{
    // The global mode must be set before ListDialect::current() reads it. cleanup puts it back to
    // false so that no row's dialect leaks into the next.
    SqlServerMode = server;
    ListQueryInput in;
    in.dialect = stdforms::ListDialect::current();
    // A fixed today lets day-and-month input such as "5.3" resolve to 2026 on every run.
    in.today = QDate(2026, 6, 1);
    in.tableName = "T";
    in.order = "KODU";
    // The record count only becomes a TOP clause and the top field when nothing narrows the list.
    in.recordCount = "1000";
    return in;
}

} // namespace

class TestStdAdoQuery : public QObject
{
    Q_OBJECT

private slots:
    // This runs after each test function, so a test that switches to the server dialect never
    // leaves it set for the file engine rows.
    void cleanup() { SqlServerMode = false; }

    void splitOperator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FilterText>("split");
        // Operators come back padded with a space on each side, and the rest of the text is the
        // value.
        QTest::newRow("two characters") << ">=100" << FilterText{" >= ", "100"};
        QTest::newRow("not equal") << "<>X" << FilterText{" <> ", "X"};
        // A pair followed by another operator character keeps only the last single operator, so
        // "<>=5" yields " = " and "5".
        QTest::newRow("pair then one") << "<>=5" << FilterText{" = ", "5"};
        QTest::newRow("one") << "<5" << FilterText{" < ", "5"};
        QTest::newRow("operator alone") << "<=" << FilterText{" <= ", ""};
        QTest::newRow("none") << "AB" << FilterText{"", "AB"};
        // Only a leading operator is split off: "A>B" has none and stays whole as the value.
        QTest::newRow("later operator stays in the value") << "A>B" << FilterText{"", "A>B"};
    }
    void splitOperator()
    {
        QFETCH(QString, text);
        QFETCH(FilterText, split);
        QCOMPARE(SplitOperator(text), split);
    }

    void columnCondition_data()
    {
        QTest::addColumn<ListQueryColumn>("column");
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("condition");
        const auto I = FieldKind::Integer;
        const auto S = FieldKind::String;
        const auto D = FieldKind::DateTime;
        // A typed operator is used as it stands. Its leading space after "[COL] " is why two
        // spaces appear.
        QTest::newRow("integer from") << column("COL", I, ">=100") << true << 0 << "[COL]  >= 100";
        QTest::newRow("text equal") << column("COL", S, "=ABC") << true << 0 << "[COL]  = 'ABC'";
        // Text without an operator becomes a prefix match, with % appended to the value.
        QTest::newRow("text prefix") << column("COL", S, "AB") << true << 0 << "[COL]  LIKE 'AB%'";
        QTest::newRow("text not equal") << column("COL", S, "<>AB") << true << 0 << "[COL]  <> 'AB'";
        // An integer value that is not a whole number gives an empty condition, so the column
        // simply drops out of the WHERE.
        QTest::newRow("integer not whole") << column("COL", I, "12.5") << true << 0 << "";
        QTest::newRow("integer not a number") << column("COL", I, "1 OR 1=1") << true << 0 << "";
        // The integer is written from its parsed value, so "<007" compares with 7.
        QTest::newRow("integer written from its value") << column("COL", I, "<007") << true << 0 << "[COL]  < 7";
        QTest::newRow("pair then one") << column("COL", I, "<>=5") << true << 0 << "[COL]  = 5";
        QTest::newRow("float takes whole numbers") << column("COL", FieldKind::Float, "3") << true << 0
                                                   << "[COL]  = 3";
        QTest::newRow("flag") << column("COL", FieldKind::Boolean, "1") << true << 0 << "[COL]  = 1";
        QTest::newRow("operator alone") << column("COL", S, ">=") << true << 0 << "";
        // Apostrophes are doubled in every text literal, which keeps the whole typed value inside
        // the quotes, including "x' OR 1=1 --".
        QTest::newRow("apostrophe") << column("COL", S, "O'Brien") << true << 0 << "[COL]  LIKE 'O''Brien%'";
        QTest::newRow("statement in a value") << column("COL", S, "x' OR 1=1 --") << true << 0
                                              << "[COL]  LIKE 'x'' OR 1=1 --%'";
        QTest::newRow("apostrophe with an operator") << column("COL", S, "=a'b") << true << 0 << "[COL]  = 'a''b'";
        QTest::newRow("wildcards as typed") << column("COL", S, "%a_") << true << 0 << "[COL]  LIKE '%a_%'";
        // The day cut applies only to the column named by dateFieldName ("d" matches "D"), and
        // only when that field has a time. The server form converts to a date and writes the
        // literal month first, '03.15.2026'.
        QTest::newRow("day of the date filter column, server")
            << column("D", D, "15.03.2026") << true << int(DayCut)
            << "CAST(CONVERT(NVARCHAR(10),[D],126) AS DATETIME)  = '03.15.2026'";
        // The file engine cuts with CDate(Int()) and passes the day-first text to DATEVALUE.
        QTest::newRow("day of the date filter column, file engine")
            << column("D", D, ">=15.03.2026") << false << int(DayCut) << "CDate(Int([D]))  >= DATEVALUE('15.03.2026')";
        QTest::newRow("date without the day cut") << column("D", D, "15.03.2026") << true << 0
                                                  << "[D]  = '03.15.2026'";
        // Column E is not the date filter column, so DayCut leaves its time alone.
        QTest::newRow("other date column keeps its time")
            << column("E", D, "15.03.2026") << true << int(DayCut) << "[E]  = '03.15.2026'";
        // The month and the two-digit year are widened, so "15.3.26" becomes '15.03.2026'.
        QTest::newRow("date only") << column("D", FieldKind::Date, "<15.3.26") << false << 0
                                   << "[D]  < DATEVALUE('15.03.2026')";
        QTest::newRow("no date") << column("D", D, "32.13.2026") << true << 0 << "";
        // Day and month alone take the year of in.today and midnight: "5.3" becomes 5 March 2026,
        // written month first on the server and day first inside CDATE on the file engine.
        QTest::newRow("day and month of the year, server") << column("D", D, "5.3") << true << 0
                                                           << "[D]  = '03.05.2026 00:00'";
        QTest::newRow("day and month of the year, file engine")
            << column("D", D, ">5.3") << false << 0 << "[D]  > CDATE('05.03.2026 00:00')";
        // A time alone lands on day 0, 30 December 1899, and even with DayCut the server form is
        // not cut.
        QTest::newRow("time on day 0, server") << column("D", D, "12:30") << true << int(DayCut)
                                               << "[D]  = '12.30.1899 12:30'";
        QTest::newRow("time on day 0, file engine") << column("D", D, "12:30") << false << 0
                                                    << "[D]  = CDATE('30.12.1899 12:30')";
        // Short input that is not a day and month, or has a month above 12, gives no condition.
        QTest::newRow("short, no date") << column("D", D, "ab") << true << 0 << "";
        QTest::newRow("short, no month") << column("D", D, "5.13") << true << 0 << "";
        QTest::newRow("lookup") << lookup("AN") << true << 0 << "(CARIID IN (SELECT ID FROM CARI WHERE [ADI]  LIKE 'AN%'))";
        QTest::newRow("lookup with an apostrophe") << lookup("=A'") << true << 0
                                                   << "(CARIID IN (SELECT ID FROM CARI WHERE [ADI]  = 'A'''))";
        // A calculated column gives no condition, except HESAPKODU, which filters on KODU instead.
        QTest::newRow("calculated") << column("TOPLAM", S, "5", FieldClass::Calculated) << true << 0 << "";
        QTest::newRow("account code") << column("HESAPKODU", S, "12", FieldClass::Calculated) << true << 0
                                      << "[KODU]  LIKE '12%'";
        // With BothPersons, a MADI1 value is searched as a contained match in both MADI1 and
        // MADI2, unbracketed and with a leading space. Without the option it is an ordinary prefix
        // match.
        QTest::newRow("name in both persons") << column("MADI1", S, "ali") << true << int(BothPersons)
                                              << " ((MADI1 LIKE '%ali%') OR (MADI2 LIKE '%ali%'))";
        QTest::newRow("both persons, apostrophe") << column("MADI1", S, "o'l") << true << int(BothPersons)
                                                  << " ((MADI1 LIKE '%o''l%') OR (MADI2 LIKE '%o''l%'))";
        QTest::newRow("first person only") << column("MADI1", S, "ali") << true << 0 << "[MADI1]  LIKE 'ali%'";
        ListQueryColumn noEdit = column("COL", S, "AB");
        noEdit.hasEdit = false;
        QTest::newRow("no edit") << noEdit << true << 0 << "";
    }
    void columnCondition()
    {
        QFETCH(ListQueryColumn, column);
        QFETCH(bool, server);
        QFETCH(int, options);
        QFETCH(QString, condition);
        ListQueryInput in = input(server);
        // The date filter is on with field "d" for every row, so only the options decide whether
        // the day is cut.
        in.dateFilterOn = true;
        in.dateFieldName = "d";
        in.dateFieldHasTime = options & DayCut;
        in.bothPersons = options & BothPersons;
        QCOMPARE(ColumnCondition(column, in), condition);
    }

    void listQuery_data()
    {
        QTest::addColumn<QList<ListQueryColumn>>("columns");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("top");
        const auto S = FieldKind::String;
        const QList<ListQueryColumn> ab{column("A", S, "X"), column("B", S, "Y")};
        // With nothing to filter, the record count limits the list to TOP 1000 and is reported in
        // top.
        QTest::newRow("no filter") << QList<ListQueryColumn>{} << "" << "" << "" << ""
                                   << "SELECT TOP 1000  * FROM [T] ORDER BY KODU " << "1000";
        // The form's own filter comes first, and each column condition is joined by AND. Any
        // column condition lifts the limit.
        QTest::newRow("two columns after the form's filter")
            << ab << "ACTIVE=1" << "" << "" << ""
            << "SELECT  * FROM [T] WHERE ACTIVE=1 AND [A]  LIKE 'X%' AND [B]  LIKE 'Y%' ORDER BY KODU " << "";
        // An empty condition between two others is skipped, with no doubled AND.
        QTest::newRow("unreadable value between, no stray AND")
            << QList<ListQueryColumn>{column("A", S, "X"), column("N", FieldKind::Integer, "12.5"), column("B", S, "Y")}
            << "" << "" << "" << "" << "SELECT  * FROM [T] WHERE [A]  LIKE 'X%' AND [B]  LIKE 'Y%' ORDER BY KODU " << "";
        // When every condition is empty, the query behaves as unfiltered and keeps the limit.
        QTest::newRow("only unreadable values keep the limit")
            << QList<ListQueryColumn>{column("N", FieldKind::Integer, "x"), column("A", S, "<>")} << "" << "" << ""
            << "" << "SELECT TOP 1000  * FROM [T] ORDER BY KODU " << "1000";
        // A lone "%" still counts as a condition and lifts the limit, although it matches
        // everything.
        QTest::newRow("percent lifts the limit") << QList<ListQueryColumn>{column("A", S, "%")} << "" << "" << ""
                                                 << "" << "SELECT  * FROM [T] WHERE [A]  LIKE '%%' ORDER BY KODU " << "";
        QTest::newRow("sort column") << QList<ListQueryColumn>{} << "" << "ADI" << "" << ""
                                     << "SELECT TOP 1000  * FROM [T] ORDER BY ADI " << "1000";
        // Sorting by HESAPKODU orders by KODU, as its filter does.
        QTest::newRow("account code sorts by code") << QList<ListQueryColumn>{} << "" << "HESAPKODU" << "" << ""
                                                    << "SELECT TOP 1000  * FROM [T] ORDER BY KODU " << "1000";
        // The tab filter follows the column conditions without parentheses and lifts the limit
        // even on its own.
        QTest::newRow("tab") << ab.mid(0, 1) << "" << "" << "F=5" << ""
                             << "SELECT  * FROM [T] WHERE [A]  LIKE 'X%' AND F=5 ORDER BY KODU " << "";
        QTest::newRow("tab alone lifts the limit") << QList<ListQueryColumn>{} << "ACTIVE=1" << "" << "F='AB'" << ""
                                                   << "SELECT  * FROM [T] WHERE ACTIVE=1 AND F='AB' ORDER BY KODU " << "";
        // The extra filter is wrapped in parentheses so its OR cannot loosen the rest. Unlike the
        // tab filter, it keeps the limit.
        QTest::newRow("extra filter in parentheses keeps the limit")
            << QList<ListQueryColumn>{} << "ACTIVE=1" << "" << "" << "A=1 OR 1=1"
            << "SELECT TOP 1000  * FROM [T] WHERE ACTIVE=1 AND (A=1 OR 1=1) ORDER BY KODU " << "1000";
        QTest::newRow("extra filter alone") << ab.mid(1) << "" << "" << "" << "Z>0"
                                            << "SELECT  * FROM [T] WHERE [B]  LIKE 'Y%' AND (Z>0) ORDER BY KODU " << "";
    }
    void listQuery()
    {
        QFETCH(QList<ListQueryColumn>, columns);
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QString, tab);
        QFETCH(QString, extra);
        QFETCH(QString, select);
        QFETCH(QString, top);
        ListQueryInput in = input(true);
        in.columns = columns;
        in.filter = filter;
        in.sortColumn = sort;
        in.tabFilter = tab;
        in.extraFilter = extra;
        const ListQuery q = BuildListQuery(in);
        QCOMPARE(q.select, select);
        QCOMPARE(q.top, top);
        // The expected where is cut out of the expected select between " WHERE " (7 characters)
        // and " ORDER BY ", or is a null string when there is no WHERE. For "... WHERE ACTIVE=1
        // AND F='AB' ORDER BY KODU " this gives "ACTIVE=1 AND F='AB'".
        const qsizetype where = select.indexOf(" WHERE ");
        const qsizetype order = select.indexOf(" ORDER BY ");
        QCOMPARE(q.where, where < 0 ? QString() : select.mid(where + 7, order - where - 7));
    }

    // Distinct puts DISTINCT before TOP, and the chosen columns replace the *. With the order
    // cleared, both the ORDER BY and its trailing space go.
    void selectOfDistinctColumnsWithoutOrder()
    {
        ListQueryInput in = input(false);
        in.distinct = true;
        in.selectColumns = "KODU,ADI";
        in.order.clear();
        QCOMPARE(BuildListQuery(in).select, QStringLiteral("SELECT DISTINCT TOP 1000 KODU,ADI FROM [T]"));
    }
};

NUVREX_TEST(TestStdAdoQuery)
#include "tst_stdadoquery.moc"
