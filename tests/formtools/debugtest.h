#pragma once
// Driving the script window offscreen: keys through its shortcuts, and steps carried out while a
// run is paused (the pause is a nested event loop, so a test acts from inside it).
#include "formtools/scriptwindow/debugsession.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QPointer>
#include <QTest>

#include <functional>

namespace debugtest {

// Shows the window and makes it the active one, so its shortcuts answer.
inline bool showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

inline void press(TFDebugForm &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w.ScriptMemo, key, modifiers);
}

// One step for each pause, in order; each runs inside the pause. A pause with no step left, or
// one a step left standing, is reset, so a test never hangs in it.
class PauseSteps : public QObject
{
public:
    explicit PauseSteps(formtools::DebugSession *session) : m_session(session)
    {
        connect(session, &formtools::DebugSession::paused, this, [this](int line) {
            lines << line;
            const int pause = ++m_pauses;
            QMetaObject::invokeMethod(this, [this, pause] { step(pause); }, Qt::QueuedConnection);
        });
    }
    PauseSteps &operator<<(std::function<void()> step)
    {
        m_steps << std::move(step);
        return *this;
    }
    QList<int> lines; // where the run paused

private:
    void step(int pause)
    {
        if (!m_steps.isEmpty())
            m_steps.takeFirst()();
        if (m_session && m_pauses == pause && m_session->isPaused() && !m_session->isResuming())
            m_session->reset();
    }

    QPointer<formtools::DebugSession> m_session;
    QList<std::function<void()>> m_steps;
    int m_pauses = 0;
};

} // namespace debugtest
