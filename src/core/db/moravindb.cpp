/*
 * Runs one database connection. Open keeps a fixed backend or builds one for the engine the
 * connection string names. Every statement passes through onBackend, which connects on demand,
 * translates texts for the file engine and closes the link when an error means it is lost.
 * Datasets attach as ConnectionClient objects: closing the connection closes them, and the last
 * one closing closes the connection. Transactions are a single flag without nesting, and key
 * columns and file-dialect translations are cached per connection.
 */
#include "core/db/moravindb.h"

#include "core/db/connectionclient.h"
#include "core/db/connectionstring.h"
#include "core/db/odbcbackend.h"
#include "core/db/recordingbackend.h"
#include "core/db/sqlitebackend.h"
#include "core/sql/sqltranslate.h"

TMoravinDB::TMoravinDB(QObject *parent)
    : QObject(parent)
{
}

TMoravinDB::~TMoravinDB()
{
    // A destructor must not throw, so errors from closing are dropped. Datasets still attached are
    // then told the connection is going away.
    try {
        Close();
    } catch (...) {
    }
    for (core::ConnectionClient *ds : std::as_const(m_dataSets))
        ds->connectionDestroyed(this);
}

void TMoravinDB::setConnectionString(const QString &cs)
{
    // An unchanged string keeps the connection open. A new one closes it first, so the next Open
    // goes to the new target.
    if (cs == m_connectionString)
        return;
    Close();
    m_connectionString = cs;
}

bool TMoravinDB::Connected() const
{
    return m_connected && m_backend && m_backend->isOpen();
}

bool TMoravinDB::isSqlServer() const
{
    return core::isSqlServerProvider(m_connectionString);
}

bool TMoravinDB::isLostConnection(const core::DbError &e)
{
    return e.connectionError() || e.sqlState().startsWith(QLatin1String("08"))
        || e.message().contains(QStringLiteral("Bağlantı "));
}

void TMoravinDB::setBackend(std::unique_ptr<core::DbBackend> backend)
{
    Close();
    m_backend = std::move(backend);
    // While a backend is set here, Open keeps it instead of building one for the engine. Passing
    // null restores that choice.
    m_fixedBackend = m_backend != nullptr;
}

core::RecordingBackend *TMoravinDB::useRecording()
{
    // The connection owns the backend. The returned pointer stays valid until the backend is
    // replaced or the connection is destroyed.
    auto rec = std::make_unique<core::RecordingBackend>();
    core::RecordingBackend *p = rec.get();
    setBackend(std::move(rec));
    return p;
}

sqlite3 *TMoravinDB::sqliteHandle() const
{
    auto *s = dynamic_cast<core::SqliteBackend *>(m_backend.get());
    return (s && Connected()) ? s->handle() : nullptr;
}

void TMoravinDB::Open()
{
    // m_connecting stops a hook such as BeforeConnect from reopening midway. Reset clears the flag
    // on every exit, thrown errors included.
    if (Connected() || m_connecting)
        return;
    m_connecting = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_connecting};
    if (BeforeConnect)
        BeforeConnect(*this);
    core::ConnectTarget target;
    if (m_fixedBackend) {
        // With a fixed backend, a string that cannot be mapped is ignored and the default target,
        // with the file engine, is used.
        try {
            target = core::mapConnectionString(m_connectionString, ConnectionTimeout);
        } catch (const core::DbError &) {
        }
    } else {
        target = core::mapConnectionString(m_connectionString, ConnectionTimeout);
        if (target.engine == core::ConnectTarget::Engine::File)
            m_backend = std::make_unique<core::SqliteBackend>();
        else
            m_backend = std::make_unique<core::OdbcBackend>();
    }
    // CommandTimeout is scaled to milliseconds, so 30 gives 30000.
    target.busyTimeoutMs = CommandTimeout * 1000;
    try {
        m_backend->open(target);
    } catch (core::DbError &e) {
        if (isLostConnection(e))
            e.setLostConnection(true);
        throw;
    }
    m_connected = true;
    // Key columns cached before are dropped on each connect and read again when asked for.
    m_keys.clear();
    if (target.engine == core::ConnectTarget::Engine::File) {
        QSet<QString> nonText = m_backend->nonTextColumns();
        // Translations depend on the non-text column set, so they are dropped only when that set
        // has changed.
        if (nonText != m_nonTextColumns) {
            m_nonTextColumns = std::move(nonText);
            m_fileTexts.clear();
        }
    }
    emit connectedChanged(true);
    if (AfterConnect)
        AfterConnect(*this);
}

void TMoravinDB::Close()
{
    // m_closing blocks re-entry while datasets close, since dataSetClosed checks it before closing
    // the connection.
    if (m_closing || !m_connected)
        return;
    m_closing = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_closing};
    if (BeforeDisconnect)
        BeforeDisconnect(*this);
    // Closing the connection closes its datasets, as the class library does.
    const QList<core::ConnectionClient *> sets = m_dataSets;
    for (core::ConnectionClient *ds : sets)
        if (ds->clientActive())
            ds->closeForConnection();
    if (m_backend) {
        // An open transaction is rolled back before the backend is closed.
        if (m_transaction)
            m_backend->rollback();
        m_backend->close();
    }
    m_transaction = false;
    m_connected = false;
    emit connectedChanged(false);
    if (AfterDisconnect)
        AfterDisconnect(*this);
}

namespace {

// Texts whose translation is kept; the program's own texts are a few hundred, texts with literal
// values beyond that start the collection over.
constexpr qsizetype kKeptTranslations = 1024;

} // namespace

const QString &TMoravinDB::fileText(const QString &sql)
{
    auto it = m_fileTexts.constFind(sql);
    if (it != m_fileTexts.constEnd())
        return *it;
    // The translation is a pure function of the text; a refused text is never kept.
    const core::TranslateResult tr = core::translateFileSql(sql, m_nonTextColumns);
    if (!tr.ok)
        throw core::DbError(tr.error);
    // At 1024 kept texts the whole cache is cleared rather than trimmed. The returned reference
    // lasts only until a later call, so the caller copies it at once.
    if (m_fileTexts.size() >= kKeptTranslations)
        m_fileTexts.clear();
    return *m_fileTexts.insert(sql, tr.sql);
}

// Runs fn on the backend for the text as the program wrote it: connected first, the
// will-execute hook, the file-dialect text, and the lost-connection rule on failure.
template <typename Fn>
auto TMoravinDB::onBackend(const QString &sql, Fn &&fn) -> decltype(fn(sql))
{
    // This connects lazily. The hook sees the text as the program wrote it, and SQL Server texts
    // run untranslated.
    if (!Connected())
        Open();
    if (OnWillExecute)
        OnWillExecute(*this, sql);
    const QString text = isSqlServer() ? sql : fileText(sql);
    try {
        return fn(text);
    } catch (core::DbError &e) {
        // A lost link closes the connection and its datasets with it. A failure while closing is
        // dropped, so the original error is rethrown.
        if (isLostConnection(e)) {
            e.setLostConnection(true);
            try {
                Close();
            } catch (...) {
            }
        }
        throw;
    }
}

core::ResultSet TMoravinDB::Execute(const QString &sql, const QVariantList &binds, bool wantRows)
{
    return onBackend(sql, [&](const QString &text) { return m_backend->exec(text, binds, wantRows); });
}

TMoravinDB::OpenedRows TMoravinDB::OpenRows(const QString &sql, const QVariantList &binds, bool onDemand)
{
    return onBackend(sql, [&](const QString &text) {
        OpenedRows out;
        // A cursor is tried only when asked for, and a null cursor falls back to reading every
        // row.
        if (onDemand)
            out.cursor = m_backend->openCursor(text, binds);
        if (!out.cursor)
            out.rows = m_backend->exec(text, binds, true);
        return out;
    });
}

void TMoravinDB::ExecBatch(const QString &sql)
{
    onBackend(sql, [&](const QString &text) { m_backend->execBatch(text); });
}

qint64 TMoravinDB::ExecSQL(const QString &sql, const QVariantList &binds)
{
    // rowsAffected stays -1 when the backend does not report it.
    return Execute(sql, binds, false).rowsAffected;
}

core::ResultSet TMoravinDB::OpenQuery(const QString &sql, const QVariantList &binds)
{
    return Execute(sql, binds, true);
}

void TMoravinDB::BeginTrans()
{
    if (!Connected())
        Open();
    // Transactions do not nest, so a second BeginTrans throws. The flag is set only after the
    // backend has begun.
    if (m_transaction)
        throw core::DbError(QStringLiteral("Bağlantıda açık bir işlem zaten var."));
    m_backend->beginTransaction();
    m_transaction = true;
}

void TMoravinDB::CommitTrans()
{
    if (!m_transaction)
        return;
    // The flag is cleared before commit, so after a failing commit the connection no longer counts
    // as being in a transaction.
    m_transaction = false;
    m_backend->commit();
}

void TMoravinDB::RollbackTrans()
{
    if (!m_transaction)
        return;
    m_transaction = false;
    if (m_backend)
        m_backend->rollback();
}

QStringList TMoravinDB::KeyColumns(const QString &table)
{
    // Results are cached under the upper-case table name, empty lists included, and served even
    // while disconnected. Only a cache miss connects.
    const QString key = table.toUpper();
    auto it = m_keys.constFind(key);
    if (it != m_keys.constEnd())
        return *it;
    if (!Connected())
        Open();
    const QStringList keys = m_backend->keyColumns(table);
    m_keys.insert(key, keys);
    return keys;
}

QString TMoravinDB::DefaultDatabase() const
{
    return (m_backend && Connected()) ? m_backend->defaultDatabase() : QString();
}

int TMoravinDB::ActiveDataSetCount() const
{
    int n = 0;
    for (core::ConnectionClient *ds : m_dataSets)
        if (ds->clientActive())
            ++n;
    return n;
}

void TMoravinDB::attachDataSet(core::ConnectionClient *ds)
{
    // Attaching the same dataset twice keeps one entry.
    if (!m_dataSets.contains(ds))
        m_dataSets.append(ds);
}

void TMoravinDB::detachDataSet(core::ConnectionClient *ds)
{
    m_dataSets.removeAll(ds);
}

void TMoravinDB::dataSetClosed(core::ConnectionClient *)
{
    // The last active dataset to close closes the connection, unless KeepConnection is set, a
    // transaction is open or Close is already running.
    if (!KeepConnection && !m_closing && !m_transaction && m_connected && ActiveDataSetCount() == 0)
        Close();
}
