#pragma once
// The database connection. It keeps its connection string in the ADO form and maps it when it
// opens (file engine or SQL Server). Every statement and every dataset open goes through
// Execute(): the before/after-connect and will-execute hooks, the file-dialect translation and
// the lost-connection rule hang there.
#include "core/db/dbbackend.h"
#include "core/db/dbtypes.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;

namespace core {
class DbBackend;
class RecordingBackend;
class ConnectionClient;
}

class TMoravinDB : public QObject
{
    Q_OBJECT
public:
    explicit TMoravinDB(QObject *parent = nullptr);
    ~TMoravinDB() override;

    // User text of audit rows; while empty, datasets on this connection write none.
    QString eUserCode;
    // Branch id of the logged-in user, the default SUBEID of datasets that require a branch.
    QString eSUBEID;

    int ConnectionTimeout = 45; // seconds
    int CommandTimeout = 30;    // seconds
    // Off: the connection closes when its last open dataset closes.
    bool KeepConnection = false;
    bool LoginPrompt = false;

    std::function<void(TMoravinDB &)> BeforeConnect;
    std::function<void(TMoravinDB &)> AfterConnect;
    std::function<void(TMoravinDB &)> BeforeDisconnect;
    std::function<void(TMoravinDB &)> AfterDisconnect;
    // Before every statement and dataset open, with the text as the program wrote it.
    std::function<void(TMoravinDB &, const QString &sql)> OnWillExecute;

    QString ConnectionString() const { return m_connectionString; }
    // Closes the connection when the text changes.
    void setConnectionString(const QString &cs);

    bool Connected() const;
    void Open();
    void Close();
    void setConnected(bool on) { on ? Open() : Close(); }

    // The dialect: true for a SQL Server provider, false for the file dialect.
    bool isSqlServer() const;

    // The one statement path. wantRows: the result's rows are read (a dataset open). On the file
    // engine the text is one statement: more than blanks and comments after it is refused.
    core::ResultSet Execute(const QString &sql, const QVariantList &binds = {}, bool wantRows = false);
    // A script of statements run one after the other, for the callers that run scripts by design.
    void ExecBatch(const QString &sql);
    // A statement that returns no rows; the number of rows it touched.
    qint64 ExecSQL(const QString &sql, const QVariantList &binds = {});
    core::ResultSet OpenQuery(const QString &sql, const QVariantList &binds = {});
    // A dataset open through the same path: with onDemand the rows come as they are asked for
    // when the engine can hold the query open (`cursor`), else every row is read (`rows`).
    struct OpenedRows {
        std::unique_ptr<core::RowCursor> cursor;
        core::ResultSet rows;
    };
    OpenedRows OpenRows(const QString &sql, const QVariantList &binds, bool onDemand);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_transaction; }
    // Runs fn in a transaction; rolls back and rethrows when it throws. Inside a transaction
    // already open, fn joins it: the outer one commits or rolls back.
    template <typename Fn>
    auto inTransaction(Fn &&fn) -> decltype(fn());

    // Tests: answers come from a recording backend that stays installed across reconnects.
    core::RecordingBackend *useRecording();
    void setBackend(std::unique_ptr<core::DbBackend> backend);
    core::DbBackend *backend() const { return m_backend.get(); }
    sqlite3 *sqliteHandle() const; // the file engine's handle while connected, else null

    QStringList KeyColumns(const QString &table);
    QString DefaultDatabase() const;

    // Datasets that use this connection.
    int ActiveDataSetCount() const;
    void attachDataSet(core::ConnectionClient *ds);
    void detachDataSet(core::ConnectionClient *ds);
    void dataSetClosed(core::ConnectionClient *ds);

    // The lost-connection rule: connection error type, SQLSTATE 08xxx or the text "Bağlantı ".
    static bool isLostConnection(const core::DbError &e);

signals:
    void connectedChanged(bool connected);

private:
    // The file-dialect text of a statement, translated once per text.
    const QString &fileText(const QString &sql);
    // Connects when needed, tells OnWillExecute, translates, and applies the lost-connection rule.
    template <typename Fn>
    auto onBackend(const QString &sql, Fn &&fn) -> decltype(fn(sql));

    QString m_connectionString;
    std::unique_ptr<core::DbBackend> m_backend;
    bool m_fixedBackend = false;
    bool m_connected = false;
    bool m_closing = false;
    bool m_connecting = false;
    bool m_transaction = false;
    QList<core::ConnectionClient *> m_dataSets;
    QHash<QString, QStringList> m_keys;
    QHash<QString, QString> m_fileTexts; // the translation of each text the program sent
    QSet<QString> m_nonTextColumns;      // orders by them need no text collation
};

template <typename Fn>
auto TMoravinDB::inTransaction(Fn &&fn) -> decltype(fn())
{
    if (m_transaction)
        return fn();
    BeginTrans();
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            CommitTrans();
        } else {
            auto r = fn();
            CommitTrans();
            return r;
        }
    } catch (...) {
        RollbackTrans();
        throw;
    }
}
