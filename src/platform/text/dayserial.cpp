#include "platform/text/dayserial.h"

#include <cmath>

namespace nvx {

namespace {

constexpr double kMsPerDay = 86400000.0;

QDate epoch()
{
    return QDate(1899, 12, 30);
}

// Before the epoch the whole part counts days back while the fraction still runs forward from
// midnight: -1.25 is 1899-12-29 06:00.
double combine(qint64 days, double fraction)
{
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// Splits a serial into its date and milliseconds since midnight (rounded; 24:00 moves to the next day).
void split(double serial, QDate *date, int *ms)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9) {
        *date = QDate();
        *ms = 0;
        return;
    }
    const double whole = std::trunc(serial);
    qint64 msOfDay = std::llround(std::fabs(serial - whole) * kMsPerDay);
    QDate d = epoch().addDays(qint64(whole));
    if (msOfDay >= qint64(kMsPerDay)) {
        d = d.addDays(1);
        msOfDay -= qint64(kMsPerDay);
    }
    *date = d;
    *ms = int(msOfDay);
}

} // namespace

double toDaySerial(const QDate &d)
{
    return d.isValid() ? double(epoch().daysTo(d)) : 0.0;
}

double toDaySerial(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / kMsPerDay : 0.0;
}

double toDaySerial(const QDateTime &dt)
{
    // By what it reads: a local value inside a skipped hour is invalid, yet names its date.
    if (!dt.date().isValid())
        return 0.0;
    return combine(epoch().daysTo(dt.date()), toDaySerial(dt.time()));
}

QDateTime fromDaySerial(double serial)
{
    QDate d;
    int ms = 0;
    split(serial, &d, &ms);
    return d.isValid() ? wallClock(d, QTime::fromMSecsSinceStartOfDay(ms)) : QDateTime();
}

QDate dateFromSerial(double serial)
{
    QDate d;
    int ms = 0;
    split(serial, &d, &ms);
    return d;
}

QTime timeFromSerial(double serial)
{
    QDate d;
    int ms = 0;
    split(serial, &d, &ms);
    return d.isValid() ? QTime::fromMSecsSinceStartOfDay(ms) : QTime();
}

QDateTime wallClock(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime wallClock(const QDateTime &dt)
{
    if (dt.timeSpec() == Qt::UTC)
        return dt;
    return wallClock(dt.date(), dt.time());
}

QDateTime timeOfDayValue(const QTime &time)
{
    return wallClock(epoch(), time);
}

int compareWallClock(const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.date(), db = b.date();
    if (da != db)
        return da < db ? -1 : 1;
    const QTime ta = a.time(), tb = b.time();
    if (ta == tb)
        return 0;
    return ta < tb ? -1 : 1;
}

} // namespace nvx
