#pragma once
// Shared pieces of the functions registered on the file engine's handle: reading arguments,
// writing results, and the callbacks of the date functions (sqlitedatefunctions.cpp).
#include <QString>

#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace core::fnsupport {

QString textArg(sqlite3_value *v);
QString shown(sqlite3_value *v); // the argument between apostrophes, for messages
bool anyNull(int argc, sqlite3_value **argv);
void resultText(sqlite3_context *ctx, const QString &s);
void resultError(sqlite3_context *ctx, const QString &message);
std::optional<double> numberArg(sqlite3_value *v);
std::optional<qint64> integerArg(sqlite3_value *v); // floor of a number

using Callback = void (*)(sqlite3_context *, int, sqlite3_value **);

void dateValue(sqlite3_context *, int, sqlite3_value **);
void timeValue(sqlite3_context *, int, sqlite3_value **);
void cDate(sqlite3_context *, int, sqlite3_value **);
void dateDiff(sqlite3_context *, int, sqlite3_value **);
void year(sqlite3_context *, int, sqlite3_value **);
void month(sqlite3_context *, int, sqlite3_value **);
void day(sqlite3_context *, int, sqlite3_value **);
void now(sqlite3_context *, int, sqlite3_value **);
void today(sqlite3_context *, int, sqlite3_value **);

} // namespace core::fnsupport
