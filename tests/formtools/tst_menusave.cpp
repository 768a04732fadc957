// What the menu designer writes to TDMENU when it closes with "Tamam": new items and their
// sub-items, moved items, removals with their whole subtree, the two questions, a row the
// database refuses (nothing stored, the tree as it was), a row removed meanwhile elsewhere, and a
// menu made through the popup that the list form then shows and runs.
#include "menudesignertest.h"
#include "testregistry.h"

using namespace menudesignertest;

Q_DECLARE_METATYPE(nvx::Answer)

namespace {

const QString kSave = QStringLiteral("Yaptığınız Değişiklikler Kaydedilecek ; Emin misiniz ?");
const QString kRemove = QStringLiteral("Kaldırılan menüler kalıcı olarak silinecektir. Devam edilsin mi ?");

// Column 2 of every node in tree order.
QStringList idsOf(TFMenuDesigner &d)
{
    QStringList ids;
    for (QTreeWidgetItemIterator it(d.Tree); *it; ++it)
        ids << (*it)->text(TFMenuDesigner::ColMenuId);
    return ids;
}

// The node taken from where it is and put under parent (at the top when null), as a drop does.
void move(TFMenuDesigner &d, QTreeWidgetItem *node, QTreeWidgetItem *parent)
{
    if (QTreeWidgetItem *from = node->parent())
        from->removeChild(node);
    else
        d.Tree->takeTopLevelItem(d.Tree->indexOfTopLevelItem(node));
    if (parent)
        parent->addChild(node);
    else
        d.Tree->addTopLevelItem(node);
}

} // namespace

class TestMenuSave : public QObject
{
    Q_OBJECT

private slots:
    void newItemWithTwoSubItems()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"));
        QStringList treeIds;
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("Stok"));
            addItem(d, QStringLiteral("Raporlar"));
            addItem(d, QStringLiteral("Aylık"), true);
            focus(d, QStringLiteral("Raporlar"));
            addItem(d, QStringLiteral("Yıllık"), true);
            d.BtnTamam->click();
            treeIds = idsOf(d);
        };
        QVERIFY(t.run());
        QCOMPARE(t.dialogs().texts(), QStringList{kSave});
        QCOMPARE(t.rows(), (QStringList{"1|FList|Stok|-|1|", "2|FList|Raporlar|-|1|", "3|FList|Aylık|2|0|",
                                        "4|FList|Yıllık|2|0|"}));
        // The new ids reached the tree, each before its children were written.
        QCOMPARE(treeIds, (QStringList{"1", "2", "3", "4"}));
    }

    void movedItems_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("newParent"); // empty: the top
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("sub-item to the top")
            << "Aylık" << "" << QStringList{"1|FList|Raporlar|-|1|", "2|FList|Aylık|-|1|A", "3|FList|Stok|-|1|"};
        QTest::newRow("top-level item under another")
            << "Stok" << "Raporlar" << QStringList{"1|FList|Raporlar|-|1|", "2|FList|Aylık|1|0|A", "3|FList|Stok|1|1|"};
        QTest::newRow("sub-item under another top-level item")
            << "Aylık" << "Stok" << QStringList{"1|FList|Raporlar|-|1|", "2|FList|Aylık|3|0|A", "3|FList|Stok|-|1|"};
    }
    void movedItems()
    {
        QFETCH(QString, moved);
        QFETCH(QString, newParent);
        QFETCH(QStringList, rows);
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        t.addRow(2, QStringLiteral("Aylık"), 1, QStringLiteral("0"), QStringLiteral("A"));
        t.addRow(3, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"));
        t.steps = [&](TFMenuDesigner &d) {
            move(d, node(d, moved), newParent.isEmpty() ? nullptr : node(d, newParent));
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        QCOMPARE(t.rows(), rows);
    }

    void noToTheFirstQuestionWritesNothing()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        const QStringList before = t.rows();
        t.dialogs().answers << nvx::Answer::No;
        bool hidden = false;
        t.steps = [&](TFMenuDesigner &d) {
            addItem(d, QStringLiteral("Yeni"));
            node(d, QStringLiteral("Raporlar"))->setText(TFMenuDesigner::ColCaption, QStringLiteral("Değişti"));
            d.BtnTamam->click();
            hidden = !d.isVisible();
        };
        QVERIFY(t.run()); // closed with "Tamam": the list form rebuilds its menu
        QVERIFY(hidden);
        QCOMPARE(t.dialogs().texts(), QStringList{kSave});
        QCOMPARE(t.rows(), before);
    }

    void cancelAsksNothingAndWritesNothing()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        const QStringList before = t.rows();
        t.steps = [&](TFMenuDesigner &d) {
            addItem(d, QStringLiteral("Yeni"));
            focus(d, QStringLiteral("Raporlar"));
            choose(d, QStringLiteral("Sil"));
            d.BtnIptal->click();
        };
        QVERIFY(!t.run());
        QCOMPARE(t.dialogs().texts(), QStringList{});
        QCOMPARE(t.rows(), before);
    }

    // No to the second question keeps the window open without the item; closing again asks both
    // questions again.
    void noToTheRemovalQuestionKeepsTheWindowOpen()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        t.addRow(2, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"));
        const QStringList before = t.rows();
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("Raporlar"));
            QVERIFY(choose(d, QStringLiteral("Sil")));
            t.dialogs().answers << nvx::Answer::Yes << nvx::Answer::No;
            d.BtnTamam->click();
            QVERIFY(d.isVisible());
            QCOMPARE(shape(d), QStringLiteral("Stok||2|"));
            QCOMPARE(t.dialogs().texts(), (QStringList{kSave, kRemove}));
            QCOMPARE(t.rows(), before);

            t.dialogs().clear();
            t.dialogs().answers << nvx::Answer::Yes << nvx::Answer::Yes;
            d.BtnTamam->click();
            QVERIFY(!d.isVisible());
        };
        QVERIFY(t.run());
        QCOMPARE(t.dialogs().texts(), (QStringList{kSave, kRemove}));
        QCOMPARE(t.rows(), QStringList{"2|FList|Stok|-|1|"});
    }

    // An item's sub-items are removed with it; a row removed meanwhile elsewhere is skipped.
    void removalTakesTheWholeSubtree_data()
    {
        QTest::addColumn<QString>("goneMeanwhile"); // a row deleted at another station while the window is open
        QTest::newRow("all rows there") << "";
        QTest::newRow("a sub-item gone meanwhile") << "2";
        QTest::newRow("the item gone meanwhile") << "1";
    }
    void removalTakesTheWholeSubtree()
    {
        QFETCH(QString, goneMeanwhile);
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        t.addRow(2, QStringLiteral("Aylık"), 1, QStringLiteral("0"));
        t.addRow(3, QStringLiteral("Ocak"), 2, QStringLiteral("0"), QStringLiteral("ShowMessage('O')"));
        t.addRow(4, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"));
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("Raporlar"));
            QVERIFY(choose(d, QStringLiteral("Sil")));
            if (!goneMeanwhile.isEmpty())
                t.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID=") + goneMeanwhile);
            d.BtnTamam->click();
            QVERIFY(!d.isVisible());
        };
        QVERIFY(t.run());
        QCOMPARE(t.dialogs().texts(), (QStringList{kSave, kRemove}));
        QCOMPARE(t.rows(), QStringList{"4|FList|Stok|-|1|"});
    }

    // A stored item whose row was removed at another station comes back as a new row; the row
    // that happened to be current is left alone.
    void itemRemovedMeanwhileIsStoredAgain()
    {
        Designer t;
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"), QStringLiteral("ShowMessage('R')"));
        t.addRow(2, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"), QStringLiteral("ShowMessage('S')"));
        t.steps = [&](TFMenuDesigner &d) {
            t.db().ExecSQL(QStringLiteral("DELETE FROM TDMENU WHERE MENUID=1"));
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        QCOMPARE(t.rows(), (QStringList{"2|FList|Stok|-|1|ShowMessage('S')", "3|FList|Raporlar|-|1|ShowMessage('R')"}));
    }

    // A fixture trigger refuses captions over 200 characters, as SQL Server's nvarchar(200) does.
    // The refused row stores nothing (the removal neither), the window stays open, the ids the
    // rolled-back inserts were given never reach the tree; shortened, everything is stored.
    void refusedRowStoresNothing()
    {
        Designer t;
        for (const char *when : {"INSERT", "UPDATE"})
            t.db().ExecSQL(QStringLiteral("CREATE TRIGGER TDMENU_CAPTION_%1 BEFORE %1 ON TDMENU WHEN length(NEW.CAPTION) > 200 "
                                          "BEGIN SELECT RAISE(ABORT, 'String or binary data would be truncated.'); END")
                               .arg(QLatin1String(when)));
        t.addRow(1, QStringLiteral("Raporlar"), QVariant(), QStringLiteral("1"));
        t.addRow(2, QStringLiteral("Eski"), QVariant(), QStringLiteral("1"));
        const QStringList before = t.rows();
        const QString tooLong(201, QLatin1Char('x'));
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("Eski"));
            QVERIFY(choose(d, QStringLiteral("Sil")));
            focus(d, QStringLiteral("Raporlar"));
            addItem(d, QStringLiteral("Aylık"), true);
            focus(d, QStringLiteral("Raporlar"));
            addItem(d, QStringLiteral("Stok"));
            addItem(d, QStringLiteral("Sayım"), true);
            focus(d, QStringLiteral("Stok"));
            QTreeWidgetItem *refused = addItem(d, tooLong, true);
            const QStringList idsBefore = idsOf(d);
            QCOMPARE(idsBefore, (QStringList{"1", "", "", "", ""}));

            d.BtnTamam->click();
            QVERIFY(d.isVisible());
            QCOMPARE(t.rows(), before);
            QCOMPARE(idsOf(d), idsBefore);
            QCOMPARE(d.RemovedIds, QStringList{"2"});
            QCOMPARE(t.dialogs().shown.size(), 3);
            QCOMPARE(t.dialogs().shown.at(2).kind, nvx::MsgKind::Error);
            QVERIFY2(t.dialogs().shown.at(2).text.contains(QLatin1String("truncated")), qPrintable(t.dialogs().lastText()));

            refused->setText(TFMenuDesigner::ColCaption, QStringLiteral("Devir"));
            t.dialogs().clear();
            d.BtnTamam->click();
            QVERIFY(!d.isVisible());
        };
        QVERIFY(t.run());
        QCOMPARE(t.dialogs().texts(), (QStringList{kSave, kRemove}));
        QCOMPARE(t.rows(), (QStringList{"1|FList|Raporlar|-|1|", "3|FList|Aylık|1|0|", "4|FList|Stok|-|1|",
                                        "5|FList|Sayım|4|0|", "6|FList|Devir|4|0|"}));
    }

    // A designed submenu (MENUID 0) is stored like a user item, so an item put under it has a
    // parent row; the list form's menu then takes the designed submenu over by its caption and
    // hangs the item in it. Saved again, its row is edited, not doubled.
    void designedSubmenuIsStoredLikeAUserItem()
    {
        Designer t;
        auto *tools = new QMenu(QStringLiteral("&Araçlar"), t.StdMenu);
        tools->setObjectName(QStringLiteral("mnuAraclar"));
        tools->addAction(QStringLiteral("Ayarlar"))->setObjectName(QStringLiteral("Ayarlar1"));
        t.StdMenu->addMenu(tools);
        t.steps = [&](TFMenuDesigner &d) {
            focus(d, QStringLiteral("&Araçlar"));
            addItem(d, QStringLiteral("Özel"), true);
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        const QStringList stored{"1|FList|&Araçlar|-|1|", "2|FList|Özel|1|0|"};
        QCOMPARE(t.rows(), stored);

        BuildFormMenu(t.form.get());
        QCOMPARE(t.StdMenu->actions().size(), 1);
        QCOMPARE(t.StdMenu->actions().first()->menu(), tools);
        QStringList items;
        for (QAction *a : tools->actions())
            items << a->text() + QLatin1Char(':') + a->data().toString();
        QCOMPARE(items, (QStringList{"Ayarlar:", "Özel:2"}));

        t.steps = [](TFMenuDesigner &d) {
            QCOMPARE(shape(d), QStringLiteral("&Araçlar|mnuAraclar|1|[Özel||2|]"));
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        QCOMPARE(t.rows(), stored);
    }

    // As the user does it: items made through the popup, a command written in the script window,
    // "Tamam"; the list form's menu then has them and the command runs.
    void menuMadeThroughThePopupRunsOnTheListForm()
    {
        Designer t;
        t.scriptSteps = [](TFDebugForm &script) {
            script.ScriptMemo->setPlainText(QStringLiteral("ShowMessage('A')"));
            script.close();
        };
        t.steps = [&](TFMenuDesigner &d) {
            addItem(d, QStringLiteral("Raporlar"));
            addItem(d, QStringLiteral("Aylık"), true);
            QVERIFY(choose(d, QStringLiteral("Kaynak Kodunu Oluştur/Göster")));
            d.BtnTamam->click();
        };
        QVERIFY(t.run());
        QCOMPARE(t.scriptShows, 1);
        QCOMPARE(t.dialogs().texts(), QStringList{kSave});
        t.dialogs().clear();

        BuildFormMenu(t.form.get());
        QCOMPARE(t.StdMenu->actions().size(), 1);
        QAction *reports = t.StdMenu->actions().first();
        QCOMPARE(reports->text(), QStringLiteral("Raporlar"));
        QVERIFY(reports->menu());
        QCOMPARE(reports->menu()->actions().size(), 1);
        QAction *monthly = reports->menu()->actions().first();
        QCOMPARE(monthly->text(), QStringLiteral("Aylık"));
        monthly->trigger();
        QCOMPARE(t.dialogs().texts(), QStringList{QStringLiteral("A")});
    }
};

NUVREX_TEST(TestMenuSave)
#include "tst_menusave.moc"
