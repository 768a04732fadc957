#pragma once
// Error reporting and the statement monitor of the main connection.
#include <QDateTime>
#include <QString>

class TMoravinDB;

// Shows and logs one error message as the settings "Error Handling"/"Error Mesajlarini Goster"
// and "Error Mesajlarini Kaydet" say. Never raises.
void HandleError(const QString &text);
// Appends one entry to Errors\ErrorLog.Txt: section the short date, key the time + " : " + the
// user code (a second entry of the same key gets " (2)", " (3)" ... so both stay). When the file
// cannot be written it is moved aside to <date>ErrorLog.Txt and the entry starts a new file.
void AppendErrorLog(const QString &text);
void AppendErrorLog(const QString &text, const QDateTime &when);
// Statement monitor (OnWillExecute of DB): before every statement and dataset open. Only users
// above level 5 see it; this program's main form has neither the memo nor the status bar it
// writes to, so it shows nothing.
void DBWillExecute(TMoravinDB &connection, const QString &sql);
