// The list refresh of the list form base: the statements it sends on SQL Server (the row limit,
// the grid filter, the sort, the date range; nothing when nothing changed; nothing after a post
// that failed), and on the file engine the rows a user sees after typing a filter, clicking the
// headers, choosing tabs, dates and branches, and after a list that failed to open.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/grid/filterrow.h"
#include "core/grid/stdgrid.h"
#include "platform/dialogs.h"
#include "reports/reportforms.h"
#include "stdforms/stddev/listconditions.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace stdformtest;
using core::RecordingBackend;
using core::grid::FilterItem;
using core::grid::FilterOperator;

Q_DECLARE_METATYPE(core::grid::GridFilter)

// A list form over table LISTE (or another table set before it is shown).
class TFListe : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFListe(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FListe"));
        setWindowTitle(QStringLiteral("Liste"));
        tDBG->eTableName = QStringLiteral("LISTE");
    }
    using TFStdDev::DateRangeFilter;
    using TFStdDev::GridFilterWhere;
    using TFStdDev::TabFilter;
};

// The list with the group's name from URUNGRUP as a lookup column.
class TFListeGrup : public TFListe
{
    Q_OBJECT
public:
    explicit TFListeGrup(QWidget *parent = nullptr)
        : TFListe(parent)
    {
        setObjectName(QStringLiteral("FListeGrup"));
        groups = new TDDSet(this);
        groups->eTableName = QStringLiteral("URUNGRUP");
        for (const char *name : {"KODU", "ADI", "GRUBU"})
            tDBG->AddField(QString::fromLatin1(name), core::FieldKind::String, 30);
        tDBG->AddLookupField(QStringLiteral("GRUPADI"), core::FieldKind::String, 30, QStringLiteral("GRUBU"), groups,
                             QStringLiteral("KODU"), QStringLiteral("ADI"));
    }
    TDDSet *groups;
};

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The file station with table LISTE: three rows in two cities, over January and February 2024,
// two of them with a branch list.
struct ListStation : FileStation {
    ListStation()
    {
        exec("CREATE TABLE LISTE (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, SEHIR TEXT COLLATE NOCASE, "
             "TARIH DATETIME, AKTIF BIT DEFAULT 0, SKODU TEXT COLLATE NOCASE, GRUBU TEXT COLLATE NOCASE)");
        const QList<QVariantList> rows = {
            {"1", "abc", "ANKARA", at(2024, 1, 15, 10, 0), true, ",A,", "A"},
            {"2", "abd", "İZMİR", at(2024, 1, 31, 23, 59), false, ",B,", "B"},
            {"3", "xyz", "ANKARA", at(2024, 2, 1), true, QVariant(), "A"},
        };
        for (const QVariantList &r : rows)
            exec("INSERT INTO LISTE (KODU,ADI,SEHIR,TARIH,AKTIF,SKODU,GRUBU) VALUES (?,?,?,?,?,?,?)", r);
        exec("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('A','Gıda'),('B','İçecek')");
    }
    // The form's settings row with the given columns.
    void settings(const QString &form, const QVariantMap &values)
    {
        QStringList columns{"FORMADI"}, marks{"?"};
        QVariantList binds{form};
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            marks << "?";
            binds << it.value();
        }
        exec("INSERT INTO FORMLAR (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", binds);
    }
};

// The codes of the listed rows in their order.
QStringList codes(TDDSet *ds)
{
    QStringList out;
    if (!ds->Active())
        return {QStringLiteral("<closed>")};
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->valueAt(r, ds->FieldByName(QStringLiteral("KODU"))->Index()).toString();
    return out;
}

QLineEdit *cell(TFStdDev *form, const QString &field)
{
    return qobject_cast<QLineEdit *>(form->DBG->filterRow()->editor(field));
}

// Types into a filter cell of the list and presses Enter.
void typeFilter(TFStdDev *form, const QString &field, const QString &text)
{
    QLineEdit *edit = cell(form, field);
    QVERIFY2(edit, qPrintable(field));
    edit->setText(text); // keyClicks takes ASCII only
    emit edit->textEdited(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void clickHeader(TFStdDev *form, const QString &field, Qt::KeyboardModifiers modifiers = {})
{
    QHeaderView *header = form->DBG->horizontalHeader();
    const int section = form->DBG->modelColumn(field);
    const QPoint p(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, p);
}

// The caption bar shows its widgets as their actions say: the picker is hidden through its action.
void hidePicker(TFStdDev &form)
{
    for (QAction *a : form.BMBarCaption->actions())
        if (form.BMBarCaption->widgetForAction(a) == form.BESubeler)
            a->setVisible(false);
}

// The list statements sent on the recording server.
QStringList listSelects(const ServerStation &fx, const QString &table = QStringLiteral("[CARI]"))
{
    QStringList out;
    for (const QString &s : fx.server->others())
        if (s.startsWith("SELECT") && s.contains(table))
            out << s;
    return out;
}

// The recording server with the form's settings row (row limit 1000, the given date column) and
// the accounts as the answer to every list statement.
void answerListAndSettings(ServerStation &fx, const QString &dateColumn = QString())
{
    fx.server->answer("SELECT * FROM FORMLAR WHERE FORMADI='FListe'",
                      RecordingBackend::table({"FORMADI", "MAXKAYIT", "TARIHALANI"},
                                              {{QString("FListe"), qint64(1000), dateColumn}}));
    fx.server->answer("^SELECT .* FROM \\[CARI\\]",
                      RecordingBackend::table({"KODU", "ADI", "AKTIF"}, {{QString("1"), QString("abc"), true},
                                                                         {QString("2"), QString("abd"), false}}),
                      RecordingBackend::Match::Regex);
}

std::unique_ptr<TFListe> shownOn(const QString &table)
{
    auto form = std::make_unique<TFListe>();
    form->tDBG->eTableName = table;
    form->show();
    return form;
}

} // namespace

class TestListRefresh : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { UserBranchCodes.clear(); }

    // The grid's conditions as the file engine runs them, LISTE's TARIH shown as a time where asked.
    void fileEngineRunsTheGridConditions_data()
    {
        QTest::addColumn<core::grid::GridFilter>("filter");
        QTest::addColumn<bool>("timeFormat");
        QTest::addColumn<QStringList>("rows");
        const auto one = [](const FilterItem &i) {
            core::grid::GridFilter f;
            f.root.items << i;
            return f;
        };
        const auto eq = FilterOperator::Equal;
        QTest::newRow("prefix, any case") << one(FilterItem::condition("ADI", eq, {"AB"})) << false << QStringList{"1", "2"};
        QTest::newRow("checked flag") << one(FilterItem::condition("AKTIF", eq, {true})) << false << QStringList{"1", "3"};
        FilterItem blank = FilterItem::condition("SKODU", eq, {});
        blank.special = true;
        QTest::newRow("blank") << one(blank) << false << QStringList{"3"};
        QTest::newRow("days between, no day cut")
            << one(FilterItem::condition("TARIH", FilterOperator::Between, {QDate(2024, 1, 15), QDate(2024, 1, 31)}))
            << false << QStringList{"1"};
        QTest::newRow("time of day") << one(FilterItem::condition("TARIH", eq, {QTime(10, 0)})) << true << QStringList{"1"};
        QTest::newRow("time from") << one(FilterItem::condition("TARIH", FilterOperator::GreaterEqual, {QTime(23, 0)}))
                                   << true << QStringList{"2"};
        core::grid::GridFilter midnight;
        midnight.root.items << FilterItem::condition("TARIH", eq, {QTime(0, 0)}) << FilterItem::condition("ADI", eq, {"x"});
        QTest::newRow("midnight left out") << midnight << true << QStringList{"3"};
        QTest::newRow("in list, with an apostrophe") << one(FilterItem::condition("SEHIR", FilterOperator::InList, {"İZMİR", "x'y"}))
                                          << false << QStringList{"2"};
    }
    void fileEngineRunsTheGridConditions()
    {
        QFETCH(core::grid::GridFilter, filter);
        QFETCH(bool, timeFormat);
        QFETCH(QStringList, rows);
        ListStation fx;
        TDDSet ds;
        ds.eTableName = "LISTE";
        ds.Open();
        if (timeFormat)
            ds.FieldByName("TARIH")->DisplayFormat = "HH:MM";
        const QString where = stdforms::GridFilterSql(filter, ds, stdforms::ListDialect::current());
        const core::ResultSet rs = fx.module->DB->OpenQuery("SELECT KODU FROM LISTE WHERE " + where + " ORDER BY KODU");
        QStringList got;
        for (const auto &row : rs.rows)
            got << row.value(0).toString();
        QCOMPARE(got, rows);
    }

    void serverGetsConditionsOnlyWhenTheyChange()
    {
        ServerStation fx;
        answerListAndSettings(fx);
        auto form = shownOn("CARI");
        QCOMPARE(listSelects(fx), QStringList{"SELECT TOP 1000  * FROM [CARI]"});
        fx.server->clear();
        typeFilter(form.get(), "ADI", "ab");
        QCOMPARE(listSelects(fx), QStringList{"SELECT  * FROM [CARI] WHERE ( ( (ADI  LIKE  'ab%')) )"});
        // The same refresh again: nothing to send.
        fx.server->clear();
        form->ListRefresh();
        form->AFilitre->trigger();
        QVERIFY(listSelects(fx).isEmpty());
        // A checked flag joins as the stored value; emptied, the limit is back.
        qobject_cast<QCheckBox *>(form->DBG->filterRow()->editor("AKTIF"))->setCheckState(Qt::Checked);
        QTest::keyClick(cell(form.get(), "ADI"), Qt::Key_Return);
        form->DBG->filterRow()->clear();
        QCOMPARE(listSelects(fx),
                 (QStringList{"SELECT  * FROM [CARI] WHERE ( ( (ADI  LIKE  'ab%') AND  (AKTIF = '-1')) )",
                              "SELECT TOP 1000  * FROM [CARI]"}));
        QVERIFY(form->GridFilterWhere.isEmpty());
    }

    void headerClicksOrderTheServersRows()
    {
        ServerStation fx;
        answerListAndSettings(fx);
        auto form = shownOn("CARI");
        fx.server->clear();
        form->DBG->sortByField("ADI");
        form->DBG->sortByField("ADI");
        form->DBG->sortByField("KODU", Qt::ShiftModifier);
        QCOMPARE(form->tDBG->eOrder, QStringLiteral("ADI DESC,KODU"));
        QCOMPARE(listSelects(fx), (QStringList{"SELECT TOP 1000  * FROM [CARI] ORDER BY ADI ",
                                               "SELECT TOP 1000  * FROM [CARI] ORDER BY ADI DESC ",
                                               "SELECT TOP 1000  * FROM [CARI] ORDER BY ADI DESC,KODU "}));
    }

    void dateRangeOnTheServer()
    {
        ServerStation fx;
        answerListAndSettings(fx, "TARIH");
        auto form = shownOn("CARI");
        fx.server->clear();
        form->SDTP1->setValue(QDate(2024, 1, 1));
        form->SDTP2->setValue(QDate(2024, 1, 31));
        form->dxbbFilter->click();
        const QString range = "SELECT  * FROM [CARI] WHERE ( (( CAST(FLOOR(CAST(TARIH AS FLOAT)) AS DATETIME)  BETWEEN "
                              "'01.01.2024' AND '01.31.2024')) )";
        QCOMPARE(listSelects(fx), QStringList{range});
        // One date emptied: the range in force stays, nothing is sent.
        fx.server->clear();
        form->SDTP2->setValue(QDate());
        form->AFilitre->trigger();
        QVERIFY(listSelects(fx).isEmpty());
        QVERIFY(form->DateRangeFilter.contains("'01.31.2024'"));
        // A first date after the second moves the second.
        form->SDTP2->setValue(QDate(2024, 1, 31));
        form->SDTP1->setValue(QDate(2024, 2, 5));
        QCOMPARE(form->SDTP2->value(), QDate(2024, 2, 5));
        form->SDTP1->setValue(QDate(2024, 2, 1));
        QCOMPARE(form->SDTP2->value(), QDate(2024, 2, 5)); // earlier: the second stays
        // The handlers forms bind by name: one date made equal to the other.
        form->mnuTarihEsitleClick();
        QCOMPARE(form->SDTP2->value(), QDate(2024, 2, 1));
        form->SDTP2->setValue(QDate(2024, 3, 1));
        form->mnuilktarihesitleClick();
        QCOMPARE(form->SDTP1->value(), QDate(2024, 3, 1));
    }

    void failedPostStopsTheRefresh()
    {
        ServerStation fx;
        answerListAndSettings(fx);
        auto form = shownOn("CARI");
        fx.server->fail("UPDATE", "Kayıt kilitli", QString(), RecordingBackend::Match::Prefix);
        TDDSet *list = form->ListDataSet();
        list->Edit();
        list->FieldByName("ADI")->setAsString("abx");
        fx.server->clear();
        QString refused;
        try {
            form->ListRefresh();
        } catch (const nvx::Refusal &r) {
            refused = r.message();
        }
        QVERIFY2(refused.startsWith(QStringLiteral("Kayıt yapılamadı : ")) && refused.contains("Kayıt kilitli"),
                 qPrintable(refused));
        QVERIFY(listSelects(fx).isEmpty());
        QCOMPARE(list->State(), core::DataSetState::Edit);
    }

    void typedFilterHeaderAndTabsNarrowTheList()
    {
        ListStation fx;
        fx.settings("FListe", {{"MAXKAYIT", 1000}, {"TABALAN", "SEHIR"}, {"TABS", "&1 ANKARA\r\n&2 İZMİR"}});
        TFListe form;
        // Closed before it goes: a window still active would tell a half-destroyed form it lost the focus.
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TDDSet *list = form.ListDataSet();
        QCOMPARE(codes(list), (QStringList{"1", "2", "3"}));
        typeFilter(&form, "ADI", "ab");
        QCOMPARE(codes(list), (QStringList{"1", "2"}));
        clickHeader(&form, "ADI");
        clickHeader(&form, "ADI");
        QCOMPARE(list->eOrder, QStringLiteral("ADI DESC"));
        QCOMPARE(codes(list), (QStringList{"2", "1"}));
        QCOMPARE(cell(&form, "ADI")->text(), QStringLiteral("ab")); // the typed filter stays in its cell
        form.TabG->setCurrentIndex(1);
        QCOMPARE(form.TabFilter, QStringLiteral("SEHIR='ANKARA'"));
        QCOMPARE(codes(list), QStringList{"1"});
        form.TabG->setCurrentIndex(0);
        QVERIFY(form.TabFilter.isEmpty());
        QCOMPARE(codes(list), (QStringList{"2", "1"}));
        typeFilter(&form, "ADI", "");
        QCOMPARE(codes(list), (QStringList{"3", "2", "1"}));
    }

    void dateRangeTakesWholeDaysOnTheFileEngine()
    {
        ListStation fx;
        fx.settings("FListe", {{"MAXKAYIT", 1000}, {"TARIHALANI", "TARIH"}});
        TFListe form;
        form.show();
        TDDSet *list = form.ListDataSet();
        QCOMPARE(codes(list), QStringList{}); // today's range at first
        form.SDTP1->setValue(QDate(2024, 1, 1));
        form.SDTP2->setValue(QDate(2024, 1, 31));
        form.AFilitre->trigger();
        QCOMPARE(codes(list), (QStringList{"1", "2"})); // 31.01 at 23:59 is in, 01.02 is not
        form.SDTP1->setValue(QDate());
        form.SpeedButton2Click();
        QCOMPARE(codes(list), (QStringList{"1", "2"}));
        // The record page hides the bar: its dates do not change the list.
        form.SDTP1->setValue(QDate(2024, 2, 1));
        form.SDTP2->setValue(QDate(2024, 2, 1));
        form.PStdT->hide();
        form.ListRefresh();
        QCOMPARE(codes(list), (QStringList{"1", "2"}));
        form.PStdT->show();
        form.ListRefresh();
        QCOMPARE(codes(list), QStringList{"3"});
    }

    void dateTabThatIsNoDateKeepsTheCondition()
    {
        ListStation fx;
        fx.settings("FListe", {{"TABALAN", "TARIH"}, {"TABS", "&1 01.02.2024\r\n&2 yarın"}});
        TFListe form;
        form.show();
        TDDSet *list = form.ListDataSet();
        form.TabG->setCurrentIndex(1);
        QCOMPARE(codes(list), QStringList{"3"});
        const QString before = form.TabFilter;
        form.TabG->setCurrentIndex(2);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("'yarın' is not a valid date"));
        QCOMPARE(form.TabFilter, before);
        QCOMPARE(codes(list), QStringList{"3"});
    }

    // The tab query is stored SQL of the settings row: one statement runs, or none.
    void tabQueryRunsOneStatement()
    {
        ListStation fx;
        fx.settings("FListe", {{"TABALAN", "SEHIR"}, {"TABSQL", "SELECT DISTINCT SEHIR FROM LISTE; DELETE FROM LISTE"}});
        TFListe form;
        form.show();
        QCOMPARE(form.TabG->count(), 0);
        QCOMPARE(codes(form.ListDataSet()), (QStringList{"1", "2", "3"}));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LISTE").toInt(), 3);
    }

    void failingTabQueryGivesNoTabs()
    {
        ListStation fx;
        fx.settings("FListe", {{"TABALAN", "SEHIR"}, {"TABSQL", "SELECT SEHIR FROM YOKTABLO"}});
        TFListe form;
        form.show();
        QCOMPARE(form.TabG->count(), 0);
        QVERIFY(form.TabG->isHidden());
        QCOMPARE(codes(form.ListDataSet()), (QStringList{"1", "2", "3"}));
    }

    void userBranchesHoldFromTheFirstOpening()
    {
        ListStation fx;
        UserBranchCodes = ",A,";
        TFListe form;
        hidePicker(form); // as the audit log and user-group forms have it
        form.show();
        TDDSet *list = form.ListDataSet();
        QCOMPARE(list->eFilterSube, QStringLiteral("(SKODU LIKE '%,A,%') OR  ISNULL(SKODU,'')=''"));
        QCOMPARE(codes(list), (QStringList{"1", "3"}));
        // Closed for a new order, the list keeps its branch condition.
        form.DBG->sortByField("ADI");
        form.DBG->sortByField("ADI");
        QCOMPARE(codes(list), (QStringList{"3", "1"}));
    }

    void pickerCannotWidenTheUsersBranches()
    {
        ListStation fx;
        UserBranchCodes = ",A,";
        TFListe form;
        form.show();
        QCOMPARE(form.BESubeler->text(), QStringLiteral(",A,"));
        TDDSet *list = form.ListDataSet();
        QCOMPARE(codes(list), (QStringList{"1", "3"}));
        form.BESubeler->setText(",B,");
        form.AFilitre->trigger();
        QCOMPARE(codes(list), QStringList{"3"}); // the ",B," row stays out
    }

    void branchPickerChoosesAndRefreshes()
    {
        ListStation fx;
        reports::registerReportForms();
        for (const auto &[id, code, name] : {std::tuple{1, "A", "Merkez"}, {2, "B", "Depo"}})
            fx.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (?,?,?)",
                    {id, QString::fromUtf8(code), QString::fromUtf8(name)});
        core::SetModalRunner([](QWidget *chooser) {
            auto *clb = chooser->findChild<QListWidget *>(QStringLiteral("CLB"));
            clb->item(1)->setCheckState(Qt::Checked); // "B Depo"
            return 1;
        });
        TFListe form;
        form.show();
        QCOMPARE(codes(form.ListDataSet()), (QStringList{"1", "2", "3"}));
        QVERIFY(form.BESubeler->lineEdit()->isReadOnly()); // its value comes from the chooser only
        form.BESubeler->button()->click();
        QCOMPARE(form.BESubeler->text(), QStringLiteral(",B,"));
        QCOMPARE(codes(form.ListDataSet()), (QStringList{"2", "3"}));
    }

    void lookupColumnFiltersThroughItsTable()
    {
        ListStation fx;
        TFListeGrup form;
        form.groups->Open();
        form.show();
        TDDSet *list = form.ListDataSet();
        QVERIFY(cell(&form, "GRUPADI")); // typed, not chosen from a list
        typeFilter(&form, "GRUPADI", "Gı");
        QCOMPARE(codes(list), (QStringList{"1", "3"}));
        // The server cannot sort by a lookup: nothing changes.
        QSignalSpy reopened(list, &core::DataSet::stateChanged);
        form.DBG->sortByField("GRUPADI");
        QVERIFY(list->eOrder.isEmpty());
        QCOMPARE(reopened.count(), 0);
    }

    void failedOpenIsShownOnceAndTriedAgain()
    {
        ListStation fx;
        TFListe form;
        form.show();
        TDDSet *list = form.ListDataSet();
        const qsizetype before = fx.st.dialogs->shown.size();
        core::FilterCriteria bad;
        bad.root.items << core::grid::FilterItem::condition("YOKALAN", core::grid::FilterOperator::Equal, {"x"});
        nvx::guarded([&] { form.DBGDataControllerFilterBeforeChange(bad, list, bad.text()); });
        QCOMPARE(fx.st.dialogs->shown.size(), before + 1);
        QVERIFY(fx.st.dialogs->lastText().contains("YOKALAN"));
        QVERIFY(!list->Active());
        form.AFilitre->trigger(); // the next refresh tries again, and says so once
        QCOMPARE(fx.st.dialogs->shown.size(), before + 2);
        QVERIFY(!list->Active());
        form.DBGDataControllerFilterBeforeChange(core::FilterCriteria{}, list, QString());
        QCOMPARE(codes(list), (QStringList{"1", "2", "3"})); // the failed statement was not kept
        QCOMPARE(fx.st.dialogs->shown.size(), before + 2);
    }

    // The record grid filters the rows it holds at every key, ignoring case, without a query.
    void recordGridFiltersAtOnce()
    {
        ListStation fx;
        TFCariKart form;
        form.TDBD->eTableName = "CARI";
        form.RDBD->setDataSource(form.dsDBD);
        form.show();
        form.PC->setCurrentWidget(form.TSR);
        QVERIFY(form.TDBD->Active());
        auto *edit = qobject_cast<QLineEdit *>(form.RDBD->filterRow()->editor("ADI"));
        QVERIFY(edit);
        QTest::keyClicks(edit, "MEH");
        QStringList shown;
        for (int r = 0; r < form.RDBD->model()->rowCount(); ++r)
            if (!form.RDBD->isRowHidden(r))
                shown << form.TDBD->valueAt(r, form.TDBD->FieldByName("ADI")->Index()).toString();
        QCOMPARE(shown, QStringList{"Mehmet"});
        QCOMPARE(form.TDBD->RecordCount(), 4);
    }

    void filterCommandFollowsThePage()
    {
        ListStation fx;
        auto form = std::make_unique<TFCariHareket>();
        form->show();
        const int accounts = form->ListDataSet()->RecordCount();
        form->PC->setCurrentWidget(form->TSD);
        QCOMPARE(form->TDBD->RecordCount(), accounts);
        fx.exec("INSERT INTO CARI (KODU,ADI) VALUES ('300','Yeni')");
        form->AFilitre->trigger();
        QCOMPARE(form->TDBD->RecordCount(), accounts + 1); // the detail opened again
        form->PC->setCurrentWidget(form->TSR);
        QVERIFY(!form->TDBD->Active());
        form->AFilitre->trigger(); // the record page: nothing
        QVERIFY(!form->TDBD->Active());
        QCOMPARE(form->ListDataSet()->RecordCount(), accounts);
        form->PC->setCurrentWidget(form->TSG);
        form->AFilitre->trigger();
        QCOMPARE(form->ListDataSet()->RecordCount(), accounts); // unchanged conditions: not opened again
    }

    // Hostile text where it reaches the list's SQL: a filter cell's value (a quoted prefix
    // search; a NUL refused with one message naming the column), a value tab of the settings row
    // (quoted) and a sort key of the layout file (only the list's own fields sort). The rows
    // listed are what the text means as data, and LISTE survives.
    void hostileTextIsDataOrRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"1", "2", "3"};
        QTest::newRow("filter: or-always") << "filter" << "' OR 1=1 --" << QString() << QStringList{};
        QTest::newRow("filter: closing and dropping") << "filter" << "x'); DROP TABLE LISTE; --" << QString() << QStringList{};
        QTest::newRow("filter: bracket") << "filter" << "]; DROP" << QString() << QStringList{};
        QTest::newRow("filter: stacked") << "filter" << "a'; DELETE FROM LISTE; SELECT '" << QString() << QStringList{};
        QTest::newRow("filter: Turkish letters") << "filter" << "ĞÜŞ;İÖÇ" << QString() << QStringList{};
        QTest::newRow("filter: 20,000 characters") << "filter" << QString(20000, 'a') << QString() << QStringList{};
        QTest::newRow("filter: NUL") << "filter" << "ab" + QString(QChar(0)) + "' OR 1=1 --"
                                     << "ADI alanına yazılan değer kullanılamaz: değerde NUL karakteri (kod 0) var." << all;
        QTest::newRow("tab: closing and dropping") << "tab" << "x'); DROP TABLE LISTE; --" << QString() << QStringList{};
        QTest::newRow("tab: bracket") << "tab" << "]; DROP" << QString() << QStringList{};
        QTest::newRow("sort key: statement") << "sort" << "ADI; DROP TABLE LISTE" << QString() << all;
    }
    void hostileTextIsDataOrRefused()
    {
        QFETCH(QString, place);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QStringList, rows);
        ListStation fx;
        fx.settings("FListe", {{"MAXKAYIT", 1000}, {"TABALAN", "ADI"}, {"TABS", "&1 " + text}});
        if (place == "sort")
            fx.st.folder.writeFile("Tnm/FListe2.tnm", ("[DBG]\r\n" + text + "=1,80,0,asc,0\r\nKODU=1,40,1,,\r\n").toUtf8());
        TFListe form;
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (place == "filter")
            typeFilter(&form, "ADI", text);
        else if (place == "tab")
            form.TabG->setCurrentIndex(1);
        if (refusal.isEmpty())
            QVERIFY2(fx.st.dialogs->shown.isEmpty(), qPrintable(fx.st.dialogs->lastText()));
        else
            QCOMPARE(fx.st.dialogs->texts(), QStringList{refusal});
        QCOMPARE(codes(form.ListDataSet()), rows);
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LISTE").toInt(), 3);
    }
};

NUVREX_TEST(TestListRefresh)
#include "tst_listrefresh.moc"
