#pragma once
// SQL Server through Qt's QODBC driver and the FreeTDS ODBC driver (any ODBC driver works: the
// tests run it through the SQLite ODBC driver). Errors carry the driver's SQLSTATE.
#include "core/db/dbbackend.h"

#include <QSqlDatabase>

class QSqlError;
class QSqlQuery;

namespace core {

class OdbcBackend : public DbBackend
{
public:
    OdbcBackend();
    ~OdbcBackend() override;

    void open(const ConnectTarget &target) override;
    void close() override;
    bool isOpen() const override;
    ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override;
    QStringList keyColumns(const QString &table) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    QString defaultDatabase() const override { return m_database; }

    // The SQLSTATE of a driver error: its native code when that has the form, else "[xxxxx]" in the text.
    static QString sqlStateOf(const QSqlError &e);
    // The name of the Qt connection, for tests that reach the driver's handles.
    QString connectionName() const { return m_name; }

    struct Diagnostic {
        QString state;
        QString message;
    };

private:
    Diagnostic diagnostic(const QSqlQuery *q) const;
    [[noreturn]] void fail(const QSqlError &e, bool connecting, const Diagnostic &d = {});

    QString m_name;
    QString m_database;
};

} // namespace core
