// The designer tool window TFToolForm by component name and hint: what it holds, the buttons a
// selection enables, its keys, what it keeps of the user's changes, the closing question and the
// end of design mode; and StartDesign / CloseDesigner / IsDesigning that make and free it.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/forms/formhooks.h"
#include "formtools/designer/designmode.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>

using namespace designwin;

namespace {

// The exact question text the closing test expects the dialogs to have recorded once. It is
// compared whole, so any change to the window's wording must be matched here.
const QString kQuestion = QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz ?");
// These are the seven hints of the buttons that follow the selection. The order matters because
// the enabled() helper appends them in this order, before the popup items, and the result is
// compared as a list.
const QStringList kSelectionHints = {"Lock/unlock", "Align to grid", "Align", "Size", "Delete (Del)", "Copy (Ctrl+Ins)",
                                     "Cut (Shift+Del)"};

// The stand-in form shown and in design mode.
struct InDesign {
    // Station is declared before Form, so it is constructed first and f can take its database. The
    // window is shown before startDesign opens the tool window.
    InDesign()
        : f(&st.db())
    {
        // Gives the form a FORMLAR row under FMusteri, the same form name the closing test uses
        // for its stored FORMDETAY row.
        st.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI) VALUES ('FMusteri')"));
        f.show();
        tool = f.startDesign();
    }
    // qobject_cast gives null when the designer has no script form or it is not a TFDebugForm, so
    // callers that dereference it rely on StartDesign having made one.
    TFDebugForm *scriptWindow() const { return qobject_cast<TFDebugForm *>(f.designer->ScriptForm()); }
    int rows() { return coretest::scalar(st.db(), QStringLiteral("SELECT COUNT(*) FROM FORMDETAY")).toInt(); }
    // close() can lead the window to delete itself later. Sending the posted DeferredDelete events
    // runs that deletion now, so the QPointer tool is already null on return when the window did
    // close.
    void closeTool()
    {
        tool->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Station st;
    Form f;
    // A QPointer becomes null when the TFToolForm is deleted, which is how the tests see whether
    // closing or CloseDesigner freed the window.
    QPointer<TFToolForm> tool;
};

} // namespace

class TestTFToolForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. Clearing the clipboard keeps one row's copy from making a
    // later row's copied column come out true.
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    // Checks a fixed 570x57 tool window that stays on top, then the 16 hint buttons at 28x28
    // within its height. It also checks the three palette pages, whose buttons after the leading
    // arrow carry class names as tooltips, the ten distinct 32x32 images and the five popup items.
    void components()
    {
        InDesign t;
        TFToolForm *tool = t.tool;
        QVERIFY(tool);
        QCOMPARE(FToolForm.data(), tool);
        QCOMPARE(tool->windowTitle(), QStringLiteral("Vemko Form Designer"));
        QVERIFY(tool->isWindow() && tool->isVisible());
        QVERIFY(tool->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(tool->windowType(), Qt::Tool);
        QCOMPARE(tool->size(), QSize(570, 57));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(tool->minimumSize(), tool->maximumSize());
        for (const char *hint : {"Load from file", "Save to file", "Cut (Shift+Del)", "Copy (Ctrl+Ins)", "Paste (Shift+Ins)",
                                 "Delete (Del)", "Select All", "Lock/unlock", "Align", "Show alignment palette", "Size",
                                 "Tab order", "Shows Field List", "Properties", "Align to grid", "Object Inspector"}) {
            QToolButton *b = tool->button(QLatin1String(hint));
            QVERIFY2(b, hint);
            QVERIFY(b->autoRaise());
            QCOMPARE(b->size(), QSize(28, 28));
            // bottom() below 57 keeps every button inside the window's fixed height.
            QVERIFY(b->geometry().bottom() < 57);
        }
        QVERIFY(tool->button(QStringLiteral("Lock/unlock"))->isCheckable());

        QCOMPARE(tool->pgcMain->objectName(), QStringLiteral("pgcMain"));
        QStringList pages;
        for (int i = 0; i < tool->pgcMain->count(); ++i) {
            pages << tool->pgcMain->tabText(i);
            QStringList classes;
            // The first button found on each page is the arrow with an empty tooltip. The rest
            // must match palettePages() in order, which keeps the static table and the built page
            // in step.
            for (QToolButton *b : tool->pgcMain->widget(i)->findChildren<QToolButton *>())
                classes << b->toolTip();
            QCOMPARE(classes.first(), QString()); // the arrow
            QCOMPARE(classes.mid(1), TFToolForm::palettePages().at(i).classes);
        }
        QCOMPARE(pages, (QStringList{"Standard", "Advanced", "DB Controls"}));
        QCOMPARE(TFToolForm::palettePages().at(0).classes,
                 (QStringList{"TcxLabel", "TcxDBLabel", "TcxDBTextEdit", "TcxDBMemo", "TcxDBCheckBox", "TcxDBRadioGroup",
                              "TcxDBMaskEdit", "TcxDBComboBox", "TcxDBCurrencyEdit", "TcxDBLookupComboBox"}));
        QCOMPARE(TFToolForm::palettePages().at(1).classes,
                 (QStringList{"TBitBtn", "TSpeedButton", "TMaskEdit", "TImage", "TShape", "TBevel", "TStaticText"}));
        QCOMPARE(TFToolForm::palettePages().at(2).classes, (QStringList{"TDBEdit", "TDBMemo"}));

        QCOMPARE(tool->ImageList1->objectName(), QStringLiteral("ImageList1"));
        QCOMPARE(tool->ImageList1->count(), 10);
        // The images are keyed on their raw pixel bytes, so ten entries in the set means no two
        // images have identical pixels.
        QSet<QByteArray> distinct;
        for (int i = 0; i < tool->ImageList1->count(); ++i) {
            QCOMPARE(tool->ImageList1->image(i).size(), QSize(32, 32));
            const QImage image = tool->ImageList1->image(i).toImage();
            distinct << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        }
        QCOMPARE(distinct.size(), 10);

        QStringList items;
        for (QAction *a : tool->pmnMain->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&Lock", "Align to &Grid", "&Delete", "&Copy", "Cu&t"}));
        // With Qt's default policy, right clicks on the window reach it through contextMenuEvent.
        QCOMPARE(tool->contextMenuPolicy(), Qt::DefaultContextMenu);
    }

    // The buttons that need a selection follow it, and start disabled; Paste does not.
    void selectionEnablesButtons()
    {
        InDesign t;
        // Collects the hints of the enabled selection buttons, then the texts of the enabled popup
        // items, in that order, so the whole state can be compared as one list.
        const auto enabled = [&] {
            QStringList on;
            for (const QString &hint : kSelectionHints)
                if (t.tool->button(hint)->isEnabled())
                    on << hint;
            for (QAction *a : t.tool->pmnMain->actions())
                if (a->isEnabled())
                    on << a->text();
            return on;
        };
        QCOMPARE(enabled(), QStringList());
        QVERIFY(t.tool->button(QStringLiteral("Paste (Shift+Ins)"))->isEnabled());
        QVERIFY(t.tool->button(QStringLiteral("Select All"))->isEnabled());
        // A click at (3,3) inside E1 selects it in the designer.
        click(t.f.E1, {3, 3});
        QCOMPARE(enabled(), (kSelectionHints + QStringList{"&Lock", "Align to &Grid", "&Delete", "&Copy", "Cu&t"}));
        // A click on an empty spot of the root Panel3 clears the selection, so every selection
        // button and popup item goes off again.
        click(t.f.Panel3, {20, 300});
        QCOMPARE(enabled(), QStringList());
        t.tool->button(QStringLiteral("Select All"))->click();
        // Select All takes only the root's direct children, so E1 and E2 inside PanelB are not
        // listed.
        QCOMPARE(names(t.f.formDesigner()->selection()), (QStringList{"PanelB", "Button1"}));
        // 12 is the seven selection buttons plus the five popup items.
        QCOMPARE(enabled().size(), 12);
    }

    // The keys the designer passes on; with nothing selected Delete, Copy and Cut do nothing.
    void keys_data()
    {
        // Each row says whether E1 is selected first, the key and modifiers as ints, whether E1
        // survives and whether the clipboard ends up holding the designer's format.
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("e1Stays");
        QTest::addColumn<bool>("copied");
        QTest::newRow("Delete") << true << int(Qt::Key_Delete) << 0 << false << false;
        QTest::newRow("Shift+Delete cuts") << true << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("Ctrl+Insert copies") << true << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true << true;
        // Ctrl+Delete is neither delete nor cut, so E1 stays and nothing is copied.
        QTest::newRow("Ctrl+Delete") << true << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true << false;
        QTest::newRow("Delete, nothing selected") << false << int(Qt::Key_Delete) << 0 << true << false;
        QTest::newRow("Shift+Delete, nothing selected") << false << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("Ctrl+Insert, nothing selected") << false << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true << false;
    }
    void keys()
    {
        QFETCH(bool, select);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, e1Stays);
        QFETCH(bool, copied);
        InDesign t;
        if (select)
            click(t.f.E1, {3, 3});
        // The key goes to Panel3, the designer's root, not to the tool window, so the designer
        // must pass it on.
        QTest::keyClick(t.f.Panel3, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t.f.find(QStringLiteral("E1")) != nullptr, e1Stays);
        // RemovedNames holds each removed name in single quotes. It stays empty when nothing was
        // deleted.
        QCOMPARE(t.tool->RemovedNames, e1Stays ? QString() : QStringLiteral("'E1'"));
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        // mimeData() can be null after the clipboard was cleared. Only data in the designer's
        // ClipboardFormat counts as a copy or cut.
        QCOMPARE(mime && mime->hasFormat(TEDesigner::ClipboardFormat), copied);
    }

    // Shift+Insert pastes what was copied; the pasted control counts as added.
    void pasteKey()
    {
        InDesign t;
        // The inserted label must be left selected, since the Copy button is disabled without a
        // selection and its click would otherwise do nothing.
        QWidget *made = t.f.formDesigner()->insertControl(QStringLiteral("TcxLabel"), t.f.Panel3, {8, 8});
        // Emptied so that only the pasted control can appear in the list afterwards.
        t.tool->ChangedControls.clear();
        t.tool->button(QStringLiteral("Copy (Ctrl+Ins)"))->click();
        QTest::keyClick(t.f.Panel3, Qt::Key_Insert, Qt::ShiftModifier);
        // The pasted control is looked up by the name it gets next to the inserted label.
        QWidget *pasted = t.f.find(QStringLiteral("cxLabel2"));
        QVERIFY(pasted && made);
        QCOMPARE(t.tool->ChangedControls, QList<QPointer<QWidget>>{pasted});
    }

    // Added, moved and sized controls are kept once each, never Panel3; a deleted one leaves
    // the list and its quoted name (and those of the controls inside it) goes to RemovedNames.
    void changedAndRemoved()
    {
        // Covers the rules of ChangedControls and RemovedNames on one form.
        InDesign t;
        TEDesigner *d = t.f.formDesigner();
        QWidget *edit = d->insertControl(QStringLiteral("TcxDBTextEdit"), t.f.Panel3, {40, 40});
        drag(t.f.E1, {3, 3}, {19, 3});
        // Dragging E1 a second time must not add it twice.
        drag(t.f.E1, {3, 3}, {19, 3});
        // Moves of the root itself are never recorded.
        emit d->moveSizeControl(t.f.Panel3);
        // A frame merely named Panel3 is skipped as well, because the check is by name and not by
        // pointer.
        auto *other = Form::named(new QFrame(t.f.PanelB), "Panel3"); // the name alone counts
        emit d->moveSizeControl(other);
        // The list keeps first-change order: the inserted edit, then E1.
        QCOMPARE(t.tool->ChangedControls, (QList<QPointer<QWidget>>{edit, t.f.E1}));

        // The quote in the name is doubled in RemovedNames, as 'O''Dd', the way an SQL string
        // literal writes it.
        auto *odd = Form::named(new QLineEdit(t.f.Panel3), "O'Dd");
        odd->show();
        d->select(odd);
        // toggleSelected adds the edit to the selection. The names come out in selection order,
        // odd control first.
        d->toggleSelected(edit);
        t.tool->eveDelete();
        QCOMPARE(t.tool->RemovedNames, QStringLiteral("'O''Dd','cxDBTextEdit1'"));
        QCOMPARE(t.tool->ChangedControls, QList<QPointer<QWidget>>{t.f.E1});
        d->select(t.f.PanelB);
        t.tool->eveDelete();
        // Deleting PanelB appends its own name and then those of the controls inside it after a
        // comma. E1 also leaves ChangedControls, which becomes empty.
        QCOMPARE(t.tool->RemovedNames, QStringLiteral("'O''Dd','cxDBTextEdit1','PanelB','E1','E2','Panel3'"));
        QVERIFY(t.tool->ChangedControls.isEmpty());
    }

    // Lock toggles with its button; the popup item turns the button over first.
    void lock()
    {
        InDesign t;
        TEDesigner *d = t.f.formDesigner();
        QToolButton *lock = t.tool->button(QStringLiteral("Lock/unlock"));
        click(t.f.E1, {3, 3});
        // A Shift click adds E2 to the selection, so LockedControls lists both controls in
        // selection order.
        click(t.f.E2, {3, 3}, Qt::ShiftModifier);
        lock->click();
        QVERIFY(lock->isChecked());
        QCOMPARE(d->LockedControls, (QStringList{"E1", "E2"}));
        lock->click();
        QVERIFY(d->LockedControls.isEmpty());
        click(t.f.E2, {3, 3});
        // The popup's first item is &Lock. Triggering it checks the button and locks only the
        // current selection, E2.
        t.tool->pmnMain->actions().first()->trigger();
        QVERIFY(lock->isChecked());
        QCOMPARE(d->LockedControls, QStringList{"E2"});
        t.tool->pmnMain->actions().first()->trigger();
        QVERIFY(!lock->isChecked());
        QVERIFY(d->LockedControls.isEmpty());
    }

    // A palette button's class goes to the designer; the arrow takes it back; an insertion
    // returns the palette to its arrow.
    void palette()
    {
        InDesign t;
        TEDesigner *d = t.f.formDesigner();
        QToolButton *memo = t.tool->button(QStringLiteral("TcxDBMemo"));
        // A palette button sets both PaletteClass and the designer's insertClass.
        memo->click();
        QCOMPARE(t.tool->PaletteClass, QStringLiteral("TcxDBMemo"));
        QCOMPARE(d->insertClass(), QStringLiteral("TcxDBMemo"));
        // The arrow is the first button on page 0. Clicking it clears the class the designer would
        // insert.
        QToolButton *arrow = t.tool->pgcMain->widget(0)->findChildren<QToolButton *>().first();
        arrow->click();
        QVERIFY(d->insertClass().isEmpty());
        memo->click();
        // With a class chosen, a click on the root inserts cxDBMemo1 there. The palette then drops
        // back to the arrow, so the next click selects again.
        click(t.f.Panel3, {16, 200});
        QVERIFY(t.f.find(QStringLiteral("cxDBMemo1")));
        QVERIFY(t.tool->PaletteClass.isEmpty());
        QVERIFY(arrow->isChecked());
        QVERIFY(!memo->isChecked());
    }

    // "Load from file" shows the script window, which holds the form scripter and its source.
    void scriptWindow()
    {
        Station st;
        Form f(&st.db());
        // The source is set before startDesign, so the script window is built holding it.
        f.designer->Scripter()->setSource(QStringLiteral("var a;\n"));
        f.show();
        TFToolForm *tool = f.startDesign();
        TFDebugForm *script = qobject_cast<TFDebugForm *>(f.designer->ScriptForm());
        // The script window is made with design mode but stays hidden until Load from file.
        QVERIFY(script && !script->isVisible());
        QCOMPARE(script->scripter(), f.designer->Scripter());
        QCOMPARE(script->memoText(), QStringLiteral("var a;\n"));
        tool->button(QStringLiteral("Load from file"))->click();
        QVERIFY(script->isVisible());
    }

    // The question comes when something would be lost: Cancel keeps the window, No closes
    // without writing, Yes saves and closes.
    void closing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // rows is the number of E1 rows expected in FORMDETAY after the close. Only a Yes after a
        // move writes one.
        QTest::addColumn<int>("rows");
        QTest::newRow("moved, Cancel") << "move" << int(nvx::Answer::Cancel) << true << false << 0;
        QTest::newRow("moved, No") << "move" << int(nvx::Answer::No) << true << true << 0;
        QTest::newRow("moved, Yes") << "move" << int(nvx::Answer::Yes) << true << true << 1;
        QTest::newRow("deleted, Yes") << "delete" << int(nvx::Answer::Yes) << true << true << 0;
        QTest::newRow("script edited, No") << "script" << int(nvx::Answer::No) << true << true << 0;
        // Cancel is queued but never read, because nothing changed and no question is shown, so
        // the window closes.
        QTest::newRow("nothing") << "" << int(nvx::Answer::Cancel) << false << true << 0;
    }
    void closing()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(int, rows);
        InDesign t;
        // a stored row of E2 shows whether the deletion reached the table
        t.st.db().ExecSQL(QStringLiteral("INSERT INTO FORMDETAY (FORMADI, OBJEADI) VALUES ('FMusteri', 'E2')"));
        if (change == QLatin1String("move"))
            drag(t.f.E1, {3, 3}, {19, 3});
        else if (change == QLatin1String("delete")) {
            click(t.f.E2, {3, 3});
            t.tool->eveDelete();
        } else if (change == QLatin1String("script"))
            t.scriptWindow()->ScriptMemo->setPlainText(QStringLiteral("var b;"));
        // The Station's dialogs take queued answers in order. Exactly one is queued before the
        // close.
        t.st.dialogs().answers.enqueue(nvx::Answer(answer));
        t.closeTool();
        QCOMPARE(t.st.dialogs().texts(), asked ? QStringList{kQuestion} : QStringList());
        QCOMPARE(t.tool.isNull(), closed);
        // A closed window means design mode ended; a kept one means it goes on.
        QCOMPARE(t.f.designer->IsDesigning(), !closed);
        QCOMPARE(coretest::scalar(t.st.db(), QStringLiteral("SELECT COUNT(*) FROM FORMDETAY WHERE OBJEADI='E1'")).toInt(), rows);
        // E2's stored row goes only when its deletion is answered Yes.
        const bool e2Gone = change == QLatin1String("delete") && answer == int(nvx::Answer::Yes);
        QCOMPARE(coretest::scalar(t.st.db(), QStringLiteral("SELECT COUNT(*) FROM FORMDETAY WHERE OBJEADI='E2'")).toInt(),
                 e2Gone ? 0 : 1);
    }

    // A failed save on Yes keeps the window and the design.
    void closingWhenTheSaveFails()
    {
        InDesign t;
        drag(t.f.E1, {3, 3}, {19, 3});
        // With the password check refused the save fails. The window, design mode and the unsaved
        // E1 change must all survive, so a later save still includes E1.
        t.st.passwordRight = false;
        t.st.dialogs().answers.enqueue(nvx::Answer::Yes);
        t.closeTool();
        QVERIFY(t.tool);
        QVERIFY(t.f.designer->IsDesigning());
        QCOMPARE(t.tool->ChangedControls, QList<QPointer<QWidget>>{t.f.E1});
    }

    // Freeing the window ends design mode: the designer stops, the script window's text goes
    // into the form scripter, the script and inspector windows and the field list go, FToolForm
    // is cleared; design mode can start again.
    void destructionEndsDesignMode()
    {
        InDesign t;
        auto *inspectorWindow = new QWidget;
        // WA_DeleteOnClose makes closing the inspector free it, and the QPointer then shows that
        // it went.
        inspectorWindow->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> inspector = inspectorWindow;
        QPointer<QWidget> fieldList;
        t.f.designer->setInspectorForm(inspectorWindow);
        t.f.designer->setInspector(inspectorWindow);
        // The opener hook hands back the field list window so the test can watch it. It is reset
        // right after the click so later tests open no such window.
        formtools::SetFieldListOpener([&](TMoravinDesigner &) { return fieldList = new QWidget; });
        t.tool->button(QStringLiteral("Shows Field List"))->click();
        formtools::SetFieldListOpener({});
        QVERIFY(fieldList);
        QPointer<TFDebugForm> script = t.scriptWindow();
        script->ScriptMemo->setPlainText(QStringLiteral("var c;"));

        // The tool and script windows are gone at once. The inspector and field list go only after
        // the deferred deletes below.
        t.f.designer->CloseDesigner();
        QVERIFY(!t.tool);
        QVERIFY(!FToolForm);
        QVERIFY(!t.f.designer->IsDesigning());
        QVERIFY(t.f.formDesigner() && !t.f.formDesigner()->Active());
        QCOMPARE(t.f.designer->Scripter()->source(), QStringLiteral("var c;"));
        QVERIFY(!script);
        QVERIFY(!t.f.designer->ScriptForm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!inspector);
        QVERIFY(!t.f.designer->Inspector());
        QVERIFY(!fieldList);
        QVERIFY(t.st.dialogs().texts().isEmpty()); // CloseDesigner asks nothing

        // the events are the controls' own again
        int clicks = 0;
        // One click reaching the connection shows the designer no longer takes the mouse events of
        // the form's controls.
        connect(t.f.Button1, &QPushButton::clicked, [&] { ++clicks; });
        click(t.f.Button1, {5, 5});
        QCOMPARE(clicks, 1);

        // A second start gives a new window, and its script text comes from the scripter source
        // that CloseDesigner wrote back.
        TFToolForm *again = t.f.startDesign();
        QVERIFY(again && again != t.tool);
        QVERIFY(t.f.designer->IsDesigning());
        QCOMPARE(qobject_cast<TFDebugForm *>(t.f.designer->ScriptForm())->memoText(), QStringLiteral("var c;"));
    }

    // StartDesign asks the system password first; refused, nothing starts. Without showing,
    // the windows are made hidden and the designer stays inactive. In design mode it does
    // nothing more.
    void startDesign_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("passwordAsked");
        QTest::addColumn<bool>("passwordRight");
        // asks is the expected number of password questions. No question is asked when the caller
        // already asked or the windows are not shown.
        QTest::addColumn<int>("asks");
        QTest::addColumn<bool>("started");
        QTest::newRow("shown") << true << false << true << 1 << true;
        QTest::newRow("password refused") << true << false << false << 1 << false;
        QTest::newRow("the caller asked") << true << true << false << 0 << true;
        QTest::newRow("not shown") << false << false << false << 0 << true;
    }
    void startDesign()
    {
        QFETCH(bool, show);
        QFETCH(bool, passwordAsked);
        QFETCH(bool, passwordRight);
        QFETCH(int, asks);
        QFETCH(bool, started);
        Station st;
        st.passwordRight = passwordRight;
        Form f(&st.db());
        f.show();
        f.designer->StartDesign(show, passwordAsked);
        QCOMPARE(st.passwordAsks, asks);
        QCOMPARE(f.tool() != nullptr, started);
        QCOMPARE(f.designer->ScriptForm() != nullptr, started);
        // Design mode counts as running only when the windows were shown; hidden, the designer
        // stays inactive.
        QCOMPARE(f.designer->IsDesigning(), started && show);
        if (!started) {
            // When refused, no TEDesigner is made and the last dialog text is the refusal message.
            QVERIFY(!f.designer->FormDesigner());
            QCOMPARE(st.dialogs().lastText(), QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
            return;
        }
        QCOMPARE(f.tool()->isVisible(), show);
        QCOMPARE(f.formDesigner()->Root(), f.Panel3);
        QCOMPARE(f.formDesigner()->parent(), f.form.get());
        TFToolForm *first = f.tool();
        // Calling StartDesign again while designing returns the same window and adds no second
        // TEDesigner to the form.
        f.designer->StartDesign(true, true);
        QCOMPARE(f.tool(), first);
        QCOMPARE(f.form->findChildren<TEDesigner *>().size(), 1);
    }

    // The list forms' design command goes through the form hooks; with no Root the form is
    // designed. Two forms in design mode each keep their own tool window.
    void twoFormsThroughTheHook()
    {
        Station st;
        // Installs the form design hooks. The three hooks are reset after both starts so later
        // tests do not inherit them.
        core::InstallFormDesignHooks();
        Form a(&st.db());
        Form b(&st.db(), QStringLiteral("FCari"));
        // With no Root the whole form becomes the root of both the designer and its TEDesigner.
        b.designer->setRoot(nullptr);
        a.show();
        b.show();
        core::formhooks::StartDesign(a.designer, true);
        core::formhooks::StartDesign(b.designer, true);
        core::formhooks::setAttachDesigner({});
        core::formhooks::setRunScriptEvent({});
        core::formhooks::setStartDesign({});
        QPointer<QWidget> toolA = formtools::ToolFormOf(*a.designer);
        QPointer<QWidget> toolB = formtools::ToolFormOf(*b.designer);
        QVERIFY(toolA && toolB && toolA != toolB);
        // FToolForm follows the form started last. Closing the first form leaves it pointing at
        // b's window.
        QCOMPARE(FToolForm.data(), toolB.data());
        QCOMPARE(b.designer->Root(), b.form.get());
        QCOMPARE(b.formDesigner()->Root(), b.form.get());
        a.designer->CloseDesigner();
        QVERIFY(!toolA);
        QVERIFY(toolB);
        QCOMPARE(FToolForm.data(), toolB.data());
        QVERIFY(b.designer->IsDesigning());
    }

    // A form freed in design mode takes its tool and script windows with it.
    void theFormGoesFirst()
    {
        Station st;
        auto f = std::make_unique<Form>(&st.db());
        f->show();
        QPointer<TFToolForm> tool = f->startDesign();
        QPointer<QWidget> script = f->designer->ScriptForm();
        QVERIFY(tool && script);
        // Deleting the form widget takes the tool and script windows with it after the deferred
        // deletes, and FToolForm is cleared too.
        f->form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tool);
        QVERIFY(!script);
        QVERIFY(!FToolForm);
    }
};

NUVREX_TEST(TestTFToolForm)
#include "tst_tftoolform.moc"
