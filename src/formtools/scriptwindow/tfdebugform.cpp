/*
 * Builds the script window and ties the editor, status line, console and debug session together.
 * The constructor builds widgets first, then actions and menus, then wires signals, because
 * wireEditor connects straight to actions that buildActions creates. An edit to the memo sets
 * m_sourceChanged and forgets the last restart answer, except while setMemoText is loading.
 * setMemoLines and declareRoutine replace the whole text as one undoable edit. Closing during a
 * run asks first, resets the session and leaves the actual close to the end of the run.
 */
#include "formtools/scriptwindow/tfdebugform.h"

#include "core/script/engine.h"
#include "core/script/tescripter.h"
#include "formtools/scriptwindow/findreplace.h"
#include "formtools/scriptwindow/lockkeys.h"
#include "formtools/scriptwindow/memointerface.h"
#include "formtools/scriptwindow/pascalstyler.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/scriptfiledialog.h"
#include "formtools/scriptwindow/sourceexplorer.h"
#include "formtools/scriptwindow/statusline.h"
#include "formtools/scriptwindow/watchlist.h"
#include "platform/windowkeeper.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {
// This caption stands until a file command calls updateCaption, which replaces it with a title
// that carries the file name.
const QString kDesignedCaption = QStringLiteral("Vemko Designer IDE");
}

TFDebugForm::TFDebugForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FDebugForm"));
    setWindowTitle(kDesignedCaption);
    resize(800, 600);
    nvx::closeOnEscape(this); // its File menu has no Close: Escape or the platform's target
    // Apart from the window, so that a run paused under it outlives it (see the session).
    m_session = new formtools::DebugSession;
    buildEditor();
    buildActions();
    buildMenus();
    menuBar()->setCornerWidget(nvx::closeButton(this), Qt::TopRightCorner);
    wireEditor();
    // Runs after wireEditor, so the session's signals are already connected. nullptr gives the
    // session its own engine, so scripter() is never left unset.
    setScripter(nullptr);
    // Sets the enabled state of the run actions for an idle session before the window is first
    // shown.
    updateActions();
}

TFDebugForm::~TFDebugForm()
{
    // Because the session has no parent, abandon is the last call the window makes on it.
    m_session->abandon();
}

void TFDebugForm::buildEditor()
{
    ScriptMemo = new formtools::ScriptEditor(this);
    PascalMemoStyler = new formtools::PascalStyler(ScriptMemo->document());
    MemoInterface = new formtools::MemoInterface(this);
    MemoInterface->setEditor(ScriptMemo);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The console shares the editor's font, so printed columns line up with the source.
    Memo1->setFont(ScriptMemo->font());

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ScriptMemo);
    Splitter1->addWidget(Memo1);
    // Extra height is split 4:1, four parts to the editor for each part to the console.
    Splitter1->setStretchFactor(0, 4);
    Splitter1->setStretchFactor(1, 1);

    SourceExplorer1 = new formtools::SourceExplorer(this);
    SourceExplorer1->attach(ScriptMemo);
    auto *sides = new QSplitter(Qt::Horizontal, this);
    sides->setObjectName(QStringLiteral("Splitter2"));
    sides->addWidget(SourceExplorer1);
    sides->addWidget(Splitter1);
    sides->setStretchFactor(1, 1);
    // These are the starting pixel sizes for the explorer and the editor column. Only the editor
    // column stretches when the window is resized.
    sides->setSizes({180, 620});
    setCentralWidget(sides);

    StatusBar1 = new formtools::StatusLine(this);
    setStatusBar(StatusBar1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Polls the clock and the lock keys every 200 ms, five times a second.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this,
            [this] { StatusBar1->showClock(QDateTime::currentDateTime(), formtools::readLockStates()); });
    Timer1->start();

    OpenDialog1 = new formtools::ScriptFileDialog(formtools::ScriptFileDialog::Kind::Open, QStringLiteral("OpenDialog1"), this);
    SaveDialog1 = new formtools::ScriptFileDialog(formtools::ScriptFileDialog::Kind::Save, QStringLiteral("SaveDialog1"), this);
    FindDialog = new formtools::FindTextDialog(ScriptMemo, this);
    ReplaceDialog = new formtools::ReplaceTextDialog(ScriptMemo, this);
    WatchWindow = new formtools::WatchList(this);
    addDockWidget(Qt::BottomDockWidgetArea, WatchWindow);
    // The watch list is docked at the bottom but stays hidden until Add watch or View watches
    // shows it.
    WatchWindow->hide();
}

void TFDebugForm::wireEditor()
{
    connect(ScriptMemo, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { StatusBar1->showCaret(ScriptMemo->caretLine(), ScriptMemo->caretColumn()); });
    connect(ScriptMemo, &formtools::ScriptEditor::overwriteModeToggled, StatusBar1, &formtools::StatusLine::showOverwrite);
    // m_loading screens out the textChanged that setMemoText's own setPlainText emits, so loading
    // a text does not count as an edit.
    connect(ScriptMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_sourceChanged = true;
        // A real edit clears the stored answer to the restart question, so the next command while
        // paused asks again.
        m_lastAnswer.reset();
    });
    connect(ScriptMemo, &formtools::ScriptEditor::gutterClicked, this, [this](int line) { toggleBreakpoint(line); });
    connect(SourceExplorer1, &formtools::SourceExplorer::lineChosen, this, [this](int line) {
        ScriptMemo->setCaret(line);
        ScriptMemo->setFocus();
    });
    // The editor asks for hover hints through this callback. valueHintFor returns empty unless the
    // session is paused.
    ScriptMemo->setHintProvider([this](const QString &name) { return valueHintFor(name); });
    ScriptMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScriptMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ScriptMemo->mapToGlobal(pos)); });
    // These four actions follow the editor's availability signals. They start disabled because
    // nothing has emitted those signals yet.
    connect(ScriptMemo, &QPlainTextEdit::undoAvailable, acUndo, &QAction::setEnabled);
    connect(ScriptMemo, &QPlainTextEdit::redoAvailable, acRedo, &QAction::setEnabled);
    connect(ScriptMemo, &QPlainTextEdit::copyAvailable, acCut, &QAction::setEnabled);
    connect(ScriptMemo, &QPlainTextEdit::copyAvailable, acCopy, &QAction::setEnabled);
    acUndo->setEnabled(false);
    acRedo->setEnabled(false);
    acCut->setEnabled(false);
    acCopy->setEnabled(false);

    // Session signals drive the enabled rules, the execution-point marker and the handling of a
    // finished run.
    connect(m_session, &formtools::DebugSession::stateChanged, this, [this] { updateActions(); });
    connect(m_session, &formtools::DebugSession::paused, this, [this](int line) { onPaused(line); });
    connect(m_session, &formtools::DebugSession::finished, this,
            [this](const QString &error, int line, int column) { onFinished(error, line, column); });
}

void TFDebugForm::setScripter(script::Engine *scripter)
{
    m_session->setEngine(scripter);
    MemoInterface->setScripter(m_session->engine());
    // Only a TEScripter carries a form. That form goes to the session's guard, so it stays open
    // while a run is in progress.
    if (auto *form = qobject_cast<TEScripter *>(scripter))
        m_session->guard(form->form());
}

script::Engine *TFDebugForm::scripter() const
{
    return m_session->engine();
}

void TFDebugForm::setMemoText(const QString &text)
{
    // The flag covers only setPlainText. Both change markers are cleared afterwards, so a run
    // compiles again only if the text differs from the scripter's source.
    m_loading = true;
    ScriptMemo->setPlainText(text);
    m_loading = false;
    m_sourceChanged = false;
    m_lastAnswer.reset();
}

QString TFDebugForm::memoText() const
{
    return ScriptMemo->toPlainText();
}

// The memo takes a text as one edit the user can undo.
void TFDebugForm::setMemoLines(const QString &text)
{
    // An equal text is skipped, so no empty step is pushed onto the undo stack.
    if (text == ScriptMemo->toPlainText())
        return;
    // Replacing a whole-document selection makes one undo step, whereas setPlainText would clear
    // the undo history. This path still emits textChanged and therefore marks the source changed.
    QTextCursor c(ScriptMemo->document());
    c.select(QTextCursor::Document);
    c.insertText(text);
}

void TFDebugForm::showStatus()
{
    StatusBar1->showCaret(ScriptMemo->caretLine(), ScriptMemo->caretColumn());
    StatusBar1->showOverwrite(ScriptMemo->overwriteMode());
    StatusBar1->showClock(QDateTime::currentDateTime(), formtools::readLockStates());
}

void TFDebugForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    showStatus();
}

// A run cannot be cut off under its feet: "yes" stops it, and the window closes once the run
// has unwound.
void TFDebugForm::closeEvent(QCloseEvent *event)
{
    // With no run in progress, the close goes ahead, and any earlier request to close after a run
    // is dropped.
    if (!m_session->isRunning()) {
        m_closeAfterRun = false;
        QMainWindow::closeEvent(event);
        return;
    }
    // The event is refused before asking, so every path below leaves the window open. A Yes only
    // arranges for onFinished to close the window.
    event->ignore();
    if (nvx::dialogs().ask(QStringLiteral("Script debug session in progress. Terminate?"), false) != nvx::Answer::Yes)
        return;
    m_closeAfterRun = true;
    // A queued restart is dropped, so the unwinding run closes the window instead of starting
    // again.
    m_pending.reset();
    m_session->reset();
}

// --- standard events ---

void TFDebugForm::syncScripter()
{
    // An unchanged text keeps what was compiled.
    scripter()->setSource(ScriptMemo->toPlainText());
}

int TFDebugForm::declareRoutine(const QString &name)
{
    // The scripter must hold the memo's current edits before it adds the routine. Otherwise those
    // edits would be lost when the memo is replaced with its source.
    syncScripter();
    script::Engine *engine = scripter();
    const int line = engine->declareRoutine(name);
    setMemoLines(engine->source());
    // setMemoLines set the flag through textChanged, but the memo now equals the scripter's
    // source, so it counts as unchanged.
    m_sourceChanged = false;
    return line;
}

void TFDebugForm::mnuStdSubRoutinesClick(QAction *item)
{
    // The tool tip holds the routine name from kStdEvents, for example "onFormBeforeShow". The
    // caret goes to the line of the routine's body.
    const int line = declareRoutine(item->toolTip());
    ScriptMemo->setCaret(line);
    ScriptMemo->setFocus();
}
