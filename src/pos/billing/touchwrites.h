#pragma once
// The writes of one step of a touch in one transaction of the main connection: one durable
// commit instead of one per statement. A transaction already open is joined. Messages shown
// while the transaction is open wait until it has ended: a message box must not hold the
// database's write lock while the waiter reads it.
#include <QString>

#include <functional>
#include <memory>

class TMoravinDB;

namespace nvx {
class Dialogs;
}

namespace pos {

class HeldMessages;

class TouchWrites
{
public:
    TouchWrites(); // on FSDM->DB
    // Keeps what was written, as statement by statement would have, and shows the held messages.
    ~TouchWrites();
    TouchWrites(const TouchWrites &) = delete;
    TouchWrites &operator=(const TouchWrites &) = delete;

    // Ends the transaction now (before the spooler is waited for or a form is shown) and shows
    // the messages held so far; resume() opens it again. Both do nothing on a joined transaction.
    void commit();
    void resume();
    bool open() const { return m_open; }

private:
    void begin();

    TMoravinDB *m_db = nullptr;
    bool m_joined = false;
    bool m_open = false;
    std::shared_ptr<HeldMessages> m_held;
    std::shared_ptr<nvx::Dialogs> m_previous;
};

// Writes that stand or fall together inside a larger transaction: a savepoint of the open
// transaction (rolled back to on an error, which is rethrown), else a transaction of their own.
void inSavepoint(const QString &name, const std::function<void()> &writes);

} // namespace pos
