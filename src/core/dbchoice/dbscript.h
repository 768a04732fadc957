#pragma once
// The company creation script: placeholders filled in line by line, batches split at GO lines
// and run on a connection to the server's master database.
#include <QString>
#include <QStringList>

class TMoravinDB;

namespace core {

// A company code names a database and its files: letters, digits and underscore only.
bool IsCompanyCode(const QString &code);

// One script line with "OTELADI" replaced by the code and "DATADIR" by the data folder, in one
// pass (inserted text is not searched again). The folder stands inside string literals of the
// script, so its apostrophes are doubled.
QString FillScriptLine(const QString &line, const QString &code, const QString &dataDir);

// The batches of the script: the filled lines up to each line beginning with "GO"; lines after
// the last GO line are not part of any batch, and blank batches are dropped.
QStringList ScriptBatches(const QStringList &lines, const QString &code, const QString &dataDir);

// The server's default data folder (through the function fn_SQLServerDataDir, created in master
// when missing); any error leaves the classic default folder.
QString ServerDataDir(TMoravinDB &master);

} // namespace core

// Runs the script (a file name below the program folder) on the master connection for the
// company code; the first failing batch stops it and is passed on.
void RunDbScript(TMoravinDB &master, const QString &scriptFile, const QString &companyCode);
