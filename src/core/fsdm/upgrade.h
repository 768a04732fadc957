#pragma once
// One-time schema changes, run on SQL Server only (the file engine's schema already holds them),
// each guarded by a flag in CONFIG. A flag is set only when its statement went through, so a
// failed step runs again at the next start.
#include <QString>

// Drops and creates the view once per version.
void CreateViewOnce(const QString &version, const QString &view, const QString &body);
// Creates the table with a clustered primary key and a unique index on the key field, once, when
// it does not exist. columns carries the closing parenthesis and any storage clause.
void CreateTableIfMissing(const QString &table, const QString &key, const QString &columns);
// Adds the column once, when the table lacks it.
void AddColumnIfMissing(const QString &table, const QString &column, const QString &type);
// The one-time upgrade of the framework tables (ERISIM, OTEL, the USER key).
void UpgradeSchema();
