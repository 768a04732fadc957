// Standard routines on dates and times: day serials from 1899-12-30, texts in the program's
// fixed formats (dd.MM.yyyy, HH:mm:ss).
#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <cmath>

namespace script::stdfn {

Value now(Interpreter &, Args &)
{
    return Value::dateTime(QDateTime::currentDateTime());
}

Value date(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QDate::currentDate()));
}

Value time(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QTime::currentTime()));
}

Value dateToStr(Interpreter &, Args &a)
{
    return Value(script::dateToStr(a[0].toDateTime()));
}

Value timeToStr(Interpreter &, Args &a)
{
    return Value(script::timeToStr(a[0].toDateTime()));
}

Value dateTimeToStr(Interpreter &, Args &a)
{
    return Value(script::dateTimeToStr(a[0].toDateTime()));
}

Value strToDate(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    const QDate d = nvx::parseDate(s);
    if (!d.isValid())
        fail(QStringLiteral("'%1' is not a valid date").arg(s));
    return Value::dateTime(nvx::toDaySerial(d));
}

Value formatDateTime(Interpreter &, Args &a)
{
    return Value(script::formatDateTime(a[0].toString(), a[1].toDateTime()));
}

Value encodeDate(Interpreter &, Args &a)
{
    const qint64 y = a[0].toInteger(), m = a[1].toInteger(), d = a[2].toInteger();
    const QDate date = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31 ? QDate(int(y), int(m), int(d)) : QDate();
    if (!date.isValid())
        fail(QStringLiteral("Invalid argument to date encode"));
    return Value::dateTime(nvx::toDaySerial(date));
}

// DecodeDate(d, var year, var month, var day).
Value decodeDate(Interpreter &, Args &a)
{
    const QDate d = nvx::dateFromSerial(a[0].toDateTime());
    a[1] = Value(qint64(d.year()));
    a[2] = Value(qint64(d.month()));
    a[3] = Value(qint64(d.day()));
    return Value();
}

Value encodeTime(Interpreter &, Args &a)
{
    const qint64 h = a[0].toInteger(), n = a[1].toInteger(), s = a[2].toInteger(), ms = a[3].toInteger();
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        fail(QStringLiteral("Invalid argument to time encode"));
    return Value::dateTime(nvx::toDaySerial(QTime(int(h), int(n), int(s), int(ms))));
}

// DecodeTime(t, var hour, var minute, var second, var millisecond).
Value decodeTime(Interpreter &, Args &a)
{
    const QTime t = nvx::timeFromSerial(a[0].toDateTime());
    a[1] = Value(qint64(t.hour()));
    a[2] = Value(qint64(t.minute()));
    a[3] = Value(qint64(t.second()));
    a[4] = Value(qint64(t.msec()));
    return Value();
}

// Sunday is 1, Saturday 7.
Value dayOfWeek(Interpreter &, Args &a)
{
    return Value(qint64(nvx::dateFromSerial(a[0].toDateTime()).dayOfWeek() % 7 + 1));
}

// Months later (earlier for a negative count), on the same day or the month's last; the time
// of day stays.
Value incMonth(Interpreter &, Args &a)
{
    const double serial = a[0].toDateTime();
    const qint64 months = a.size() > 1 ? a[1].toInteger() : 1;
    if (months > 120000 || months < -120000)
        fail(QStringLiteral("Invalid argument to date encode"));
    const double day = std::floor(serial);
    const QDate moved = nvx::dateFromSerial(day).addMonths(int(months));
    if (!moved.isValid())
        fail(QStringLiteral("Invalid argument to date encode"));
    return Value::dateTime(nvx::toDaySerial(moved) + (serial - day));
}

} // namespace script::stdfn
