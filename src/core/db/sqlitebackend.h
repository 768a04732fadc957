#pragma once
// The file engine: an SQLite file that stands in for the Access database. Statements run on the
// sqlite3 handle directly; column types come from the declared types (DATETIME, BIT ...), values
// of date columns are REAL day serials and booleans 0/1.
#include "core/db/dbbackend.h"

#include <QHash>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace core {

class SqliteReaderPool;

// Field kind of an SQLite declared type ("DATETIME", "VARCHAR(30)", "BIT" ...); size gets the length.
FieldKind kindFromDeclaredType(const QString &declType, int *size = nullptr);
// The value of column c of the statement's current row as a field of that kind holds it.
QVariant sqliteValue(sqlite3_stmt *st, int c, FieldKind kind);
// The same for one value (a cell, a function's argument).
QVariant sqliteCellValue(sqlite3_value *cell, FieldKind kind);
// Binds one value as the file engine stores it (dates as day serials); SQLite's result code.
int bindSqliteValue(sqlite3_stmt *st, int i, const QVariant &v);
// What every handle on a file needs before its first statement: the busy timeout, extended
// result codes and the file engine's functions. Throws DbError.
void configureSqliteHandle(sqlite3 *db, int busyTimeoutMs);
// Whether the text's first statement is empty (";" before anything but blanks and comments):
// SQLite would step over it and prepare the next one, which is no first statement.
bool startsWithEmptyStatement(const QByteArray &text);

class SqliteBackend : public DbBackend
{
public:
    SqliteBackend() = default;
    ~SqliteBackend() override;

    void open(const ConnectTarget &target) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    // One statement: a text holding more than blanks and comments after its first statement, or
    // whose first statement is empty, is refused before anything runs.
    ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override;
    void execBatch(const QString &sql) override;
    // A query of one statement that only reads and whose columns all have declared types, held
    // open on a reading handle of its own (sqlitecursor.cpp); null otherwise, and while this
    // handle is inside a transaction (the reading handle would not see its writes).
    std::unique_ptr<RowCursor> openCursor(const QString &sql, const QVariantList &binds) override;
    QStringList keyColumns(const QString &table) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    QString defaultDatabase() const override { return m_path; }
    QSet<QString> nonTextColumns() override;

    sqlite3 *handle() const { return m_db; }

private:
    // A statement prepared once and kept by its text, with the columns it declares.
    struct Prepared {
        sqlite3_stmt *statement = nullptr;
        quint64 lastUse = 0;
        QList<ColumnInfo> columns; // empty until first read
        QVector<bool> typed;
    };
    Prepared *keep(const QByteArray &text, sqlite3_stmt *st);
    void bindAll(sqlite3_stmt *st, const QVariantList &binds, int &next);
    void readColumns(sqlite3_stmt *st, QList<ColumnInfo> &columns, QVector<bool> &typed);
    void readRows(sqlite3_stmt *st, ResultSet &rs, Prepared *kept);
    ResultSet run(sqlite3_stmt *st, const QVariantList &binds, Prepared *kept);
    bool onlyBlanksFollow(const char *tail, const char *end);
    bool isAutoInc(const char *table, const char *column);
    [[noreturn]] void fail(const QString &what);
    // Sets WAL journaling; whether the file is in WAL mode now.
    bool setWalMode();
    void simple(const char *sql);

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::shared_ptr<SqliteReaderPool> m_readers;
    QHash<QByteArray, Prepared> m_cache;
    quint64 m_uses = 0;
    QHash<QByteArray, bool> m_autoIncCache;
    QHash<QString, QStringList> m_keys;
};

} // namespace core
