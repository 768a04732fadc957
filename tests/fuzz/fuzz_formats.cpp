// Number and date formats: the input's first line is a format, the rest a typed value. The
// typed value is read as the program reads numbers, dates, times and the file dialect's date
// texts; the format is used as a report memo's display format and as FormatFloat's and
// FormatDateTime's pattern on values of their valid range.
#include "fuzzdriver.h"

#include "core/sql/filedates.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "reports/engine/reportformat.h"

#include <cmath>

fuzz::Driver fuzz::driver()
{
    return {"formats",
            [](const QByteArray &input) {
                const QString all = fuzz::text(input);
                const qsizetype nl = all.indexOf(QLatin1Char('\n'));
                const QString format = nl < 0 ? all : all.left(nl);
                const QString typed = nl < 0 ? QString() : all.mid(nl + 1);

                bool ok = false;
                const double number = nvx::parseNumber(typed, &ok);
                const QDate date = nvx::parseDate(typed);
                const QTime time = nvx::parseTime(typed);
                const auto dayFirst = core::filedates::parse(typed, core::filedates::DayOrder::DayFirst);
                const auto monthFirst = core::filedates::parse(typed, core::filedates::DayOrder::MonthFirst);
                QDate fromSerial;
                int ms = 0;
                core::filedates::fromSerial(number, &fromSerial, &ms);
                core::filedates::serialText(number);
                nvx::fromDaySerial(number);
                for (const int decimals : {0, 2, 9, 20})
                    nvx::formatNumber(number, decimals);
                nvx::toCents(number);

                QString shown;
                if (reports::displayFormatFault(format).isEmpty()) {
                    QList<QVariant> values{number, qint64(std::isfinite(number) && std::fabs(number) < 9e18 ? qint64(number) : 0),
                                           typed};
                    if (date.isValid())
                        values << date;
                    if (time.isValid())
                        values << time;
                    if (dayFirst && dayFirst->date.isValid())
                        values << QDateTime(dayFirst->date, QTime::fromMSecsSinceStartOfDay(dayFirst->msOfDay));
                    for (const QVariant &v : std::as_const(values))
                        shown = reports::formatValue(v, format, false);
                }
                return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(ok).arg(date.isValid()).arg(time.isValid())
                    .arg(bool(dayFirst)).arg(bool(monthFirst)).arg(qMin<qsizetype>(shown.size(), 20));
            },
            {"%", "%-", ".", "d", "f", "n", "m", "e", "g", "s", "#", "0", ",", ";", "'", "\"", "dd", "mm", "yyyy", "yy",
             "hh", "nn", "ss", "zzz", "am/pm", "a/p", "ampm", "dddd", "mmmm", "c", "t", "tt", "/", ":", "E+", "E-",
             "31.12.2026", "12/31/2026", "2026-12-31", "23:59:59", " PM", "1.234,5", "-", "e308", "\n"}};
}
