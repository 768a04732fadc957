// Number functions of the file dialect: the run-time "+", rounding and the conversions.
#include "core/db/sqlitefnsupport.h"
#include "core/sql/filedates.h"
#include "core/sql/numbertext.h"
#include "platform/text/formats.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace core::fnsupport {

namespace {

bool isText(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_TEXT || t == SQLITE_BLOB;
}

// A value as "+" counts it: a number, a text that is a number as a whole, or nothing (a text).
std::optional<numbertext::Number> plusNumber(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        numbertext::Number n;
        n.integer = sqlite3_value_int64(v);
        n.value = double(n.integer);
        n.isInteger = true;
        return n;
    }
    case SQLITE_FLOAT: {
        numbertext::Number n;
        n.value = sqlite3_value_double(v);
        return n;
    }
    default:
        return numbertext::read(textArg(v));
    }
}

std::optional<double> numberOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const auto d = convertibleArg(v);
    if (!d)
        resultError(ctx, QStringLiteral("%1: sayı değil").arg(QLatin1String(fn)));
    return d;
}

// CINT and CLNG: rounded to a whole number (halves away from zero) within the type's range.
void toWhole(sqlite3_context *ctx, sqlite3_value **argv, const char *fn, qint64 lowest, qint64 highest)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto d = numberOrError(ctx, fn, argv[0]);
    if (!d)
        return;
    const double r = nvx::roundHalfAway(*d, 0);
    if (!(r >= double(lowest) && r <= double(highest)))
        return resultError(ctx, QStringLiteral("%1: taşma").arg(QLatin1String(fn)));
    sqlite3_result_int64(ctx, qint64(r));
}

} // namespace

// JPLUS(a, b), what the translator writes for "+" when it cannot know the operands: texts join,
// numbers add, a number and a text that is a number add, a number and any other text join,
// NULL gives NULL.
void plus(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (isText(argv[0]) && isText(argv[1]))
        return resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
    const auto a = plusNumber(argv[0]);
    const auto b = plusNumber(argv[1]);
    if (!a || !b)
        return resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
    qint64 sum = 0;
    if (a->isInteger && b->isInteger && !__builtin_add_overflow(a->integer, b->integer, &sum))
        return sqlite3_result_int64(ctx, sum);
    sqlite3_result_double(ctx, a->value + b->value);
}

// INT(x): the largest whole number not above x (INT(-1.5) = -2), in the type it came in.
void intFloor(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    if (type == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
    resultError(ctx, QStringLiteral("INT: sayı değil"));
}

// FIX(x): the whole part, cut towards zero (FIX(-1.5) = -1).
void fix(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    if (const auto d = numberOrError(ctx, "FIX", argv[0]))
        sqlite3_result_double(ctx, std::trunc(*d));
}

void absolute(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 n = sqlite3_value_int64(argv[0]);
        if (n != std::numeric_limits<qint64>::min())
            return sqlite3_result_int64(ctx, n < 0 ? -n : n);
    }
    if (const auto d = numberOrError(ctx, "ABS", argv[0]))
        sqlite3_result_double(ctx, std::fabs(*d));
}

// ROUND(x[, decimals]): halves away from zero on the number as written (ROUND(2.675, 2) = 2.68),
// as the program rounds everywhere; negative decimals round to tens, hundreds ...
void roundNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    int decimals = 0;
    if (argc > 1) {
        const auto n = integerArg(argv[1]);
        if (!n || *n < -15 || *n > 15)
            return resultError(ctx, QStringLiteral("ROUND: geçersiz basamak sayısı"));
        decimals = int(*n);
    }
    if (decimals >= 0 && sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    if (const auto d = numberOrError(ctx, "ROUND", argv[0]))
        sqlite3_result_double(ctx, nvx::roundHalfAway(*d, decimals));
}

// VAL(s): the number at the start of the text ('.' as the decimal point, blanks skipped), else 0.
void val(sqlite3_context *ctx, int argc, sqlite3_value **argv)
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
void str(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto d = numberArg(argv[0]);
    if (!d)
        return resultError(ctx, QStringLiteral("STR: sayı değil"));
    const QString s = filedates::serialText(*d);
    resultText(ctx, *d < 0 ? s : QLatin1Char(' ') + s);
}

// CSTR(x): a number in the program's notation (decimal comma), a text as it is.
void cStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
        return resultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
    case SQLITE_FLOAT:
        return resultText(ctx, decimalText(sqlite3_value_double(argv[0])));
    default:
        return resultText(ctx, textArg(argv[0]));
    }
}

void cInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    toWhole(ctx, argv, "CINT", -32768, 32767);
}

void cLng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    toWhole(ctx, argv, "CLNG", -2147483648LL, 2147483647LL);
}

void cDbl(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto d = numberOrError(ctx, "CDBL", argv[0]))
        sqlite3_result_double(ctx, *d);
}

// CCUR(x): a money amount, kept to four decimals.
void cCur(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto d = numberOrError(ctx, "CCUR", argv[0]))
        sqlite3_result_double(ctx, nvx::roundHalfAway(*d, 4));
}

} // namespace core::fnsupport
