// The script window TFDebugForm by component name: what it holds, its actions and menus, the
// standard events, the file commands and the status line.
#include "captions.h"
#include "debugtest.h"
#include "testfolder.h"
#include "testregistry.h"

#include "core/forms/formregistry.h"
#include "core/script/engine.h"
#include "formtools/formtoolsforms.h"
#include "formtools/scriptwindow/findreplace.h"
#include "formtools/scriptwindow/memointerface.h"
#include "formtools/scriptwindow/pascalstyler.h"
#include "formtools/scriptwindow/scriptfiledialog.h"
#include "formtools/scriptwindow/sourceexplorer.h"
#include "formtools/scriptwindow/statusline.h"
#include "formtools/scriptwindow/watchlist.h"
#include "platform/scripteddialogs.h"
#include "platform/text/codepage.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

using namespace debugtest;

namespace {
// The question acNew puts before it discards the memo; fileCommands expects it once per trigger,
// so two triggers record it twice.
const QString kQuestionNew = QStringLiteral("Discard current script and create a new blank script?");
}

// Tests of the script window. Each one answers its dialogs from a fresh scripted queue: file names
// come from `inputs`, yes/no answers from `answers`, and every message shown is recorded for the
// checks.
class TestDebugForm : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function. A new ScriptedDialogs per test keeps queued
    // inputs, answers and recorded texts from leaking into the next test. The one it replaces is
    // kept so cleanup can put it back.
    void init()
    {
        dialogs = std::make_shared<nvx::ScriptedDialogs>();
        oldDialogs = nvx::setDialogs(dialogs);
    }
    // Runs after every test function, even a failed one, and restores the dialogs that were
    // installed before init.
    void cleanup() { nvx::setDialogs(oldDialogs); }

    // The form is made through the registry by class name, so the form-tools forms must be
    // registered first. Without that, CreateFormByClass has nothing to build and the QVERIFY
    // fails.
    void components()
    {
        formtools::registerFormToolsForms();
        std::unique_ptr<QWidget> form(core::CreateFormByClass(QStringLiteral("TFDebugForm")));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Vemko Designer IDE"));
        QVERIFY(form->isWindow());
        // findChild searches recursively, so each name may sit at any depth. QVERIFY2 puts the
        // name in the message, so a failure says which component is missing.
        for (const char *name : {"ScriptMemo", "PascalMemoStyler", "MemoInterface", "StatusBar1", "Timer1", "Memo1",
                                 "Splitter1", "SourceExplorer1", "OpenDialog1", "SaveDialog1", "FindDialog",
                                 "ReplaceDialog", "ActionList1", "MainMenu1", "PopupMenu1", "WatchWindow"})
            QVERIFY2(form->findChild<QObject *>(QLatin1String(name)), name);
        // The static_cast relies on the registry building a TFDebugForm for that class name, which
        // the checks below then use through its members.
        auto *w = static_cast<TFDebugForm *>(form.get());
        // The timer is already running from construction, with a 200 ms interval.
        QCOMPARE(w->Timer1->interval(), 200);
        QVERIFY(w->Timer1->isActive());
        // The styler colours the memo's own document, and the memo interface is bound to the
        // window's scripter. Both are checked by identity, not by content.
        QCOMPARE(w->PascalMemoStyler->document(), w->ScriptMemo->document());
        QCOMPARE(w->MemoInterface->scripter(), w->scripter());
        // The splitter holds the memo first and the console second. The console only shows output
        // and is read-only.
        QCOMPARE(w->Splitter1->widget(0), w->ScriptMemo);
        QCOMPARE(w->Splitter1->widget(1), w->Memo1);
        QVERIFY(w->Memo1->isReadOnly());
        // Panels are numbered from 1, and the list is indexed by panel - 1. For example, panel 2
        // (the insert/overwrite panel in statusLine) must be 200 wide.
        for (int panel = 1; panel <= 6; ++panel)
            QCOMPARE(w->StatusBar1->panelWidth(panel), (QList<int>{50, 200, 120, 50, 50, 50}).at(panel - 1));
        // Both file dialogs share a filter written as description|pattern pairs and the default
        // extension ".psc". fileCommands relies on that extension when a name typed without one
        // gets ".psc".
        for (formtools::ScriptFileDialog *d : {w->OpenDialog1, w->SaveDialog1}) {
            QCOMPARE(d->property("Filter").toString(),
                     QStringLiteral("Pascal script files (*.psc)|*.psc|All files (*.*)|*.*"));
            QCOMPARE(d->property("DefaultExt").toString(), QStringLiteral(".psc"));
        }
        QCOMPARE(w->PopupMenu1, w->findChild<QMenu *>(QStringLiteral("PopupMenu1")));
        QVERIFY(w->PopupMenu1->actions().contains(w->acToggleBreak));
    }

    // One row per action: its object name, its caption and its shortcut. An empty QKeySequence
    // means the action has no shortcut. Find, Cut and Undo are compared with the platform's
    // standard binding rather than a fixed chord.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("run") << "acRun" << "Run" << QKeySequence(Qt::Key_F9);
        QTest::newRow("pause") << "acPause" << "Pause" << QKeySequence(Qt::SHIFT | Qt::Key_F9);
        QTest::newRow("step over") << "acStepOver" << "Step over" << QKeySequence(Qt::Key_F8);
        QTest::newRow("trace into") << "acTraceInto" << "Trace into" << QKeySequence(Qt::Key_F7);
        QTest::newRow("run to cursor") << "acRunToCursor" << "Run to cursor" << QKeySequence(Qt::Key_F4);
        QTest::newRow("run until return") << "acRunUntilReturn" << "Run until return"
                                          << QKeySequence(Qt::SHIFT | Qt::Key_F11);
        QTest::newRow("execution point") << "acShowExecPoint" << "Show execution point" << QKeySequence();
        QTest::newRow("reset") << "acReset" << "Script reset" << QKeySequence(Qt::CTRL | Qt::Key_F2);
        QTest::newRow("breakpoint") << "acToggleBreak" << "Toggle breakpoint" << QKeySequence(Qt::Key_F5);
        QTest::newRow("add watch") << "acAddWatch" << "Add watch" << QKeySequence(Qt::CTRL | Qt::Key_F5);
        QTest::newRow("view watches") << "acViewWatches" << "View watches" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W);
        QTest::newRow("evaluate") << "acEvaluate" << "Evaluate/modify" << QKeySequence(Qt::CTRL | Qt::Key_F7);
        QTest::newRow("view breakpoints") << "acViewBreakpoints" << "View breakpoints"
                                          << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B);
        QTest::newRow("new") << "acNew" << "New" << QKeySequence();
        QTest::newRow("open") << "acOpen" << "Open" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "acSave" << "Save" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << "acSaveAs" << "Save as..." << QKeySequence();
        QTest::newRow("find") << "acFind" << "&Find" << QKeySequence(QKeySequence::Find);
        QTest::newRow("replace") << "acReplace" << "&Replace" << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("code explorer") << "acCodeExplorer" << "Code explorer" << QKeySequence();
        QTest::newRow("console") << "acConsole" << "Console" << QKeySequence();
        QTest::newRow("clear console") << "acClearConsole" << "Clear console" << QKeySequence();
        QTest::newRow("cut") << "acCut" << "Cut" << QKeySequence(QKeySequence::Cut);
        QTest::newRow("undo") << "acUndo" << "Undo" << QKeySequence(QKeySequence::Undo);
    }
    // Each action must belong to ActionList1 and appear in one of the menu bar's menus. The
    // toolbar check does not depend on the row, so it runs once per row.
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        TFDebugForm w;
        auto *a = w.findChild<QAction *>(name);
        QVERIFY(a);
        QCOMPARE(a->parent(), w.ActionList1);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        // Only the direct actions of each top-level menu are searched. An action reachable only
        // through a submenu would fail this check.
        const bool inAMenu = std::any_of(w.menuBar()->actions().cbegin(), w.menuBar()->actions().cend(),
                                         [a](QAction *m) { return m->menu() && m->menu()->actions().contains(a); });
        QVERIFY(inAMenu);
        // Evaluate/modify has no button.
        QVERIFY(!w.ToolBar1->actions().contains(w.acEvaluate));
    }

    // The window is shown and made active so that the Ctrl+Alt+W shortcut, sent to the memo,
    // reaches its action. The console starts checked and visible, and two toggles bring it back.
    // The code explorer starts visible; the watch window starts hidden.
    void viewCommands()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        QVERIFY(w.acConsole->isChecked());
        w.Memo1->appendPlainText(QStringLiteral("eski"));
        w.acConsole->trigger();
        QVERIFY(!w.Memo1->isVisible());
        w.acConsole->trigger();
        QVERIFY(w.Memo1->isVisible());
        w.acClearConsole->trigger();
        QCOMPARE(w.Memo1->toPlainText(), QString());
        QVERIFY(w.SourceExplorer1->isVisible());
        w.acCodeExplorer->trigger();
        QVERIFY(!w.SourceExplorer1->isVisible());
        QVERIFY(!w.WatchWindow->isVisible());
        press(w, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(w.WatchWindow->isVisible());
    }

    void codeExplorerGoesToTheLine()
    {
        TFDebugForm w;
        w.setMemoText(QStringLiteral("var A;\n\nprocedure Hesapla;\nbegin\nend;"));
        QTRY_COMPARE(w.SourceExplorer1->routinesItem()->childCount(), 1);
        QCOMPARE(w.SourceExplorer1->globalsItem()->child(0)->text(0), QStringLiteral("A"));
        emit w.SourceExplorer1->itemClicked(w.SourceExplorer1->routinesItem()->child(0), 0);
        QCOMPARE(w.ScriptMemo->caretLine(), 3);
    }

    // Seven entries in a fixed order. Each tooltip holds the name of the handler routine that the
    // entry declares.
    void standardEventsMenu()
    {
        TFDebugForm w;
        QCOMPARE(w.mnuStdEvents->title(), QStringLiteral("Standart Events"));
        QStringList captions;
        QStringList hints;
        for (QAction *a : w.mnuStdEvents->actions()) {
            captions << a->text();
            hints << a->toolTip();
        }
        QCOMPARE(captions, (QStringList{"Before Show", "After Show", "Before Close", "Before Record Post",
                                        "After Record Post", "Before Delete", "After Delete"}));
        QCOMPARE(hints, (QStringList{"onFormBeforeShow", "onFormAfterShow", "onFormBeforeClose", "onRecordBeforePost",
                                     "onRecordAfterPost", "onRecordBeforeDelete", "onRecordAfterDelete"}));
    }

    // The scripter holds "var Y;" while the memo is retyped to "var X;", so the memo has unsaved
    // edits. The menu must build on the memo's text, not the scripter's, and leave both equal and
    // no longer changed.
    void standardEventKeepsUnsavedEdits()
    {
        TFDebugForm w;
        script::Engine *engine = w.scripter();
        engine->setSource(QStringLiteral("var Y;"));
        w.setMemoText(QStringLiteral("var Y;"));
        // Typed, not yet in the scripter.
        w.ScriptMemo->selectAll();
        QTest::keyClicks(w.ScriptMemo, QStringLiteral("var X;"));
        QVERIFY(w.sourceChanged());
        QAction *beforeShow = w.findChild<QAction *>(QStringLiteral("mnuBeforeShow"));
        beforeShow->trigger();
        const QString declared = QStringLiteral("var X;\n\nprocedure onFormBeforeShow;\nbegin\n\nend;\n");
        QCOMPARE(engine->source(), declared);
        QCOMPARE(w.memoText(), declared);
        QCOMPARE(w.ScriptMemo->caretLine(), 5);
        QVERIFY(!w.sourceChanged());
        QVERIFY(engine->hasRoutine(QStringLiteral("onFormBeforeShow")));
        // A second click declares nothing more; the caret goes to the body again.
        w.ScriptMemo->setCaret(1);
        beforeShow->trigger();
        QCOMPARE(engine->source(), declared);
        QCOMPARE(w.memoText(), declared);
        QCOMPARE(w.ScriptMemo->caretLine(), 5);
        // One step undoes what the menu wrote.
        w.ScriptMemo->undo();
        QCOMPARE(w.memoText(), QStringLiteral("var X;"));
    }

    // Save as takes its path from the queued input. The text holds "ğ", and the file's bytes must
    // equal the memo's UTF-8, so a new file is written in UTF-8. The title shows the path in
    // brackets.
    void fileCommands()
    {
        testsupport::TestFolder folder;
        TFDebugForm w;
        w.setMemoText(QStringLiteral("print('a');\nprint('ğ');"));
        const QString path = folder.filePath(QStringLiteral("a.psc"));
        dialogs->inputs << path;
        w.acSaveAs->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Zadidu Razove IDE [") + path + QLatin1Char(']'));
        QCOMPARE(folder.readFile(QStringLiteral("a.psc")), w.memoText().toUtf8());

        // Save writes to the same file without asking.
        QTest::keyClicks(w.ScriptMemo, QStringLiteral("x := 1;"));
        w.acSave->trigger();
        QCOMPARE(folder.readFile(QStringLiteral("a.psc")), w.memoText().toUtf8());
        QCOMPARE(dialogs->inputs.size(), 0);

        // New: no keeps everything, yes empties the memo and forgets the file.
        dialogs->answers << nvx::Answer::No;
        // The queued No keeps the memo. The second trigger, with no answer queued, empties it and
        // clears the file name; both triggers ask the same question.
        w.acNew->trigger();
        QVERIFY(!w.memoText().isEmpty());
        w.acNew->trigger();
        QCOMPARE(dialogs->texts(), (QStringList{kQuestionNew, kQuestionNew}));
        QCOMPARE(w.memoText(), QString());
        QCOMPARE(w.fileName(), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Zadidu Razove IDE []"));

        // Opening a missing file changes nothing; the saved one comes back.
        dialogs->inputs << folder.filePath(QStringLiteral("yok.psc"));
        w.acOpen->trigger();
        QCOMPARE(w.memoText(), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Zadidu Razove IDE []"));
        dialogs->inputs << path;
        // Reopening the saved file loads its text but counts it as changed, that is, not yet in
        // the scripter.
        w.acOpen->trigger();
        QCOMPARE(w.memoText().toUtf8(), folder.readFile(QStringLiteral("a.psc")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zadidu Razove IDE [") + path + QLatin1Char(']'));
        QVERIFY(w.sourceChanged());

        // Save with no name asks for one; a name without an extension gets ".psc".
        dialogs->answers << nvx::Answer::Yes;
        // After New there is no file name, so Save asks for one. Given "b", it writes and
        // remembers "b.psc".
        w.acNew->trigger();
        dialogs->inputs << folder.filePath(QStringLiteral("b"));
        w.acSave->trigger();
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("b.psc"))));
        QCOMPARE(w.fileName(), folder.filePath(QStringLiteral("b.psc")));
    }

    // Columns: the bytes on disk, the memo text after opening, and the bytes after " // ş" is
    // typed at the end and saved. The UTF-8 row shows that CR LF is read as LF and written back as
    // LF. The CP1254 row shows the file kept in CP1254.
    void openedFilesKeepTheirCodePage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QByteArray>("saved"); // after " // ş" is typed at the end
        QTest::newRow("UTF-8 with CR LF") << QByteArray("a := 'ş';\r\nb := 1;\r\n") << "a := 'ş';\nb := 1;\n"
                                          << QByteArray("a := 'ş';\nb := 1;\n // ş");
        QTest::newRow("CP1254") << nvx::toCp1254(QStringLiteral("a := 'ş';\n")) << "a := 'ş';\n"
                                << nvx::toCp1254(QStringLiteral("a := 'ş';\n // ş"));
    }
    void openedFilesKeepTheirCodePage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, memo);
        QFETCH(QByteArray, saved);
        testsupport::TestFolder folder;
        folder.writeFile(QStringLiteral("s.psc"), bytes);
        TFDebugForm w;
        dialogs->inputs << folder.filePath(QStringLiteral("s.psc"));
        w.acOpen->trigger();
        QCOMPARE(w.memoText(), memo);
        w.ScriptMemo->moveCursor(QTextCursor::End);
        w.ScriptMemo->insertPlainText(QStringLiteral(" // ş"));
        w.acSave->trigger();
        QCOMPARE(folder.readFile(QStringLiteral("s.psc")), saved);
    }

    // The file is read as CP1254, and then characters the code page cannot hold (→ among them) are
    // typed. The whole file, including the "ş" that was read from CP1254, is then expected in
    // UTF-8.
    void aCp1254FileTakingCharactersItLacksIsWrittenInUtf8()
    {
        testsupport::TestFolder folder;
        folder.writeFile(QStringLiteral("s.psc"), nvx::toCp1254(QStringLiteral("a := 'ş';")));
        TFDebugForm w;
        dialogs->inputs << folder.filePath(QStringLiteral("s.psc"));
        w.acOpen->trigger();
        w.ScriptMemo->moveCursor(QTextCursor::End);
        w.ScriptMemo->insertPlainText(QStringLiteral(" // €→"));
        w.acSave->trigger();
        QCOMPARE(QString::fromUtf8(folder.readFile(QStringLiteral("s.psc"))), QStringLiteral("a := 'ş'; // €→"));
    }

    // The target folder does not exist, so the write fails. Exactly one error message names the
    // file, and the name stays empty, so the window never takes a path it could not write.
    void aFailedSaveIsReportedAndKeepsTheName()
    {
        testsupport::TestFolder folder;
        TFDebugForm w;
        w.setMemoText(QStringLiteral("x := 1;"));
        const QString bad = folder.filePath(QStringLiteral("yok/klasor/c.psc"));
        dialogs->inputs << bad;
        w.acSaveAs->trigger();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown.first().kind, nvx::MsgKind::Error);
        QVERIFY2(dialogs->lastText().startsWith(QStringLiteral("Cannot create file \"%1\".").arg(bad)),
                 qPrintable(dialogs->lastText()));
        QCOMPARE(w.fileName(), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Vemko Designer IDE"));
    }

    void statusLine()
    {
        TFDebugForm w;
        w.setMemoText(QStringLiteral("begin\n  x := 1;\n  y := 2\nend."));
        QVERIFY(showActive(w));
        QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("1:1"));
        QCOMPARE(w.StatusBar1->panelText(2), QStringLiteral("Insert"));
        w.ScriptMemo->setCaret(3, 5);
        QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("5:3"));
        QTest::keyClick(w.ScriptMemo, Qt::Key_Right);
        QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("6:3"));

        QTest::keyClick(w.ScriptMemo, Qt::Key_Insert);
        QCOMPARE(w.StatusBar1->panelText(2), QStringLiteral("Overwrite"));
        QVERIFY(w.ScriptMemo->overwriteMode());
        // In overwrite mode the "z" at column 6 of "  y := 2" replaces the "=", giving "  y :z 2".
        QTest::keyClicks(w.ScriptMemo, QStringLiteral("z"));
        QCOMPARE(w.memoText(), QStringLiteral("begin\n  x := 1;\n  y :z 2\nend."));
        QTest::keyClick(w.ScriptMemo, Qt::Key_Insert);
        QCOMPARE(w.StatusBar1->panelText(2), QStringLiteral("Insert"));
        // Shift+Insert pastes and leaves the mode alone.
        QTest::keyClick(w.ScriptMemo, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w.StatusBar1->panelText(2), QStringLiteral("Insert"));

        // Time, blank, date in the fixed formats; offscreen there are no lock states.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\d\\d\\.\\d\\d\\.\\d{4}$"))
                     .match(w.StatusBar1->panelText(3))
                     .hasMatch(),
                 qPrintable(w.StatusBar1->panelText(3)));
        // Panels 4 to 6 are the lock panels. With the lock states unknown offscreen, they stay
        // empty.
        for (int panel = 4; panel <= 6; ++panel)
            QCOMPARE(w.StatusBar1->panelText(panel), QString());
    }

    // StatusLine is tested alone with a fixed time. 9:05:07 on 4 March 2026 becomes "09:05:07
    // 04.03.2026", zero-padded. Panels 4, 5 and 6 show NUM, CAP and SCRL only while `known` is set
    // and their own flag is on. The second call shows that each update clears a panel whose flag
    // went off.
    void clockAndLockPanels()
    {
        formtools::StatusLine line;
        formtools::LockStates locks;
        locks.known = true;
        locks.num = true;
        locks.scroll = true;
        line.showClock(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)), locks);
        QCOMPARE(line.panelText(3), QStringLiteral("09:05:07 04.03.2026"));
        QCOMPARE(line.panelText(4), QStringLiteral("NUM"));
        QCOMPARE(line.panelText(5), QString());
        QCOMPARE(line.panelText(6), QStringLiteral("SCRL"));
        locks.caps = true;
        locks.num = false;
        line.showClock(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)), locks);
        QCOMPARE(line.panelText(4), QString());
        QCOMPARE(line.panelText(5), QStringLiteral("CAP"));
    }

    // Every panel shows its longest text whole at the window's font, the date to its last digit.
    void panelsShowTheirTextsWhole()
    {
        // Every panel is filled with its widest value: all three locks on, a caret of 9999:99999
        // and "Overwrite". cutCaptions lists every text not shown whole, and the list is the
        // failure message.
        TFDebugForm w;
        QVERIFY(showActive(w));
        formtools::LockStates locks;
        locks.known = locks.num = locks.caps = locks.scroll = true;
        w.StatusBar1->showClock(QDateTime(QDate(2028, 12, 28), QTime(20, 48, 58)), locks);
        w.StatusBar1->showCaret(9999, 99999);
        w.StatusBar1->showOverwrite(true);
        QCOMPARE(w.StatusBar1->panelText(3), QStringLiteral("20:48:58 28.12.2028"));
        const QStringList cut = testsupport::cutCaptions(w.StatusBar1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void findAndReplaceThroughTheWindow()
    {
        TFDebugForm w;
        w.setMemoText(QStringLiteral("x := 1;\nX := x + 1;"));
        QVERIFY(showActive(w));
        w.ScriptMemo->setCaret(1, 1);
        w.acFind->trigger();
        QVERIFY(w.FindDialog->isVisible());
        QCOMPARE(w.FindDialog->FindText->text(), QStringLiteral("x"));
        w.FindDialog->MatchCase->setChecked(true);
        w.FindDialog->FindText->setText(QStringLiteral("X"));
        w.FindDialog->BtnFindNext->click();
        QCOMPARE(w.ScriptMemo->caretLine(), 2);
        w.FindDialog->BtnFindNext->click();
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Text not found")});

        w.acReplace->trigger();
        w.ReplaceDialog->FindText->setText(QStringLiteral("x"));
        w.ReplaceDialog->ReplaceText->setText(QStringLiteral("Sayi"));
        w.ReplaceDialog->WholeWord->setChecked(true);
        // Replace all here also changes the uppercase "X", so it matched regardless of case. Whole
        // word keeps it from matching inside longer words. Run again, it finds nothing and shows a
        // second "Text not found".
        w.ReplaceDialog->BtnReplaceAll->click();
        QCOMPARE(w.memoText(), QStringLiteral("Sayi := 1;\nSayi := Sayi + 1;"));
        w.ReplaceDialog->BtnReplaceAll->click();
        QCOMPARE(dialogs->texts().size(), 2);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Text not found"));
    }

private:
    // The dialogs init installs for the running test. oldDialogs holds the ones it replaced until
    // cleanup restores them.
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    std::shared_ptr<nvx::Dialogs> oldDialogs;
};

NUVREX_TEST(TestDebugForm)
#include "tst_debugform.moc"
