/*
 * Runs a script engine under debugger control on the user-interface thread. run() installs a line
 * hook, and onLine uses the breakpoint set and the step mode to decide, for each line, whether to
 * pause. A pause spins a nested QEventLoop inside the hook until resume or reset quits it, so the
 * script's call stack stays on the C++ stack the whole time. Between pauses the hook processes
 * events at most once every kEventsEvery ms, so pause() and reset() can reach the session. Close
 * and delete events of guarded forms are held back during a run and replayed by releaseHeld after
 * it unwinds; abandon puts off the session's own deletion in the same way.
 */
#include "formtools/scriptwindow/debugsession.h"

#include "core/script/engine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QWidget>

namespace formtools {

namespace {
constexpr qint64 kEventsEvery = 100; // ms between two looks at the window while running
}

DebugSession::DebugSession(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DebugSession"));
}

DebugSession::~DebugSession()
{
    // When the session is idle, run has already cleared the hook.
    if (m_engine && m_state != State::Idle)
        m_engine->setLineHook({});
}

void DebugSession::setEngine(script::Engine *engine)
{
    m_engine = engine;
}

script::Engine *DebugSession::engine()
{
    if (!m_engine) {
        // The session's own engine is made once and parented to the session; it is reused whenever
        // no engine is set or the set one has been freed.
        if (!m_own)
            m_own = new script::Engine(this);
        m_engine = m_own;
    }
    return m_engine;
}

void DebugSession::toggleBreakpoint(int line)
{
    // remove returns false when the line had no breakpoint, so one call either adds or removes.
    if (!m_breakpoints.remove(line))
        m_breakpoints.insert(line);
}

void DebugSession::setMode(DebugCommand command, int line, int depth)
{
    m_targetLine = line;
    m_depth = depth;
    switch (command) {
    case DebugCommand::Run:
        m_mode = Mode::Free;
        break;
    case DebugCommand::StepOver:
        m_mode = Mode::StepOver;
        break;
    case DebugCommand::TraceInto:
        m_mode = Mode::Step;
        break;
    case DebugCommand::RunToCursor:
        m_mode = Mode::ToLine;
        break;
    case DebugCommand::RunUntilReturn:
        m_mode = Mode::Return;
        break;
    }
}

void DebugSession::start(DebugCommand command, int line)
{
    if (m_state != State::Idle || m_abandoned)
        return;
    // The call is queued so the caller gets back to the event loop first; run checks the state
    // again because more than one start may be queued.
    QMetaObject::invokeMethod(this, [this, command, line] { run(command, line); }, Qt::QueuedConnection);
}

void DebugSession::run(DebugCommand command, int line)
{
    script::Engine *e = engine();
    if (m_state != State::Idle || m_abandoned)
        return;
    // Events are processed during execution, so the engine may be freed; the QPointer keeps the
    // hook from being cleared on a dangling pointer.
    QPointer<script::Engine> alive(e);
    setMode(command, line, 0);
    m_state = State::Running;
    m_resetAsked = false;
    m_clock.start();
    m_lastEvents = 0;
    e->setLineHook([this](int l) { onLine(l); });
    emit stateChanged();
    QString error;
    int errorLine = 0;
    int errorColumn = 0;
    try {
        e->execute();
    } catch (const script::ScriptError &err) {
        // A stop caused by reset is not reported. Any other script error reaches finished with its
        // position, and nvx::Abort ends the run with an empty error.
        if (!(err.isStop() && m_resetAsked)) {
            error = err.message();
            errorLine = err.line();
            errorColumn = err.column();
        }
    } catch (const nvx::Abort &) {
    } catch (const std::exception &err) {
        error = QString::fromUtf8(err.what());
    }
    if (alive)
        alive->setLineHook({});
    m_state = State::Idle;
    m_line = 0;
    m_mode = Mode::Free;
    // An abandoned session emits nothing, because its window is going; it frees itself only after
    // the held events are released.
    if (!m_abandoned) {
        emit stateChanged();
        emit finished(error, errorLine, errorColumn);
    }
    releaseHeld();
    if (m_abandoned)
        deleteLater();
}

void DebugSession::onLine(int line)
{
    // Hook calls made during evaluate or valueOfName never pause and never process events, so an
    // evaluation done at a pause cannot nest another pause.
    if (m_evaluating)
        return;
    bool stop = m_breakpoints.contains(line);
    switch (m_mode) {
    case Mode::Free:
        break;
    case Mode::Step:
        stop = true;
        break;
    case Mode::StepOver:
        // Example: with StepOver from a pause at depth 2, m_depth is 2, so lines in a callee at
        // depth 3 run on and the next line at depth 2 or lower stops. Return needs a strictly
        // lower depth, so it first stops back in the caller.
        stop = stop || m_engine->callDepth() <= m_depth;
        break;
    case Mode::ToLine:
        stop = stop || line == m_targetLine;
        break;
    case Mode::Return:
        stop = stop || m_engine->callDepth() < m_depth;
        break;
    }
    if (stop) {
        pauseAt(line);
        return;
    }
    const qint64 now = m_clock.elapsed();
    // Example: if the last processing was at 140 ms, a line at 230 ms does not process events, but
    // one at 250 ms does, since 110 is at least 100.
    if (now - m_lastEvents >= kEventsEvery) {
        m_lastEvents = now;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void DebugSession::pauseAt(int line)
{
    m_state = State::Paused;
    m_line = line;
    m_mode = Mode::Free;
    m_resume = false;
    const int depth = m_engine->callDepth();
    emit stateChanged();
    emit paused(line);
    // A slot connected to paused may already have called resume; in that case the nested loop is
    // skipped.
    if (!m_resume) {
        QEventLoop loop;
        m_loop = &loop;
        // The guard clears m_loop on any exit, so resume and reset never quit a loop that is gone.
        const auto clear = qScopeGuard([this] { m_loop = nullptr; });
        loop.exec();
    }
    // The depth at the pause is the reference point for StepOver and Return, and replaces the 0
    // that setMode stored.
    if (m_mode == Mode::StepOver || m_mode == Mode::Return)
        m_depth = depth;
    m_state = State::Running;
    m_line = 0;
    m_lastEvents = m_clock.elapsed();
    if (!m_abandoned)
        emit stateChanged();
}

void DebugSession::resume(DebugCommand command, int line)
{
    if (m_state != State::Paused)
        return;
    setMode(command, line, 0);
    m_resume = true;
    if (m_loop)
        m_loop->quit();
}

void DebugSession::pause()
{
    // Takes effect at the next line the hook sees, as a Step stop.
    if (m_state == State::Running)
        m_mode = Mode::Step;
}

void DebugSession::reset()
{
    if (m_state == State::Idle)
        return;
    m_resetAsked = true;
    // After the stop request, quitting the nested loop lets the hook return, so the stop can
    // unwind the run.
    m_engine->requestStop();
    m_resume = true;
    if (m_loop)
        m_loop->quit();
}

script::Value DebugSession::evaluate(const QString &expression)
{
    m_evaluating = true;
    const auto done = qScopeGuard([this] { m_evaluating = false; });
    return engine()->evaluate(expression);
}

script::Value DebugSession::valueOfName(const QString &name)
{
    m_evaluating = true;
    const auto done = qScopeGuard([this] { m_evaluating = false; });
    return engine()->valueOfName(name);
}

void DebugSession::guard(QWidget *form)
{
    if (!form || m_guarded.contains(form))
        return;
    m_guarded << form;
    form->installEventFilter(this);
}

bool DebugSession::eventFilter(QObject *watched, QEvent *event)
{
    // The event is ignored and the run reset; releaseHeld closes or frees the object once the run
    // has unwound.
    if (m_state != State::Idle && (event->type() == QEvent::Close || event->type() == QEvent::DeferredDelete)) {
        m_held << Held{watched, event->type() == QEvent::Close};
        event->ignore();
        reset();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DebugSession::releaseHeld()
{
    // The list is emptied before the replay, so events arriving meanwhile are collected afresh.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        if (!h.object)
            continue;
        if (h.close)
            QMetaObject::invokeMethod(h.object, "close", Qt::QueuedConnection);
        else
            h.object->deleteLater();
    }
}

void DebugSession::abandon()
{
    if (m_state == State::Idle) {
        // When idle, nothing on the stack uses the session, so it is deleted at once; otherwise
        // the end of run deletes it.
        delete this;
        return;
    }
    m_abandoned = true;
    reset();
}

} // namespace formtools
