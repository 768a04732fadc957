#pragma once
// ADO-form connection strings ("Provider=...;Data Source=...") and their mapping to the engines.
#include "core/db/dbbackend.h"

#include <QString>

namespace core {

// Value of a key ("Data Source", "Initial Catalog" ...), keys compared without case; empty when absent.
QString connectionValue(const QString &connectionString, const QString &key);
bool hasConnectionKey(const QString &connectionString, const QString &key);

// True for a SQL Server provider (the dialect flag of a connection).
bool isSqlServerProvider(const QString &connectionString);

// Maps the string to a target; throws DbError for an unknown provider or a missing data source.
ConnectTarget mapConnectionString(const QString &connectionString, int loginTimeout);

// DRIVER={FreeTDS};SERVER=..;PORT=..;DATABASE=..;UID=..;PWD=..;TDS_Version=7.4;ClientCharset=UTF-8;
QString freeTdsString(const QString &dataSource, const QString &database, const QString &user,
                      const QString &password);

} // namespace core
