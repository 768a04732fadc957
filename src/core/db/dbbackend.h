#pragma once
// What the connection needs of an engine. Three implementations: the file engine (SQLite),
// SQL Server (QODBC with FreeTDS) and the recording backend of the tests.
#include "core/db/dbtypes.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

namespace core {

// Where a connection goes, mapped from its ADO-form connection string.
struct ConnectTarget {
    enum class Engine { File, SqlServer };
    Engine engine = Engine::File;
    QString filePath;   // file engine
    QString odbc;       // SQL Server: the complete ODBC connection string
    QString server;     // SQL Server, for messages
    QString database;
    QStringList sessionStatements; // run after connecting (SQL Server: SET DATEFORMAT mdy)
    int loginTimeout = 45;
    int busyTimeoutMs = 30000;
};

class DbBackend
{
public:
    virtual ~DbBackend() = default;
    virtual void open(const ConnectTarget &target) = 0; // throws DbError
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Runs one statement; with wantRows the result's rows are read.
    virtual ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) = 0;
    // Runs a script of statements, each after the other (a server takes a batch as one text).
    virtual void execBatch(const QString &sql) { exec(sql, {}, false); }
    // Primary key columns of a table, empty when unknown.
    virtual QStringList keyColumns(const QString &table) = 0;
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual QString defaultDatabase() const { return QString(); }
    // Names (upper case) of the columns that hold no text in any table or view: an order by them
    // needs no text collation. Empty when the engine does not say.
    virtual QSet<QString> nonTextColumns() { return {}; }
};

} // namespace core
