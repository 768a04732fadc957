#pragma once
// Waiting on the GUI thread for work done on other threads: the screen keeps painting, user input
// that arrives meanwhile is dropped (a second touch must not run inside the first), and the wait
// ends when the work says so or the time is up.
#include <QDeadlineTimer>

#include <condition_variable>
#include <functional>
#include <mutex>

class QEventLoop;

namespace nvx {

// Shared between the waiter and the workers: a worker that finishes calls wake().
class BusyWait
{
public:
    // Waits until finished() is true (checked under the lock, after each wake) or the deadline.
    // finished runs with the lock held. True when finished in time.
    bool wait(const std::function<bool()> &finished, QDeadlineTimer deadline);
    // Wakes the waiter, from any thread; the caller holds mutex().
    void wake();
    std::mutex &mutex() { return m_mutex; }

private:
    std::mutex m_mutex;
    std::condition_variable_any *m_cv = nullptr;
    QEventLoop *m_loop = nullptr;
};

} // namespace nvx
