// Standard routines on dates and times: day serials from 1899-12-30, texts in the program's
// fixed formats (dd.MM.yyyy, HH:mm:ss).
#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <cmath>

namespace script::stdfn {

// The clock's date and time of day as one serial (the clock is the only place a zone belongs).
Value now(Interpreter &, Args &)
{
    const QDateTime clock = QDateTime::currentDateTime();
    return Value::dateTime(nvx::toDaySerial(clock.date()) + nvx::toDaySerial(clock.time()));
}

Value date(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QDate::currentDate()));
}

Value time(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QTime::currentTime()));
}

namespace {

// A day serial the dates can hold; a clear error for one beyond them.
double validSerial(const Value &v)
{
    const double serial = v.toDateTime();
    if (!nvx::dateFromSerial(serial).isValid())
        convertError(QStringLiteral("'%1' is not a valid date and time").arg(script::floatToStr(serial)));
    return serial;
}

QDate dateOf(const Value &v)
{
    return nvx::dateFromSerial(validSerial(v));
}

QDate encoded(qint64 y, qint64 m, qint64 d)
{
    const QDate date = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31 ? QDate(int(y), int(m), int(d)) : QDate();
    if (!date.isValid())
        convertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

QTime encoded(qint64 h, qint64 n, qint64 s, qint64 ms)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        convertError(QStringLiteral("Invalid argument to time encode"));
    return QTime(int(h), int(n), int(s), int(ms));
}

} // namespace

Value dateToStr(Interpreter &, Args &a)
{
    return Value(script::dateToStr(validSerial(a[0])));
}

Value timeToStr(Interpreter &, Args &a)
{
    return Value(script::timeToStr(validSerial(a[0])));
}

Value dateTimeToStr(Interpreter &, Args &a)
{
    return Value(script::dateTimeToStr(validSerial(a[0])));
}

Value strToDate(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    const QDate d = nvx::parseDate(s);
    if (!d.isValid())
        convertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return Value::dateTime(nvx::toDaySerial(d));
}

Value formatDateTime(Interpreter &, Args &a)
{
    return Value(script::formatDateTime(a[0].toString(), validSerial(a[1])));
}

Value encodeDate(Interpreter &, Args &a)
{
    return Value::dateTime(nvx::toDaySerial(encoded(a[0].toInteger(), a[1].toInteger(), a[2].toInteger())));
}

// DecodeDate(d, var year, var month, var day).
Value decodeDate(Interpreter &, Args &a)
{
    const QDate d = dateOf(a[0]);
    a[1] = Value(qint64(d.year()));
    a[2] = Value(qint64(d.month()));
    a[3] = Value(qint64(d.day()));
    return Value();
}

Value encodeTime(Interpreter &, Args &a)
{
    return Value::dateTime(nvx::toDaySerial(encoded(a[0].toInteger(), a[1].toInteger(), a[2].toInteger(), a[3].toInteger())));
}

// DecodeTime(t, var hour, var minute, var second, var millisecond).
Value decodeTime(Interpreter &, Args &a)
{
    const QTime t = nvx::timeFromSerial(validSerial(a[0]));
    a[1] = Value(qint64(t.hour()));
    a[2] = Value(qint64(t.minute()));
    a[3] = Value(qint64(t.second()));
    a[4] = Value(qint64(t.msec()));
    return Value();
}

// Sunday is 1, Saturday 7.
Value dayOfWeek(Interpreter &, Args &a)
{
    return Value(qint64(dateOf(a[0]).dayOfWeek() % 7 + 1));
}

// Months later (earlier for a negative count), on the same day or the month's last; the time
// of day stays.
Value incMonth(Interpreter &, Args &a)
{
    const double serial = validSerial(a[0]);
    const qint64 months = a.size() > 1 ? a[1].toInteger() : 1;
    if (months > 120000 || months < -120000)
        convertError(QStringLiteral("Invalid argument to date encode"));
    const double day = std::floor(serial);
    const QDate moved = nvx::dateFromSerial(day).addMonths(int(months));
    if (!moved.isValid())
        convertError(QStringLiteral("Invalid argument to date encode"));
    return Value::dateTime(nvx::toDaySerial(moved) + (serial - day));
}

Value encodeDateTime(Interpreter &, Args &a)
{
    const QDate d = encoded(a[0].toInteger(), a[1].toInteger(), a[2].toInteger());
    const QTime t = encoded(a[3].toInteger(), a[4].toInteger(), a[5].toInteger(), a[6].toInteger());
    return Value::dateTime(nvx::toDaySerial(d) + nvx::toDaySerial(t));
}

Value strToTime(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    const QTime t = nvx::parseTime(s);
    if (!t.isValid())
        convertError(QStringLiteral("'%1' is not a valid time").arg(s));
    return Value::dateTime(nvx::toDaySerial(t));
}

Value strToDateTime(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    bool ok = false;
    const double serial = textToDateTime(s, &ok);
    if (!ok)
        convertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return Value::dateTime(serial);
}

Value daysInAMonth(Interpreter &, Args &a)
{
    return Value(qint64(encoded(a[0].toInteger(), a[1].toInteger(), 1).daysInMonth()));
}

// Whole days from one to the other, either way round; half a millisecond short of a day counts.
Value daysBetween(Interpreter &, Args &a)
{
    const double span = std::fabs(validSerial(a[0]) - validSerial(a[1]));
    return Value(qint64(std::trunc(span + 0.5 / 86400000.0)));
}

Value incDay(Interpreter &, Args &a)
{
    const double serial = validSerial(a[0]);
    const qint64 days = a.size() > 1 ? a[1].toInteger() : 1;
    return Value::dateTime(validSerial(Value(serial + double(days))));
}

Value yearOf(Interpreter &, Args &a)
{
    return Value(qint64(dateOf(a[0]).year()));
}

Value monthOf(Interpreter &, Args &a)
{
    return Value(qint64(dateOf(a[0]).month()));
}

Value dayOf(Interpreter &, Args &a)
{
    return Value(qint64(dateOf(a[0]).day()));
}

Value isLeapYear(Interpreter &, Args &a)
{
    const qint64 y = a[0].toInteger();
    return Value(y >= 1 && y <= 9999 && QDate::isLeapYear(int(y)));
}

} // namespace script::stdfn
