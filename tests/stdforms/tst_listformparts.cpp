// What both list form bases share to leave the record grid, to close their tab and to place a key:
// the focus goes back to the record page's control before the grid, a closing form's tabs leave
// the bar, and a cell's editor is told from the grid it sits in.
#include "testregistry.h"

#include "stdforms/common/formtabs.h"
#include "stdforms/common/keytargets.h"
#include "stdforms/common/listedit.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

class TestListFormParts : public QObject
{
    Q_OBJECT

private slots:
    // The window holds O outside the page; the page holds A and B, then the grid, whose own
    // editor F (a filter row) stands before it in the focus chain and must never be taken.
    void focusBeforeGrid_data()
    {
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("clickOnly");
        QTest::addColumn<QString>("focused");
        QTest::newRow("the control before") << "" << "" << "" << "B";
        QTest::newRow("hidden passed over") << "B" << "" << "" << "A";
        QTest::newRow("disabled passed over") << "" << "B" << "" << "A";
        QTest::newRow("no tab focus passed over") << "" << "" << "B" << "A";
        QTest::newRow("none on the page") << "" << "AB" << "" << "grid";
    }
    void focusBeforeGrid()
    {
        QFETCH(QString, hidden);
        QFETCH(QString, disabled);
        QFETCH(QString, clickOnly);
        QFETCH(QString, focused);
        QWidget window;
        auto *rows = new QVBoxLayout(&window);
        const auto edit = [](QWidget *parent, const char *name) {
            auto *e = new QLineEdit(parent);
            e->setObjectName(QString::fromLatin1(name));
            return e;
        };
        QLineEdit *outside = edit(&window, "O");
        auto *page = new QWidget(&window);
        rows->addWidget(outside);
        rows->addWidget(page);
        auto *pageRows = new QVBoxLayout(page);
        QLineEdit *a = edit(page, "A");
        QLineEdit *b = edit(page, "B");
        auto *grid = new QTableView(page);
        grid->setObjectName(QStringLiteral("grid"));
        QLineEdit *filterRow = edit(grid, "F");
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(grid)})
            pageRows->addWidget(w);
        QWidget::setTabOrder(outside, a);
        QWidget::setTabOrder(a, b);
        QWidget::setTabOrder(b, filterRow);
        QWidget::setTabOrder(filterRow, grid);
        window.show();
        for (QLineEdit *e : {a, b}) {
            const QString name = e->objectName();
            e->setHidden(hidden.contains(name));
            e->setEnabled(!disabled.contains(name));
            if (clickOnly.contains(name))
                e->setFocusPolicy(Qt::ClickFocus);
        }
        grid->setFocus();
        QCOMPARE(window.focusWidget(), grid);

        stdforms::FocusBeforeGrid(page, grid);
        QVERIFY(window.focusWidget());
        QCOMPARE(window.focusWidget()->objectName(), focused);
    }

    void focusBeforeGridWithoutPage()
    {
        QTableView grid;
        stdforms::FocusBeforeGrid(nullptr, &grid); // a form without a record page
        stdforms::FocusBeforeGrid(&grid, nullptr);
    }

    // Escape and Enter belong to a grid's open cell editor, not to the form; the grid itself and
    // its viewport are no editor.
    void cellEditor()
    {
        QStandardItemModel model(2, 2);
        QTableView grid;
        grid.setModel(&model);
        grid.show();
        QVERIFY(!stdforms::InCellEditor(&grid));
        QVERIFY(!stdforms::InCellEditor(grid.viewport()));
        QVERIFY(!stdforms::InCellEditor(nullptr));
        grid.setCurrentIndex(model.index(1, 1));
        grid.edit(model.index(1, 1));
        QWidget *editor = grid.indexWidget(model.index(1, 1));
        if (!editor)
            editor = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QVERIFY(stdforms::InCellEditor(editor));
        QCOMPARE(stdforms::UpFrom<QTableView>(editor), &grid);
    }

    void removeFormTabs()
    {
        QTabBar bar;
        for (const char *name : {"FCari", "FStok", "FCari"})
            bar.setTabData(bar.addTab(QString::fromLatin1(name)), QString::fromLatin1(name));
        QVERIFY(stdforms::RemoveFormTabs(&bar, QStringLiteral("FCari")));
        QCOMPARE(bar.count(), 1);
        QCOMPARE(bar.tabData(0).toString(), QStringLiteral("FStok"));
        QVERIFY(!stdforms::RemoveFormTabs(&bar, QStringLiteral("FCari")));
        QCOMPARE(bar.count(), 1);
    }
};

NUVREX_TEST(TestListFormParts)
#include "tst_listformparts.moc"
