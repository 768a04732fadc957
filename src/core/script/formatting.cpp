/*
 * Turns numbers and day serials into text and back for the script routines, writing a comma as the
 * decimal separator and using the month and day names in the tables below. formatFloat splits a
 * format into positive, negative and zero sections and parses the chosen one into digit, literal
 * and exponent tokens. It then rounds the value with nvx::roundHalfAway and lays the digits out,
 * with optional dot grouping. formatDateTime scans its format in runs of equal letters, each run
 * choosing a date or time part taken from the nvx day-serial helpers. The parsers read signed
 * decimal or $-hex integers, numbers through nvx::parseNumber with an exponent fallback, and a
 * date, a time or both.
 */
#include "core/script/formatting.h"

#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <QStringList>

#include <cmath>

namespace script {

namespace {

// Indexed by QDate::month() - 1.
const char16_t *const kShortMonths[] = {u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
                                        u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
const char16_t *const kLongMonths[] = {u"Ocak", u"Şubat", u"Mart",  u"Nisan",  u"Mayıs", u"Haziran",
                                       u"Temmuz", u"Ağustos", u"Eylül", u"Ekim", u"Kasım", u"Aralık"};
// Monday first, as QDate::dayOfWeek counts.
const char16_t *const kShortDays[] = {u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};
const char16_t *const kLongDays[] = {u"Pazartesi", u"Salı", u"Çarşamba", u"Perşembe",
                                     u"Cuma", u"Cumartesi", u"Pazar"};

QString two(int n)
{
    // Pads to at least two digits: 7 gives 07, and 123 stays 123.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// --- FormatFloat ---


// Splits at ';' outside quotes.
QStringList floatSections(const QString &format)
{
    // Quoted text is copied into the section with its quotes, and a ';' inside quotes does not
    // split. An unclosed quote runs to the end. A format without ';' gives one section, while
    // "0;;" gives three, the last two empty.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// ch holds '0' or '#' for a digit and the sign for the exponent. text holds literal text or, for
// the exponent, the E or e as written. expDigits counts the 0s after the sign.
struct FloatToken {
    enum Kind { Digit, Point, Exponent, Literal } kind;
    QChar ch;      // '0' or '#'; the exponent's sign char
    QString text;  // literal text
    int expDigits = 0;
};

// Tokens before the point go to intPart, those after it to fracPart, and those after the exponent
// to after. A ',' anywhere only switches grouping on.
struct ParsedFloat {
    QList<FloatToken> intPart, fracPart;
    bool grouped = false;
    bool hasPoint = false;
    bool exponent = false;
    FloatToken exp{FloatToken::Exponent, QChar(), QString()};
    QList<FloatToken> after; // literals after the exponent
};

ParsedFloat parseFloatFormat(const QString &f)
{
    ParsedFloat p;
    QList<FloatToken> *into = &p.intPart;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the format as a literal.
            const QString lit = f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            into->append({FloatToken::Literal, QChar(), lit});
            i = end < 0 ? int(f.size()) : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            into->append({FloatToken::Digit, c, QString()});
        } else if (c == QLatin1Char(',')) {
            p.grouped = true;
        } else if (c == QLatin1Char('.') && !p.hasPoint && !p.exponent) {
            p.hasPoint = true;
            into = &p.fracPart;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < f.size()
                   && (f.at(i + 1) == QLatin1Char('+') || f.at(i + 1) == QLatin1Char('-')) && !p.exponent) {
            // E or e counts as an exponent only when followed by + or -, and at most four 0s are
            // taken as its digits: "0.00E+00" gives sign '+' and two digits.
            p.exponent = true;
            p.exp.ch = f.at(i + 1);
            p.exp.text = QString(c);
            i += 2;
            while (i < f.size() && f.at(i) == QLatin1Char('0') && p.exp.expDigits < 4) {
                ++p.exp.expDigits;
                ++i;
            }
            // Steps back one place because the loop increments i.
            --i;
            into = &p.after;
        } else {
            into->append({FloatToken::Literal, QChar(), QString(c)});
        }
    }
    return p;
}

int countDigits(const QList<FloatToken> &tokens)
{
    int n = 0;
    for (const FloatToken &t : tokens)
        n += t.kind == FloatToken::Digit;
    return n;
}

// Digits from the first '0' on are always written.
int minimumDigits(const QList<FloatToken> &tokens, bool fromLeft)
{
    // From the left, counts the placeholders from the first 0 to the end: "#,##0" gives 1 and
    // "00#" gives 3. From the right, gives the position of the last 0: ".0#" gives 1 and ".#0"
    // gives 2.
    int n = 0;
    bool seen = false;
    if (fromLeft) {
        for (const FloatToken &t : tokens)
            if (t.kind == FloatToken::Digit) {
                seen = seen || t.ch == QLatin1Char('0');
                n += seen;
            }
        return n;
    }
    int last = 0, i = 0;
    for (const FloatToken &t : tokens)
        if (t.kind == FloatToken::Digit) {
            ++i;
            if (t.ch == QLatin1Char('0'))
                last = i;
        }
    return last;
}

QString emitInteger(const ParsedFloat &p, QString digits)
{
    const int places = countDigits(p.intPart);
    const int minimum = minimumDigits(p.intPart, true);
    // A zero integer part disappears when no 0 placeholder forces it, so "#.##" writes 0.5 as
    // ",5".
    if (digits == QLatin1String("0") && minimum == 0)
        digits.clear();
    while (digits.size() < minimum)
        digits.prepend(QLatin1Char('0'));
    // offset is how many digits exceed the placeholders, and all of the extra ones are written at
    // the first placeholder: format "0" with 123 gives offset 2, and put(2) writes 1, 2 and 3
    // together.
    const int offset = int(digits.size()) - places;
    QString out;
    int k = 0;
    int pos = 0;
    auto put = [&](int upTo) {
        for (; pos <= upTo && pos < digits.size(); ++pos) {
            out += digits.at(pos);
            const int left = int(digits.size()) - 1 - pos;
            // A dot goes after a digit that has a multiple of three digits still to its right, so
            // 1234567 grouped becomes 1.234.567.
            if (p.grouped && left > 0 && left % 3 == 0)
                out += QLatin1Char('.');
        }
    };
    for (const FloatToken &t : p.intPart) {
        if (t.kind == FloatToken::Literal) {
            out += t.text;
            continue;
        }
        put(offset + k);
        ++k;
    }
    // When no digit placeholder precedes the point, all the digits are written after the literals.
    if (places == 0)
        put(int(digits.size()) - 1);
    return out;
}

QString emitFraction(const ParsedFloat &p, QString digits)
{
    const int minimum = minimumDigits(p.fracPart, false);
    // Trailing zeros are dropped down to the last 0 placeholder, and the comma appears only if a
    // digit remains.
    while (digits.size() > minimum && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    if (!digits.isEmpty())
        out += QLatin1Char(',');
    int k = 0;
    for (const FloatToken &t : p.fracPart) {
        if (t.kind == FloatToken::Literal)
            out += t.text;
        else if (k < digits.size())
            out += digits.at(k++);
    }
    return out;
}

QString formatSection(const QString &section, double v, bool withSign)
{
    const ParsedFloat p = parseFloatFormat(section);
    const int decimals = countDigits(p.fracPart);
    double a = std::fabs(v);
    int exponent = 0;
    if (p.exponent && a != 0) {
        const int intPlaces = qMax(1, countDigits(p.intPart));
        // Scales the value to intPlaces integer digits: with "0.00E+00", 12345 gives exponent 4
        // and mantissa 1.2345, which is written as "1,23E+04".
        exponent = int(std::floor(std::log10(a))) - (intPlaces - 1);
        a /= std::pow(10.0, exponent);
        // If rounding carries the mantissa to 10^intPlaces (9.999 with two decimals becoming
        // 10.00), it is scaled down once more and the exponent grows by one.
        if (nvx::roundHalfAway(a, decimals) >= std::pow(10.0, intPlaces)) {
            a /= 10;
            ++exponent;
        }
    }
    const double r = nvx::roundHalfAway(a, decimals);
    // QString::number always writes '.', so the text is split there; emitFraction puts the comma
    // in its place.
    const QString plain = QString::number(r, 'f', decimals);
    const QString intDigits = plain.section(QLatin1Char('.'), 0, 0);
    const QString fracDigits = plain.section(QLatin1Char('.'), 1);
    // withSign is true only for a negative value using the first section. A value that rounds to
    // zero loses its sign.
    QString out = (withSign && r != 0) ? QStringLiteral("-") : QString();
    out += emitInteger(p, intDigits);
    if (p.hasPoint)
        out += emitFraction(p, fracDigits);
    if (p.exponent) {
        QString e = p.exp.text;
        // A negative exponent always gets '-'. A positive one gets '+' only in E+ formats.
        if (exponent < 0)
            e += QLatin1Char('-');
        else if (p.exp.ch == QLatin1Char('+'))
            e += QLatin1Char('+');
        e += QStringLiteral("%1").arg(std::abs(exponent), qMax(1, p.exp.expDigits), 10, QLatin1Char('0'));
        out += e;
        for (const FloatToken &t : p.after)
            out += t.text;
    }
    return out;
}

} // namespace

QString floatToStr(double v, int precision)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0)
        return QStringLiteral("0");
    // The exponent after rounding to the precision decides between the two forms.
    const QString e = QString::number(v, 'e', precision - 1);
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    // The exponent read back from e form already reflects rounding to precision significant
    // digits. With precision 15, 1234.5 has exponent 3 and is written fixed with 11 decimals, then
    // trimmed to "1234,5"; 1e20 has exponent 20 ≥ 15 and becomes "1E20".
    const int exponent = e.mid(at + 1).toInt();
    QString s;
    if (exponent >= precision || exponent < -5) {
        QString mantissa = e.left(at);
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
        }
        s = mantissa + QLatin1Char('E') + QString::number(exponent);
    } else {
        s = QString::number(v, 'f', std::max(0, precision - 1 - exponent));
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QStringList formatFloatSections(const QString &format)
{
    return floatSections(format);
}

QString exponentText(double v, int precision, int exponentDigits)
{
    // Always exponent form, with a comma, an explicit sign and the exponent padded to
    // exponentDigits: 1234.5 with precision 3 and two digits gives "1,23E+03". Text without an 'e'
    // falls back to floatToStr.
    QString s = QString::number(v, 'e', std::max(0, precision - 1));
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return floatToStr(v);
    const int exponent = s.mid(e + 1).toInt();
    s = s.left(e);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"))
           + QStringLiteral("%1").arg(std::abs(exponent), exponentDigits, 10, QLatin1Char('0'));
}

QString formatFloat(const QString &format, double v)
{
    if (format.isEmpty())
        return floatToStr(v);
    // A zero uses the third section and a negative the second, each only when present and
    // non-empty; those sections are written without a minus. Otherwise the first section is used,
    // with '-' for negatives. "0.00;(0.00)" writes -2.5 as "(2,50)".
    const QStringList sections = floatSections(format);
    if (v == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(sections.at(2), v, false);
    if (v < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatSection(sections.at(1), v, false);
    return formatSection(sections.at(0), v, v < 0);
}

QString dateToStr(double serial)
{
    return nvx::formatDate(nvx::dateFromSerial(serial));
}

QString timeToStr(double serial)
{
    return nvx::formatTime(nvx::timeFromSerial(serial));
}

QString dateTimeToStr(double serial)
{
    const QDate d = nvx::dateFromSerial(serial);
    const QTime t = nvx::timeFromSerial(serial);
    if (!d.isValid())
        return QString();
    // Midnight prints the date alone.
    if (t == QTime(0, 0))
        return nvx::formatDate(d);
    return nvx::formatDate(d) + QLatin1Char(' ') + nvx::formatTime(t);
}

// A serial beyond the dates gives no text (the script routines refuse it before).
QString formatDateTime(const QString &format, double serial)
{
    if (format.isEmpty())
        return dateTimeToStr(serial);
    const QDate d = nvx::dateFromSerial(serial);
    const QTime t = nvx::timeFromSerial(serial);
    if (!d.isValid())
        return QString();
    const QString lower = format.toLower();
    // A 12-hour marker anywhere in the format switches every h to 12-hour form, where hours 0 and
    // 12 both show as 12.
    const bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
                        || lower.contains(QLatin1String("ampm"));
    const int hour = twelve ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = int(format.indexOf(c, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
            continue;
        }
        const QChar l = c.toLower();
        int n = 1;
        // n is the length of the run of this letter, compared without regard to case, so "dddd"
        // gives 4.
        while (i + n < format.size() && format.at(i + n).toLower() == l)
            ++n;
        // The markers are checked before the letter runs, and the case of their first letter
        // chooses the case written.
        if (lower.mid(i, 5) == QLatin1String("am/pm")) {
            const bool upper = format.at(i).isUpper();
            out += t.hour() < 12 ? (upper ? QStringLiteral("AM") : QStringLiteral("am"))
                                 : (upper ? QStringLiteral("PM") : QStringLiteral("pm"));
            i += 5;
            continue;
        }
        if (lower.mid(i, 3) == QLatin1String("a/p")) {
            const bool upper = format.at(i).isUpper();
            out += t.hour() < 12 ? (upper ? QStringLiteral("A") : QStringLiteral("a"))
                                 : (upper ? QStringLiteral("P") : QStringLiteral("p"));
            i += 3;
            continue;
        }
        if (lower.mid(i, 4) == QLatin1String("ampm")) {
            out += t.hour() < 12 ? QStringLiteral("ÖÖ") : QStringLiteral("ÖS");
            i += 4;
            continue;
        }
        switch (l.unicode()) {
        case 'c':
            out += dateTimeToStr(serial);
            break;
        case 'd':
            if (n >= 6)
                out += QString::number(d.day()) + QLatin1Char(' ') + QString::fromUtf16(kLongMonths[d.month() - 1])
                       + QLatin1Char(' ') + QString::number(d.year()) + QLatin1Char(' ')
                       + QString::fromUtf16(kLongDays[d.dayOfWeek() - 1]);
            else if (n == 5)
                out += nvx::formatDate(d);
            else if (n == 4)
                out += QString::fromUtf16(kLongDays[d.dayOfWeek() - 1]);
            else if (n == 3)
                out += QString::fromUtf16(kShortDays[d.dayOfWeek() - 1]);
            else
                out += n == 2 ? two(d.day()) : QString::number(d.day());
            break;
        case 'm':
            // m means minutes right after an h run. Non-letters keep that state, so "hh:mm" gives
            // minutes, while "hh dd mm" resets it at d and mm is the month.
            if (afterHour && n <= 2)
                out += n == 2 ? two(t.minute()) : QString::number(t.minute());
            else if (n >= 4)
                out += QString::fromUtf16(kLongMonths[d.month() - 1]);
            else if (n == 3)
                out += QString::fromUtf16(kShortMonths[d.month() - 1]);
            else
                out += n == 2 ? two(d.month()) : QString::number(d.month());
            break;
        case 'y':
            // One or two y give the year modulo 100, padded; three or more give the full year.
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case 'h':
            out += n >= 2 ? two(hour) : QString::number(hour);
            break;
        case 'n':
            out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += n >= 2 ? two(t.second()) : QString::number(t.second());
            break;
        case 'z':
            out += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            break;
        case 't':
            out += n >= 2 ? nvx::formatTime(t) : t.toString(QStringLiteral("HH:mm"));
            break;
        case '/':
            // Each '/' is written as '.'.
            out += QString(n, QLatin1Char('.'));
            break;
        default:
            // Any other run, including letters with no meaning here, is copied as written.
            out += format.mid(i, n);
            break;
        }
        if (l == QLatin1Char('h'))
            afterHour = true;
        else if (l.isLetter())
            afterHour = false;
        i += n;
    }
    return out;
}

qint64 textToInteger(const QString &text, bool *ok)
{
    QString s = text.trimmed();
    bool negative = false;
    // The sign is stripped first, so "-$FF" reads as -255. A leading '$' means hex; otherwise the
    // text must start with a digit. Any failure sets ok to false and returns 0.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    bool good = false;
    qint64 v = 0;
    if (s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toLongLong(&good, 16);
    else if (!s.isEmpty() && s.front().isDigit())
        v = s.toLongLong(&good, 10);
    if (ok)
        *ok = good;
    return good ? (negative ? -v : v) : 0;
}

double textToDouble(const QString &text, bool *ok)
{
    bool good = false;
    double v = nvx::parseNumber(text, &good);
    if (!good) {
        const QString s = text.trimmed();
        if (s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            QString c = s;
            c.replace(QLatin1Char(','), QLatin1Char('.'));
            v = c.toDouble(&good);
        }
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

double textToDateTime(const QString &text, bool *ok)
{
    const QString s = text.trimmed();
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    // A space separates the date from the time. Without one, text containing ':' is a time alone,
    // and anything else is a date alone.
    const QString datePart = space < 0 ? (s.contains(QLatin1Char(':')) ? QString() : s) : s.left(space);
    const QString timePart = space < 0 ? (s.contains(QLatin1Char(':')) ? s : QString()) : s.mid(space + 1).trimmed();
    // Empty text fails. A time alone adds its serial to 0, and a failed date skips the time.
    bool good = !s.isEmpty();
    double serial = 0;
    if (good && !datePart.isEmpty()) {
        const QDate d = nvx::parseDate(datePart);
        good = d.isValid();
        serial = nvx::toDaySerial(d);
    }
    if (good && !timePart.isEmpty()) {
        const QTime t = nvx::parseTime(timePart);
        good = t.isValid();
        serial += nvx::toDaySerial(t);
    }
    if (ok)
        *ok = good;
    return good ? serial : 0;
}

} // namespace script
