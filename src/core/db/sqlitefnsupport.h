#pragma once
// Shared pieces of the functions registered on the file engine's handle: reading arguments,
// writing results, and the callbacks of the number, date and format functions
// (sqlitenumberfunctions.cpp, sqlitedatefunctions.cpp, sqliteformat.cpp).
#include <QDate>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace core::fnsupport {

QString textArg(sqlite3_value *v);
bool anyNull(int argc, sqlite3_value **argv);
void resultText(sqlite3_context *ctx, const QString &s);
void resultError(sqlite3_context *ctx, const QString &message);
std::optional<double> numberArg(sqlite3_value *v);
std::optional<qint64> integerArg(sqlite3_value *v); // floor of a number
// A number, or a text that reads as one in SQLite's notation ('2.5') or as people type numbers
// here ('1.234,50', '2,5'): the argument of the conversion and rounding functions.
std::optional<double> convertibleArg(sqlite3_value *v);
// The number with a decimal comma and up to 15 significant digits ("2,5", "46387"), as CSTR
// writes it.
QString decimalText(double d);

// A date argument: a day serial, or a text in the system's day-first order (month first when
// that is no date), or a number written as text.
std::optional<double> serialArg(sqlite3_value *v);
struct Moment {
    QDate date;
    int ms = 0; // of the day
};
std::optional<Moment> momentArg(sqlite3_value *v); // nullopt when it is no date

using Callback = void (*)(sqlite3_context *, int, sqlite3_value **);

// numbers
void plus(sqlite3_context *, int, sqlite3_value **);
void intFloor(sqlite3_context *, int, sqlite3_value **);
void fix(sqlite3_context *, int, sqlite3_value **);
void absolute(sqlite3_context *, int, sqlite3_value **);
void roundNumber(sqlite3_context *, int, sqlite3_value **);
void val(sqlite3_context *, int, sqlite3_value **);
void str(sqlite3_context *, int, sqlite3_value **);
void cStr(sqlite3_context *, int, sqlite3_value **);
void cInt(sqlite3_context *, int, sqlite3_value **);
void cLng(sqlite3_context *, int, sqlite3_value **);
void cDbl(sqlite3_context *, int, sqlite3_value **);
void cCur(sqlite3_context *, int, sqlite3_value **);

// dates
void dateValue(sqlite3_context *, int, sqlite3_value **);
void timeValue(sqlite3_context *, int, sqlite3_value **);
void cDate(sqlite3_context *, int, sqlite3_value **);
void dateDiff(sqlite3_context *, int, sqlite3_value **);
void dateAdd(sqlite3_context *, int, sqlite3_value **);
void datePart(sqlite3_context *, int, sqlite3_value **);
void dateSerial(sqlite3_context *, int, sqlite3_value **);
void year(sqlite3_context *, int, sqlite3_value **);
void month(sqlite3_context *, int, sqlite3_value **);
void day(sqlite3_context *, int, sqlite3_value **);
void hour(sqlite3_context *, int, sqlite3_value **);
void minute(sqlite3_context *, int, sqlite3_value **);
void second(sqlite3_context *, int, sqlite3_value **);
void weekday(sqlite3_context *, int, sqlite3_value **);
void now(sqlite3_context *, int, sqlite3_value **);
void today(sqlite3_context *, int, sqlite3_value **);

// the post's check (sqlitesameasread.cpp)
void sameAsRead(sqlite3_context *, int, sqlite3_value **);

// texts
void format(sqlite3_context *, int, sqlite3_value **);
// Turkish text (sqliteturkish.cpp): LIKE in place of SQLite's own, upper and lower case, and the
// collations TURKCE and TURKCE_ARA.
void like(sqlite3_context *, int, sqlite3_value **);
void upperTurkish(sqlite3_context *, int, sqlite3_value **);
void lowerTurkish(sqlite3_context *, int, sqlite3_value **);
bool registerTurkishCollation(sqlite3 *db);

} // namespace core::fnsupport
