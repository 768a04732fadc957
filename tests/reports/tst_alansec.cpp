// The field chooser TFAlanSec on the design front end's table, its move, focus and enabling
// rules, and the column chooser TFKolonD that the list forms fill themselves.
#include "designtest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "reports/querydesign/tfalansec.h"
#include "reports/querydesign/tfkolond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace designtest;

namespace {

// A chooser with the fields A to E waiting in its source list.
struct Chooser {
    // SrcList starts with A to E and DstList starts empty. The dialog is shown before any test
    // acts on it.
    Chooser()
    {
        d.SrcList->addItems({"A", "B", "C", "D", "E"});
        d.show();
    }
    void select(QListWidget *list, const QStringList &names)
    {
        list->clearSelection();
        for (const QString &n : names)
            list->findItems(n, Qt::MatchExactly).first()->setSelected(true);
    }
    // Returns the selected texts in list order, not in the order they were selected.
    static QStringList selected(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                out << list->item(i)->text();
        return out;
    }
    TFAlanSec d;
};

} // namespace

// Drives TFAlanSec both as a modal dialog of the design front end and on its own, then checks
// TFKolonD, which shares its lists and buttons.
class TestAlanSec : public QObject
{
    Q_OBJECT

private slots:
    // What the chooser writes as memo line 1 of the design front end, run as its opener does.
    void writesTheSelectOfTheChosenFields_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("line");
        // The expected line joins the chosen fields with commas and puts two spaces before FROM.
        // WHERE 1=1 is followed by one space, and ORDER BY is appended after one more. With Hepsi
        // checked the field list is * whatever was moved.
        QTest::newRow("two fields") << QStringList{"KODU", "ADI"} << "" << false << "SELECT KODU,ADI  FROM URUN WHERE 1=1 ";
        QTest::newRow("ordered") << QStringList{"KODU", "ADI"} << "KODU" << false
                                 << "SELECT KODU,ADI  FROM URUN WHERE 1=1  ORDER BY KODU";
        QTest::newRow("all fields") << QStringList{"KODU"} << "" << true << "SELECT * FROM URUN WHERE 1=1 ";
    }
    void writesTheSelectOfTheChosenFields()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, order);
        QFETCH(bool, all);
        QFETCH(QString, line);
        DesignStation s;
        auto f = s.open();
        f->tableCB->setEditText(QStringLiteral("URUN"));
        QStringList offered, orders;
        bool queryOpenAfterShow = true;
        // The modal runner plays the user: it shows the dialog, records the offered fields and
        // order choices, and moves each chosen field with its own click. It then sets the order
        // and Hepsi, presses OK and returns the dialog's result as the modal result.
        s.onModal = [&](QWidget *form) {
            auto *d = qobject_cast<TFAlanSec *>(form);
            d->show();
            offered = TFAlanSec::items(d->SrcList);
            for (int i = 0; i < d->cbSiralama->count(); ++i)
                orders << d->cbSiralama->itemText(i);
            // Records whether the front end's query was open while the chooser was up; the test
            // expects it closed.
            queryOpenAfterShow = f->q->Active();
            for (const QString &name : chosen) {
                d->SrcList->clearSelection();
                d->SrcList->findItems(name, Qt::MatchExactly).first()->setSelected(true);
                QTest::mouseClick(d->IncludeBtn, Qt::LeftButton);
            }
            // For an empty order, findText returns -1 and setCurrentIndex(-1) clears the combo, so
            // no ORDER BY is written.
            d->cbSiralama->setCurrentIndex(d->cbSiralama->findText(order));
            d->Hepsi->setChecked(all);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            return d->result();
        };
        QTest::mouseClick(f->BtnAlanSec, Qt::LeftButton);
        QCOMPARE(s.modalForms, QStringList{"FAlanSec"});
        // Both the offered fields and the order choices must equal URUN's eleven fields, in
        // kUrunFields order.
        QCOMPARE(offered, kUrunFields);
        QCOMPARE(orders, kUrunFields);
        QVERIFY(!queryOpenAfterShow);
        QCOMPARE(f->memoLine(0), line);
    }

    void cancelWritesNothing()
    {
        DesignStation s;
        auto f = s.open();
        f->tableCB->setEditText(QStringLiteral("URUN"));
        f->MM->setPlainText(QStringLiteral("eski"));
        // A field is moved before BtnVazgec is clicked, so the test shows that moves made in a
        // cancelled dialog are discarded and MM keeps "eski".
        s.onModal = [](QWidget *form) {
            auto *d = qobject_cast<TFAlanSec *>(form);
            d->show();
            d->SrcList->item(0)->setSelected(true);
            d->IncludeBtn->click();
            d->BtnVazgec->click();
            return d->result();
        };
        f->BtnAlanSec->click();
        QCOMPARE(f->MM->toPlainText(), QStringLiteral("eski"));
    }

    // Moved items go to the end in list order; the list moved from keeps the focus, with the
    // item at the first moved position (or its last item) selected.
    void movesKeepOrderAndSelection_data()
    {
        QTest::addColumn<QStringList>("pick");
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("selectedAfter");
        // Trace of "two apart": picking D and B leaves A, C, E and moves them as B, D, in source
        // order rather than pick order. The first moved position, index 1, now holds C, so C is
        // selected. For "the last", E leaves index 4 beyond a four-item list, so the last item D
        // is selected.
        QTest::newRow("two apart") << QStringList{"D", "B"} << QStringList{"A", "C", "E"} << QStringList{"B", "D"} << "C";
        QTest::newRow("the last") << QStringList{"E"} << QStringList{"A", "B", "C", "D"} << QStringList{"E"} << "D";
        QTest::newRow("the first") << QStringList{"A"} << QStringList{"B", "C", "D", "E"} << QStringList{"A"} << "B";
    }
    void movesKeepOrderAndSelection()
    {
        QFETCH(QStringList, pick);
        QFETCH(QStringList, source);
        QFETCH(QStringList, chosen);
        QFETCH(QString, selectedAfter);
        Chooser c;
        c.select(c.d.SrcList, pick);
        c.d.IncludeBtn->click();
        QCOMPARE(TFAlanSec::items(c.d.SrcList), source);
        QCOMPARE(TFAlanSec::items(c.d.DstList), chosen);
        QCOMPARE(Chooser::selected(c.d.SrcList), QStringList{selectedAfter});
        // After the click, focus is on the list moved from, not on the button.
        QCOMPARE(c.d.focusWidget(), c.d.SrcList);
        QVERIFY(Chooser::selected(c.d.DstList).isEmpty());
    }

    void buttonsFollowTheLists()
    {
        Chooser c;
        QVERIFY(c.d.IncludeBtn->isEnabled() && c.d.IncAllBtn->isEnabled());
        QVERIFY(!c.d.ExcludeBtn->isEnabled() && !c.d.ExAllBtn->isEnabled());
        c.d.IncAllBtn->click();
        QCOMPARE(TFAlanSec::items(c.d.DstList), (QStringList{"A", "B", "C", "D", "E"}));
        // IncAll empties SrcList, which disables both include buttons and enables both exclude
        // buttons.
        QVERIFY(!c.d.IncludeBtn->isEnabled() && !c.d.IncAllBtn->isEnabled());
        QVERIFY(c.d.ExcludeBtn->isEnabled() && c.d.ExAllBtn->isEnabled());
        c.select(c.d.DstList, {"B"});
        c.d.ExcludeBtn->click();
        QCOMPARE(TFAlanSec::items(c.d.SrcList), QStringList{"B"});
        // B left DstList index 1, which now holds C, so C is selected. B went to the end of
        // SrcList, which was empty.
        QCOMPARE(Chooser::selected(c.d.DstList), QStringList{"C"});
        QCOMPARE(c.d.focusWidget(), c.d.DstList);
        c.d.ExAllBtn->click();
        // ExAll appends A, C, D and E after B, in DstList order.
        QCOMPARE(TFAlanSec::items(c.d.SrcList), (QStringList{"B", "A", "C", "D", "E"}));
        QVERIFY(!c.d.ExcludeBtn->isEnabled());
        // A double click moves like the buttons.
        c.select(c.d.SrcList, {"C"});
        // In SrcList B, A, C, D, E, index 2 is C. The signal is emitted directly, with no mouse
        // event.
        emit c.d.SrcList->doubleClicked(c.d.SrcList->model()->index(2, 0));
        QCOMPARE(TFAlanSec::items(c.d.DstList), QStringList{"C"});
    }

    void upAndDown_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        // At the list ends the buttons do nothing. In every row the moved item stays the one
        // selected.
        QTest::newRow("up on the first") << "A" << "UpBtn" << QStringList{"A", "B", "C"};
        QTest::newRow("down on the last") << "C" << "DownBtn" << QStringList{"A", "B", "C"};
        QTest::newRow("up") << "C" << "UpBtn" << QStringList{"A", "C", "B"};
        QTest::newRow("down") << "A" << "DownBtn" << QStringList{"B", "A", "C"};
        QTest::newRow("nothing selected") << "" << "DownBtn" << QStringList{"A", "B", "C"};
    }
    void upAndDown()
    {
        QFETCH(QString, pick);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        Chooser c;
        c.d.DstList->addItems({"A", "B", "C"});
        c.select(c.d.DstList, pick.isEmpty() ? QStringList{} : QStringList{pick});
        c.d.findChild<QPushButton *>(button)->click();
        QCOMPARE(TFAlanSec::items(c.d.DstList), order);
        QCOMPARE(Chooser::selected(c.d.DstList), pick.isEmpty() ? QStringList{} : QStringList{pick});
    }

    // The list forms fill the column chooser themselves; it reads no table and writes no memo.
    void columnChooser()
    {
        DesignStation s;
        auto f = s.open();
        // MM gets text first so the final check can show TFKolonD never writes to the front end.
        f->MM->setPlainText(QStringLiteral("SELECT 1"));
        TFKolonD d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Kolon Dizayn"));
        d.SrcList->addItems({"ADI", "FIYAT"});
        d.DstList->addItems({"KODU"});
        d.show();
        // TFKolonD hides the order and "all" controls that TFAlanSec shows.
        QVERIFY(d.Label1->isHidden() && d.cbSiralama->isHidden() && d.Hepsi->isHidden());
        QCOMPARE(TFAlanSec::items(d.SrcList), (QStringList{"ADI", "FIYAT"}));
        // Both lists start non-empty, so both move buttons are enabled as soon as the dialog is
        // shown.
        QVERIFY(d.IncludeBtn->isEnabled() && d.ExcludeBtn->isEnabled());
        d.SrcList->item(1)->setSelected(true);
        d.IncludeBtn->click();
        d.OkBtn->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // FIYAT, SrcList index 1, is appended after the KODU already there.
        QCOMPARE(TFAlanSec::items(d.DstList), (QStringList{"KODU", "FIYAT"}));
        QCOMPARE(f->MM->toPlainText(), QStringLiteral("SELECT 1"));
    }
};

NUVREX_TEST(TestAlanSec)
#include "tst_alansec.moc"
