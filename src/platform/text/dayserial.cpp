#include "platform/text/dayserial.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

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
    if (!dt.isValid())
        return 0.0;
    return combine(epoch().daysTo(dt.date()), toDaySerial(dt.time()));
}

QDateTime fromDaySerial(double serial)
{
    // A local date-time asks the C library for the time zone, which looks at its file every time.
    // The rows read repeat a few dates and times: the last ones made are kept by their serial.
    struct Made {
        double serial = std::numeric_limits<double>::quiet_NaN();
        QDateTime value;
    };
    thread_local std::array<Made, 64> made;
    quint64 bits = 0;
    std::memcpy(&bits, &serial, sizeof bits);
    Made &slot = made[(bits * 0x9E3779B97F4A7C15ull) >> 58];
    if (slot.serial == serial)
        return slot.value;
    QDate d;
    int ms = 0;
    split(serial, &d, &ms);
    slot.value = d.isValid() ? QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms)) : QDateTime();
    slot.serial = serial;
    return slot.value;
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

} // namespace nvx
