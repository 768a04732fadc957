#pragma once
// What the connection needs of an engine. Three implementations: the file engine (SQLite),
// SQL Server (QODBC with FreeTDS) and the recording backend of the tests.
#include "core/db/dbtypes.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace core {

// The rows of a query read as they are asked for, from a statement the engine holds open.
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    virtual const QList<ColumnInfo> &columns() const = 0;
    // Appends up to `count` further rows to `out`; false once the statement has no more.
    virtual bool fetch(int count, QList<Row> &out) = 0;
    virtual bool atEnd() const = 0;
    // Every row the statement returns, counted on the same snapshot the rows come from (so the
    // count and the rows agree whatever was written meanwhile); -1 when it cannot be counted.
    virtual qint64 totalRows() = 0;
};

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
    // A query held open and read as its rows are asked for; null when the engine cannot do it for
    // this text (the caller then reads every row with exec).
    virtual std::unique_ptr<RowCursor> openCursor(const QString & /*sql*/, const QVariantList & /*binds*/)
    {
        return nullptr;
    }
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
