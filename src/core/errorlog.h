#pragma once
// Error reporting and the statement monitor of the main connection.
#include <QString>

class TMoravinDB;

// Shows and logs one error message as the settings say.
void HandleError(const QString &text);
// Appends one entry to Errors\ErrorLog.Txt.
void AppendErrorLog(const QString &text);
// Statement monitor (OnWillExecute of DB): before every statement and dataset open.
void DBWillExecute(TMoravinDB &connection, const QString &sql);
