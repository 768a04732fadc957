// The script window's actions, menus and tool bar, and the rules that enable them.
#include "formtools/scriptwindow/findreplace.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/sourceexplorer.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>

using formtools::DebugCommand;

namespace {

// The standard events of the list forms: caption and routine (the item's hint).
const struct {
    // The name becomes the item's object name, the caption becomes its menu text, and the routine
    // becomes both its tool tip and its status tip. mnuStdSubRoutinesClick reads the routine back
    // from the tool tip.
    const char *name;
    const char *caption;
    const char *routine;
} kStdEvents[] = {
    {"mnuBeforeShow", "Before Show", "onFormBeforeShow"},
    {"mnuAfterShow", "After Show", "onFormAfterShow"},
    {"mnuBeforeClose", "Before Close", "onFormBeforeClose"},
    {"mnuBeforePost", "Before Record Post", "onRecordBeforePost"},
    {"mnuAfterPost", "After Record Post", "onRecordAfterPost"},
    {"mnuBeforeDelete", "Before Delete", "onRecordBeforeDelete"},
    {"mnuAfterDelete", "After Delete", "onRecordAfterDelete"},
};

} // namespace

// Creates an action, names it, gives it a shortcut and registers it on the window itself. It
// connects the handler only when one is given.
QAction *TFDebugForm::addAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                                std::function<void()> handler)
{
    // ActionList1 owns every action, so it must exist before the first call. buildActions creates
    // it first.
    auto *a = new QAction(caption, ActionList1);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    // Shortcuts work wherever the focus is in the window, the editor included.
    a->setShortcutContext(Qt::WindowShortcut);
    // The call is qualified because this class's own four-argument addAction hides the base
    // overload that takes a QAction.
    QMainWindow::addAction(a);
    // An empty handler leaves triggered unconnected. Evaluate/modify and View breakpoints then do
    // nothing, and Code explorer and Console work through toggled instead.
    if (handler)
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { nvx::guarded(handler); });
    return a;
}

void TFDebugForm::buildActions()
{
    // ActionList1 is a plain QObject whose only job here is to own the actions. It is parented to
    // the window, so the actions go when the window goes.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));

    // New and Save as get an empty key sequence, meaning no shortcut.
    acNew = addAction(QStringLiteral("acNew"), QStringLiteral("New"), {}, [this] { acNewExecute(); });
    acOpen = addAction(QStringLiteral("acOpen"), QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                       [this] { acOpenExecute(); });
    acSave = addAction(QStringLiteral("acSave"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       [this] { acSaveExecute(); });
    acSaveAs = addAction(QStringLiteral("acSaveAs"), QStringLiteral("Save as..."), {}, [this] { acSaveAsExecute(); });

    // All run commands go through runCommand, which starts, resumes or restarts depending on the
    // session state.
    acRun = addAction(QStringLiteral("acRun"), QStringLiteral("Run"), QKeySequence(Qt::Key_F9),
                      [this] { runCommand(DebugCommand::Run); });
    acPause = addAction(QStringLiteral("acPause"), QStringLiteral("Pause"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
                        [this] { acPauseExecute(); });
    acStepOver = addAction(QStringLiteral("acStepOver"), QStringLiteral("Step over"), QKeySequence(Qt::Key_F8),
                           [this] { runCommand(DebugCommand::StepOver); });
    acTraceInto = addAction(QStringLiteral("acTraceInto"), QStringLiteral("Trace into"), QKeySequence(Qt::Key_F7),
                            [this] { runCommand(DebugCommand::TraceInto); });
    acRunToCursor = addAction(QStringLiteral("acRunToCursor"), QStringLiteral("Run to cursor"),
                              QKeySequence(Qt::Key_F4), [this] { runCommand(DebugCommand::RunToCursor); });
    // Run until return uses the same path, but runCommand ignores it when idle, and updateActions
    // enables it only while paused.
    acRunUntilReturn = addAction(QStringLiteral("acRunUntilReturn"), QStringLiteral("Run until return"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F11),
                                 [this] { runCommand(DebugCommand::RunUntilReturn); });
    acShowExecPoint = addAction(QStringLiteral("acShowExecPoint"), QStringLiteral("Show execution point"), {},
                                [this] { acShowExecPointExecute(); });
    acReset = addAction(QStringLiteral("acReset"), QStringLiteral("Script reset"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                        [this] { acResetExecute(); });
    acToggleBreak = addAction(QStringLiteral("acToggleBreak"), QStringLiteral("Toggle breakpoint"),
                              QKeySequence(Qt::Key_F5), [this] { acToggleBreakExecute(); });
    acAddWatch = addAction(QStringLiteral("acAddWatch"), QStringLiteral("Add watch"), QKeySequence(Qt::CTRL | Qt::Key_F5),
                           [this] { acAddWatchExecute(); });
    acViewWatches = addAction(QStringLiteral("acViewWatches"), QStringLiteral("View watches"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W), [this] { acViewWatchesExecute(); });
    // Evaluate/modify and View breakpoints are built without handlers. updateActions never enables
    // View breakpoints.
    acEvaluate = addAction(QStringLiteral("acEvaluate"), QStringLiteral("Evaluate/modify"),
                           QKeySequence(Qt::CTRL | Qt::Key_F7), {});
    acViewBreakpoints = addAction(QStringLiteral("acViewBreakpoints"), QStringLiteral("View breakpoints"),
                                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), {});

    // The edit actions act on ScriptMemo. wireEditor later ties the enabled state of Cut, Copy,
    // Undo and Redo to the editor's signals.
    acCut = addAction(QStringLiteral("acCut"), QStringLiteral("Cut"), QKeySequence::Cut, [this] { ScriptMemo->cut(); });
    acCopy = addAction(QStringLiteral("acCopy"), QStringLiteral("Copy"), QKeySequence::Copy, [this] { ScriptMemo->copy(); });
    acPaste = addAction(QStringLiteral("acPaste"), QStringLiteral("Paste"), QKeySequence::Paste,
                        [this] { ScriptMemo->paste(); });
    acUndo = addAction(QStringLiteral("acUndo"), QStringLiteral("Undo"), QKeySequence::Undo, [this] { ScriptMemo->undo(); });
    acRedo = addAction(QStringLiteral("acRedo"), QStringLiteral("Redo"), QKeySequence::Redo, [this] { ScriptMemo->redo(); });
    // Find and Replace open with the name under the caret as their starting text.
    acFind = addAction(QStringLiteral("acFind"), QStringLiteral("&Find"), QKeySequence::Find,
                       [this] { FindDialog->execute(ScriptMemo->nameAtCaret()); });
    acReplace = addAction(QStringLiteral("acReplace"), QStringLiteral("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R),
                          [this] { ReplaceDialog->execute(ScriptMemo->nameAtCaret()); });
    // Code explorer and Console are checkable and start checked, matching widgets that are visible
    // at start. Their connections need SourceExplorer1 and Memo1, so buildEditor must run before
    // this.
    acCodeExplorer = addAction(QStringLiteral("acCodeExplorer"), QStringLiteral("Code explorer"), {}, {});
    acCodeExplorer->setCheckable(true);
    acCodeExplorer->setChecked(true);
    connect(acCodeExplorer, &QAction::toggled, SourceExplorer1, &QWidget::setVisible);
    acConsole = addAction(QStringLiteral("acConsole"), QStringLiteral("Console"), {}, {});
    acConsole->setCheckable(true);
    acConsole->setChecked(true);
    // A hidden widget takes its splitter handle with it.
    connect(acConsole, &QAction::toggled, Memo1, &QWidget::setVisible);
    // Clears only the console; the script is untouched.
    acClearConsole = addAction(QStringLiteral("acClearConsole"), QStringLiteral("Clear console"), {},
                               [this] { Memo1->clear(); });
}

// Builds the menu bar, the standard events menu, the editor's popup menu and the tool bar from the
// actions made in buildActions, so buildActions must run first.
void TFDebugForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Adds a titled menu to the bar and gives it an object name, so each menu can be found by
    // name.
    auto menu = [bar](const QString &name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    QMenu *file = menu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    file->addActions({acNew, acOpen, acSave, acSaveAs});
    QMenu *edit = menu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    edit->addActions({acUndo, acRedo});
    edit->addSeparator();
    edit->addActions({acCut, acCopy, acPaste});
    edit->addSeparator();
    edit->addActions({acFind, acReplace});
    QMenu *view = menu(QStringLiteral("mnuView"), QStringLiteral("&View"));
    view->addActions({acCodeExplorer, acConsole, acClearConsole});
    view->addSeparator();
    view->addActions({acViewWatches, acViewBreakpoints});
    QMenu *run = menu(QStringLiteral("mnuRun"), QStringLiteral("&Run"));
    // Run commands come first, then the breakpoint and watch commands after a separator.
    run->addActions({acRun, acPause, acStepOver, acTraceInto, acRunToCursor, acRunUntilReturn, acShowExecPoint, acReset});
    run->addSeparator();
    run->addActions({acToggleBreak, acAddWatch, acEvaluate});

    // There is one item per kStdEvents entry, in table order. A click declares that routine in the
    // script if it is missing and moves the caret to its body.
    mnuStdEvents = menu(QStringLiteral("mnuStdEvents"), QStringLiteral("Standart Events"));
    for (const auto &e : kStdEvents) {
        QAction *item = mnuStdEvents->addAction(QString::fromLatin1(e.caption));
        item->setObjectName(QString::fromLatin1(e.name));
        item->setToolTip(QString::fromLatin1(e.routine));
        item->setStatusTip(QString::fromLatin1(e.routine));
        // Each item captures its own pointer, so the handler reads that item's tool tip.
        connect(item, &QAction::triggered, this, [this, item] { nvx::guarded([&] { mnuStdSubRoutinesClick(item); }); });
    }

    // The popup shares its action objects with the menus, so enabled state and shortcuts stay in
    // step. wireEditor opens it at the mouse position.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({acCut, acCopy, acPaste});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({acToggleBreak, acRunToCursor, acAddWatch});

    // Evaluate/modify has no button: it does nothing here.
    ToolBar1 = addToolBar(QStringLiteral("Debug"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Icons come from the current style's standard set, and the menu entries of these actions show
    // them too.
    QStyle *s = style();
    acNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    acOpen->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    acSave->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    acRun->setIcon(s->standardIcon(QStyle::SP_MediaPlay));
    acPause->setIcon(s->standardIcon(QStyle::SP_MediaPause));
    acReset->setIcon(s->standardIcon(QStyle::SP_MediaStop));
    acStepOver->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    acTraceInto->setIcon(s->standardIcon(QStyle::SP_ArrowDown));
    acRunToCursor->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    ToolBar1->addActions({acNew, acOpen, acSave});
    ToolBar1->addSeparator();
    // The tool bar order differs from the Run menu, placing Reset right after Pause.
    ToolBar1->addActions({acRun, acPause, acReset, acStepOver, acTraceInto, acRunToCursor});
    ToolBar1->addSeparator();
    ToolBar1->addActions({acToggleBreak, acAddWatch});
}

// Run, Step over, Trace into and Run to cursor start a run or carry a paused one on; Pause only
// interrupts a running one; what looks at the paused frame needs a pause; Script reset needs a run.
void TFDebugForm::updateActions()
{
    const bool running = m_session->isRunning();
    const bool paused = m_session->isPaused();
    // When idle, running is false, so canGo is true. Paused gives true. Running but not paused
    // gives false, which keeps a second run from starting while one executes.
    const bool canGo = !running || paused;
    for (QAction *a : {acRun, acStepOver, acTraceInto, acRunToCursor})
        a->setEnabled(canGo);
    // Pause is enabled exactly when canGo is false.
    acPause->setEnabled(running && !paused);
    // These need a paused frame to look at or to return from.
    for (QAction *a : {acRunUntilReturn, acShowExecPoint, acEvaluate})
        a->setEnabled(paused);
    // Reset stays enabled for as long as a run exists, whether paused or not.
    acReset->setEnabled(running);
    // View breakpoints is disabled in every state.
    acViewBreakpoints->setEnabled(false);
}
