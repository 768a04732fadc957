#pragma once
// The file-engine dialect: statements written for the file database (and stored SQL that users
// write) are rewritten so SQLite runs them. A pure function; the connection calls it on every
// statement it sends to the file engine.
#include <QString>

namespace core {

struct TranslateResult {
    QString sql;
    bool ok = true;
    QString error; // set when the statement is refused (e.g. an autoincrement column added by ALTER)
};

TranslateResult translateFileSql(const QString &sql);

} // namespace core
