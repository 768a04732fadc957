#include "core/db/sqlitefunctions.h"

#include "core/db/sqlitefnsupport.h"
#include "core/sql/filedates.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>

namespace core {

namespace {

using namespace fnsupport;

// ---- texts -------------------------------------------------------------------------------------

void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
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
    const auto len = argc > 2 ? integerArg(argv[2]) : std::optional<qint64>(-1);
    if (!start || *start < 1 || !len || (argc > 2 && *len < 0))
        return resultError(ctx, QStringLiteral("MID: geçersiz başlangıç veya uzunluk"));
    resultText(ctx, textArg(argv[0]).mid(*start - 1, *len));
}

void fnUcase(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

void fnLcase(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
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
        start = st ? std::max<qint64>(1, *st) : 1;
    }
    if (sub.isEmpty())
        return sqlite3_result_int64(ctx, 0);
    sqlite3_result_int64(ctx, s.indexOf(sub, start - 1, Qt::CaseInsensitive) + 1);
}

// VAL(s): the number at the start of the text ('.' as the decimal point, blanks skipped), else 0.
void fnVal(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto d = numberArg(argv[0]); d && sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_double(ctx, *d);
    QString digits;
    bool dot = false;
    for (const QChar c : textArg(argv[0])) {
        if (c.isSpace())
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty())
            digits += c;
        else if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char('.') && !dot)
            dot = true, digits += c;
        else
            break;
    }
    bool ok = false;
    const double d = digits.toDouble(&ok);
    sqlite3_result_double(ctx, ok ? d : 0.0);
}

// STR(n): the number with a leading blank when it is not negative.
void fnStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto d = numberArg(argv[0]);
    if (!d)
        return resultError(ctx, QStringLiteral("STR: sayı değil: %1").arg(shown(argv[0])));
    const QString s = filedates::serialText(*d);
    resultText(ctx, *d < 0 ? s : QLatin1Char(' ') + s);
}

// ---- numbers -----------------------------------------------------------------------------------

// INT(x): the largest whole number not above x (INT(-1.5) = -2), in the type it came in.
void fnInt(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    if (type == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
    resultError(ctx, QStringLiteral("INT: sayı değil: %1").arg(shown(argv[0])));
}

} // namespace

bool registerFileEngineFunctions(sqlite3 *db)
{
    if (!db)
        return false;
    struct Fn {
        const char *name;
        int args;
        bool deterministic;
        void (*call)(sqlite3_context *, int, sqlite3_value **);
    };
    static const Fn fns[] = {
        {"JLEFT", 2, true, fnLeft},          {"JRIGHT", 2, true, fnRight},
        {"MID", 2, true, fnMid},             {"MID", 3, true, fnMid},
        {"UCASE", 1, true, fnUcase},         {"LCASE", 1, true, fnLcase},
        {"CHARINDEX", 2, true, fnCharIndex}, {"CHARINDEX", 3, true, fnCharIndex},
        {"VAL", 1, true, fnVal},             {"STR", 1, true, fnStr},
        {"INT", 1, true, fnInt},
        {"DATEVALUE", 1, true, dateValue}, {"TIMEVALUE", 1, true, timeValue},
        {"CDATE", 1, true, cDate},         {"DATEDIFF", 3, true, dateDiff},
        {"YEAR", 1, true, year},           {"MONTH", 1, true, month},
        {"DAY", 1, true, day},
        {"NOW", 0, false, now},            {"DATE", 0, false, today},
    };
    bool ok = true;
    for (const Fn &f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        ok = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.call, nullptr, nullptr,
                                        nullptr)
                 == SQLITE_OK
             && ok;
    }
    return ok;
}

} // namespace core
