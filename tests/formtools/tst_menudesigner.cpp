// The menu designer window: its components, the tree made from the menu (designed commands and
// separators left out), which captions can be edited and where a node may be dropped, the
// popup's enabling, an item's command edited in the script window, and the system password.
#include "menudesignertest.h"
#include "testregistry.h"

#include "core/forms/formhooks.h"
#include "core/forms/formregistry.h"

#include <QHeaderView>

using namespace menudesignertest;

// Stand-in of the list form base, which the form tools tests do not link: the designer knows it
// only by its class name.
class TFStdDev : public QMainWindow
{
    Q_OBJECT
};

namespace {

// Designed items: the submenu "&Araçlar" with a command, the command "Kapat", a separator, the
// hidden submenu "Gizli" and the submenu "&Dosya", which the rows 3 ("Dosya", taking it over) and
// 4 (the user item "Yedek" in it) extend.
void designedItems(QMenuBar *bar)
{
    const auto submenu = [bar](const char *name, const QString &caption, const char *item) {
        auto *menu = new QMenu(caption, bar);
        menu->setObjectName(QLatin1String(name));
        menu->addAction(QStringLiteral("Komut"))->setObjectName(QLatin1String(item));
        bar->addMenu(menu);
        return menu;
    };
    submenu("mnuAraclar", QStringLiteral("&Araçlar"), "Ayarlar1");
    bar->addAction(QStringLiteral("Kapat"))->setObjectName(QStringLiteral("Kapat1"));
    bar->addSeparator();
    submenu("mnuGizli", QStringLiteral("Gizli"), "Gizli1")->menuAction()->setVisible(false);
    submenu("mnuDosya", QStringLiteral("&Dosya"), "Yeni1");
}

void userRows(Designer &t)
{
    t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"), QStringLiteral("ShowMessage('R')"));
    t.addRow(2, QStringLiteral("Aylık"), 1, QStringLiteral("0"), QStringLiteral("ShowMessage('A')"));
    t.addRow(3, QStringLiteral("Dosya"), QVariant(), QStringLiteral("1"));
    t.addRow(4, QStringLiteral("Yedek"), 3, QStringLiteral("0"), QStringLiteral("X"));
}

} // namespace

class TestMenuDesigner : public QObject
{
    Q_OBJECT

private slots:
    void components()
    {
        Designer t;
        t.steps = [](TFMenuDesigner &d) {
            QCOMPARE(d.objectName(), QStringLiteral("FMenuDesigner"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Menü Tasarım"));
            QCOMPARE(d.Tree->columnCount(), 4);
            QCOMPARE(d.Tree->dragDropMode(), QAbstractItemView::InternalMove);
            QStringList popup;
            for (QAction *a : d.PopupMenu1->actions())
                popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QCOMPARE(popup, (QStringList{"Yeni Menü Ekle", "Yeni Alt Menü Ekle", "-", "Sil", "-",
                                         "Kaynak Kodunu Oluştur/Göster"}));
            QCOMPARE(d.BtnTamam->text(), QStringLiteral("Tamam"));
            QCOMPARE(d.BtnIptal->text(), QStringLiteral("İptal"));
            QCOMPARE(d.QMenu->objectName(), QStringLiteral("QMenu"));
            QCOMPARE(d.QMenu->eTableName, QStringLiteral("TDMENU"));
            QCOMPARE(d.QMenu->eOrder, QStringLiteral("FORMADI"));
            QCOMPARE(d.QMenu->FieldNames(), (QStringList{"MENUID", "FORMADI", "CAPTION", "USTMENU", "TUR", "KOMUT"}));
            QCOMPARE(d.VemkoDesigner->objectName(), QStringLiteral("VemkoDesigner"));
            QVERIFY(core::IsFormClassRegistered(QStringLiteral("TFMenuDesigner")));
        };
        QVERIFY(!t.run()); // left open: not closed with "Tamam"
        QCOMPARE(t.designerShows, 1);
    }

    // Designed commands, separators and hidden items are left out; a designed submenu shows with
    // MENUID 0 unless a row took it over; each stored item gets its row's command, read with the
    // form's name quoted.
    void treeShowsTheMenu()
    {
        Designer t(QStringLiteral("F'List"));
        designedItems(t.StdMenu);
        userRows(t);
        QString tree;
        QString filter;
        t.steps = [&](TFMenuDesigner &d) {
            tree = shape(d);
            filter = d.QMenu->eFilter;
        };
        QVERIFY(!t.run());
        QCOMPARE(filter, QStringLiteral("FORMADI = 'F''List'"));
        QCOMPARE(tree, QStringLiteral("&Araçlar|mnuAraclar|0| Dosya|mnuDosya|3|[Yedek||4|X] "
                                      "Raporlar||1|ShowMessage('R')[Aylık||2|ShowMessage('A')]"));
    }

    // Without a menu: the form's "StdMenu" for a list form, else its "MM".
    void menuOfTheForm_data()
    {
        QTest::addColumn<bool>("listForm");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list form") << true << "Liste||7|";
        QTest::newRow("other form") << false << "Ana||8|";
    }
    void menuOfTheForm()
    {
        QFETCH(bool, listForm);
        QFETCH(QString, shown);
        designwin::Station st;
        std::unique_ptr<QMainWindow> form(listForm ? new TFStdDev : new QMainWindow);
        form->setObjectName(QStringLiteral("FForm"));
        for (const auto &[name, caption, tag] : {std::tuple{"StdMenu", "Liste", 7}, std::tuple{"MM", "Ana", 8}}) {
            auto *bar = new QMenuBar(form.get());
            bar->setObjectName(QLatin1String(name));
            bar->addAction(QLatin1String(caption))->setData(tag);
        }
        QString tree;
        st.onModal = [&](QWidget *w) {
            if (auto *d = qobject_cast<TFMenuDesigner *>(w)) {
                d->show();
                tree = shape(*d);
            }
            return 0;
        };
        ShowMenuDesigner(form.get(), nullptr);
        QCOMPARE(tree, shown);
    }

    // Captions are edited only where the component name is empty; "Sil" and the command only on
    // such a node; a sub-item needs a focused node; nothing lands on a designed node.
    void rulesFollowTheFocusedNode_data()
    {
        QTest::addColumn<QString>("focused"); // empty: none
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("subItem");
        QTest::addColumn<bool>("userCommands"); // "Sil" and "Kaynak Kodunu Oluştur/Göster"
        QTest::addColumn<bool>("dropOver");
        QTest::newRow("user item") << "Raporlar" << true << true << true << true;
        QTest::newRow("user item in a designed submenu") << "Yedek" << true << true << true << true;
        QTest::newRow("designed submenu") << "&Araçlar" << false << true << false << false;
        QTest::newRow("designed submenu taken over by a row") << "Dosya" << false << true << false << true;
        QTest::newRow("none") << "" << false << false << false << false;
    }
    void rulesFollowTheFocusedNode()
    {
        QFETCH(QString, focused);
        QFETCH(bool, editable);
        QFETCH(bool, subItem);
        QFETCH(bool, userCommands);
        QFETCH(bool, dropOver);
        Designer t;
        designedItems(t.StdMenu);
        userRows(t);
        t.steps = [&](TFMenuDesigner &d) {
            d.Tree->setCurrentItem(focused.isEmpty() ? nullptr : node(d, focused));
            QTreeWidgetItem *n = d.Tree->currentItem();
            if (n) {
                d.Tree->editItem(n, TFMenuDesigner::ColCaption);
                QCOMPARE(d.Tree->indexWidget(d.Tree->currentIndex()) != nullptr, editable);
                d.Tree->closePersistentEditor(n, TFMenuDesigner::ColCaption);
                QVERIFY(!d.TreeEditing(n, TFMenuDesigner::ColCommand));
                QCOMPARE(d.TreeDragOver(n), dropOver);
            }
            d.PopupMenu1->popup(QPoint(5, 5));
            QVERIFY(d.YeniMenEkle1->isEnabled());
            QCOMPARE(d.YeniAltMenEkle1->isEnabled(), subItem);
            QCOMPARE(d.Sil1->isEnabled(), userCommands);
            QCOMPARE(d.KaynakKodunuOlutur1->isEnabled(), userCommands);
            d.PopupMenu1->hide();
        };
        t.run();
    }

    // The command of the focused item in the script window: the memo gets it with the framework's
    // names, what the window holds when it closes comes back, design mode is over; no second
    // password. "Tamam" stores it.
    void commandEditedInTheScriptWindow()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"), QStringLiteral("ShowMessage('R')"));
        QString memoBefore;
        QStringList names;
        t.scriptSteps = [&](TFDebugForm &script) {
            memoBefore = script.memoText();
            names = script.scripter()->registeredNames();
            script.ScriptMemo->setPlainText(QStringLiteral("ShowMessage('Yeni')"));
        };
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("Raporlar"));
            QVERIFY(choose(d, QStringLiteral("Kaynak Kodunu Oluştur/Göster")));
            QCOMPARE(node(d, QStringLiteral("Raporlar"))->text(TFMenuDesigner::ColCommand), QStringLiteral("ShowMessage('Yeni')"));
            QVERIFY(!d.VemkoDesigner->IsDesigning());
            QVERIFY(!FToolForm);
            QVERIFY(!d.VemkoDesigner->ScriptForm());
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        QCOMPARE(t.scriptShows, 1);
        QCOMPARE(memoBefore, QStringLiteral("ShowMessage('R')"));
        QVERIFY(names.contains(QStringLiteral("FSDM"), Qt::CaseInsensitive));
        QVERIFY(names.contains(QStringLiteral("FCSR"), Qt::CaseInsensitive));
        QCOMPARE(t.st.passwordAsks, 1);
        QCOMPARE(t.rows(), QStringList{"1|FList|Raporlar|-|1|ShowMessage('Yeni')"});
    }

    // Stored commands run for every user: the system password comes first. The list form's
    // command asks it itself, so its hook does not ask again.
    void systemPasswordFirst_data()
    {
        QTest::addColumn<bool>("throughTheHook");
        QTest::addColumn<bool>("passwordRight");
        QTest::addColumn<int>("asks");
        QTest::addColumn<bool>("shown");
        QTest::newRow("refused") << false << false << 1 << false;
        QTest::newRow("given") << false << true << 1 << true;
        QTest::newRow("through the hook") << true << false << 0 << true;
    }
    void systemPasswordFirst()
    {
        QFETCH(bool, throughTheHook);
        QFETCH(bool, passwordRight);
        QFETCH(int, asks);
        QFETCH(bool, shown);
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        const QStringList before = t.rows();
        t.st.passwordRight = passwordRight;
        t.steps = [](TFMenuDesigner &d) {
            addItem(d, QStringLiteral("Yeni"));
            d.BtnTamam->click();
        };
        BuildFormMenu(t.form.get());
        const bool ok = throughTheHook ? core::formhooks::ShowMenuDesigner(t.form.get(), t.StdMenu)
                                       : ShowMenuDesigner(t.form.get(), t.StdMenu);
        QCOMPARE(ok, shown);
        QCOMPARE(t.st.passwordAsks, asks);
        QCOMPARE(t.designerShows, shown ? 1 : 0);
        QCOMPARE(t.rows().size(), before.size() + (shown ? 1 : 0));
        if (!shown)
            QCOMPARE(t.dialogs().texts(), QStringList{QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")});
    }
};

NUVREX_TEST(TestMenuDesigner)
#include "tst_menudesigner.moc"
