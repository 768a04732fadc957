#pragma once
// Shared between the files of the SQL routines.
#include <QString>

#include <exception>

class TMoravinDB;

namespace core {

// Closes the connection when the error is a lost connection (the next access connects with
// freshly read settings); true when it was one.
bool resetIfLost(TMoravinDB *db, const std::exception &e);
// RunSQLL that tells whether the text ran.
bool runLookup(const QString &sql);
// The action log file of the statements: "SQL" + the business date.
QString statementLogName();

} // namespace core
