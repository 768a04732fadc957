// The list form's conditions on both dialects: the grid's filter tree as SQL, the sort order,
// the date range, the value tabs and the branch condition.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "stdforms/stddev/listconditions.h"

#include <QTest>

using namespace core::grid;
using core::FieldKind;
using stdforms::ListDialect;

// Lets QTest::addColumn and QFETCH carry these types in QVariant.
Q_DECLARE_METATYPE(core::grid::GridFilter)
Q_DECLARE_METATYPE(stdforms::BranchSources)

namespace {

// The fields of a list: texts, a flag, dates, an "HH:MM" time, a number and a lookup of the
// group's name in URUNGRUP. Persistent, so nothing needs to be opened.
struct ListFields {
    ListFields()
    {
        // The lookup table for GRUPADI, which the lookup's SQL below names.
        groups.eTableName = "URUNGRUP";
        for (const char *name : {"ADI", "SEHIR", "TEL", "GRUBU"})
            ds.AddField(name, FieldKind::String, 30);
        ds.AddField("AKTIF", FieldKind::Boolean);
        ds.AddField("TARIH", FieldKind::DateTime);
        // The same kind as TARIH. Only this display format makes it compare as a time of day in
        // the SQL below.
        ds.AddField("SAAT", FieldKind::DateTime)->DisplayFormat = "HH:MM";
        ds.AddField("TUTAR", FieldKind::Float);
        // GRUBU is the key, matched against KODU in `groups`, and ADI is the shown text. A filter
        // on it becomes a subquery on URUNGRUP.
        ds.AddLookupField("GRUPADI", FieldKind::String, 30, "GRUBU", &groups, "KODU", "ADI");
        // A calculated field, left out of the sort order below.
        ds.AddField("TOPLAM", FieldKind::Float, 0, core::FieldClass::Calculated);
    }
    // Declared before `ds`, so it is destroyed after `ds`, which holds its address.
    TDDSet groups;
    TDDSet ds;
};

// The dialect of the running framework, switched for the test.
ListDialect dialect(bool server)
{
    // Sets the global mode before the dialect is read. `cleanup` puts it back to false after each
    // test function.
    SqlServerMode = server;
    return ListDialect::current();
}

FilterItem cond(const QString &field, FilterOperator op, const QVariantList &values)
{
    return FilterItem::condition(field, op, values);
}

FilterItem blank(const QString &field, FilterOperator op)
{
    // A special condition tests for null. Equal gives IS NULL, NotEqual gives IS NOT NULL and any
    // other operator writes nothing.
    FilterItem i = FilterItem::condition(field, op, {});
    i.special = true;
    return i;
}

GridFilter filterOf(const QList<FilterItem> &items, BoolOperator op = BoolOperator::And)
{
    GridFilter f;
    f.root.op = op;
    f.root.items = items;
    return f;
}

QString refusalOf(const std::function<void()> &fn)
{
    // Returns the message of a Refusal, or an empty text when `fn` returns normally. Any other
    // exception is not caught.
    try {
        fn();
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

} // namespace

class TestListConditions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SqlServerMode = false; }

    void gridFilterToSql_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<GridFilter>("filter");
        QTest::addColumn<QString>("sql");
        const auto eq = FilterOperator::Equal;
        const FilterItem ab = cond("ADI", eq, {"ab"});
        const FilterItem an = cond("SEHIR", eq, {"AN"});
        // Equality on a text is a prefix LIKE with '%' appended, unless the text already ends in
        // one.
        QTest::newRow("text is a prefix search") << true << filterOf({ab}) << " (ADI  LIKE  'ab%')";
        QTest::newRow("own wildcard") << true << filterOf({cond("ADI", eq, {"ab%"})}) << " (ADI  LIKE  'ab%')";
        // An empty text is compared with = instead of LIKE.
        QTest::newRow("empty text") << true << filterOf({cond("ADI", eq, {""})}) << " (ADI = '')";
        QTest::newRow("apostrophe") << true << filterOf({cond("ADI", eq, {"O'Brien"})}) << " (ADI  LIKE  'O''Brien%')";
        // On a text field the operator is ignored: NotEqual is still a prefix LIKE.
        QTest::newRow("any operator on a text") << true << filterOf({cond("ADI", FilterOperator::NotEqual, {"ab"})})
                                                << " (ADI  LIKE  'ab%')";
        // Each condition starts with a blank and sits in parentheses, joined by " AND " or " OR ".
        QTest::newRow("two columns") << true << filterOf({ab, an}) << " (ADI  LIKE  'ab%') AND  (SEHIR  LIKE  'AN%')";
        QTest::newRow("or") << true << filterOf({ab, an}, BoolOperator::Or)
                            << " (ADI  LIKE  'ab%') OR  (SEHIR  LIKE  'AN%')";
        // A negated root wraps the whole joined list in NOT ( ).
        QTest::newRow("not and") << true << filterOf({ab}, BoolOperator::NotAnd) << "NOT ( (ADI  LIKE  'ab%'))";
        FilterList either{BoolOperator::Or, {cond("SEHIR", eq, {"a"}), cond("SEHIR", eq, {"b"})}};
        // A nested list is put in parentheses of its own, with its own joiner.
        QTest::newRow("nested list") << true << filterOf({ab, FilterItem::nested(either)})
                                     << " (ADI  LIKE  'ab%') AND  ( (SEHIR  LIKE  'a%') OR  (SEHIR  LIKE  'b%'))";
        FilterList neither{BoolOperator::NotOr, either.items};
        QTest::newRow("nested list keeps its not")
            << true << filterOf({FilterItem::nested(neither)}) << " (NOT ( (SEHIR  LIKE  'a%') OR  (SEHIR  LIKE  'b%')))";
        // A checked flag is '-1' on the server and '1' on the file engine. An unchecked flag is
        // '0' on both.
        QTest::newRow("flag checked") << true << filterOf({cond("AKTIF", eq, {true})}) << " (AKTIF = '-1')";
        QTest::newRow("flag checked, file engine") << false << filterOf({cond("AKTIF", eq, {true})}) << " (AKTIF = '1')";
        QTest::newRow("flag unchecked") << true << filterOf({cond("AKTIF", eq, {false})}) << " (AKTIF = '0')";
        // Texts that read like booleans stay prefix searches on a text field.
        QTest::newRow("typed True stays text") << true << filterOf({cond("ADI", eq, {"Trueman"}), cond("SEHIR", eq, {"false"})})
                                               << " (ADI  LIKE  'Trueman%') AND  (SEHIR  LIKE  'false%')";
        QTest::newRow("blank") << true << filterOf({blank("TEL", eq)}) << " (TEL IS NULL)";
        QTest::newRow("not blank") << true << filterOf({blank("TEL", FilterOperator::NotEqual)}) << " (TEL IS NOT NULL)";
        // The special Less condition writes nothing, and no joiner is left before the next
        // condition.
        QTest::newRow("special of another operator writes nothing")
            << true << filterOf({blank("TEL", FilterOperator::Less), ab}) << " (ADI  LIKE  'ab%')";
        // The server writes dates as month.day.year, so 31 January is '01.31.2024'.
        QTest::newRow("date range") << true
                                    << filterOf({cond("TARIH", FilterOperator::Between, {QDate(2024, 1, 1), QDate(2024, 1, 31)})})
                                    << " (TARIH BETWEEN '01.01.2024' AND '01.31.2024')";
        // The file engine writes day.month.year inside DATEVALUE.
        QTest::newRow("date range, file engine")
            << false << filterOf({cond("TARIH", FilterOperator::Between, {QDate(2024, 1, 1), QDate(2024, 1, 31)})})
            << " (TARIH BETWEEN DATEVALUE('01.01.2024') AND DATEVALUE('31.01.2024'))";
        QTest::newRow("one date") << true << filterOf({cond("TARIH", eq, {QDate(2024, 1, 15)})}) << " (TARIH= '01.15.2024')";
        QTest::newRow("date from") << true << filterOf({cond("TARIH", FilterOperator::GreaterEqual, {QDate(2024, 1, 15)})})
                                   << " (TARIH>= '01.15.2024')";
        // The server compares the time as text with seconds, via style 8.
        QTest::newRow("time") << true << filterOf({cond("SAAT", eq, {QTime(10, 30)})})
                              << " (CONVERT(NVARCHAR(10),SAAT,8)= '10:30:00')";
        // The file engine compares whole minutes: the fraction of the day times 1440, rounded.
        QTest::newRow("time, file engine") << false << filterOf({cond("SAAT", FilterOperator::Less, {QTime(10, 30)})})
                                           << " (ROUND((SAAT-INT(SAAT))*1440)< ROUND(TIMEVALUE('10:30:00')*1440))";
        // A midnight time counts as no condition and is dropped with its joiner, whether it comes
        // first or later.
        QTest::newRow("midnight dropped with its joiner") << true << filterOf({ab, cond("SAAT", eq, {QTime(0, 0)})})
                                                          << " (ADI  LIKE  'ab%')";
        QTest::newRow("midnight first") << true << filterOf({cond("SAAT", eq, {QTime(0, 0)}), ab}) << " (ADI  LIKE  'ab%')";
        // The lookup becomes a subquery on the lookup table. Unlike the other conditions, it has
        // no leading blank and ends with one.
        QTest::newRow("lookup") << true << filterOf({cond("GRUPADI", eq, {"ab"})})
                                << "(GRUBU IN (SELECT KODU FROM URUNGRUP WHERE  (ADI  LIKE  'ab%' ))) ";
        // A blank test on a lookup is written on its key field GRUBU.
        QTest::newRow("lookup blank tests its key") << true << filterOf({blank("GRUPADI", eq)}) << " (GRUBU IS NULL)";
        // Numbers are quoted, and 1.0 is written as '1'.
        QTest::newRow("number") << true << filterOf({cond("TUTAR", FilterOperator::GreaterEqual, {12.5})})
                                << " (TUTAR >= '12.5')";
        QTest::newRow("number range") << false << filterOf({cond("TUTAR", FilterOperator::Between, {1.0, 5.0})})
                                      << " (TUTAR BETWEEN '1' AND '5')";
        // Each listed value is quoted with its apostrophes doubled.
        QTest::newRow("in list") << true
                                 << filterOf({cond("SEHIR", FilterOperator::InList, {"ANKARA", "O'NEIL", "İZMİR"})})
                                 << " (SEHIR IN ('ANKARA','O''NEIL','İZMİR'))";
        // A filter that is switched off writes nothing, as an empty one does.
        GridFilter off = filterOf({ab});
        off.active = false;
        QTest::newRow("filter off") << true << off << "";
        QTest::newRow("nothing") << true << GridFilter{} << "";
    }
    void gridFilterToSql()
    {
        QFETCH(bool, server);
        QFETCH(GridFilter, filter);
        QFETCH(QString, sql);
        ListFields fx;
        // `dialect(server)` sets the mode for this row before the SQL is built.
        QCOMPARE(stdforms::GridFilterSql(filter, fx.ds, dialect(server)), sql);
    }

    void unreadableDateIsRefused()
    {
        ListFields fx;
        // 31 February cannot be read as a date, so building the SQL throws a Refusal that quotes
        // the text.
        const GridFilter f = filterOf({cond("TARIH", FilterOperator::Equal, {"31.02.2024"})});
        QCOMPARE(refusalOf([&] { stdforms::GridFilterSql(f, fx.ds, dialect(true)); }),
                 QStringLiteral("'31.02.2024' is not a valid date"));
    }

    void sortOrder_data()
    {
        // Keys are joined by ',' without blanks, and a descending key gets " DESC".
        QTest::addColumn<QStringList>("keys"); // "-" in front: descending
        QTest::addColumn<QString>("order");
        QTest::newRow("descending then ascending") << QStringList{"-ADI", "SEHIR"} << "ADI DESC,SEHIR";
        // Lookup, calculated and unknown names are left out, so a sort on one of them alone gives
        // an empty order.
        QTest::newRow("lookup alone") << QStringList{"GRUPADI"} << "";
        QTest::newRow("calculated and unknown left out") << QStringList{"TOPLAM", "-TUTAR", "YOK"} << "TUTAR DESC";
        // Names match without regard to case and are written in the field's own spelling.
        QTest::newRow("field's own spelling") << QStringList{"adi"} << "ADI";
    }
    void sortOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, order);
        ListFields fx;
        QList<SortKey> sort;
        // The key's name without the '-', with the '-' as the descending flag.
        for (const QString &k : keys)
            sort << SortKey{k.startsWith('-') ? k.mid(1) : k, k.startsWith('-')};
        QCOMPARE(stdforms::SortOrderText(sort, fx.ds), order);
    }

    void dateRange()
    {
        const QDate first(2024, 1, 1), last(2024, 1, 31);
        // The time of day is cut off before comparing: FLOOR over a FLOAT cast on the server.
        QCOMPARE(stdforms::DateRangeCondition("TARIH", first, last, dialect(true)),
                 QStringLiteral("( CAST(FLOOR(CAST(TARIH AS FLOAT)) AS DATETIME)  BETWEEN '01.01.2024' AND '01.31.2024')"));
        // The file engine uses INT instead, with DATEVALUE dates in day.month.year.
        QCOMPARE(stdforms::DateRangeCondition("TARIH", first, last, dialect(false)),
                 QStringLiteral("( INT(TARIH)  BETWEEN DATEVALUE('01.01.2024') AND DATEVALUE('31.01.2024'))"));
    }

    void tabCondition_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("condition"); // "!" in front: the refusal
        // The "&N " prefix is dropped, and the rest is the value, quoted.
        QTest::newRow("value") << "&3 ANKARA" << "SEHIR" << true << "SEHIR='ANKARA'";
        // Text before "::" is written without quotes when it reads as a number. The label after
        // "::" is dropped.
        QTest::newRow("unquoted number") << "&2 5:: Merkez" << "SEHIR" << true << "SEHIR=5";
        QTest::newRow("line as written") << "5:: Merkez" << "SEHIR" << true << "SEHIR=5";
        // The number is written in its own form, so "2.50" becomes 2.5.
        QTest::newRow("unquoted decimal") << "&4 2.50:: yarım" << "SEHIR" << true << "SEHIR=2.5";
        QTest::newRow("apostrophe") << "&4 O'NEIL" << "SEHIR" << true << "SEHIR='O''NEIL'";
        // Text before "::" that does not read as a number is quoted, as the statement below shows.
        QTest::newRow("unquoted but no number") << "&5 5x:: A" << "SEHIR" << true << "SEHIR='5x'";
        QTest::newRow("unquoted statement") << "&6 1; DELETE FROM CARI:: x" << "SEHIR" << true
                                            << "SEHIR='1; DELETE FROM CARI'";
        // Text after a single ':' is also a label and is dropped.
        QTest::newRow("label") << "&1 ANKARA: Başkent" << "SEHIR" << true << "SEHIR='ANKARA'";
        QTest::newRow("line with a blank keeps it") << "Merkez Şube" << "SEHIR" << true << "SEHIR='Merkez Şube'";
        // These two captions give no condition.
        QTest::newRow("all") << "&0 HEPSI" << "SEHIR" << true << "";
        QTest::newRow("all in English") << "all rows" << "SEHIR" << true << "";
        // A date value is read as day.month.year and written in the dialect's date form.
        QTest::newRow("date") << "&1 15.01.2024" << "TARIH" << true << "TARIH='01.15.2024'";
        QTest::newRow("date, file engine") << "&1 15.01.2024" << "TARIH" << false << "TARIH=DATEVALUE('15.01.2024')";
        // A value that is no date throws a Refusal instead of giving a condition.
        QTest::newRow("no date") << "&2 yarın" << "TARIH" << true << "!'yarın' is not a valid date";
    }
    void tabCondition()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(bool, server);
        QFETCH(QString, condition);
        const ListDialect d = dialect(server);
        // A leading '!' marks the expected refusal message, not a condition.
        if (condition.startsWith('!'))
            QCOMPARE(refusalOf([&] { stdforms::TabCondition(caption, field, d); }), condition.mid(1));
        else
            QCOMPARE(stdforms::TabCondition(caption, field, d), condition);
    }

    void branchCondition_data()
    {
        QTest::addColumn<stdforms::BranchSources>("sources");
        QTest::addColumn<QString>("condition");
        // A branch list matches a comma-wrapped code, and a row with an empty column matches too.
        const QString likeA = "(SKODU LIKE '%,A,%') OR  ISNULL(SKODU,'')=''";
        const QString likeB = "(SKODU LIKE '%,B,%') OR  ISNULL(SKODU,'')=''";
        // Branch codes filter by SUBEID through SUBELER instead of matching the code lists.
        const QString idsB = " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('B') )) ";
        stdforms::BranchSources s;
        s.SKODU = true;
        s.userCodes = ",A,";
        QTest::newRow("user alone, picker hidden") << s << likeA;
        s.pickerShown = true;
        s.pickerValue = ",B,";
        // With both sources, the picker's condition comes first and the user's second, each in
        // parentheses and joined by AND.
        QTest::newRow("picker and user each in parentheses") << s << "(" + likeB + ") AND (" + likeA + ")";
        s.userCodes.clear();
        QTest::newRow("picker alone") << s << likeB;
        s.KSKODU = true;
        // With KSKODU also set, the picker's condition is still written on SKODU.
        QTest::newRow("later column replaces the picker's") << s << likeB;
        s.SUBEKODU = true;
        // SUBEKODU turns the picker's list into the SUBELER subquery.
        QTest::newRow("branch codes replace the lists") << s << idsB;
        stdforms::BranchSources ids;
        ids.pickerShown = true;
        ids.pickerValue = ",B,";
        ids.SUBEIDRequired = true;
        // A mandatory branch id gives the same subquery without any code column.
        QTest::newRow("mandatory branch id") << ids << idsB;
        stdforms::BranchSources both;
        both.KSKODU = both.SKODU = true;
        both.userCodes = ",A,";
        // The user's codes give one condition per column, KSKODU first, joined by AND.
        QTest::newRow("user's codes on every column")
            << both << "((KSKODU LIKE '%,A,%') OR  ISNULL(KSKODU,'')='') AND (" + likeA + ")";
        stdforms::BranchSources empty;
        empty.SKODU = true;
        empty.pickerShown = true;
        // With no codes from either source, there is no condition.
        QTest::newRow("empty picker, no user") << empty << "";
        QTest::newRow("no branch column") << stdforms::BranchSources{} << "";
    }
    void branchCondition()
    {
        QFETCH(stdforms::BranchSources, sources);
        QFETCH(QString, condition);
        QCOMPARE(stdforms::BranchCondition(sources), condition);
    }

    void branchColumnsFromTheDatasets()
    {
        // The first list's names match without regard to case, so "skodu" sets SKODU. A SUBEID
        // field alone does not make the id mandatory while the flag is false.
        const stdforms::BranchSources s = stdforms::BranchSourcesOf({"KODU", "skodu"}, {"SUBEID"}, false);
        QVERIFY(s.SKODU && !s.KSKODU && !s.SUBEKODU && !s.SUBEIDRequired);
        QVERIFY(stdforms::BranchSourcesOf({}, {"SUBEID"}, true).SUBEIDRequired);
    }
};

NUVREX_TEST(TestListConditions)
#include "tst_listconditions.moc"
