/*
 * Converts SQLite argument values to Qt values, and Qt values back into SQLite results, for the
 * dialect's registered functions. Dates travel as day serials: serialArg first tries a text as a
 * day-first date through filedates and only then as a plain number, and momentArg splits the
 * serial into a calendar date and milliseconds of the day. numberArg takes numbers only as SQLite
 * reads them, while convertibleArg also accepts text in the local notation.
 */
#include "core/db/sqlitefnsupport.h"

#include "core/sql/filedates.h"
#include "platform/text/formats.h"

#include <sqlite3.h>

#include <cmath>

namespace core::fnsupport {

QString textArg(sqlite3_value *v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so that the byte count is that of
    // the UTF-8 text just produced.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

std::optional<double> numberArg(sqlite3_value *v)
{
    // sqlite3_value_numeric_type also converts text that looks like a number, so '2.5' is accepted
    // here.
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return std::nullopt;
    }
}

std::optional<qint64> integerArg(sqlite3_value *v)
{
    const auto d = numberArg(v);
    if (!d)
        return std::nullopt;
    // The floor, not truncation, is used: -2.5 gives -3.
    return qint64(std::floor(*d));
}

std::optional<double> convertibleArg(sqlite3_value *v)
{
    if (const auto d = numberArg(v))
        return d;
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    bool ok = false;
    const double d = nvx::parseNumber(textArg(v), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString decimalText(double d)
{
    // The 'g' format drops trailing zeros, so 2.50 becomes "2,5", but very large values switch to
    // exponent form (1e20 gives "1e+20").
    return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> serialArg(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return numberArg(v);
    const QString t = textArg(v);
    if (const auto dt = filedates::parse(t, filedates::DayOrder::DayFirst))
        return filedates::toSerial(dt->date, dt->msOfDay);
    bool ok = false;
    // The fallback reads with a decimal point only, as in "46000.5".
    const double d = t.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<Moment> momentArg(sqlite3_value *v)
{
    const auto s = serialArg(v);
    Moment m;
    if (!s || !filedates::fromSerial(*s, &m.date, &m.ms))
        return std::nullopt;
    return m;
}

} // namespace core::fnsupport
