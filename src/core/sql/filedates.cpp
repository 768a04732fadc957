/*
 * Reads date and time texts into a date plus milliseconds of the day, and converts between that
 * pair and a day serial counted from 1899-12-30. parse tries the date pattern first, then passes
 * whatever follows it (or the whole text when no date matched) to readTime. toSerial and
 * fromSerial are inverses, including for days before the epoch.
 */
#include "core/sql/filedates.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace core::filedates {

namespace {

constexpr double kMsPerDay = 86400000.0;

QDate epoch()
{
    return QDate(1899, 12, 30);
}

// One or two digits pick a century: "29" gives 2029, "30" gives 1930, "5" gives 2005; three or
// four digits stay as written.
int expandYear(const QString &digits)
{
    const int y = digits.toInt();
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// A first part of three or more digits is read as year-month-day. Otherwise the preferred order is
// tried first: "13/04/2025" with MonthFirst has no month 13, so it falls back to 2025-04-13.
QDate readDate(const QString &a, const QString &b, const QString &c, DayOrder order)
{
    if (a.size() >= 3) // yyyy-mm-dd
        return QDate(a.toInt(), b.toInt(), c.toInt());
    const int year = expandYear(c);
    const QDate dayFirst(year, b.toInt(), a.toInt());
    const QDate monthFirst(year, a.toInt(), b.toInt());
    if (order == DayOrder::DayFirst)
        return dayFirst.isValid() ? dayFirst : monthFirst;
    return monthFirst.isValid() ? monthFirst : dayFirst;
}

std::optional<int> readTime(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*(AM|PM)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString frac = m.captured(4);
    // The fraction is padded to milliseconds: ".5" gives 500 and ".05" gives 50.
    const int ms = frac.isEmpty() ? 0 : (frac + QStringLiteral("00")).left(3).toInt();
    const QString ampm = m.captured(5).toUpper();
    // With AM or PM, only hours 1 to 12 are accepted; 12 AM becomes 0, 12 PM stays 12, and 3 PM
    // becomes 15.
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ampm == QLatin1String("AM"))
            h = h == 12 ? 0 : h;
        else
            h = h == 12 ? 12 : h + 12;
    }
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return ((h * 60 + mi) * 60 + s) * 1000 + ms;
}

} // namespace

std::optional<DateTimeText> parse(const QString &text, DayOrder order)
{
    static const QRegularExpression dateRe(
        QStringLiteral("^(\\d{1,4})[./-](\\d{1,2})[./-](\\d{1,4})(?:(?:\\s+|T)(.+))?$"));
    const QString t = text.trimmed();
    DateTimeText out;
    out.date = epoch();
    QString timeText = t;
    const auto m = dateRe.match(t);
    if (m.hasMatch()) {
        out.hasDate = true;
        out.date = readDate(m.captured(1), m.captured(2), m.captured(3), order);
        if (!out.date.isValid())
            return std::nullopt;
        timeText = m.captured(4).trimmed();
    }
    if (!timeText.isEmpty()) {
        const auto ms = readTime(timeText);
        if (!ms)
            return std::nullopt;
        out.hasTime = true;
        out.msOfDay = *ms;
    }
    // An empty or blank text matches neither part and is rejected.
    if (!out.hasDate && !out.hasTime)
        return std::nullopt;
    return out;
}

// Before the epoch the whole part counts days back while the fraction still runs forward from
// midnight: -1.25 is 1899-12-29 06:00.
double toSerial(const QDate &date, int msOfDay)
{
    const qint64 days = epoch().daysTo(date);
    const double fraction = msOfDay / kMsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

bool fromSerial(double serial, QDate *date, int *msOfDay)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
        return false;
    const double whole = std::trunc(serial);
    qint64 ms = std::llround(std::fabs(serial - whole) * kMsPerDay);
    QDate d = epoch().addDays(qint64(whole));
    // Rounding can reach a full day, as with 5.9999999999, so the date moves one day forward and
    // the time goes back to zero.
    if (ms >= qint64(kMsPerDay)) {
        d = d.addDays(1);
        ms -= qint64(kMsPerDay);
    }
    *date = d;
    *msOfDay = int(ms);
    return d.isValid();
}

QString serialText(double serial)
{
    char buf[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double.
    const auto res = std::to_chars(buf, buf + sizeof buf, serial);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace core::filedates
