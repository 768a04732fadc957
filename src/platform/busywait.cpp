/*
 * Keeps the GUI thread's event loop running while it waits for work done on other threads. wait
 * takes the shared mutex and returns at once if finished() already holds. Otherwise it blocks on a
 * condition variable when off the GUI thread or once the application is quitting, and else runs a
 * nested event loop with a wait cursor and an application-wide filter that swallows user input.
 * wake reaches whichever of the two the waiter has published in m_loop or m_cv, so a worker calls
 * it after changing what finished() reads.
 */
#include "platform/busywait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <condition_variable>

namespace nvx {

namespace {

// Drops what a waiter touches or types while the program waits.
class InputDropper : public QObject
{
public:
    // Installed on the application object, the filter sees events for every object; the destructor
    // removes it when wait returns, so input flows again.
    InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

bool onGuiThread()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // False when there is no QGuiApplication, so console runs wait on the condition variable.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void BusyWait::wake()
{
    // Called with the lock held or not; the loop and the condition are only touched under it.
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (m_cv)
        m_cv->notify_all();
}

namespace {

bool waitWithoutLoop(std::unique_lock<std::mutex> &lock, std::condition_variable_any *&slot,
                     const std::function<bool()> &finished, QDeadlineTimer deadline)
{
    // The condition lives in this frame and is published through slot only while waiting, which is
    // how wake finds it; each wait lasts at most the remaining time, floored at 1 ms.
    std::condition_variable_any cv;
    slot = &cv;
    while (!finished() && !deadline.hasExpired())
        cv.wait_for(lock, std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
    slot = nullptr;
    return finished();
}

} // namespace

bool BusyWait::wait(const std::function<bool()> &finished, QDeadlineTimer deadline)
{
    std::unique_lock lock(m_mutex);
    if (finished())
        return true;
    if (!onGuiThread())
        return waitWithoutLoop(lock, m_cv, finished, deadline);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    InputDropper dropper;
    QEventLoop loop;
    QTimer timeUp;
    timeUp.setSingleShot(true);
    // The timer ends the nested loop at the deadline; wake ends it sooner by queueing quit.
    QObject::connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!finished() && !deadline.hasExpired()) {
        m_loop = &loop;
        timeUp.start(int(qMax<qint64>(1, deadline.remainingTime())));
        // The lock is released while the loop runs so that workers can take it and call wake;
        // m_loop is set first, so any wake from then on reaches this loop.
        lock.unlock();
        const int quitting = loop.exec();
        lock.lock();
        m_loop = nullptr;
        // Once the application was told to quit its loops return at once: wait without one.
        if (quitting == -1)
            waitWithoutLoop(lock, m_cv, finished, deadline);
    }
    QGuiApplication::restoreOverrideCursor();
    return finished();
}

} // namespace nvx
