// User menus: the items of a form's menu bar rebuilt from its TDMENU rows, the take-over of
// designed items, and the click that runs a row's command.
#include "usermenutest.h"
#include "testregistry.h"

#include "core/forms/formhooks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"
#include "core/script/eventtable.h"
#include "core/usermenu/installusermenus.h"
#include "core/usermenu/usermenu.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace usermenutest;

namespace usermenurefusal {

// The users' form as the opener knows it: by its class name.
class TFUser : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace usermenurefusal

namespace {

// Members are destroyed in reverse order of declaration, so list goes before module.
struct Fixture {
    TMoravinDB &db() { return module.db(); }
    QStringList texts() const { return module.st.dialogs->texts(); }
    // The expected strings show the shape format: caption:tag, children in brackets separated by
    // spaces, top-level items separated by spaces.
    QString menu() const { return shape(list.StdMenu->actions()); }
    QAction *item(const QString &caption) const { return findItem(list.StdMenu->actions(), caption); }
    coretest::FileModule module;
    ListForm list;
};

} // namespace

class TestUserMenu : public QObject
{
    Q_OBJECT

private slots:
    void rowsBecomeItemsThatRunTheirCommand()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1, QStringLiteral("ShowMessage('A')"));
        // Row 3 belongs to form FDiger, so it stays off this form's menu.
        addRow(fx.db(), 3, QStringLiteral("Başka"), QVariant(), QVariant(), QStringLiteral("FDiger"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("Raporlar:1[Aylık:2]"));
        QAction *monthly = fx.item(QStringLiteral("Aylık"));
        // User items carry no object name, unlike the designed items taken over below, which keep
        // theirs.
        QVERIFY(monthly->objectName().isEmpty());
        monthly->trigger();
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("A")});
    }

    // Through the list forms' hook, on screen: the bar opens the item's submenu and a click on
    // the child shows the command's message.
    void clickedOnScreenThroughTheHook()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1, QStringLiteral("ShowMessage('A')"));
        core::InstallUserMenus();
        core::formhooks::BuildFormMenu(fx.list.form.get());
        // The hook is cleared right after use so later tests do not build menus through it.
        core::formhooks::setBuildFormMenu({});
        fx.list.form->resize(400, 300);
        fx.list.form->show();
        QApplication::setActiveWindow(fx.list.form.get());
        QVERIFY(QTest::qWaitForWindowExposed(fx.list.form.get()));

        QAction *reports = fx.item(QStringLiteral("Raporlar"));
        QTest::mouseClick(fx.list.StdMenu, Qt::LeftButton, {}, fx.list.StdMenu->actionGeometry(reports).center());
        QMenu *popup = reports->menu();
        // Popups and clicks arrive through the event loop, so QTRY waits for them instead of
        // checking at once.
        QTRY_VERIFY(popup->isVisible());
        QAction *monthly = fx.item(QStringLiteral("Aylık"));
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(monthly).center());
        QTRY_COMPARE(fx.texts(), QStringList{QStringLiteral("A")});
    }

    void rowsOfOneCaptionMakeOneItem()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1);
        // "&raporlar" matches "Raporlar" regardless of case and the & marker; USTMENU 0 counts as
        // top level just as NULL does.
        addRow(fx.db(), 3, QStringLiteral("&raporlar"), 0);
        addRow(fx.db(), 4, QStringLiteral("Yıllık"), 3);
        addRow(fx.db(), 5, QStringLiteral("aylık"), 3);
        BuildFormMenu(fx.list.form.get());
        // the later row's caption and tag, the children of both, "aylık" taken over at its level
        QCOMPARE(fx.menu(), QStringLiteral("&raporlar:3[aylık:5 Yıllık:4]"));
    }

    void designedItemIsTakenOverAndSurvivesRebuilds()
    {
        Fixture fx;
        auto *file = new QAction(QStringLiteral("&Dosya"), fx.list.StdMenu);
        file->setObjectName(QStringLiteral("Dosya1"));
        fx.list.StdMenu->addAction(file);
        int designedRuns = 0;
        // A handler on the designed action; the counter shows whether taking the item over ever
        // lets the designed behaviour run.
        script::setEvent(file, QStringLiteral("OnExecute"), [&] { ++designedRuns; });
        addRow(fx.db(), 7, QStringLiteral("dosya"), QVariant(), QStringLiteral("ShowMessage('D')"));
        addRow(fx.db(), 8, QStringLiteral("Alt"), 7);

        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("dosya:7[Alt:8]"));
        // The same QAction object stays first: the designed item is reused, not replaced by a new
        // one.
        QCOMPARE(fx.list.StdMenu->actions().first(), file);

        // Its child gone, the item is a plain item again; it is still the designed one and
        // runs the row's command, never the designed one.
        fx.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID = 8"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("dosya:7"));
        QCOMPARE(fx.list.StdMenu->actions().first(), file);
        QCOMPARE(file->objectName(), QStringLiteral("Dosya1"));
        file->trigger();
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("D")});
        QCOMPARE(designedRuns, 0);
    }

    // A designed submenu taken over keeps its own items; only the user items in it go.
    void designedSubmenuKeepsItsItems()
    {
        Fixture fx;
        auto *tools = new QMenu(QStringLiteral("&Araçlar"), fx.list.StdMenu);
        tools->setObjectName(QStringLiteral("mnuAraclar"));
        tools->addAction(QStringLiteral("Ayarlar"))->setObjectName(QStringLiteral("Ayarlar1"));
        fx.list.StdMenu->addMenu(tools);
        addRow(fx.db(), 9, QStringLiteral("araçlar"));
        addRow(fx.db(), 10, QStringLiteral("Yedek"), 9, QStringLiteral("ShowMessage('Y')"));
        // Row 11 matches the designed Ayarlar1 inside the designed submenu and takes that item
        // over.
        addRow(fx.db(), 11, QStringLiteral("ayarlar"), 9, QStringLiteral("ShowMessage('A')"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("araçlar:9[ayarlar:11 Yedek:10]"));

        fx.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID = 10"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("araçlar:9[ayarlar:11]"));
        // After row 10 goes, only Yedek is removed; the designed submenu's action is still the
        // first item of the bar.
        QCOMPARE(fx.list.StdMenu->actions().first(), tools->menuAction());
        fx.item(QStringLiteral("ayarlar"))->trigger();
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("A")});
    }

    void rebuildReplacesTheUserItems()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1);
        addRow(fx.db(), 3, QStringLiteral("Araçlar"));
        BuildFormMenu(fx.list.form.get());
        QPointer<QAction> monthly = fx.item(QStringLiteral("Aylık"));
        // QPointer becomes null when its object is deleted, so the checks below show the old user
        // items were destroyed, not just taken off the bar.
        QPointer<QMenu> submenu = fx.item(QStringLiteral("Raporlar"))->menu();

        fx.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID IN (1, 2)"));
        addRow(fx.db(), 4, QStringLiteral("Yeni"), 3);
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("Araçlar:3[Yeni:4]"));
        QVERIFY(!monthly);
        QVERIFY(!submenu);

        // no row left: an open form keeps what it has
        fx.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU"));
        BuildFormMenu(fx.list.form.get());
        // With no rows at all the build changes nothing, so the earlier items stay.
        QCOMPARE(fx.menu(), QStringLiteral("Araçlar:3[Yeni:4]"));
    }

    // MENUID 0 reads every top-level row as its child, itself included.
    void rowZeroNeverAppearsBelowItself()
    {
        Fixture fx;
        // Row 0 has USTMENU 0, so the child query for row 0 matches every top-level row, row 0
        // among them.
        addRow(fx.db(), 0, QStringLiteral("Sıfır"), 0);
        addRow(fx.db(), 1, QStringLiteral("Raporlar"), 0);
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1);
        BuildFormMenu(fx.list.form.get());
        // Raporlar shows both under Sıfır and at the top, while Sıfır never shows under itself;
        // the second build gives the same shape, so rebuilding does not nest further.
        QCOMPARE(fx.menu(), QStringLiteral("Sıfır:0[Raporlar:1[Aylık:2]] Raporlar:1[Aylık:2]"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("Sıfır:0[Raporlar:1[Aylık:2]] Raporlar:1[Aylık:2]"));
    }

    // Rows the menu cannot reach (a parent that is no row, parents that come back to the row, a
    // parent that is no number) are named in one message; the menu holds the others.
    void unreachableRowsAreNamed()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        addRow(fx.db(), 2, QStringLiteral("Aylık"), 1);
        addRow(fx.db(), 3, QStringLiteral("Kayıp"), 99);
        addRow(fx.db(), 4, QStringLiteral("Döngü A"), 5);
        addRow(fx.db(), 5, QStringLiteral("Döngü B"), 4);
        addRow(fx.db(), 6, QStringLiteral("Yazı"), QStringLiteral("abc"));
        // This row belongs to FDiger and has a missing parent too, but the message lists only this
        // form's unreachable rows.
        addRow(fx.db(), 7, QStringLiteral("Başka Form"), 99, QVariant(), QStringLiteral("FDiger"));
        BuildFormMenu(fx.list.form.get());
        QCOMPARE(fx.menu(), QStringLiteral("Raporlar:1[Aylık:2]"));
        // One dialog lists the rows in MENUID order, each with its reason: a missing parent, a
        // cycle (4 and 5 name each other), or a USTMENU that is no number.
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("FList formunun menüye konamayan menü satırları:\n"
                                                        "MENUID 3 (Kayıp): üst menü 99 yok\n"
                                                        "MENUID 4 (Döngü A): üst menü 5 menüye ulaşmıyor\n"
                                                        "MENUID 5 (Döngü B): üst menü 4 menüye ulaşmıyor\n"
                                                        "MENUID 6 (Yazı): USTMENU sayı değil: 'abc'")});
    }

    // Submenus nested 40 deep: the menu holds 32 levels, the rows below are named.
    void deepSubmenusStopAtTheirBound()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("M1"));
        for (int id = 2; id <= 40; ++id)
            addRow(fx.db(), id, QStringLiteral("M%1").arg(id), id - 1);
        BuildFormMenu(fx.list.form.get());
        QString expected = QStringLiteral("M32:32");
        // The expected shape is built from the innermost item outward: M32:32, then
        // M31:31[M32:32], down to M1.
        for (int id = 31; id >= 1; --id)
            expected = QStringLiteral("M%1:%1[%2]").arg(id).arg(expected);
        QCOMPARE(fx.menu(), expected);
        QStringList lines{QStringLiteral("FList formunun menüye konamayan menü satırları:")};
        for (int id = 33; id <= 40; ++id)
            lines << QStringLiteral("MENUID %1 (M%1): %2").arg(id).arg(id == 33 ? QStringLiteral("menüler en çok 32 düzey iç içe olabilir")
                                                                           : QStringLiteral("üst menü %1 menüye ulaşmıyor").arg(id - 1));
        QCOMPARE(fx.texts(), QStringList{lines.join(QLatin1Char('\n'))});
    }

    void failingStatementLeavesTheMenu()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"));
        BuildFormMenu(fx.list.form.get());
        // The rename makes the menu query fail on the next build.
        fx.db().ExecSQL(QStringLiteral("ALTER TABLE TDMENU RENAME TO TDMENU_ESKI"));
        BuildFormMenu(fx.list.form.get());
        // The failed build leaves the items of the first build, and the database's error is shown
        // once.
        QCOMPARE(fx.menu(), QStringLiteral("Raporlar:1"));
        QCOMPARE(fx.texts().size(), 1);
        QVERIFY(fx.texts().first().contains(QStringLiteral("no such table: TDMENU")));
    }

    // The texts as SQL Server receives them (both blanks kept, the 0 before the parent's id,
    // the name quoted); a child's statement that fails leaves the menu as it was.
    void statementsOnSqlServer()
    {
        coretest::ServerModule server;
        ListForm list(QStringLiteral("F'x"));
        const auto rows = [](qint64 id, const QString &caption) {
            return core::RecordingBackend::table({QStringLiteral("MENUID"), QStringLiteral("CAPTION")}, {{id, caption}});
        };
        const QString top = QStringLiteral("SELECT * FROM TDMENU WHERE (USTMENU=0 OR USTMENU IS NULL) AND  FORMADI='F''x'");
        const auto child = [](int id) {
            // The literal 0 before the id gives texts such as USTMENU=012; the recording backend
            // answers only these exact texts.
            return QStringLiteral("SELECT * FROM TDMENU WHERE USTMENU=0%1 AND  FORMADI='F''x'").arg(id);
        };
        server.rec->answer(top, rows(12, QStringLiteral("Raporlar")));
        server.rec->answer(child(12), rows(13, QStringLiteral("Aylık")));
        BuildFormMenu(list.form.get());
        QCOMPARE(shape(list.StdMenu->actions()), QStringLiteral("Raporlar:12[Aylık:13]"));
        const auto sent = [&](const QString &start) {
            // sent() keeps the recorded statements that start with the given text and clears the
            // recording, so each check sees only what was sent since the last one.
            QStringList texts = server.rec->texts().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(start)));
            server.rec->clear();
            return texts;
        };
        // Row 13, which has no answer set up, is still asked for its own children.
        QCOMPARE(sent(QStringLiteral("SELECT * FROM TDMENU")), (QStringList{top, child(12), child(13)}));

        findItem(list.StdMenu->actions(), QStringLiteral("Aylık"))->trigger();
        // The click reads KOMUT for the item's MENUID at that moment; the command is not kept in
        // the item.
        QCOMPARE(sent(QStringLiteral("SELECT KOMUT")), QStringList{QStringLiteral("SELECT KOMUT FROM TDMENU WHERE MENUID = 13")});

        server.rec->answer(top, rows(20, QStringLiteral("Yeni")));
        // The top query succeeds but the child's fails, and the bar keeps the items of the
        // previous build.
        server.rec->fail(child(20), QStringLiteral("Invalid object name 'TDMENU'."));
        BuildFormMenu(list.form.get());
        QCOMPARE(shape(list.StdMenu->actions()), QStringLiteral("Raporlar:12[Aylık:13]"));
        QCOMPARE(server.st.dialogs->texts().size(), 1);
        QVERIFY(server.st.dialogs->texts().first().contains(QStringLiteral("Invalid object name 'TDMENU'.")));

        server.rec->answer(QStringLiteral("SELECT ISNULL(CLASSNAME,'T' + FORMADI)  FROM FORMLAR WHERE FORMADI = 'F''x'"),
                           core::RecordingBackend::table({QStringLiteral("C")}, {{QStringLiteral("TFYok")}}));
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, FCSR(QStringLiteral("F'x"), 0));
        // FCSR asks for the form's class once before refusing the unregistered TFYok.
        QCOMPARE(sent(QStringLiteral("SELECT ISNULL")).size(), 1);
    }

    void formWithoutMenuBarGetsNone()
    {
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Raporlar"), QVariant(), QVariant(), QStringLiteral("FBos"));
        QWidget form;
        form.setObjectName(QStringLiteral("FBos"));
        BuildFormMenu(&form);
        // A form with no menu bar gets no bar made for it and no actions added, even though it has
        // a row, and no message is shown.
        QVERIFY(!form.findChild<QMenuBar *>());
        QVERIFY(form.actions().isEmpty());
        QVERIFY(fx.texts().isEmpty());
    }

    // A refusal the host raises on purpose inside a command (the users' form below level 5)
    // is shown as the host shows it anywhere else: its own text, no position in the command.
    void hostRefusalShowsAsTheHostRaisedIt()
    {
        Fixture fx;
        core::RegisterFormClass<usermenurefusal::TFUser>(QStringLiteral("TFUser"));
        // The scope guards undo the registration and the user level even if a check fails partway.
        const auto unregister = qScopeGuard([] { core::UnregisterFormClass(QStringLiteral("TFUser")); });
        UserLevel = 4;
        const auto level = qScopeGuard([] { UserLevel = 0; });
        fx.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CLASSNAME) VALUES ('Kullanicilar', 'TFUser')"));
        addRow(fx.db(), 1, QStringLiteral("Kullanıcılar"), QVariant(), QStringLiteral("FCSR('Kullanicilar', 0)"));
        BuildFormMenu(fx.list.form.get());

        // Opening the form directly records what the host shows for the refusal outside a menu
        // command.
        nvx::guarded([] { OpenForm(QStringLiteral("TFUser"), nullptr, 0, QString(), true); });
        QCOMPARE(fx.module.st.dialogs->shown.size(), 1);
        const nvx::ScriptedDialogs::Shown outside = fx.module.st.dialogs->shown.first();
        QCOMPARE(outside.text, QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
        fx.module.st.dialogs->clear();

        fx.item(QStringLiteral("Kullanıcılar"))->trigger();
        QCOMPARE(fx.module.st.dialogs->shown.size(), 1);
        const nvx::ScriptedDialogs::Shown fromMenu = fx.module.st.dialogs->shown.first();
        // Text, kind and title all match, so the menu command adds no position or wrapper of its
        // own.
        QCOMPARE(fromMenu.text, outside.text);
        QCOMPARE(fromMenu.kind, outside.kind);
        QCOMPARE(fromMenu.title, outside.title);
    }

    // What the dialogs showed, joined by "|", matched against a pattern.
    void clicks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("rowDeleted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("command") << QStringLiteral("ShowMessage('B')") << false << QStringLiteral("^B$");
        QTest::newRow("blank") << QStringLiteral("   ") << false << QStringLiteral("^$");
        // The row is deleted after the build; the click finds no command and shows nothing.
        QTest::newRow("row deleted") << QStringLiteral("ShowMessage('B')") << true << QStringLiteral("^$");
        // run untrimmed: the line counts from the text's own first line
        QTest::newRow("compile error") << QStringLiteral("\n  x :=") << false << QStringLiteral("^[^|]+ \\(line 2, column \\d+\\)$");
        QTest::newRow("run error") << QStringLiteral("ShowMessage('B');\nFSDM.q.FieldByName('YOK')") << false
                                   << QStringLiteral("^B\\|q: Alan bulunamadı: 'YOK' \\(line 2, column \\d+\\)$");
    }
    void clicks()
    {
        QFETCH(QString, command);
        QFETCH(bool, rowDeleted);
        QFETCH(QString, shown);
        Fixture fx;
        addRow(fx.db(), 1, QStringLiteral("Komut"), QVariant(), command);
        addRow(fx.db(), 2, QStringLiteral("Sonraki"), QVariant(), QStringLiteral("ShowMessage('Z')"));
        BuildFormMenu(fx.list.form.get());
        if (rowDeleted)
            fx.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID = 1"));
        fx.item(QStringLiteral("Komut"))->trigger();
        const QString texts = fx.texts().join(QLatin1Char('|'));
        QVERIFY2(QRegularExpression(shown).match(texts).hasMatch(), qPrintable(texts));
        // the menu stays usable
        fx.module.st.dialogs->clear();
        // After any of these outcomes a second item still runs its command.
        fx.item(QStringLiteral("Sonraki"))->trigger();
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("Z")});
    }
};

NUVREX_TEST(TestUserMenu)
#include "tst_usermenu.moc"
