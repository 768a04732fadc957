/*
 * Checks that a whole text is one decimal number (optional sign, digits with an optional point,
 * optional exponent) and reads it both as a double and, when it has neither point nor exponent, as
 * a 64-bit integer.
 */
#include "core/sql/numbertext.h"

namespace core::numbertext {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype digits(const QString &s, qsizetype i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

} // namespace

std::optional<Number> read(const QString &s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype wholeEnd = digits(s, i);
    bool integer = true;
    qsizetype end = wholeEnd;
    bool anyDigit = wholeEnd > i;
    if (end < s.size() && s[end] == QLatin1Char('.')) {
        integer = false;
        const qsizetype fracEnd = digits(s, end + 1);
        anyDigit = anyDigit || fracEnd > end + 1;
        end = fracEnd;
    }
    // A point with no digits on either side, or a bare sign, is rejected; "5." and ".5" pass.
    if (!anyDigit)
        return std::nullopt;
    if (end < s.size() && (s[end] == QLatin1Char('e') || s[end] == QLatin1Char('E'))) {
        qsizetype j = end + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expEnd = digits(s, j);
        if (expEnd == j)
            return std::nullopt;
        integer = false;
        end = expEnd;
    }
    if (end != s.size())
        return std::nullopt;
    Number n;
    bool ok = false;
    if (integer) {
        // A digit string too large for 64 bits fails here and stays a double only.
        n.integer = s.toLongLong(&ok);
        n.isInteger = ok;
    }
    n.value = s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The double is taken from the integer so both fields agree.
    if (n.isInteger)
        n.value = double(n.integer);
    return n;
}

// An empty text returns false.
bool neverNumber(const QString &text)
{
    for (const QChar c : text)
        if (!isDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('+') && c != QLatin1Char('-')
            && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return true;
    return false;
}

} // namespace core::numbertext
