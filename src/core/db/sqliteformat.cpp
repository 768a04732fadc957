// FORMAT(value[, pattern]) of the file dialect, written in the program's fixed formats: dates
// dd.mm.yyyy and times HH:mm:ss, numbers with a decimal comma and a thousands point, halves
// rounded away from zero.
// - Named formats: General Date, Short Date, Short Time, Long Time, General Number, Fixed,
//   Standard, Percent.
// - A pattern holding 0 or # is a number pattern: 0 and # digits, "." the decimal comma, "," the
//   thousands point, "%" a per cent value; up to three sections (positive;negative;zero).
// - Any other pattern is a date pattern: d dd m mm yy yyyy h hh n nn s ss (m after an hour is
//   the minute), "/" the date point. Other letters (day and month names ...) are refused.
// - Texts in double quotes or after a backslash are written as they stand. A value that is no
//   number (no date) for its pattern is returned as it is.
#include "core/db/sqlitefnsupport.h"
#include "core/sql/filedates.h"
#include "platform/text/formats.h"

#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <vector>

namespace core::fnsupport {

namespace {

// A piece of a parsed date pattern is either literal text, written as it stands, or, when literal
// is false, a lowercase token such as "dd".
struct Piece {
    QString text;
    bool literal = true;
};

// Walks a pattern: quoted texts and escaped characters go to `literal`, every other character to
// `plain`, which returns how many characters it used (0 stops the walk as refused).
template <typename Literal, typename Plain>
bool walk(const QString &p, Literal literal, Plain plain)
{
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == QLatin1Char('"')) {
            // A quote that is never closed runs to the end of the pattern.
            qsizetype e = p.indexOf(QLatin1Char('"'), i + 1);
            if (e < 0)
                e = p.size();
            literal(p.mid(i + 1, e - i - 1));
            i = e + 1;
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end writes nothing.
            if (i + 1 < p.size())
                literal(QString(p[i + 1]));
            i += 2;
        } else {
            const qsizetype used = plain(i);
            if (used == 0)
                return false;
            i += used;
        }
    }
    return true;
}

// This only decides the pattern's kind. Any 0 or # outside quotes and escapes makes a number
// pattern, so "\0" alone is not one.
bool isNumberPattern(const QString &p)
{
    bool digits = false;
    walk(p, [](const QString &) {}, [&](qsizetype i) {
        digits = digits || p[i] == QLatin1Char('0') || p[i] == QLatin1Char('#');
        return qsizetype(1);
    });
    return digits;
}

// ---- dates -------------------------------------------------------------------------------------

std::optional<std::vector<Piece>> datePieces(const QString &p)
{
    // Only these letter runs are accepted. A run such as "ddd", "mmmm" or "y" makes walk refuse
    // the whole pattern.
    static const QStringList kTokens = {QStringLiteral("d"),  QStringLiteral("dd"), QStringLiteral("m"),
                                        QStringLiteral("mm"), QStringLiteral("yy"), QStringLiteral("yyyy"),
                                        QStringLiteral("h"),  QStringLiteral("hh"), QStringLiteral("n"),
                                        QStringLiteral("nn"), QStringLiteral("s"),  QStringLiteral("ss")};
    std::vector<Piece> out;
    // Adjacent literals are merged into a single piece.
    auto literal = [&](const QString &s) {
        if (!out.empty() && out.back().literal)
            out.back().text += s;
        else
            out.push_back({s, true});
    };
    const bool ok = walk(p, literal, [&](qsizetype i) -> qsizetype {
        const QChar c = p[i];
        // '/' becomes the date point, so "dd/mm/yyyy" writes "31.12.2026".
        if (c == QLatin1Char('/')) {
            literal(QStringLiteral("."));
            return 1;
        }
        // Characters that are not letters, such as ':' or '-', are kept as literals.
        if (!c.isLetter()) {
            literal(QString(c));
            return 1;
        }
        qsizetype j = i;
        // A run of the same letter is matched without regard to case, so "DD" and "dd" are the
        // same token.
        while (j < p.size() && p[j].toLower() == c.toLower())
            ++j;
        const QString run = p.mid(i, j - i).toLower();
        if (!kTokens.contains(run))
            return 0;
        out.push_back({run, false});
        return j - i;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

QString writeDate(const Moment &m, const std::vector<Piece> &pieces)
{
    auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    const int hour = m.ms / 3600000;
    const int minute = m.ms / 60000 % 60;
    const int second = m.ms / 1000 % 60;
    QString out;
    bool afterHour = false;
    for (const Piece &p : pieces) {
        if (p.literal) {
            out += p.text;
            continue;
        }
        // Each token is one lowercase letter repeated, so its first character picks the field.
        const char k = p.text.at(0).toLatin1();
        int v = 0;
        switch (k) {
        case 'y':
            // "yyyy" pads the year to four digits, and "yy" keeps the last two, so 2026 gives
            // "26".
            out += p.text.size() == 4 ? QString::number(m.date.year()).rightJustified(4, QLatin1Char('0'))
                                      : two(m.date.year() % 100);
            afterHour = false;
            continue;
        case 'd': v = m.date.day(); break;
        // An 'm' token that comes after an hour token with only literals between them is read as
        // the minute. "hh:mm" therefore writes minutes, while "dd.mm" writes the month.
        case 'm': v = afterHour ? minute : m.date.month(); break;
        case 'h': v = hour; break;
        case 'n': v = minute; break;
        default: v = second; break;
        }
        // Single-letter tokens are written without padding: 'd' gives "5" where 'dd' gives "05".
        out += p.text.size() > 1 ? two(v) : QString::number(v);
        // Only an hour token sets the flag, and any other token clears it.
        afterHour = k == 'h';
    }
    return out;
}

QString generalDate(const Moment &m)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(m.ms);
    // The date of serial 0, 30.12.1899, is treated as a time alone. A value with no time of day
    // writes only the date.
    if (m.date == QDate(1899, 12, 30))
        return nvx::formatTime(t);
    if (m.ms == 0)
        return nvx::formatDate(m.date);
    return nvx::formatDate(m.date) + QLatin1Char(' ') + nvx::formatTime(t);
}

// ---- numbers -----------------------------------------------------------------------------------

struct NumberSection {
    // prefix holds the literal text before the first digit, and suffix holds everything after it.
    QString prefix, suffix;
    // minWhole counts the 0s before the point. maxFraction counts all digits after it, and
    // minFraction is the position of the last 0 there.
    int minWhole = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouped = false;
    bool percent = false;
};

std::optional<NumberSection> numberSection(const QString &p)
{
    NumberSection s;
    // Before means no digit has been seen yet, In means the walk is within the digits, and After
    // means text has followed the digits.
    enum { Before, In, After } where = Before;
    bool point = false;
    auto literal = [&](const QString &text) {
        if (where == Before) {
            s.prefix += text;
        } else {
            where = After;
            s.suffix += text;
        }
    };
    const bool ok = walk(p, literal, [&](qsizetype i) -> qsizetype {
        const QChar c = p[i];
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (!digit && c != QLatin1Char('.') && c != QLatin1Char(',')) {
            s.percent = s.percent || c == QLatin1Char('%');
            literal(QString(c));
            return 1;
        }
        if (where == After)
            return 0; // digits again after the text behind the number
        where = In;
        if (c == QLatin1Char('.')) {
            if (point)
                return 0;
            point = true;
        } else if (c == QLatin1Char(',')) {
            // A comma before the decimal point turns on grouping. A comma after it has no effect.
            s.grouped = s.grouped || !point;
        } else if (point) {
            ++s.maxFraction;
            // For "0.0#", minFraction is 1 and maxFraction is 2, so the '#' digit after the last 0
            // is optional.
            if (c == QLatin1Char('0'))
                s.minFraction = s.maxFraction;
        } else if (c == QLatin1Char('0')) {
            ++s.minWhole;
        }
        return 1;
    });
    if (!ok)
        return std::nullopt;
    return s;
}

double scaled(double v, const NumberSection &s)
{
    // The sign is dropped here because formatNumber handles it. A percent section multiplies the
    // value by 100.
    return std::fabs(v) * (s.percent ? 100 : 1);
}

QString writeNumber(double v, const NumberSection &s)
{
    // The value is rounded half away from zero before it is fixed to maxFraction digits: 1234.5
    // with "#,##0.00" gives "1234.50" and then "1.234,50".
    const double r = nvx::roundHalfAway(scaled(v, s), s.maxFraction);
    const QString fixed = QString::number(r, 'f', s.maxFraction);
    QString whole = fixed.section(QLatin1Char('.'), 0, 0);
    QString fraction = fixed.section(QLatin1Char('.'), 1);
    // Trailing zeros are trimmed back to minFraction, so "0.0#" writes 2.50 as "2,5".
    while (fraction.size() > s.minFraction && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With no 0 before the point, a zero whole part is written as nothing: 0.5 with "#.00" gives
    // ",50".
    if (whole == QLatin1String("0") && s.minWhole == 0)
        whole.clear();
    whole = whole.rightJustified(s.minWhole, QLatin1Char('0'));
    if (s.grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    return s.prefix + whole + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction) + s.suffix;
}

QStringList sectionsOf(const QString &p)
{
    // The pattern is split on ';' outside double quotes. A backslash takes the next character into
    // the section, so "\;" stays a literal.
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            out.append(QString());
            continue;
        }
        out.last() += c;
        if (c == QLatin1Char('\\') && i + 1 < p.size())
            out.last() += p[++i];
    }
    return out;
}

std::optional<QString> formatNumber(double v, const QString &pattern)
{
    std::vector<NumberSection> sections;
    for (const QString &text : sectionsOf(pattern)) {
        const auto s = numberSection(text);
        if (!s)
            return std::nullopt;
        sections.push_back(*s);
    }
    const NumberSection &first = sections.front();
    // Zero is judged after rounding with the first section, so -0.004 with "0.00" counts as zero
    // and gets no minus sign.
    const bool zero = nvx::roundHalfAway(scaled(v, first), first.maxFraction) == 0;
    if (zero && sections.size() > 2)
        return writeNumber(0, sections[2]);
    // The negative section receives the absolute value through scaled, and any sign must come from
    // that section's own text.
    if (v < 0 && sections.size() > 1)
        return writeNumber(v, sections[1]);
    return (v < 0 && !zero ? QStringLiteral("-") : QString()) + writeNumber(v, first);
}

// Named formats are matched without regard to case. Any other text, including "General Date" and
// "General Number", passes through for format to handle.
QString named(const QString &pattern)
{
    static const struct {
        const char *name;
        const char *pattern;
    } kNamed[] = {
        {"Short Date", "dd/mm/yyyy"}, {"Short Time", "hh:nn"},    {"Long Time", "hh:nn:ss"},
        {"Fixed", "0.00"},            {"Standard", "#,##0.00"}, {"Percent", "0.00%"},
    };
    for (const auto &n : kNamed)
        if (pattern.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(n.pattern);
    return pattern;
}

QString general(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // Integers are written in full, floats through decimalText, and text as it stands.
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return decimalText(sqlite3_value_double(v));
    default:
        return textArg(v);
    }
}

} // namespace

void format(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL value or a NULL pattern gives NULL.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString pattern = argc > 1 ? named(textArg(argv[1])) : QString();
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return resultText(ctx, general(argv[0]));
    if (pattern.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        const auto m = momentArg(argv[0]);
        return resultText(ctx, m ? generalDate(*m) : textArg(argv[0]));
    }
    const QString refused = QStringLiteral("FORMAT: desteklenmeyen biçim");
    // The pattern's kind decides how the value is read: as a number (text included) or as a date.
    if (isNumberPattern(pattern)) {
        const auto d = convertibleArg(argv[0]);
        if (!d)
            return resultText(ctx, textArg(argv[0]));
        const auto text = formatNumber(*d, pattern);
        // A number pattern can still be refused here, for a second '.' or for digits after the
        // trailing text.
        return text ? resultText(ctx, *text) : resultError(ctx, refused);
    }
    const auto pieces = datePieces(pattern);
    // The date pattern is checked before the value, so a pattern that is refused gives an error
    // even when the value is not a date.
    if (!pieces)
        return resultError(ctx, refused);
    const auto m = momentArg(argv[0]);
    resultText(ctx, m ? writeDate(*m, *pieces) : textArg(argv[0]));
}

} // namespace core::fnsupport
