/*
 * Groups a touch's database writes in one transaction and holds message dialogs back while it is
 * open, so no message waits on the waiter with the transaction held. TouchWrites begins on
 * construction unless a transaction is already running, in which case it joins and does nothing.
 * commit() ends the transaction and shows the held messages, resume() opens a new one, and the
 * destructor commits what is still open. inSavepoint nests writes in an open transaction so that
 * their failure undoes only them.
 */
#include "pos/billing/touchwrites.h"

#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"

#include <QList>

namespace pos {

// Messages wait; questions and choices cannot and go straight through.
class HeldMessages : public nvx::Dialogs
{
public:
    explicit HeldMessages(std::shared_ptr<nvx::Dialogs> target)
        : m_target(std::move(target))
    {
    }
    void message(nvx::MsgKind kind, const QString &text, const QString &title) override
    {
        m_held.append({kind, text, title});
    }
    nvx::Answer ask(const QString &text, bool withCancel, const QString &title) override
    {
        return m_target->ask(text, withCancel, title);
    }
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        return m_target->inputText(title, prompt, value, password);
    }
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override
    {
        return m_target->openFileName(title, dir, filter);
    }
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override
    {
        return m_target->saveFileName(title, dir, filter);
    }
    int chooseItem(const QString &title, const QStringList &items, int current) override
    {
        return m_target->chooseItem(title, items, current);
    }
    void replay()
    {
        const auto held = std::exchange(m_held, {});
        for (const Held &h : held)
            m_target->message(h.kind, h.text, h.title);
    }

private:
    struct Held {
        nvx::MsgKind kind;
        QString text;
        QString title;
    };
    std::shared_ptr<nvx::Dialogs> m_target;
    QList<Held> m_held;
};

TouchWrites::TouchWrites()
    : m_db(FSDM ? FSDM->DB : nullptr)
{
    // With no database, or with a transaction already open, this scope joins, and begin and commit
    // then do nothing.
    m_joined = !m_db || m_db->InTransaction();
    begin();
}

TouchWrites::~TouchWrites()
{
    try {
        // A failed commit is rolled back and swallowed, since the destructor must not throw.
        commit();
    } catch (...) {
        try {
            m_db->RollbackTrans();
        } catch (...) {
        }
        m_open = false;
    }
    // m_previous is still set here only when CommitTrans threw before the dialogs were restored;
    // the held messages are shown all the same.
    if (m_previous) {
        nvx::setDialogs(m_previous);
        m_previous.reset();
        try {
            m_held->replay();
        } catch (...) {
        }
    }
}

void TouchWrites::begin()
{
    if (m_joined || m_open)
        return;
    m_db->BeginTrans();
    m_open = true;
    // The service is swapped only while the transaction is open.
    nvx::dialogs(); // made when there is none yet
    // setDialogs returns the service it replaces, which becomes the target of the held messages.
    m_previous = nvx::setDialogs(nullptr);
    m_held = std::make_shared<HeldMessages>(m_previous);
    nvx::setDialogs(m_held);
}

void TouchWrites::commit()
{
    if (!m_open)
        return;
    // Cleared before CommitTrans, so a commit that throws is not tried again by the destructor.
    m_open = false;
    m_db->CommitTrans();
    nvx::setDialogs(m_previous);
    m_previous.reset();
    m_held->replay();
}

void TouchWrites::resume()
{
    begin();
}

void inSavepoint(const QString &name, const std::function<void()> &writes)
{
    TMoravinDB *db = FSDM->DB;
    // Without an outer transaction the writes get a transaction of their own instead of a
    // savepoint.
    if (!db->InTransaction()) {
        db->inTransaction(writes);
        return;
    }
    const bool server = db->isSqlServer();
    // SQL Server uses SAVE TRANSACTION and has no release; the other engine uses SAVEPOINT and
    // RELEASE.
    db->ExecSQL((server ? QStringLiteral("SAVE TRANSACTION ") : QStringLiteral("SAVEPOINT ")) + name);
    try {
        writes();
    } catch (...) {
        try {
            db->ExecSQL((server ? QStringLiteral("ROLLBACK TRANSACTION ") : QStringLiteral("ROLLBACK TO SAVEPOINT "))
                        + name);
            if (!server)
                db->ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + name);
        } catch (...) {
        }
        // Errors of the rollback are dropped, so the exception of the writes is the one rethrown.
        throw;
    }
    if (!server)
        db->ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

} // namespace pos
