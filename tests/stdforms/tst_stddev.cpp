// The list form base: its settings row made once and applied, the framework tables and FORMLAR
// upgrades, the start page and title, the pages it frees, the defined forms, the layout file,
// the date range defaults, and closing a tab form that holds an unsaved record.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/forms/captions.h"
#include "core/fsdm/params.h"
#include "core/grid/filterrow.h"
#include "platform/paths.h"
#include "stdforms/stdformkeys.h"
#include "stdforms/stdforms.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace stdformtest;

namespace {

// The exact statement the form sends on a server when FCari has no FORMLAR row. The first test
// compares recorded statements against it character for character, so its spacing counts, for
// example "EORDER,WIDTH" with no space. Width 810 and height 591 are the design size that
// barsShortcutsAndGrids checks.
const QString kCariInsert = QStringLiteral(
    "INSERT INTO FORMLAR (FORMADI, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, LGIRIS, DGIRIS, ETABLENAME, "
    "EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI )VALUES ('FCari','Cari Kartlar',0,1000,'Cari Kartlar','Cari "
    "Kartlar','Cari Kartlar',0,0,'CARI','','','ADI',810,591,'')");

// Keeps recorded statements whose text starts with the prefix, in the order they were sent; the
// match is case-sensitive. An empty result is how the tests assert that a statement was never
// sent.
QStringList startingWith(const QList<core::RecordingBackend::Statement> &statements, const QString &prefix)
{
    QStringList out;
    for (const auto &s : statements)
        if (s.sql.startsWith(prefix))
            out << s.sql;
    return out;
}

// Takes ownership before calling ensureCreated, so the form is deleted even if a check fails.
// Callers that discard the result, as in upgradeThatDidNotTakeRunsAgain, destroy the form at once;
// those tests only look at what creation did.
std::unique_ptr<TFCari> created(TFCari *form)
{
    std::unique_ptr<TFCari> f(form);
    f->ensureCreated();
    return f;
}

// A FORMLAR row for the form with the given columns set.
void storeRow(FileStation &fx, const QString &name, const QVariantMap &values)
{
    // FORMADI always comes first, then each map key in QVariantMap order, which is sorted by key.
    // Values are bound positionally, so a null QVariant or text reaches the column as given. For
    // example {WIDTH:101, HEIGHT:400, WSTATE:0} gives "(FORMADI,HEIGHT,WIDTH,WSTATE) VALUES
    // (?,?,?,?)" bound to FCari,400,101,0.
    QStringList columns{"FORMADI"};
    QStringList marks{"?"};
    QVariantList binds{name};
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        marks << "?";
        binds << it.value();
    }
    fx.exec("INSERT INTO FORMLAR (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", binds);
}

} // namespace

class TestStdDev : public QObject
{
    Q_OBJECT

private slots:
    // Against the recording server, a first open must insert the row and read it back. It must
    // create the framework tables in order, send five ALTERs for FORMLAR and set the three upgrade
    // keys. A second open then finds the row and changes nothing.
    void firstOpenOnServerMakesTablesRowAndUpgrades()
    {
        ServerStation fx;
        QPointer<QWidget> form;
        // OpenForm stores the form in the QPointer, which turns null once the form is deleted;
        // QTRY_VERIFY below waits for that because deletion after close can be deferred.
        OpenForm("TFCari", &form, 0, QString(), false);
        QVERIFY(form);
        QCOMPARE(startingWith(fx.server->statements, "INSERT INTO FORMLAR"), QStringList{kCariInsert});
        QCOMPARE(startingWith(fx.server->statements, "SELECT  * FROM FORMLAR"),
                 QStringList{"SELECT  * FROM FORMLAR WHERE FORMADI='FCari'"});
        // The five tables in their order, then the three upgrades.
        QStringList created;
        // The table name is the word after " CREATE TABLE [dbo].": section(...,1) keeps the text
        // after it, and section(' ',0,0) cuts at the next space. So "... CREATE TABLE [dbo].TDMENU
        // (..." yields "TDMENU".
        for (const QString &s : fx.server->ddl())
            if (s.contains(" CREATE TABLE [dbo]."))
                created << s.section(" CREATE TABLE [dbo].", 1).section(' ', 0, 0);
        QCOMPARE(created, (QStringList{"FORMLAR", "FORMDETAY", "LANGCAPT", "TDMENU", "TDCONNSTR"}));
        // Five ALTER statements back only three keys, so one key can stand for more than one
        // statement; the loop below checks each key is "1".
        const QStringList alters = startingWith(fx.server->statements, "ALTER TABLE FORMLAR");
        QCOMPARE(alters, (QStringList{"ALTER TABLE FORMLAR ADD WIDTH  Integer", "ALTER TABLE FORMLAR ADD HEIGHT Integer",
                                      "ALTER TABLE FORMLAR ALTER COLUMN EFILTER nvarchar(150) NULL",
                                      "ALTER TABLE FORMLAR ADD FSCRIPT [ntext] NULL ",
                                      "ALTER TABLE FORMLAR ADD SCRIPTEVENTS [ntext] NULL "}));
        for (const QString &key : {stdforms::keys::KeyFormlarUpgrade1, stdforms::keys::KeyFormlarUpgrade3,
                                   stdforms::keys::KeyFormlarUpgrade5})
            QCOMPARE(fx.config("Sistem", key), QStringLiteral("1"));

        // Opened again with its row in place: nothing inserted, no schema change, the row's limit.
        form->close();
        QTRY_VERIFY(!form);
        fx.server->answer("SELECT * FROM FORMLAR WHERE FORMADI='FCari'",
                          core::RecordingBackend::table({"FORMADI", "MAXKAYIT", "LBASLIK"},
                                                        {{QString("FCari"), qint64(1000), QString("Cari Liste")}}));
        // Only the recorded statements are dropped here; the answer registered just above must
        // still serve the next open. clearFixtures, used in the next test, is the call that also
        // drops answers and failures.
        fx.server->clear();
        OpenForm("TFCari", &form, 0, QString(), false);
        QVERIFY(startingWith(fx.server->statements, "INSERT INTO FORMLAR").isEmpty());
        QVERIFY(fx.server->ddl().isEmpty());
        // The TOP 1000 limit comes from MAXKAYIT in the answered row, and ORDER BY ADI from the
        // form's own order.
        QVERIFY(fx.server->others().contains("SELECT TOP 1000  * FROM [CARI] ORDER BY ADI "));
        QCOMPARE(form->findChild<QLabel *>("mnuFormCaption")->text(), QStringLiteral("Cari Liste"));
    }

    // Each upgrade key is set to "1" only when its upgrade is found in place, so a failed one is
    // tried again on the next creation. Upgrade 1 also counts as in place when its ALTER fails but
    // the columns already exist.
    void upgradeThatDidNotTakeRunsAgain()
    {
        ServerStation fx;
        const QString widen = "ALTER TABLE FORMLAR ALTER COLUMN EFILTER nvarchar(150) NULL";
        fx.server->fail(widen, "Cannot alter column");
        fx.server->fail("ALTER TABLE FORMLAR ADD FSCRIPT [ntext] NULL ", "Invalid object name");
        // This probe selects the new columns with WHERE 1=0, so it returns no rows and only tests
        // that they exist. Failing it as well as the ADD means upgrade 5 cannot count as in place.
        fx.server->fail("SELECT FSCRIPT,SCRIPTEVENTS FROM FORMLAR WHERE 1=0", "Invalid column name 'FSCRIPT'");
        // ADD WIDTH fails as well, but the columns are there: that upgrade is in place.
        fx.server->fail("ALTER TABLE FORMLAR ADD WIDTH  Integer", "Column names in each table must be unique");
        created(new TFCari);
        QCOMPARE(fx.config("Sistem", stdforms::keys::KeyFormlarUpgrade1), QStringLiteral("1"));
        QCOMPARE(fx.config("Sistem", stdforms::keys::KeyFormlarUpgrade3), QStringLiteral("0"));
        QCOMPARE(fx.config("Sistem", stdforms::keys::KeyFormlarUpgrade5), QStringLiteral("0"));
        // A failing upgrade statement must raise no dialog.
        QVERIFY(fx.st.dialogs->shown.isEmpty()); // quiet
        // With the failures removed, the second creation retries only the upgrades whose key is
        // still "0". The widen ALTER runs again, while ADD WIDTH is not sent because key 1 is
        // already "1".
        fx.server->clearFixtures();
        fx.server->clear();
        created(new TFCari);
        QVERIFY(!startingWith(fx.server->statements, widen).isEmpty());
        QVERIFY(startingWith(fx.server->statements, "ALTER TABLE FORMLAR ADD WIDTH").isEmpty());
        QCOMPARE(fx.config("Sistem", stdforms::keys::KeyFormlarUpgrade3), QStringLiteral("1"));
        QCOMPARE(fx.config("Sistem", stdforms::keys::KeyFormlarUpgrade5), QStringLiteral("1"));
    }

    // Against the file database, the row is made on the first creation only, and later forms read
    // whatever the row holds.
    void fileEngineMakesTheRowOnceAndReadsIt()
    {
        FileStation fx;
        // SaveFormNames is a global the form reads; with it on, the test expects the form's
        // caption at the start of Users.Cfg in the station folder.
        SaveFormNames = true;
        {
            auto form = created(new TFCari);
            QCOMPARE(form->MaxRecords, QStringLiteral("1000"));
            QCOMPARE(form->ListCaption, QStringLiteral("Cari Kartlar"));
        }
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM FORMLAR").toInt(), 1);
        QCOMPARE(fx.scalar("SELECT ETABLENAME || '/' || EORDER || '/' || WIDTH || 'x' || HEIGHT FROM FORMLAR").toString(),
                 QStringLiteral("CARI/ADI/810x591"));
        for (const QString &key : {stdforms::keys::KeyFormlarUpgrade1, stdforms::keys::KeyFormlarUpgrade3,
                                   stdforms::keys::KeyFormlarUpgrade5})
            QCOMPARE(GetParam("Sistem", key, "0"), QStringLiteral("1"));
        QVERIFY(fx.st.folder.readFile("Users.Cfg").startsWith("Cari Kartlar"));
        // The row as a user changed it is what the next form reads.
        fx.exec("UPDATE FORMLAR SET MAXKAYIT=2, LBASLIK='Cariler' WHERE FORMADI='FCari'");
        auto form = created(new TFCari);
        form->show();
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM FORMLAR").toInt(), 1);
        QCOMPARE(form->ListDataSet()->CommandText, QStringLiteral("SELECT TOP 2  * FROM [CARI] ORDER BY ADI "));
        QCOMPARE(form->ListDataSet()->RecordCount(), 2);
        QCOMPARE(form->mnuFormCaption->text(), QStringLiteral("Cariler"));
    }

    // Only a stored width above 100 replaces the design width of 810. In these rows 100, null and
    // non-numeric text all keep 810, while the height of 400 applies in every row.
    void windowSizeFromTheRow_data()
    {
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<int>("shown");
        QTest::newRow("100 keeps the design") << QVariant(100) << 810;
        QTest::newRow("101 applies") << QVariant(101) << 101;
        QTest::newRow("null") << QVariant() << 810;
        QTest::newRow("text") << QVariant("geniş") << 810;
    }
    void windowSizeFromTheRow()
    {
        QFETCH(QVariant, width);
        QFETCH(int, shown);
        FileStation fx;
        storeRow(fx, "FCari", {{"WIDTH", width}, {"HEIGHT", 400}, {"WSTATE", 0}});
        auto form = created(new TFCari);
        QCOMPARE(form->width(), shown);
        QCOMPARE(form->height(), 400);
    }

    void labelCaptionsFromTheRow()
    {
        FileStation fx;
        // ETIKETLER holds name=caption pairs separated by semicolons.
        storeRow(fx, "FCariKart", {{"ETIKETLER", "Label1=Müşteri;Label2=Adres"}});
        auto form = std::make_unique<TFCariKart>();
        form->ensureCreated();
        QCOMPARE(form->Label1->text(), QStringLiteral("Müşteri"));
        QCOMPARE(form->Label2->text(), QStringLiteral("Etiket2"));
    }

    void requiredFieldsAndDateColumnOfAnOpenList()
    {
        FileStation fx;
        // The required list is comma-separated with a trailing comma. AD must be required but KAD
        // not, so names match whole, not as substrings: "KAD" contains "AD".
        storeRow(fx, "FCariSorgu", {{"ZORUNLUALAN", "AD,"}});
        auto form = created(new TFCariSorgu);
        TDDSet *list = form->ListDataSet();
        QVERIFY(list->FieldByName("AD")->Required);
        QVERIFY(!list->FieldByName("KAD")->Required);
        // The date bar named a column the list has: the row learns it and the bar shows.
        QCOMPARE(fx.scalar("SELECT TARIHALANI FROM FORMLAR WHERE FORMADI='FCariSorgu'").toString(), QStringLiteral("TARIH"));
        QVERIFY(form->DateFilterOn);
        QVERIFY(!form->PStdT->isHidden());
        // The unique_ptr returned by created() is a temporary, so this second form is destroyed at
        // the end of the statement, right after the check.
        QVERIFY(created(new TFCari)->PStdT->isHidden()); // no date column: no date bar
    }

    // The list page TSG is always kept; TSR and TSD stay only on forms that use them, and a page
    // that is dropped leaves its pointer null. Mode 1 starts on TSR and mode 2 on TSD when that
    // page exists, otherwise on TSG. DBASLIK "Cari :KODU" is expanded from the current record,
    // giving "Cari 120" under the filter set below.
    void startPageAndTitle_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("title");
        const QStringList all{"TSG", "TSR", "TSD"};
        QTest::newRow("bare form: list only") << "TFCari" << 0 << QStringList{"TSG"} << "TSG" << "Liste";
        QTest::newRow("record page kept") << "TFCariKart" << 0 << QStringList{"TSG", "TSR"} << "TSG" << "Liste";
        QTest::newRow("detail bound") << "TFCariHareket" << 0 << all << "TSG" << "Liste";
        QTest::newRow("mode 1 shows the expanded detail title") << "TFCariKart" << 1 << QStringList{"TSG", "TSR"} << "TSR"
                                                               << "Cari 120";
        QTest::newRow("mode 1 without record page: list") << "TFCari" << 1 << QStringList{"TSG"} << "TSG" << "Liste";
        QTest::newRow("mode 1 without record page, not the detail")
            << "TFCariDetay" << 1 << QStringList{"TSG", "TSD"} << "TSG" << "Liste";
        QTest::newRow("mode 2 without detail page: list") << "TFCariKart" << 2 << QStringList{"TSG", "TSR"} << "TSG"
                                                          << "Liste";
        QTest::newRow("mode 2 on the detail") << "TFCariHareket" << 2 << all << "TSD" << "Cari 120";
    }
    void startPageAndTitle()
    {
        QFETCH(QString, form);
        QFETCH(int, mode);
        QFETCH(QStringList, pages);
        QFETCH(QString, start);
        QFETCH(QString, title);
        FileStation fx;
        // Maps the class name to the row name under which FORMLAR is read, for example TFCari to
        // FCari.
        const QString name = core::FormInstanceName(form);
        storeRow(fx, name, {{"LBASLIK", "Liste"}, {"KBASLIK", "Kart"}, {"DBASLIK", "Cari :KODU"}, {"MAXKAYIT", 1000}});
        // Every class in the table is handled through the TFCari interface so that one body checks
        // all of them.
        std::unique_ptr<TFCari> f(static_cast<TFCari *>(core::CreateFormByClass(form)));
        f->setOpenMode(mode);
        // The filter is set before show so the list opens on KODU='120', which gives ":KODU" in
        // the title its value.
        f->tDBG->eFilter = "KODU='120'";
        f->show();
        QStringList names;
        for (int i = 0; i < f->PC->count(); ++i)
            names << f->PC->widget(i)->objectName();
        QCOMPARE(names, pages);
        // The page tabs are hidden in every case; pages change only through code.
        QVERIFY(f->PC->tabBar()->isHidden());
        QCOMPARE(f->PC->currentWidget()->objectName(), start);
        QCOMPARE(f->mnuFormCaption->text(), title);
        QCOMPARE(f->TSR.isNull(), !pages.contains("TSR"));
        QCOMPARE(f->TSD.isNull(), !pages.contains("TSD"));
        // Mode 1 edits at once; a form without record page edits its list in place (rights off).
        QCOMPARE(f->dsDBG->AutoEdit, mode == 1 || f->TSR.isNull());
        // The detail dataset is only expected to be open when its page is the start page.
        if (start == "TSD")
            QVERIFY(f->TDBD->Active()); // the detail dataset is opened with its page
    }

    // A bar widget the form hides before it is shown (the branch picker of forms that must not
    // narrow by branch) stays hidden: through the show, a resize and a second show.
    void barWidgetHiddenBeforeShowStaysHidden_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::newRow("branch picker") << "BESubeler";
        QTest::newRow("record position") << "mnuRecInfo";
        QTest::newRow("last date") << "SDTP2";
    }

    void barWidgetHiddenBeforeShowStaysHidden()
    {
        QFETCH(QString, widget);
        FileStation fx;
        // A branch list with leading and trailing commas gives the picker something it could show.
        // The empty text checked below therefore shows that a hidden picker is not filled.
        UserBranchCodes = QStringLiteral(",A,");
        auto f = std::make_unique<TFCari>();
        f->ensureCreated();
        auto *hidden = f->findChild<QWidget *>(widget);
        QVERIFY(hidden);
        hidden->hide();
        f->show();
        // Waiting for exposure lets the bar lay out and show its widgets before hiddenness is
        // checked.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(hidden->isHidden());
        QVERIFY(f->mnuFormCaption->isVisible()); // its neighbours are shown
        if (widget == "BESubeler")
            QCOMPARE(f->BESubeler->text(), QString()); // a hidden picker is given no branches
        // The resize lays the bar out again and the second show replays the form's show handling;
        // the widget must stay hidden through both.
        f->resize(f->width() + 40, f->height());
        QApplication::processEvents();
        QVERIFY(hidden->isHidden());
        f->hide();
        f->show();
        QApplication::processEvents();
        QVERIFY(hidden->isHidden());
        QVERIFY(f->mnuFormCaption->isVisible());
    }

    // Switching pages by hand sets the title for each page. It opens the detail dataset only while
    // TSD is current and changes the active view, so ActiveView follows the visible grid.
    void pageChangeSetsTitleAndDateBar()
    {
        FileStation fx;
        storeRow(fx, "FCariHareket",
                 {{"LBASLIK", "Liste"}, {"KBASLIK", "Kart"}, {"DBASLIK", "Cari :KODU"}, {"MAXKAYIT", 1000}});
        auto f = std::make_unique<TFCariHareket>();
        f->setOpenMode(1);
        f->tDBG->eFilter = "KODU='120'";
        f->show();
        // In mode 1 this form starts on a page titled with the expanded DBASLIK, while switching
        // to TSR later gives KBASLIK.
        QCOMPARE(f->mnuFormCaption->text(), QStringLiteral("Cari 120"));
        f->PC->setCurrentWidget(f->TSG);
        QCOMPARE(f->mnuFormCaption->text(), QStringLiteral("Liste"));
        QVERIFY(f->PStdT->isHidden()); // no date column
        f->PC->setCurrentWidget(f->TSR);
        QCOMPARE(f->mnuFormCaption->text(), QStringLiteral("Kart"));
        QVERIFY(!f->TDBD->Active());
        f->PC->setCurrentWidget(f->TSD);
        QCOMPARE(f->mnuFormCaption->text(), QStringLiteral("Cari 120"));
        QVERIFY(f->TDBD->Active());
        QVERIFY(!f->PStdT->isHidden()); // the detail page shows the date bar
        // DBD is compared through data() because it is held as a guarded pointer, while DBG is a
        // plain pointer.
        QCOMPARE(f->ActiveView(), f->DBD.data());
        f->PC->setCurrentWidget(f->TSG);
        QVERIFY(!f->TDBD->Active());
        QCOMPARE(f->ActiveView(), f->DBG);
    }

    void definedFormOpensFromItsRow()
    {
        FileStation fx;
        // Registering the standard forms lets OpenDefinedForm build the base for a name that has
        // only a FORMLAR row.
        stdforms::registerStdForms();
        storeRow(fx, "CARILER",
                 {{"ETABLENAME", "CARI"}, {"EFILTER", "AKTIF=1"}, {"EORDER", "ADI"}, {"MAXKAYIT", 2}, {"LBASLIK", "Cariler"}});
        OpenDefinedForm("CARILER", 0);
        auto *form = qobject_cast<TFStdDev *>(core::FindOpenForm("CARILER"));
        QVERIFY(form);
        TDDSet *list = form->ListDataSet();
        // The stored EFILTER is wrapped as "( (AKTIF=1) )" after WHERE, and MAXKAYIT 2 becomes TOP
        // 2.
        QCOMPARE(list->CommandText, QStringLiteral("SELECT TOP 2  * FROM [CARI] WHERE ( (AKTIF=1) ) ORDER BY ADI "));
        QCOMPARE(list->RecordCount(), 2);
        QCOMPARE(list->FieldByName("ADI")->AsString(), QStringLiteral("Ahmet"));
        QCOMPARE(form->mnuFormCaption->text(), QStringLiteral("Cariler"));
        // The row was read under the defined name: no row was made for the plain base.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM FORMLAR").toInt(), 1);
    }

    // With the per-user setting "1" and a user code, the layout goes under Tnm/<code>/; otherwise
    // it goes straight under Tnm. Slashes in the code become underscores, so "../x" gives the
    // folder ".._x" and the path stays under Tnm.
    void layoutFileByUser_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("path");
        QTest::newRow("per user") << "1" << "S" << "Tnm/S/FCari2.tnm";
        QTest::newRow("shared") << "0" << "S" << "Tnm/FCari2.tnm";
        QTest::newRow("no user") << "1" << "" << "Tnm/FCari2.tnm";
        QTest::newRow("code leading out") << "1" << "../x" << "Tnm/.._x/FCari2.tnm";
    }
    void layoutFileByUser()
    {
        QFETCH(QString, setting);
        QFETCH(QString, user);
        QFETCH(QString, path);
        FileStation fx;
        SetParam(stdforms::keys::SecFormlar, stdforms::keys::KeyLayoutPerUser, setting);
        fx.module->UserCode = user;
        auto form = created(new TFCari);
        // Paths are compared relative to the program folder so the check does not depend on where
        // the tests run.
        const QString home = QDir(nvx::programDir()).absolutePath();
        QCOMPARE(QDir(home).relativeFilePath(form->LayoutFile), path);
        QVERIFY(QFileInfo(form->LayoutFile).absolutePath().startsWith(home + "/Tnm"));
        // The per-user folder must exist after creation; in the shared cases Tnm itself is not
        // checked here.
        QVERIFY(QFileInfo(QFileInfo(form->LayoutFile).absolutePath()).isDir() || setting == "0" || user.isEmpty());
    }

    void dateRangeByTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Tag 1 gives today to today, tag 3 gives 1 January to 31 December of this year, and tag 4
        // leaves both dates empty.
        const QDate today = QDate::currentDate();
        QTest::newRow("designed: today") << 1 << today << today;
        QTest::newRow("year") << 3 << QDate(today.year(), 1, 1) << QDate(today.year(), 12, 31);
        QTest::newRow("other: empty") << 4 << QDate() << QDate();
    }
    void dateRangeByTag()
    {
        QFETCH(int, tag);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        FileStation fx;
        auto form = std::make_unique<TFCari>();
        // Tag is set before ensureCreated because the range is applied while the form is being
        // created.
        form->SDTP1->setProperty("Tag", tag);
        form->ensureCreated();
        QCOMPARE(form->SDTP1->value(), first);
        QCOMPARE(form->SDTP2->value(), last);
        // An empty end date must also show as empty text, not as a default date.
        QCOMPARE(form->SDTP2->displayText().isEmpty(), !last.isValid());
    }

    void valueTabsFromTheRow_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QStringList>("tabs");
        // TABALAN names the column the tabs filter on. TABS holds CRLF-separated entries, each "&n
        // value", kept as written; "&0 HEPSI" is always put first. With TABSQL, each value from
        // the query becomes a tab numbered from 1.
        QTest::newRow("fixed values") << QVariantMap{{"TABALAN", "SEHIR"}, {"TABS", "&1 ANKARA\r\n&2 5:: Merkez"}}
                                      << QStringList{"&0 HEPSI", "&1 ANKARA", "&2 5:: Merkez"};
        QTest::newRow("query") << QVariantMap{{"TABALAN", "KODU"}, {"TABSQL", "SELECT KODU FROM CARI WHERE AKTIF=1 ORDER BY KODU"}}
                               << QStringList{"&0 HEPSI", "&1 120", "&2 200", "&3 201"};
        // Without TABALAN the stored entries are ignored and TabG is hidden.
        QTest::newRow("no column: no tabs") << QVariantMap{{"TABS", "&1 ANKARA"}} << QStringList{};
    }
    void valueTabsFromTheRow()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QStringList, tabs);
        FileStation fx;
        storeRow(fx, "FCari", row);
        auto form = created(new TFCari);
        QStringList got;
        for (int i = 0; i < form->TabG->count(); ++i)
            got << form->TabG->tabText(i);
        QCOMPARE(got, tabs);
        QCOMPARE(form->TabG->isHidden(), tabs.isEmpty());
    }

    void openErrorAsksToMendTheTable()
    {
        FileStation fx;
        auto form = std::make_unique<TFCari>();
        // Pointing the list at a table the file database does not have makes the open fail with a
        // non-connection error.
        form->tDBG->eTableName = "YOKTABLO";
        // Answering No declines the mend. The dataset stays closed, but the form must still show.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        form->show();
        QVERIFY(fx.st.dialogs->lastText().endsWith(
            " tDBG :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?"));
        QVERIFY(!form->tDBG->Active());
        QVERIFY(form->isVisible()); // the form still opens
    }

    void lostConnectionOpensTheListOnceMore()
    {
        ServerStation fx;
        const QString select = "SELECT  * FROM [CARI] ORDER BY ADI ";
        // 08S01 is the SQLSTATE for a lost link. The form reconnects, which the opens counter
        // shows, and sends the select exactly once more. The failure is still registered, so the
        // second try fails too and is reported as a plain error rather than the structure
        // question.
        fx.server->fail(select, "[FreeTDS] Bağlantı koptu", "08S01");
        auto form = created(new TFCari);
        const int opensBefore = fx.server->opens;
        form->show();
        QCOMPARE(startingWith(fx.server->statements, select).size(), 2);
        QVERIFY(fx.server->opens > opensBefore); // connected again for the second try
        // Not a structure question: the second failure is shown as an error.
        QVERIFY(!fx.st.dialogs->lastText().contains("Table Açılamadı"));
        QVERIFY(fx.st.dialogs->lastText().contains("Bağlantı koptu"));
    }

    void tabFormAsksBeforeDroppingAnUnsavedRecord()
    {
        FileStation fx;
        QPointer<QWidget> v;
        OpenForm("TFCariKart", &v, 0, QString(), false);
        auto *form = qobject_cast<TFCariKart *>(core::FindOpenForm("FCariKart"));
        QVERIFY(form);
        QCOMPARE(form, v.data());
        // FormTabs is the shared tab bar named PCForms; each open tab form has one tab whose data
        // is the form's name.
        auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
        QCOMPARE(bar->objectName(), QStringLiteral("PCForms"));
        QCOMPARE(bar->count(), 1);
        QCOMPARE(bar->tabData(0).toString(), QStringLiteral("FCariKart"));
        // The record page is current and the list record is changed, so closing meets an unsaved
        // edit.
        form->PC->setCurrentWidget(form->TSR);
        form->ListDataSet()->Edit();
        form->ListDataSet()->FieldByName("ADI")->setAsString("Ahmet Bey");
        // The queued answer No answers the unsaved-edit question, so the close is refused and the
        // form and its tab stay.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        form->close();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?"));
        QVERIFY(v);
        QVERIFY(form->isVisible());
        QCOMPARE(bar->count(), 1);
        // Yes lets the close go on. The form is deleted later, hence QTRY_VERIFY, its tab is
        // removed and the edited record is posted.
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        form->close();
        QTRY_VERIFY(!v);
        QCOMPARE(bar->count(), 0);
        // Closing posts the record being edited.
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet Bey"));
    }

    void tabBroughtBackKeepsItsPage()
    {
        FileStation fx;
        storeRow(fx, "FCariKart", {{"LBASLIK", "Liste"}, {"KBASLIK", "Kart"}});
        QPointer<QWidget> card, list;
        OpenForm("TFCariKart", &card, 0, QString(), false);
        auto *form = qobject_cast<TFCariKart *>(card.data());
        form->PC->setCurrentWidget(form->TSR);
        form->ListDataSet()->Edit();
        // Opening a second tab form hides the first, and opening the first again must return the
        // same instance. Its current page, title and dataset state stay as they were.
        OpenForm("TFCari", &list, 0, QString(), false);
        QVERIFY(form->isHidden()); // the other tab is in front
        OpenForm("TFCariKart", &card, 0, QString(), false); // brought back, not made again
        QCOMPARE(card.data(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->PC->currentWidget(), form->TSR.data());
        QCOMPARE(form->mnuFormCaption->text(), QStringLiteral("Kart"));
        QCOMPARE(form->ListDataSet()->State(), core::DataSetState::Edit);
    }

    // Captions are compared exactly, including trailing spaces, double spaces and spelling, as
    // they stand in the form's design.
    void componentsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("form") << "FStdDev" << "FStdDev";
        QTest::newRow("list page") << "TSG" << "Liste";
        QTest::newRow("record page") << "TSR" << "Kayit";
        QTest::newRow("detail page") << "TSD" << "Detay";
        QTest::newRow("add") << "AEkle" << "&Ekle ";
        QTest::newRow("history") << "AKayitGecmisi" << "Kayyt Geçmişi";
        QTest::newRow("form record") << "AFormTasAc" << "Form Tasarım  Kaydını Göster";
        QTest::newRow("design item") << "mnuFormDizayn" << "Form Tasarımı Aktif";
        QTest::newRow("required item") << "mnuZorunlu" << "Zorunlu Alanları Seç";
        QTest::newRow("menu item") << "BBmenuOlustur" << "Menu Oluştur";
        QTest::newRow("languages") << "DiliDeitir1" << "Dili Değiştir";
        QTest::newRow("record position") << "mnuRecInfo" << "0/0";
        QTest::newRow("filter button") << "dxbbFilter" << "&Filitrele  ";
    }
    void componentsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        TFStdDev form;
        // The form itself is not found by component lookup, so "FStdDev" maps to the form object.
        QObject *c = name == "FStdDev" ? &form : core::findComponent(&form, name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(core::captionOf(c), caption);
    }

    void barsShortcutsAndGrids()
    {
        TFStdDev form;
        QCOMPARE(form.size(), QSize(810, 591));
        QCOMPARE(form.BMBarCaption->windowTitle(), QStringLiteral("Form Başlık"));
        QCOMPARE(form.BMBarSmlStd->windowTitle(), QStringLiteral("Standart (Küçük)"));
        QCOMPARE(form.BMBarDBNav->windowTitle(), QStringLiteral("Gezgin"));
        QVERIFY(form.PStdT->windowTitle().isEmpty());
        QCOMPARE(form.SDTP1->property("Tag").toInt(), 1);
        const QList<QPair<QString, QString>> keys = {{"ATumunuSec", "Ctrl+A"}, {"ADilTablo", "Ctrl+Alt+L"},
                                                     {"AEnglish", "Ctrl+Alt+E"}, {"btnKaydetYeni", "Ctrl+K"},
                                                     {"btnFormKapat", "Ctrl+F4"}};
        for (const auto &[action, key] : keys)
            QCOMPARE(form.findChild<QAction *>(action)->shortcut(), QKeySequence(key));
        // The items of the tools submenu; the popup has the same without the three form items.
        QCOMPARE(form.mnuSTools->actions().size(), form.pMnuAraclar->actions().size() + 3);
        QCOMPARE(form.DBG->emptyText(), QStringLiteral("<Listelenecek Kayıt Yok>"));
        QCOMPARE(form.DBG->filterRow()->hint(), QStringLiteral("Filtrelemek için burayı kullanınız"));
        QCOMPARE(form.RDBD->filterRow()->hint(), QStringLiteral("Aramak İçin Burayı Kullanınız"));
        QCOMPARE(form.DBD->filterRow()->hint(), QStringLiteral("Aramak İçin Buraya Yazınız"));
        QVERIFY(form.DBG->gridMode() && form.DBG->multiSelect() && !form.DBG->editing());
        QVERIFY(!form.DBD->gridMode() && form.DBD->filterCaseInsensitive() && form.DBD->filterRow()->immediate());
        QVERIFY(form.RDBD->appending());
        QVERIFY(!form.dsDBG->AutoEdit);
        QVERIFY(form.property("KeyPreview").toBool());
    }
};

NUVREX_TEST(TestStdDev)
#include "tst_stddev.moc"
