// Running and debugging in the script window: compiling the memo, the restart question, print
// into the console, breakpoints, the execution point, watches and value hints.
#include "core/script/engine.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "formtools/scriptwindow/watchlist.h"

#include <QPlainTextEdit>

using formtools::DebugCommand;

// print, for the runs of this window: its argument as a line of the console; Write and WriteLn
// write there too. The scripter may outlive the window, so a line after that goes nowhere.
void TFDebugForm::registerPrint(script::Engine *engine)
{
    QPointer<QPlainTextEdit> console(Memo1);
    engine->registerProcedure(QStringLiteral("print"), 1, [console](const script::Args &args) {
        if (console)
            console->appendPlainText(args[0].toString());
    });
    engine->setConsole([console](const QString &line) {
        if (console)
            console->appendPlainText(line);
    });
}

// The memo goes into the scripter and is compiled when it changed. A fault is shown, the caret
// put where it is, and the memo left as it was.
bool TFDebugForm::compileMemo()
{
    script::Engine *engine = scripter();
    registerPrint(engine);
    const QString text = ScriptMemo->toPlainText();
    if (m_sourceChanged || text != engine->source() || !engine->isCompiled()) {
        syncScripter();
        try {
            engine->compile();
        } catch (const script::ScriptError &e) {
            nvx::dialogs().message(nvx::MsgKind::Error, e.message());
            if (e.hasPosition())
                ScriptMemo->setCaret(e.line(), e.column());
            return false;
        }
    }
    m_sourceChanged = false;
    m_lastAnswer.reset();
    m_runSource = text;
    return true;
}

void TFDebugForm::runCommand(DebugCommand command)
{
    const int line = ScriptMemo->caretLine();
    switch (m_session->state()) {
    case formtools::DebugSession::State::Running:
        return; // the enabled rules keep a second run out
    case formtools::DebugSession::State::Paused:
        if (ScriptMemo->toPlainText() != m_runSource && m_lastAnswer != nvx::Answer::No) {
            m_lastAnswer = nvx::dialogs().ask(QStringLiteral("Script source has been modified. Start again?"), true);
            if (m_lastAnswer == nvx::Answer::Cancel)
                return;
            if (m_lastAnswer == nvx::Answer::Yes) {
                // Started again once the stopped run has unwound (onFinished).
                m_pending = Pending{command, line};
                m_session->reset();
                return;
            }
        }
        m_session->resume(command, line);
        return;
    case formtools::DebugSession::State::Idle:
        if (command == DebugCommand::RunUntilReturn || !compileMemo())
            return;
        m_session->start(command, line);
        return;
    }
}

void TFDebugForm::acPauseExecute()
{
    m_session->pause();
}

void TFDebugForm::acResetExecute()
{
    m_pending.reset();
    m_session->reset();
}

void TFDebugForm::acShowExecPointExecute()
{
    if (m_session->executionLine() > 0)
        ScriptMemo->setCaret(m_session->executionLine());
}

void TFDebugForm::acToggleBreakExecute()
{
    toggleBreakpoint(ScriptMemo->caretLine());
}

void TFDebugForm::toggleBreakpoint(int line)
{
    m_session->toggleBreakpoint(line);
    ScriptMemo->setBreakpoints(m_session->breakpoints());
}

void TFDebugForm::onPaused(int line)
{
    ScriptMemo->setExecutionLine(line);
    ScriptMemo->setCaret(line);
    refreshWatches();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TFDebugForm::onFinished(const QString &error, int line, int column)
{
    ScriptMemo->setExecutionLine(0);
    refreshWatches();
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        m_pending.reset();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (!error.isEmpty()) {
        nvx::dialogs().message(nvx::MsgKind::Error, error);
        if (line > 0)
            ScriptMemo->setCaret(line, column);
    }
    if (m_pending) {
        const Pending p = *std::exchange(m_pending, std::nullopt);
        QMetaObject::invokeMethod(
            this,
            [this, p] {
                ScriptMemo->setCaret(p.line);
                runCommand(p.command);
            },
            Qt::QueuedConnection);
    }
}

// --- watches and hints ---

void TFDebugForm::acAddWatchExecute()
{
    QString expression = ScriptMemo->nameAtCaret();
    if (!nvx::dialogs().inputText(QStringLiteral("Watch Properties"), QStringLiteral("Expression:"), expression)
        || expression.trimmed().isEmpty())
        return;
    WatchWindow->addWatch(expression.trimmed());
    WatchWindow->show();
    refreshWatches();
}

void TFDebugForm::acViewWatchesExecute()
{
    WatchWindow->show();
    WatchWindow->raise();
    refreshWatches();
}

void TFDebugForm::refreshWatches()
{
    if (!m_session->isPaused()) {
        WatchWindow->showUnavailable();
        return;
    }
    WatchWindow->refresh([this](const QString &expression) {
        try {
            return formtools::valueText(m_session->evaluate(expression));
        } catch (const script::ScriptError &e) {
            return e.plainMessage();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    });
}

QString TFDebugForm::valueHintFor(const QString &name)
{
    if (!m_session->isPaused() || name.isEmpty())
        return QString();
    try {
        return formtools::valueHint(m_session->valueOfName(name));
    } catch (const std::exception &) {
        return QString(); // a name the paused frame does not know has no hint
    }
}
