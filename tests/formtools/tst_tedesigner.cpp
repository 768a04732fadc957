// The run-time form designer on the stand-in form: it takes the mouse and the keys of Panel3 and
// everything on it, selects with grab handles, inserts the palette's class, moves, sizes, locks,
// aligns, copies and pastes through its own clipboard format, and its two dialogs.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/designwidgets.h"
#include "core/forms/captions.h"
#include "formtools/designer/designclipboard.h"
#include "formtools/designer/designdialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace designwin;

namespace {

// The stand-in form shown, with its designer active on Panel3.
struct Designed {
    Designed()
        : f(&st.db())
    {
        core::RegisterDesignClasses();
        d = new TEDesigner(f.form.get(), f.designer);
        d->setRoot(f.Panel3);
        f.show();
        d->setActive(true);
    }
    QList<TGrabHandle *> handles() const { return f.form->findChildren<TGrabHandle *>(); }

    Station st;
    Form f;
    TEDesigner *d;
};

QWidget *insert(TEDesigner *d, const char *cls, QWidget *container, QPoint at)
{
    return d->insertControl(QLatin1String(cls), container, at);
}

} // namespace

class TestTEDesigner : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    // While it is active nothing of Panel3 sees a click, a key or a shortcut of the form; once
    // it is not, everything works as before.
    void theDesignerTakesMouseAndKeys()
    {
        Designed t;
        int clicks = 0, shortcuts = 0;
        connect(t.f.Button1, &QPushButton::clicked, [&] { ++clicks; });
        auto *deleteRecord = new QAction(t.f.form.get());
        deleteRecord->setShortcut(Qt::Key_Delete);
        t.f.form->addAction(deleteRecord);
        connect(deleteRecord, &QAction::triggered, [&] { ++shortcuts; });
        QApplication::setActiveWindow(t.f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(t.f.form.get()));
        QSignalSpy keys(t.d, &TEDesigner::keyDown);

        click(t.f.Button1, {5, 5});
        t.f.E1->setFocus();
        QTest::keyClicks(t.f.E1, QStringLiteral("ab"));
        QTest::keyClick(t.f.E1, Qt::Key_Delete);
        QTest::keyClick(t.f.E1, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(clicks, 0);
        QCOMPARE(t.f.E1->text(), QString());
        QCOMPARE(shortcuts, 0);
        QList<int> pressed;
        for (const QList<QVariant> &k : keys)
            pressed << k.at(0).toInt();
        QCOMPARE(pressed, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Delete, Qt::Key_Shift, Qt::Key_Insert}));
        QCOMPARE(keys.last().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));

        t.d->setActive(false);
        QVERIFY(t.handles().isEmpty());
        click(t.f.Button1, {5, 5});
        t.f.E1->setFocus();
        QTest::keyClicks(t.f.E1, QStringLiteral("ab"));
        QCOMPARE(clicks, 1);
        QCOMPARE(t.f.E1->text(), QStringLiteral("ab"));
    }

    // A widget of the design belongs to the control it is part of; controls inside a designed
    // control are reached only through plain panels and group boxes.
    void controlAt_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("control");
        QTest::newRow("Root") << "Panel3" << "Panel3";
        QTest::newRow("a panel") << "PanelB" << "PanelB";
        QTest::newRow("an edit on the panel") << "E1" << "E1";
        QTest::newRow("a memo's inner viewport") << "viewport" << "Memo1";
        QTest::newRow("an unnamed part of a button") << "part" << "Button1";
        QTest::newRow("a named child of an edit") << "inner" << "E2";
        QTest::newRow("outside Root") << "Outside" << "";
    }
    void controlAt()
    {
        QFETCH(QString, widget);
        QFETCH(QString, control);
        Designed t;
        auto *memo = Form::named(new QPlainTextEdit(t.f.PanelB), "Memo1");
        new QWidget(t.f.Button1); // unnamed
        Form::named(new QWidget(t.f.E2), "inner");
        Form::named(new QWidget(t.f.form.get()), "Outside");
        QWidget *w = widget == QLatin1String("viewport") ? memo->viewport() : widget == QLatin1String("part")
                                                                               ? t.f.Button1->findChild<QWidget *>(QString())
                                                                               : t.f.find(widget);
        QVERIFY(w);
        QWidget *found = t.d->controlAt(w);
        QCOMPARE(found ? found->objectName() : QString(), control);
    }

    // A click selects with eight nameless handles on the control's parent; Shift+click adds or
    // takes away; a click on Root's own area clears. Every change is announced.
    void selection()
    {
        Designed t;
        QSignalSpy selected(t.d, &TEDesigner::selectControl);
        click(t.f.E1, {3, 3});
        QCOMPARE(names(t.d->selection()), QStringList{"E1"});
        QCOMPARE(t.handles().size(), 8);
        for (TGrabHandle *h : t.handles()) {
            QCOMPARE(h->parentWidget(), t.f.PanelB);
            QVERIFY(h->objectName().isEmpty());
            QVERIFY(TEDesigner::isGrabHandle(h));
            QVERIFY(!t.d->isDesignControl(h));
        }
        const TGrabHandle *corner = nullptr;
        for (TGrabHandle *h : t.handles())
            if (h->position() == TGrabHandle::BottomRight)
                corner = h;
        QCOMPARE(corner->pos(), QPoint(110 - 3, 31 - 3)); // on E1's bottom right corner (10,10 100x21)

        click(t.f.Button1, {3, 3}, Qt::ShiftModifier);
        QCOMPARE(names(t.d->selection()), (QStringList{"E1", "Button1"}));
        QCOMPARE(t.handles().size(), 16);
        click(t.f.E1, {3, 3}, Qt::ShiftModifier);
        QCOMPARE(names(t.d->selection()), QStringList{"Button1"});
        click(t.f.E2, {3, 3});
        QCOMPARE(names(t.d->selection()), QStringList{"E2"});
        click(t.f.Panel3, {20, 300});
        QVERIFY(t.d->selection().isEmpty());
        QVERIFY(t.handles().isEmpty());

        QList<QWidget *> announced;
        for (const QList<QVariant> &s : selected)
            announced << s.at(0).value<QWidget *>();
        QCOMPARE(announced, (QList<QWidget *>{t.f.E1, t.f.Button1, t.f.Button1, t.f.E2, nullptr}));

        t.d->selectAll();
        QCOMPARE(names(t.d->selection()), (QStringList{"PanelB", "Button1"}));
    }

    // With a class to insert, the next click makes it in the container under the click, named
    // by MakeUniqueName, selected and announced; the click after it selects again.
    void insertion_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("on Root") << "Panel3" << QPoint(40, 40) << "Panel3" << QPoint(40, 40);
        QTest::newRow("on a panel") << "PanelB" << QPoint(16, 120) << "PanelB" << QPoint(16, 120);
        QTest::newRow("on an edit: its panel") << "E1" << QPoint(5, 6) << "PanelB" << QPoint(15, 16);
    }
    void insertion()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(QString, parent);
        QFETCH(QPoint, pos);
        Designed t;
        QSignalSpy added(t.d, &TEDesigner::addControl);
        t.d->setInsertClass(QStringLiteral("TcxDBTextEdit"));
        click(t.f.find(target), at);
        auto *made = t.f.find<TcxDBTextEdit>(QStringLiteral("cxDBTextEdit1"));
        QVERIFY(made);
        QCOMPARE(made->parentWidget()->objectName(), parent);
        QCOMPARE(made->pos(), pos);
        QVERIFY(made->isVisible());
        QCOMPARE(t.d->selection(), QList<QWidget *>{made});
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().first().value<QWidget *>(), made);
        QVERIFY(t.d->insertClass().isEmpty());
        click(t.f.find(target), at);
        QCOMPARE(t.f.form->findChildren<TcxDBTextEdit *>().size(), 1);
        QCOMPARE(added.size(), 1);

        t.d->setInsertClass(QStringLiteral("TcxDBTextEdit"));
        click(t.f.Panel3, {200, 300});
        QVERIFY(t.f.find(QStringLiteral("cxDBTextEdit2")));
        QCOMPARE(insert(t.d, "TcxLabel", t.f.Panel3, {8, 8})->objectName(), QStringLiteral("cxLabel1"));
        QCOMPARE(core::captionOf(t.f.find(QStringLiteral("cxLabel1"))), QStringLiteral("cxLabel1"));
        QVERIFY(!insert(t.d, "TNoSuchClass", t.f.Panel3, {8, 8}));
        QCOMPARE(added.size(), 3);
    }

    // A drag moves every selected control that is not locked, and announces each once at the
    // end; a handle sizes its control; a locked control is neither moved nor sized.
    void moveAndSize()
    {
        Designed t;
        QSignalSpy moved(t.d, &TEDesigner::moveSizeControl);
        click(t.f.E1, {3, 3});
        click(t.f.Button1, {3, 3}, Qt::ShiftModifier);
        click(t.f.E2, {3, 3}, Qt::ShiftModifier);
        t.d->LockedControls << QStringLiteral("E2");
        drag(t.f.Button1, {5, 5}, {21, 13});
        QCOMPARE(t.f.Button1->pos(), QPoint(416, 308));
        QCOMPARE(t.f.E1->pos(), QPoint(26, 18));
        QCOMPARE(t.f.E2->pos(), QPoint(10, 40));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(names(t.d->selection()), (QStringList{"E1", "Button1", "E2"}));

        // a short press is a click, not a move: it leaves the clicked control selected alone
        press(t.f.Button1, {5, 5});
        release(t.f.Button1, {6, 6});
        QCOMPARE(t.f.Button1->pos(), QPoint(416, 308));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(names(t.d->selection()), QStringList{"Button1"});

        click(t.f.E1, {3, 3});
        TGrabHandle *corner = nullptr;
        for (TGrabHandle *h : t.handles())
            if (h->position() == TGrabHandle::BottomRight)
                corner = h;
        QVERIFY(corner);
        drag(corner, {2, 2}, {12, 7});
        QCOMPARE(t.f.E1->geometry(), QRect(26, 18, 110, 26));
        QCOMPARE(moved.size(), 3);
        QCOMPARE(moved.last().first().value<QWidget *>(), t.f.E1);

        click(t.f.E2, {3, 3});
        for (TGrabHandle *h : t.handles())
            if (h->position() == TGrabHandle::TopLeft)
                drag(h, {2, 2}, {-20, -20});
        drag(t.f.E2, {3, 3}, {40, 40});
        QCOMPARE(t.f.E2->geometry(), QRect(10, 40, 100, 21));
        QCOMPARE(moved.size(), 3);
    }

    void resizedBounds_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("bounds");
        const QRect start(10, 20, 100, 40);
        QTest::newRow("right edge") << int(TGrabHandle::Right) << QPoint(15, 99) << QRect(10, 20, 115, 40);
        QTest::newRow("top edge") << int(TGrabHandle::Top) << QPoint(99, -5) << QRect(10, 15, 100, 45);
        QTest::newRow("top left") << int(TGrabHandle::TopLeft) << QPoint(5, 5) << QRect(15, 25, 95, 35);
        QTest::newRow("bottom left") << int(TGrabHandle::BottomLeft) << QPoint(-5, 10) << QRect(5, 20, 105, 50);
        QTest::newRow("never below one pixel") << int(TGrabHandle::Left) << QPoint(500, 0) << QRect(109, 20, 1, 40);
    }
    void resizedBounds()
    {
        QFETCH(int, position);
        QFETCH(QPoint, delta);
        QFETCH(QRect, bounds);
        QCOMPARE(TGrabHandle::resized(QRect(10, 20, 100, 40), TGrabHandle::Position(position), delta), bounds);
    }

    // Align puts every selected, unlocked control on the nearest point of the 8 pixel grid.
    void alignToGrid()
    {
        Designed t;
        QSignalSpy moved(t.d, &TEDesigner::moveSizeControl);
        t.f.E1->move(13, 21);
        t.f.E2->move(11, 44);
        t.f.Button1->move(403, 300);
        t.d->select(t.f.E1);
        t.d->toggleSelected(t.f.E2);
        t.d->toggleSelected(t.f.Button1);
        t.d->LockedControls << QStringLiteral("Button1");
        t.d->alignToGrid();
        QCOMPARE(t.f.E1->pos(), QPoint(16, 24));
        QCOMPARE(t.f.E2->pos(), QPoint(8, 48));
        QCOMPARE(t.f.Button1->pos(), QPoint(403, 300));
        QCOMPARE(moved.size(), 2);
        t.d->alignToGrid();
        QCOMPARE(moved.size(), 2);
    }

    void chosenSizes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("no change") << int(formtools::SizeChoice::NoChange) << 0 << QList<int>{50, 80, 120};
        QTest::newRow("shrink to smallest") << int(formtools::SizeChoice::ShrinkToSmallest) << 0 << QList<int>{50, 50, 50};
        QTest::newRow("grow to largest") << int(formtools::SizeChoice::GrowToLargest) << 0 << QList<int>{120, 120, 120};
        QTest::newRow("a value") << int(formtools::SizeChoice::Value) << 64 << QList<int>{64, 64, 64};
        QTest::newRow("no value") << int(formtools::SizeChoice::Value) << 0 << QList<int>{50, 80, 120};
    }
    void chosenSizes()
    {
        QFETCH(int, mode);
        QFETCH(int, value);
        QFETCH(QList<int>, sizes);
        QCOMPARE(formtools::chosenSizes({50, 80, 120}, {formtools::SizeChoice::Mode(mode), value}), sizes);
    }

    // The size dialog works on the selection; a locked control keeps its size; Cancel changes
    // nothing.
    void sizeDialog()
    {
        Designed t;
        QSignalSpy moved(t.d, &TEDesigner::moveSizeControl);
        t.f.E1->resize(50, 21);
        t.f.E2->resize(80, 30);
        t.f.Button1->resize(120, 25);
        t.d->select(t.f.E1);
        t.d->toggleSelected(t.f.E2);
        t.d->toggleSelected(t.f.Button1);
        t.d->LockedControls << QStringLiteral("E2");
        bool accept = false;
        t.st.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<formtools::DesignSizeDialog *>(w);
            if (!dialog)
                return 0;
            dialog->WidthGroup->button(formtools::SizeChoice::GrowToLargest)->click();
            dialog->HeightValue->setValue(33);
            (accept ? dialog->OKButton : dialog->CancelButton)->click();
            return dialog->result();
        };
        t.d->showSizeDialog();
        QCOMPARE(t.f.E1->size(), QSize(50, 21));
        accept = true;
        t.d->showSizeDialog();
        QCOMPARE(t.f.E1->size(), QSize(120, 33));
        QCOMPARE(t.f.E2->size(), QSize(80, 30));
        QCOMPARE(t.f.Button1->size(), QSize(120, 33));
        QCOMPARE(moved.size(), 2);
    }

    // The tab-order dialog lists the container's controls in order; Up and Down move one; OK
    // lays the order and announces the controls whose place changed.
    void tabOrderDialog()
    {
        Designed t;
        auto *e3 = Form::named(new QLineEdit(t.f.PanelB), "E3");
        e3->show();
        QSignalSpy moved(t.d, &TEDesigner::moveSizeControl);
        t.d->select(t.f.E1);
        QStringList listed;
        t.st.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<formtools::DesignTabOrderDialog *>(w);
            if (!dialog)
                return 0;
            for (int i = 0; i < dialog->ControlList->count(); ++i)
                listed << dialog->ControlList->item(i)->text();
            dialog->ControlList->setCurrentRow(2);
            dialog->UpButton->click();
            dialog->UpButton->click();
            dialog->UpButton->click(); // already first
            dialog->OKButton->click();
            return dialog->result();
        };
        t.d->showTabOrderDialog();
        QCOMPARE(listed, (QStringList{"E1: QLineEdit", "E2: QLineEdit", "E3: QLineEdit"}));
        QCOMPARE(core::tabOrderOf(e3), 0);
        QCOMPARE(core::tabOrderOf(t.f.E1), 1);
        QCOMPARE(core::tabOrderOf(t.f.E2), 2);
        QCOMPARE(moved.size(), 3);
    }

    // Copied controls travel as their row's column values; a paste makes them again with their
    // binding and caption, beside the originals under fresh names, or under the old names after
    // a cut, and each counts as added.
    void copyAndPaste()
    {
        Designed t;
        t.f.tMusteri->Open();
        auto *edit = insert(t.d, "TcxDBTextEdit", t.f.Panel3, {40, 40});
        core::setBindingSource(core::dataBindingOf(edit), t.f.dsMusteri);
        core::setBindingField(core::dataBindingOf(edit), QStringLiteral("UNVAN"));
        auto *label = insert(t.d, "TcxLabel", t.f.Panel3, {40, 16});
        core::setCaption(label, QStringLiteral("Ünvanı"));
        t.d->select(edit);
        t.d->toggleSelected(label);
        t.d->copySelection();

        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(TEDesigner::ClipboardFormat));
        const QList<QVariantMap> rows = formtools::decodeDesignRows(mime->data(TEDesigner::ClipboardFormat));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("OBJEADI").toString(), QStringLiteral("cxDBTextEdit1"));
        QCOMPARE(rows[0].value("CLASSNAME").toString(), QStringLiteral("TcxDBTextEdit"));
        QCOMPARE(rows[0].value("PARENT").toString(), QStringLiteral("Panel3"));
        QCOMPARE(rows[0].value("TABLOADI").toString(), QStringLiteral("dsMusteri"));
        QCOMPARE(rows[0].value("ALANADI").toString(), QStringLiteral("UNVAN"));
        QCOMPARE(rows[1].value("CAPTION").toString(), QStringLiteral("Ünvanı"));

        QSignalSpy added(t.d, &TEDesigner::addControl);
        t.d->clearSelection();
        const QList<QWidget *> pasted = t.d->paste();
        QCOMPARE(names(pasted), (QStringList{"cxDBTextEdit2", "cxLabel2"}));
        QCOMPARE(names(t.d->selection()), names(pasted));
        QCOMPARE(added.size(), 2);
        QCOMPARE(pasted[0]->parentWidget(), t.f.Panel3);
        QCOMPARE(pasted[0]->geometry(), edit->geometry().translated(8, 8));
        QCOMPARE(core::bindingSource(core::dataBindingOf(pasted[0])), t.f.dsMusteri);
        QCOMPARE(core::bindingField(core::dataBindingOf(pasted[0])), QStringLiteral("UNVAN"));
        QCOMPARE(core::captionOf(pasted[1]), QStringLiteral("Ünvanı"));

        // cut, then paste into the selected panel: the names come back
        QSignalSpy deleting(t.d, &TEDesigner::deletingControl);
        t.d->select(edit);
        t.d->cutSelection();
        QCOMPARE(deleting.size(), 1);
        QVERIFY(!t.f.find(QStringLiteral("cxDBTextEdit1")));
        t.d->select(t.f.PanelB);
        const QList<QWidget *> again = t.d->paste();
        QCOMPARE(names(again), QStringList{"cxDBTextEdit1"});
        QCOMPARE(again[0]->parentWidget(), t.f.PanelB);
        QCOMPARE(again[0]->pos(), QPoint(40, 40));

        // nothing of ours on the clipboard: nothing pasted
        QGuiApplication::clipboard()->setText(QStringLiteral("[{\"OBJEADI\":\"x\"}]"));
        QVERIFY(t.d->paste().isEmpty());
    }

    // Deleting announces the control first, frees it and takes it out of the selection.
    void deletion()
    {
        Designed t;
        QSignalSpy deleting(t.d, &TEDesigner::deletingControl);
        QSignalSpy selected(t.d, &TEDesigner::selectControl);
        QPointer<QWidget> e1 = t.f.E1;
        t.d->select(t.f.E1);
        t.d->toggleSelected(t.f.Button1);
        t.d->deleteSelection();
        QVERIFY(!e1);
        QVERIFY(!t.f.find(QStringLiteral("Button1")));
        QCOMPARE(deleting.size(), 2);
        QVERIFY(t.d->selection().isEmpty());
        QVERIFY(t.handles().isEmpty());
        QCOMPARE(selected.last().first().value<QWidget *>(), nullptr);
        // Root is not a control of the design
        t.d->deleteControl(t.f.Panel3);
        QVERIFY(t.f.find(QStringLiteral("Panel3")));
    }
};

NUVREX_TEST(TestTEDesigner)
#include "tst_tedesigner.moc"
