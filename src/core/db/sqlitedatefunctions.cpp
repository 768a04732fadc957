// Date functions of the file dialect over day serials (REAL days since 1899-12-30).
#include "core/db/sqlitefnsupport.h"
#include "core/sql/filedates.h"
#include "platform/text/formats.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace core::fnsupport {

namespace {

// The number of milliseconds in a day, 24 * 60 * 60 * 1000. DATEADD uses it to carry whole days
// out of a sum of times of day.
constexpr qint64 kMsPerDay = 86400000;

// On nullopt the error result is already set, so callers only need to return.
std::optional<double> serialOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const auto s = serialArg(v);
    if (!s)
        resultError(ctx, QStringLiteral("%1: tarih okunamadı").arg(QLatin1String(fn)));
    return s;
}

// Each of the two ways to fail sets its own error: the value is not a date, or it is a serial that
// fromSerial refuses.
std::optional<Moment> momentOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const auto s = serialOrError(ctx, fn, v);
    if (!s)
        return std::nullopt;
    Moment m;
    if (!filedates::fromSerial(*s, &m.date, &m.ms)) {
        resultError(ctx, QStringLiteral("%1: geçersiz tarih").arg(QLatin1String(fn)));
        return std::nullopt;
    }
    return m;
}

// A whole-number argument; halves are rounded away from zero.
std::optional<qint64> wholeOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    // Magnitudes above 1e15 are refused so that the cast to qint64 below stays within that type's
    // range.
    const auto d = convertibleArg(v);
    if (!d || std::fabs(*d) > 1e15) {
        resultError(ctx, QStringLiteral("%1: sayı değil").arg(QLatin1String(fn)));
        return std::nullopt;
    }
    // For example, 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
    return qint64(nvx::roundHalfAway(*d, 0));
}

// An invalid date, which QDate arithmetic gives when it overflows, or a year outside 100 to 9999,
// becomes an error instead of a serial.
void resultMoment(sqlite3_context *ctx, const char *fn, const QDate &date, qint64 msOfDay)
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return resultError(ctx, QStringLiteral("%1: geçersiz tarih").arg(QLatin1String(fn)));
    sqlite3_result_double(ctx, filedates::toSerial(date, int(msOfDay)));
}

// This is integer division that rounds toward negative infinity rather than toward zero, so
// floorDiv(-1, 3600) is -1 where plain division would give 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    // One is subtracted only when there is a remainder and the operands' signs differ, the only
    // case where truncation rounds up.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

enum class Unit { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Unknown };

// A name is trimmed and matched without regard to case, and each unit has three spellings: 'N', '
// mi ' and 'Minute' all give Minute.
Unit unitOf(const QString &interval)
{
    static const struct {
        const char *names[3];
        Unit unit;
    } table[] = {
        {{"yyyy", "yy", "year"}, Unit::Year},     {{"q", "qq", "quarter"}, Unit::Quarter},
        {{"m", "mm", "month"}, Unit::Month},      {{"y", "dy", "dayofyear"}, Unit::DayOfYear},
        {{"d", "dd", "day"}, Unit::Day},          {{"w", "dw", "weekday"}, Unit::Weekday},
        {{"ww", "wk", "week"}, Unit::Week},       {{"h", "hh", "hour"}, Unit::Hour},
        {{"n", "mi", "minute"}, Unit::Minute},    {{"s", "ss", "second"}, Unit::Second},
    };
    const QString key = interval.trimmed();
    for (const auto &row : table)
        for (const char *name : row.names)
            if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row.unit;
    return Unit::Unknown;
}

std::optional<Unit> unitOrError(sqlite3_context *ctx, const char *fn, sqlite3_value *v)
{
    const Unit u = unitOf(textArg(v));
    if (u == Unit::Unknown) {
        resultError(ctx, QStringLiteral("%1: geçersiz aralık").arg(QLatin1String(fn)));
        return std::nullopt;
    }
    return u;
}

// Boundaries crossed between the two moments, as the file dialect counts them.
qint64 difference(Unit unit, const Moment &a, const Moment &b)
{
    // This is the whole seconds since the Julian day origin, with milliseconds dropped. Only the
    // time units use it.
    const qint64 secA = a.date.toJulianDay() * 86400 + a.ms / 1000;
    const qint64 secB = b.date.toJulianDay() * 86400 + b.ms / 1000;
    switch (unit) {
    case Unit::Year:
        // Only the calendar year is compared, not the time elapsed: 31.12.2025 to 01.01.2026
        // counts as 1 year although the dates are one day apart.
        return b.date.year() - a.date.year();
    case Unit::Quarter:
        // A quarter is numbered as year * 4 plus 0 to 3, so the result counts the quarter
        // boundaries crossed: March 2026 to April 2026 gives 1.
        return (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
    case Unit::Month:
        return (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month());
    case Unit::DayOfYear:
    case Unit::Day:
        // The day of the year counts the same as the day here, and the time of day is ignored.
        return b.date.toJulianDay() - a.date.toJulianDay();
    case Unit::Hour:
        // Floor division counts the hour boundaries crossed, so 10:59:59 to 11:00:00 gives 1.
        return floorDiv(secB, 3600) - floorDiv(secA, 3600);
    case Unit::Minute:
        return floorDiv(secB, 60) - floorDiv(secA, 60);
    default:
        break;
    }
    // Second and any other unit that reaches this point fall back to whole seconds. DATEDIFF
    // refuses Week and Weekday before calling this.
    return secB - secA;
}

// The day of the week counted from `first` (1 Sunday ... 7 Saturday; 0 the system's, Monday).
int weekdayOf(const QDate &d, int first)
{
    if (first == 0)
        first = 2;
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday. Taking it modulo 7 and adding 1
    // makes Sunday 1 and Monday 2.
    const int fromSunday = d.dayOfWeek() % 7 + 1;
    // The count is shifted so that `first` becomes 1: a Wednesday (4) with first 2 gives (4 - 2 +
    // 7) % 7 + 1 = 3.
    return (fromSunday - first + 7) % 7 + 1;
}

// The week of the year, the week holding 1 January being the first.
int weekOf(const QDate &d, int first)
{
    // lead is the number of days of the first week that fall before 1 January. If 1 January is a
    // Wednesday and the week starts on Sunday, lead is 3, so 4 January is in week 1 and Sunday 5
    // January gives (4 + 3) / 7 + 1 = 2.
    const int lead = weekdayOf(QDate(d.year(), 1, 1), first) - 1;
    return (d.dayOfYear() - 1 + lead) / 7 + 1;
}

// The optional first-day argument at index `at` defaults to 1, Sunday. Values from 0 to 7 are
// accepted and halves are rounded as in wholeOrError. nullopt means the error result is set.
std::optional<int> firstDayOrError(sqlite3_context *ctx, const char *fn, int argc, sqlite3_value **argv, int at)
{
    if (argc <= at)
        return 1;
    const auto first = wholeOrError(ctx, fn, argv[at]);
    if (!first)
        return std::nullopt;
    if (*first < 0 || *first > 7) {
        resultError(ctx, QStringLiteral("%1: geçersiz haftanın ilk günü").arg(QLatin1String(fn)));
        return std::nullopt;
    }
    return int(*first);
}

// This is the shared body of YEAR through SECOND. NULL gives NULL, a value that is not a date
// gives an error, and any other value gives the integer that pick takes from the moment.
void part(sqlite3_context *ctx, sqlite3_value *v, const char *fn, int (*pick)(const Moment &))
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (const auto m = momentOrError(ctx, fn, v))
        sqlite3_result_int(ctx, pick(*m));
}

} // namespace

// DATEVALUE(x): the whole day of a date text or serial.
void dateValue(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Truncation drops the time of day, so 46000.75 gives 46000.
    if (const auto s = serialOrError(ctx, "DATEVALUE", argv[0]))
        sqlite3_result_double(ctx, std::trunc(*s));
}

// TIMEVALUE(x): the time of day as a fraction; a text without a time gives 0.
void timeValue(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // This is the size of the fraction, so 46000.25 gives 0.25, and fabs keeps the result
    // non-negative for serials below zero.
    if (const auto s = serialOrError(ctx, "TIMEVALUE", argv[0]))
        sqlite3_result_double(ctx, std::fabs(*s - std::trunc(*s)));
}

// CDATE(x): date and time as a serial.
void cDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // A number passes through unchanged without going through fromSerial. Only text is converted
    // to a serial.
    if (const auto s = serialOrError(ctx, "CDATE", argv[0]))
        sqlite3_result_double(ctx, *s);
}

// DATEDIFF(interval, d1, d2): 'yyyy', 'q', 'm', 'd' ('y'), 'h', 'n', 's' and the long names.
void dateDiff(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // unitOf is called directly instead of unitOrError so that Week and Weekday are refused with
    // the same message as an unknown name.
    const Unit unit = unitOf(textArg(argv[0]));
    if (unit == Unit::Unknown || unit == Unit::Weekday || unit == Unit::Week)
        return resultError(ctx, QStringLiteral("DATEDIFF: geçersiz aralık"));
    // The second date is not read when the first one fails, so only the first error is reported.
    const auto a = momentOrError(ctx, "DATEDIFF", argv[1]);
    if (!a)
        return;
    const auto b = momentOrError(ctx, "DATEDIFF", argv[2]);
    if (!b)
        return;
    // The result is negative when d2 comes before d1.
    sqlite3_result_int64(ctx, difference(unit, *a, *b));
}

// DATEADD(interval, n, d): n years, quarters, months, days ('y', 'd', 'w'), weeks ('ww'), hours,
// minutes or seconds later; the end of a month stays within the month (31.01 + 1 month = 28.02).
void dateAdd(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto unit = unitOrError(ctx, "DATEADD", argv[0]);
    if (!unit)
        return;
    const auto n = wholeOrError(ctx, "DATEADD", argv[1]);
    if (!n)
        return;
    const auto m = momentOrError(ctx, "DATEADD", argv[2]);
    if (!m)
        return;
    // This limit keeps n * 3 within int and n * unitMs within qint64. Four million days already
    // reaches past the years that resultMoment accepts.
    if (std::llabs(*n) > 4000000)
        return resultError(ctx, QStringLiteral("DATEADD: geçersiz tarih"));
    qint64 unitMs = 0;
    switch (*unit) {
    case Unit::Year:
        // The time of day is kept, and QDate::addYears moves 29 February to 28 February in a year
        // that is not a leap year.
        return resultMoment(ctx, "DATEADD", m->date.addYears(int(*n)), m->ms);
    case Unit::Quarter:
        return resultMoment(ctx, "DATEADD", m->date.addMonths(int(*n * 3)), m->ms);
    case Unit::Month:
        return resultMoment(ctx, "DATEADD", m->date.addMonths(int(*n)), m->ms);
    case Unit::Week:
        // Only 'ww' adds weeks. 'w' falls to the day units in the default branch.
        return resultMoment(ctx, "DATEADD", m->date.addDays(*n * 7), m->ms);
    case Unit::Hour:
        unitMs = 3600000;
        break;
    case Unit::Minute:
        unitMs = 60000;
        break;
    case Unit::Second:
        unitMs = 1000;
        break;
    default: // the day units
        return resultMoment(ctx, "DATEADD", m->date.addDays(*n), m->ms);
    }
    // Time units add to the milliseconds of the day and then carry whole days: 23:00 plus 2 hours
    // is 90000000 ms, which is one day and 3600000 ms, giving 01:00 on the next day.
    const qint64 ms = m->ms + *n * unitMs;
    // Floor division keeps the remainder non-negative when n is negative: 01:00 minus 2 hours is
    // -3600000 ms, so days is -1 and the time is 82800000 ms, 23:00 on the day before.
    const qint64 days = floorDiv(ms, kMsPerDay);
    resultMoment(ctx, "DATEADD", m->date.addDays(days), ms - days * kMsPerDay);
}

// DATEPART(interval, d[, first day of the week]): 'yyyy', 'q', 'm', 'y' (day of the year), 'd',
// 'w' (day of the week), 'ww' (week of the year), 'h', 'n', 's'.
void datePart(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto unit = unitOrError(ctx, "DATEPART", argv[0]);
    if (!unit)
        return;
    const auto m = momentOrError(ctx, "DATEPART", argv[1]);
    if (!m)
        return;
    // The first-day argument is checked after the date, and it is checked for every unit even
    // though only 'w' and 'ww' use it.
    const auto first = firstDayOrError(ctx, "DATEPART", argc, argv, 2);
    if (!first)
        return;
    const QDate &d = m->date;
    int v = 0;
    switch (*unit) {
    case Unit::Year: v = d.year(); break;
    case Unit::Quarter: v = (d.month() - 1) / 3 + 1; break;
    case Unit::Month: v = d.month(); break;
    case Unit::DayOfYear: v = d.dayOfYear(); break;
    case Unit::Day: v = d.day(); break;
    case Unit::Weekday: v = weekdayOf(d, *first); break;
    case Unit::Week: v = weekOf(d, *first); break;
    case Unit::Hour: v = m->ms / 3600000; break;
    case Unit::Minute: v = m->ms / 60000 % 60; break;
    case Unit::Second: v = m->ms / 1000 % 60; break;
    // This case cannot be reached because unitOrError refuses Unknown.
    case Unit::Unknown: break;
    }
    sqlite3_result_int(ctx, v);
}

// DATESERIAL(y, m, d): months and days beyond their range carry over (DATESERIAL(2026, 13, 0) is
// 31.12.2026); years 0-29 are 2000-2029, 30-99 are 1930-1999.
void dateSerial(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    qint64 v[3];
    for (int i = 0; i < 3; ++i) {
        const auto n = wholeOrError(ctx, "DATESERIAL", argv[i]);
        if (!n)
            return;
        v[i] = *n;
    }
    // These limits keep the int casts and the month and day arithmetic within range. Dates that
    // are still out of range are caught by the year check in resultMoment.
    if (std::llabs(v[0]) > 10000 || std::llabs(v[1]) > 120000 || std::llabs(v[2]) > 4000000)
        return resultError(ctx, QStringLiteral("DATESERIAL: geçersiz tarih"));
    // Two-digit years are mapped into a century, so 26 gives 2026 and 45 gives 1945. Negative
    // years and years of three or more digits are kept as they are.
    const int y = v[0] >= 0 && v[0] < 30 ? int(v[0]) + 2000 : v[0] >= 30 && v[0] < 100 ? int(v[0]) + 1900 : int(v[0]);
    const QDate first(y, 1, 1);
    if (!first.isValid())
        return resultError(ctx, QStringLiteral("DATESERIAL: geçersiz tarih"));
    // Counting from 1 January lets months and days run over or under their range by plain
    // addition: (2026, 13, 0) gives 1.1.2026 + 12 months = 1.1.2027, minus one day = 31.12.2026.
    resultMoment(ctx, "DATESERIAL", first.addMonths(int(v[1] - 1)).addDays(v[2] - 1), 0);
}

void year(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // YEAR, MONTH and DAY read only the date part, so any time of day is ignored.
    part(ctx, argv[0], "YEAR", [](const Moment &m) { return m.date.year(); });
}

void month(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    part(ctx, argv[0], "MONTH", [](const Moment &m) { return m.date.month(); });
}

void day(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    part(ctx, argv[0], "DAY", [](const Moment &m) { return m.date.day(); });
}

void hour(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The hour of the day is 0 to 23. MINUTE and SECOND below take their count of the day modulo
    // 60.
    part(ctx, argv[0], "HOUR", [](const Moment &m) { return m.ms / 3600000; });
}

void minute(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    part(ctx, argv[0], "MINUTE", [](const Moment &m) { return m.ms / 60000 % 60; });
}

void second(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    part(ctx, argv[0], "SECOND", [](const Moment &m) { return m.ms / 1000 % 60; });
}

// WEEKDAY(d[, first day of the week]): 1 for Sunday ... 7 for Saturday unless another first day
// is given (2 Monday ...; 0 the system's, Monday).
void weekday(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto m = momentOrError(ctx, "WEEKDAY", argv[0]);
    if (!m)
        return;
    // Without a second argument, first is 1, which gives the Sunday-based count.
    if (const auto first = firstDayOrError(ctx, "WEEKDAY", argc, argv, 1))
        sqlite3_result_int(ctx, weekdayOf(m->date, *first));
}

void now(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime t = QDateTime::currentDateTime();
    // This is local time, with the milliseconds of the day kept as the serial's fraction.
    sqlite3_result_double(ctx, filedates::toSerial(t.date(), t.time().msecsSinceStartOfDay()));
}

void today(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_double(ctx, filedates::toSerial(QDate::currentDate()));
}

} // namespace core::fnsupport
