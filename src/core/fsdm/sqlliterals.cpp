// SQL literals of the two dialects and the month and year boundaries.
#include "core/fsdm/sqlroutines.h"

#include "core/fsdm/counters.h"
#include "core/fsdm/globals.h"
#include "platform/text/formats.h"

#include <cmath>

QString SqlQuote(const QString &text)
{
    // Works on a copy, so the argument is left unchanged. Every apostrophe is doubled so the text
    // stays one literal; for example, O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

QString SqlDate(const QDateTime &dateTime)
{
    return SqlDate(dateTime.date());
}

QString SqlDate(const QDate &date)
{
    // The server dialect takes a quoted literal with the month first, then the day, then the
    // four-digit year. The other dialect wraps the platform's date text in DATEVALUE.
    if (SqlServerMode)
        return QLatin1Char('\'') + date.toString(QStringLiteral("MM.dd.yyyy")) + QLatin1Char('\'');
    return QStringLiteral("DATEVALUE('") + nvx::formatDate(date) + QStringLiteral("')");
}

QString SqlProgramDate()
{
    return SqlDate(ProgramDate());
}

QString SqlTime(const QTime &time)
{
    if (SqlServerMode)
        return QLatin1Char('\'') + time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    return QStringLiteral("TIMEVALUE('") + nvx::formatTime(time) + QStringLiteral("')");
}

QString FloatToSql(double value)
{
    // No thousands separators; a point as decimal separator; never a text SQL cannot read.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
}

QDate FirstDayOfMonth(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate FirstDayOfYear(const QDate &d)
{
    return QDate(d.year(), 1, 1);
}

QDate LastDayOfMonth(const QDate &d)
{
    // daysInMonth follows the calendar, so February of a leap year ends on the 29th.
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate LastDayOfYear(const QDate &d)
{
    return QDate(d.year(), 12, 31);
}
