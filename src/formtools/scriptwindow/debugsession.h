#pragma once
// The debugger of the script window. A run goes through the engine's line hook: breakpoints and
// steps pause it in a nested event loop on the user-interface thread, and while it runs the hook
// lets every event through each 100 ms, so the window's Pause and Script reset reach it.
//
// The session lives apart from the window: runs start from a queued call on the session, and a
// window freed during a paused run leaves the session to stop the run and free itself once it
// has unwound. A form it guards is kept from closing or being freed until then.
#include "core/script/engine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QEventLoop;
class QWidget;

namespace formtools {

enum class DebugCommand { Run, StepOver, TraceInto, RunToCursor, RunUntilReturn };

class DebugSession : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Running, Paused };

    explicit DebugSession(QObject *parent = nullptr);
    ~DebugSession() override;

    // nullptr: a plain scripter of the session's own.
    void setEngine(script::Engine *engine);
    script::Engine *engine();

    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle; }
    bool isPaused() const { return m_state == State::Paused; }
    // Paused, with a command to go on given: the pause ends when control is back in its loop.
    bool isResuming() const { return m_state == State::Paused && m_resume; }
    // The line the run is paused on; 0 otherwise.
    int executionLine() const { return m_line; }

    void toggleBreakpoint(int line);
    QSet<int> breakpoints() const { return m_breakpoints; }

    // From idle: runs the compiled script from its beginning, once the caller has returned to
    // the event loop. Run goes on to the end or a breakpoint, Step over and Trace into stop at
    // the first statement, Run to cursor at the line.
    void start(DebugCommand command, int line = 0);
    // While paused: goes on as the command says.
    void resume(DebugCommand command, int line = 0);
    // While running: stops at the next statement.
    void pause();
    // Ends the run (from a pause at once).
    void reset();

    // An expression's value where the run is paused, or over the globals between runs.
    script::Value evaluate(const QString &expression);
    // A variable's or constant's value, calling nothing (the hint over a name).
    script::Value valueOfName(const QString &name);

    // Holds back the form's closing and freeing while a run is in progress; the run is stopped
    // and the form closed or freed once it has unwound.
    void guard(QWidget *form);
    // The window is going: the run is stopped, and the session frees itself once it has
    // unwound (at once when idle).
    void abandon();

signals:
    void stateChanged();
    void paused(int line);
    // The run has unwound. The error is empty when it ran through or was reset.
    void finished(const QString &error, int line, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Free, Step, StepOver, ToLine, Return };
    void setMode(DebugCommand command, int line, int depth);
    void run(DebugCommand command, int line);
    void onLine(int line);
    void pauseAt(int line);
    void releaseHeld();

    QPointer<script::Engine> m_engine;
    script::Engine *m_own = nullptr;
    State m_state = State::Idle;
    Mode m_mode = Mode::Free;
    int m_targetLine = 0;
    int m_depth = 0;
    int m_line = 0;
    bool m_resume = false;
    bool m_resetAsked = false;
    bool m_evaluating = false;
    bool m_abandoned = false;
    QEventLoop *m_loop = nullptr;
    QSet<int> m_breakpoints;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = 0;
    struct Held {
        QPointer<QObject> object;
        bool close; // else freed
    };
    QList<Held> m_held;
    QList<QPointer<QWidget>> m_guarded;
};

} // namespace formtools
