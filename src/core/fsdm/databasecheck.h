#pragma once
// Whether the database the settings name can be used, told before anything runs on it: a file
// that is missing, not a database or cut short, a path that leaves the program folder, or a
// settings file that cannot be read gives one message naming the file and the reason.
#include <QString>

// The full path of a file database name: below the program folder unless it is absolute.
QString DatabaseFilePath(const QString &name);
// Why the file database cannot be used; empty when it can. Reads the path and the file's header.
QString FileDatabaseProblem(const QString &name);
// Why Database.ini (module 64: DataMuh.ini) cannot be read; empty when it can or does not exist
// yet (it is then written with its defaults).
QString DbIniProblem();
QString DbIniPath();
// The one message: "Veritabanı açılamadı : <file>", a carriage return and the reason.
void ShowUnusableDatabase(const QString &file, const QString &reason);
