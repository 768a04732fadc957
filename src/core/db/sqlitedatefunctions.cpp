// Date functions of the file dialect over day serials (REAL days since 1899-12-30).
#include "core/db/sqlitefnsupport.h"
#include "core/sql/filedates.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace core::fnsupport {

namespace {

using filedates::DayOrder;

// A date argument: a serial as it is; a text in the system's day-first order (month first when
// that is no date), or a number written as text.
std::optional<double> serialArg(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return numberArg(v);
    const QString t = textArg(v);
    if (const auto dt = filedates::parse(t, DayOrder::DayFirst))
        return filedates::toSerial(dt->date, dt->msOfDay);
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<double> serialOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const auto s = serialArg(v);
    if (!s)
        resultError(ctx, QStringLiteral("%1: tarih okunamadı: %2").arg(QLatin1String(fn), shown(v)));
    return s;
}

struct Moment {
    QDate date;
    int ms = 0;
};

std::optional<Moment> momentOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const auto s = serialOrError(ctx, fn, v);
    if (!s)
        return std::nullopt;
    Moment m;
    if (!filedates::fromSerial(*s, &m.date, &m.ms)) {
        resultError(ctx, QStringLiteral("%1: geçersiz tarih: %2").arg(QLatin1String(fn), shown(v)));
        return std::nullopt;
    }
    return m;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

enum class Unit { Year, Quarter, Month, Day, Hour, Minute, Second, Unknown };

Unit unitOf(const QString &interval)
{
    static const struct {
        const char *names[4];
        Unit unit;
    } table[] = {
        {{"yyyy", "yy", "year", nullptr}, Unit::Year},
        {{"q", "qq", "quarter", nullptr}, Unit::Quarter},
        {{"m", "mm", "month", nullptr}, Unit::Month},
        {{"d", "dd", "day", nullptr}, Unit::Day},
        {{"y", "dy", "dayofyear", nullptr}, Unit::Day},
        {{"h", "hh", "hour", nullptr}, Unit::Hour},
        {{"n", "mi", "minute", nullptr}, Unit::Minute},
        {{"s", "ss", "second", nullptr}, Unit::Second},
    };
    const QString key = interval.trimmed();
    for (const auto &row : table)
        for (const char *name : row.names)
            if (name && key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row.unit;
    return Unit::Unknown;
}

// Boundaries crossed between the two moments, as the file dialect counts them.
qint64 difference(Unit unit, const Moment &a, const Moment &b)
{
    const qint64 secA = a.date.toJulianDay() * 86400 + a.ms / 1000;
    const qint64 secB = b.date.toJulianDay() * 86400 + b.ms / 1000;
    switch (unit) {
    case Unit::Year:
        return b.date.year() - a.date.year();
    case Unit::Quarter:
        return (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
    case Unit::Month:
        return (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month());
    case Unit::Day:
        return b.date.toJulianDay() - a.date.toJulianDay();
    case Unit::Hour:
        return floorDiv(secB, 3600) - floorDiv(secA, 3600);
    case Unit::Minute:
        return floorDiv(secB, 60) - floorDiv(secA, 60);
    case Unit::Second:
    case Unit::Unknown:
        break;
    }
    return secB - secA;
}

void datePart(sqlite3_context *ctx, sqlite3_value *v, const char *fn, int (QDate::*part)() const)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (const auto m = momentOrError(ctx, fn, v))
        sqlite3_result_int(ctx, (m->date.*part)());
}

} // namespace

// DATEVALUE(x): the whole day of a date text or serial.
void dateValue(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto s = serialOrError(ctx, "DATEVALUE", argv[0]))
        sqlite3_result_double(ctx, std::trunc(*s));
}

// TIMEVALUE(x): the time of day as a fraction; a text without a time gives 0.
void timeValue(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto s = serialOrError(ctx, "TIMEVALUE", argv[0]))
        sqlite3_result_double(ctx, std::fabs(*s - std::trunc(*s)));
}

// CDATE(x): date and time as a serial.
void cDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto s = serialOrError(ctx, "CDATE", argv[0]))
        sqlite3_result_double(ctx, *s);
}

// DATEDIFF(interval, d1, d2): 'yyyy', 'q', 'm', 'd' ('y'), 'h', 'n', 's' and the long names.
void dateDiff(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Unit unit = unitOf(textArg(argv[0]));
    if (unit == Unit::Unknown)
        return resultError(ctx, QStringLiteral("DATEDIFF: geçersiz aralık: %1").arg(shown(argv[0])));
    const auto a = momentOrError(ctx, "DATEDIFF", argv[1]);
    if (!a)
        return;
    const auto b = momentOrError(ctx, "DATEDIFF", argv[2]);
    if (!b)
        return;
    sqlite3_result_int64(ctx, difference(unit, *a, *b));
}

void year(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    datePart(ctx, argv[0], "YEAR", &QDate::year);
}

void month(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    datePart(ctx, argv[0], "MONTH", &QDate::month);
}

void day(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    datePart(ctx, argv[0], "DAY", &QDate::day);
}

void now(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime t = QDateTime::currentDateTime();
    sqlite3_result_double(ctx, filedates::toSerial(t.date(), t.time().msecsSinceStartOfDay()));
}

void today(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_double(ctx, filedates::toSerial(QDate::currentDate()));
}

} // namespace core::fnsupport
