/*
 * Turns an evaluated value into the text of a memo. formatValue first blanks numeric zeros when
 * asked. Null values and an empty format go to valueText. Otherwise a leading '%' goes to
 * printfFormat, a pattern with date letters and no '#' or '0' goes to datePattern, and anything
 * else goes to patternFormat. Numbers are written with a decimal comma.
 */
#include "reports/engine/reportformat.h"

#include "core/script/formatting.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "reports/engine/reportexpr.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace reports {

namespace {

QString plainNumber(double d)
{
    // NaN and infinities print as nothing.
    if (std::isnan(d) || std::isinf(d))
        return QString();
    // A whole value below 1e15 prints with no decimals. Other values get ten decimals with
    // trailing zeros and the point trimmed, then a comma: 2.5 gives "2,5", 3.0 gives "3".
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The number rounded to a whole one; beyond the 64-bit range its digits as a float gives them.
QString wholeText(double d)
{
    // Rounds with nvx::roundHalfAway and prints nothing for a non-finite result.
    const double r = nvx::roundHalfAway(d, 0);
    if (!std::isfinite(r))
        return QString();
    // Inside the 64-bit range the digits are exact; outside it QString::number with no decimals
    // writes them.
    return r >= -0x1p63 && r < 0x1p63 ? QString::number(qint64(r)) : QString::number(r, 'f', 0);
}

// A number from the value, when it is one or a text that reads as one.
bool numberOf(const QVariant &v, double *out)
{
    // Unlike toNumber, this never throws and does not count booleans; text counts only when
    // nvx::parseNumber accepts it.
    if (isNumberValue(v)) {
        *out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        *out = nvx::parseNumber(v.toString().trimmed(), &ok);
        return ok;
    }
    return false;
}

// "%[-][width][.precision]type"
QString printfFormat(const QVariant &v, const QString &f)
{
    const nvx::PrintfSpec spec = nvx::parsePrintfSpec(f);
    const int precision = spec.precision;
    QString out;
    double d = 0;
    const bool isNum = numberOf(v, &d);
    switch (spec.type.unicode()) {
    case 'd':
        // Numbers are rounded to whole; a precision pads with leading zeros, so "%.5d" of 42 gives
        // "00042".
        out = isNum ? wholeText(d) : valueText(v);
        if (isNum && precision > 0 && out.size() < precision)
            out = out.rightJustified(precision, QLatin1Char('0'));
        break;
    case 'f':
        // f, n and m default to two decimals and differ only in the flag passed to
        // nvx::formatNumber.
        out = isNum ? nvx::formatNumber(d, precision < 0 ? 2 : precision, false) : valueText(v);
        break;
    case 'n':
    case 'm':
        out = isNum ? nvx::formatNumber(d, precision < 0 ? 2 : precision, true) : valueText(v);
        break;
    case 'e':
        // Defaults to 15 decimals, with the point turned into a comma.
        out = isNum ? QString::number(d, 'E', precision < 0 ? 15 : precision).replace(QLatin1Char('.'), QLatin1Char(','))
                    : valueText(v);
        break;
    case 'g':
        out = isNum ? plainNumber(d) : valueText(v);
        break;
    default:
        // s and any other type print the plain text, cut to the precision: "%.3s" of "abcdef"
        // gives "abc".
        out = valueText(v);
        if (precision >= 0)
            out = out.left(precision);
        break;
    }
    // Width pads with spaces, right-aligned unless '-' was given, and never shortens the text.
    if (out.size() < spec.width)
        out = spec.left ? out.leftJustified(spec.width) : out.rightJustified(spec.width);
    // Whatever parsePrintfSpec left in rest is appended unchanged.
    out += spec.rest;
    return out;
}

// "#,##0.00" patterns are those of the script routines' FormatFloat.
QString patternFormat(const QVariant &v, const QString &f)
{
    double d = 0;
    // A value that reads as no number is printed plainly, whatever the pattern.
    return numberOf(v, &d) ? script::formatFloat(f, d) : valueText(v);
}

bool isDatePattern(const QString &f)
{
    // A '#' or '0' rules out a date, so "0 days" stays numeric although it holds d and s.
    if (f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0')))
        return false;
    for (const QChar c : f) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            return true;
    }
    return false;
}

// Date and time patterns are those of the script routines' FormatDateTime ("HH:MM" is hours and minutes).
QString datePattern(const QVariant &v, const QString &f)
{
    // Only dates, times and date-times go through the pattern; a number or text gets its plain
    // text.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return script::formatDateTime(f, nvx::toDaySerial(v.toDate()));
    case QMetaType::QTime:
        return script::formatDateTime(f, nvx::toDaySerial(v.toTime()));
    case QMetaType::QDateTime:
        return script::formatDateTime(f, nvx::toDaySerial(v.toDateTime()));
    default:
        return valueText(v);
    }
}

} // namespace

QString valueText(const QVariant &v)
{
    // Null and invalid values print as empty text.
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Booleans print as True or False, the text isTrue reads back as true or false.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(v.toDouble());
    case QMetaType::QDate:
        return nvx::formatDate(v.toDate());
    case QMetaType::QTime:
        return nvx::formatTime(v.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight prints as its date alone.
        return dt.time() == QTime(0, 0) ? nvx::formatDate(dt.date()) : nvx::formatDateTime(dt);
    }
    default:
        return v.toString();
    }
}

QString displayFormatFault(const QString &displayFormat)
{
    // Only '%' formats are checked; every other format passes.
    if (!displayFormat.startsWith(QLatin1Char('%')) || nvx::parsePrintfSpec(displayFormat).ok)
        return QString();
    return QStringLiteral("biçimin genişliği ya da duyarlığı en çok %1 olabilir").arg(nvx::kMaxPrintfField);
}

QString formatValue(const QVariant &v, const QString &displayFormat, bool hideZeros)
{
    if (hideZeros) {
        double d = 0;
        // Only real numbers equal to zero are blanked, so the text "0" still prints.
        if (isNumberValue(v) && numberOf(v, &d) && d == 0)
            return QString();
    }
    // A null value prints empty whatever the format.
    if (displayFormat.isEmpty() || v.isNull() || !v.isValid())
        return valueText(v);
    if (displayFormat.startsWith(QLatin1Char('%')))
        return printfFormat(v, displayFormat);
    if (isDatePattern(displayFormat))
        return datePattern(v, displayFormat);
    return patternFormat(v, displayFormat);
}

} // namespace reports
