/*
 * Implements the text functions of the file dialect and registers every dialect function, together
 * with the Turkish collations, on a SQLite handle. Each callback has SQLite's scalar-function
 * shape. Most of them return NULL when any argument is NULL, and they report an unreadable length
 * or position as a statement error through resultError. The registration table pairs each name
 * with an argument count, so one callback registered under several counts serves its optional
 * arguments by reading argc.
 */
#include "core/db/sqlitefunctions.h"

#include "core/db/sqlitefnsupport.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace core {

namespace {

using namespace fnsupport;

// ---- texts -------------------------------------------------------------------------------------

void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // An argument that integerArg cannot read, or a negative one, is an error rather than NULL. A
    // count past the end gives the whole text, so JLEFT('abc', 5) is 'abc', and JRIGHT behaves the
    // same way.
    const auto n = integerArg(argv[1]);
    if (!n || *n < 0)
        return resultError(ctx, QStringLiteral("LEFT: geçersiz uzunluk"));
    resultText(ctx, textArg(argv[0]).left(*n));
}

void fnRight(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto n = integerArg(argv[1]);
    if (!n || *n < 0)
        return resultError(ctx, QStringLiteral("RIGHT: geçersiz uzunluk"));
    resultText(ctx, textArg(argv[0]).right(*n));
}

// MID(s, start[, length]), start counted from 1.
void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto start = integerArg(argv[1]);
    // With no length given, -1 asks QString::mid for the rest of the text. A length that is given
    // must not be negative.
    const auto len = argc > 2 ? integerArg(argv[2]) : std::optional<qint64>(-1);
    if (!start || *start < 1 || !len || (argc > 2 && *len < 0))
        return resultError(ctx, QStringLiteral("MID: geçersiz başlangıç veya uzunluk"));
    // The start counted from 1 becomes a 0-based index: MID('abcdef', 2, 3) calls mid(1, 3) and
    // gives 'bcd'. A start past the end gives an empty text.
    resultText(ctx, textArg(argv[0]).mid(*start - 1, *len));
}

// CHARINDEX(sub, s[, start]): position from 1, 0 when missing; case-insensitive like the text
// columns of the file engine.
void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString sub = textArg(argv[0]);
    const QString s = textArg(argv[1]);
    qint64 start = 1;
    if (argc > 2) {
        const auto st = integerArg(argv[2]);
        // A start below 1, or one that cannot be read, falls back to 1 instead of raising an
        // error, unlike INSTR.
        start = st ? std::max<qint64>(1, *st) : 1;
    }
    if (sub.isEmpty())
        return sqlite3_result_int64(ctx, 0);
    // indexOf gives -1 when nothing is found, so adding 1 yields 0. CHARINDEX('B', 'abc') finds
    // index 1 and returns 2.
    sqlite3_result_int64(ctx, s.indexOf(sub, start - 1, Qt::CaseInsensitive) + 1);
}

// LEN(s): the number of characters, trailing blanks included.
void fnLen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textArg(argv[0]).size());
}

// NZ(x[, other]): other (an empty text when not given) for NULL, else x.
void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL x is the very case handled here, so there is no anyNull check. A non-NULL x passes
    // through with its own type, so NZ(5) stays an integer.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    resultText(ctx, QString());
}

// JAMP(a, b, ...), what the translator makes of "&": the values joined as texts, a NULL read as an
// empty text and a number written as CSTR writes it; NULL only when every value is NULL.
void fnAmp(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString joined;
    bool any = false;
    // A NULL argument skips past the any = true line through continue. JAMP(NULL, 5, 'x') gives
    // '5x', and JAMP(NULL, NULL) gives NULL.
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            continue;
        case SQLITE_INTEGER:
            joined += QString::number(sqlite3_value_int64(argv[i]));
            break;
        case SQLITE_FLOAT:
            joined += decimalText(sqlite3_value_double(argv[i]));
            break;
        default:
            joined += textArg(argv[i]);
        }
        any = true;
    }
    if (!any)
        return sqlite3_result_null(ctx);
    resultText(ctx, joined);
}

// INSTR([start, ]s, sub[, compare]): where sub starts in s from 1, 0 when missing; compare 0
// tells case, 1 (the default, like the text columns) does not.
void fnInstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    qint64 start = 1;
    int at = 0;
    // With three or more arguments the first is the start and s and sub move one place right,
    // which is what at records. INSTR(2, 'abcb', 'b') searches from index 1, finds 1 and returns
    // 2.
    if (argc > 2) {
        const auto st = integerArg(argv[0]);
        if (!st || *st < 1)
            return resultError(ctx, QStringLiteral("INSTR: geçersiz başlangıç"));
        start = *st;
        at = 1;
    }
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc > 3) {
        const auto compare = integerArg(argv[3]);
        if (!compare || (*compare != 0 && *compare != 1))
            return resultError(ctx, QStringLiteral("INSTR: geçersiz karşılaştırma"));
        cs = *compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    }
    const QString s = textArg(argv[at]);
    const QString sub = textArg(argv[at + 1]);
    // A start past the end gives 0 even for an empty sub. Otherwise an empty sub is found at the
    // start itself, so INSTR(3, 'abc', '') is 3.
    if (start > s.size())
        return sqlite3_result_int64(ctx, 0);
    if (sub.isEmpty())
        return sqlite3_result_int64(ctx, start);
    sqlite3_result_int64(ctx, s.indexOf(sub, start - 1, cs) + 1);
}

} // namespace

bool registerFileEngineFunctions(sqlite3 *db)
{
    if (!db)
        return false;
    // An args value of -1 lets SQLite accept any number of arguments. SQLITE_DETERMINISTIC is set
    // only for functions whose result depends on their arguments alone, which leaves out NOW and
    // DATE.
    struct Fn {
        const char *name;
        int args;
        bool deterministic;
        void (*call)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite treats one name under different argument counts as separate functions and picks one
    // by the call's count. Registering like for 2 and 3 arguments replaces the LIKE operator on
    // this connection.
    static const Fn fns[] = {
        // texts
        {"JLEFT", 2, true, fnLeft},           {"JRIGHT", 2, true, fnRight},
        {"MID", 2, true, fnMid},              {"MID", 3, true, fnMid},
        {"UCASE", 1, true, upperTurkish},     {"LCASE", 1, true, lowerTurkish},
        {"LIKE", 2, true, like},              {"LIKE", 3, true, like},
        {"CHARINDEX", 2, true, fnCharIndex},  {"CHARINDEX", 3, true, fnCharIndex},
        {"INSTR", 2, true, fnInstr},          {"INSTR", 3, true, fnInstr},
        {"INSTR", 4, true, fnInstr},          {"LEN", 1, true, fnLen},
        {"NZ", 1, true, fnNz},                {"NZ", 2, true, fnNz},
        {"JAMP", -1, true, fnAmp},
        {"FORMAT", 1, true, format},          {"FORMAT", 2, true, format},
        // numbers
        {"JPLUS", 2, true, plus},
        {"VAL", 1, true, val},                {"STR", 1, true, str},
        {"INT", 1, true, intFloor},           {"FIX", 1, true, fix},
        {"ABS", 1, true, absolute},           {"ROUND", 1, true, roundNumber},
        {"ROUND", 2, true, roundNumber},      {"CSTR", 1, true, cStr},
        {"CINT", 1, true, cInt},              {"CLNG", 1, true, cLng},
        {"CDBL", 1, true, cDbl},              {"CCUR", 1, true, cCur},
        // dates
        {"DATEVALUE", 1, true, dateValue},    {"TIMEVALUE", 1, true, timeValue},
        {"CDATE", 1, true, cDate},            {"DATEDIFF", 3, true, dateDiff},
        {"DATEADD", 3, true, dateAdd},        {"DATEPART", 2, true, datePart},
        {"DATEPART", 3, true, datePart},      {"DATESERIAL", 3, true, dateSerial},
        {"YEAR", 1, true, year},              {"MONTH", 1, true, month},
        {"DAY", 1, true, day},                {"HOUR", 1, true, hour},
        {"MINUTE", 1, true, minute},          {"SECOND", 1, true, second},
        {"WEEKDAY", 1, true, weekday},        {"WEEKDAY", 2, true, weekday},
        {"NOW", 0, false, now},               {"DATE", 0, false, today},
        // the post's check of a changed column
        {"NVX_SAME_AS_READ", 3, true, sameAsRead},
    };
    bool ok = true;
    for (const Fn &f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The registration call comes before && ok, so an earlier failure never skips the rest; ok
        // remembers whether any of them failed.
        ok = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.call, nullptr, nullptr,
                                        nullptr)
                 == SQLITE_OK
             && ok;
    }
    // The collations are registered after all the functions, and the result is false if any single
    // registration failed.
    return registerTurkishCollation(db) && ok;
}

} // namespace core
