// Standard routines on texts: conversions of numbers, Format, Copy, Pos, Delete, Insert, the
// trims and cases. Numbers are written in the program's fixed formats (decimal comma).
#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/formats.h"

#include <cmath>
#include <limits>

namespace script::stdfn {

namespace {

// Longest text a routine makes from a count it was given.
constexpr qint64 kMaxText = qint64(1) << 28;

QString character(const Value &v)
{
    if (v.isInteger()) {
        if (v.integer() < 0 || v.integer() > 0xFFFF)
            fail(QStringLiteral("Range check error"));
        return QString(QChar(char16_t(v.integer())));
    }
    return v.toString();
}

bool blank(QChar c)
{
    return c.unicode() <= ' ';
}

// --- Format ---

[[noreturn]] void badFormat(const QString &format)
{
    fail(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

QString exponentText(double v, int digits)
{
    // d,ddd...E+ddd: digits significant digits, an exponent of at least three.
    QString s = QString::number(v, 'e', std::max(0, digits - 1));
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    const int exponent = s.mid(e + 1).toInt();
    s = s.left(e);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"))
           + QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QLatin1Char('0'));
}

QString generalText(double v, int digits)
{
    QString s = QString::number(v, 'g', digits);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0)
        s = s.left(e) + QLatin1Char('E') + (s.at(e + 1) == QLatin1Char('-') ? QStringLiteral("-") : QStringLiteral("+"))
            + QStringLiteral("%1").arg(std::abs(s.mid(e + 1).toInt()), 3, 10, QLatin1Char('0'));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

qint64 formatInteger(const Value &v, const QString &format)
{
    if (v.type() == Value::Type::Double || v.type() == Value::Type::DateTime || v.isString() || v.isNull())
        badFormat(format);
    return v.toInteger();
}

double formatNumber(const Value &v, const QString &format)
{
    if (v.isString() || v.isNull() || v.isObject())
        badFormat(format);
    return v.toDouble();
}

QString formatOne(QChar type, const Value &v, int precision, const QString &format)
{
    switch (type.toLower().unicode()) {
    case 'd':
    case 'u': {
        const qint64 i = formatInteger(v, format);
        QString digits = QString::number(i < 0 ? -i : i);
        if (precision > digits.size())
            digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
        return i < 0 ? QLatin1Char('-') + digits : digits;
    }
    case 'x': {
        QString digits = QString::number(quint64(formatInteger(v, format)), 16).toUpper();
        if (precision > digits.size())
            digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
        return digits;
    }
    case 'f':
        return nvx::formatNumber(formatNumber(v, format), precision < 0 ? 2 : std::min(precision, 18), false);
    case 'n':
        return nvx::formatNumber(formatNumber(v, format), precision < 0 ? 2 : std::min(precision, 18), true);
    case 'e':
        return exponentText(formatNumber(v, format), precision < 0 ? 15 : std::clamp(precision, 1, 18));
    case 'g':
        return generalText(formatNumber(v, format), precision < 0 ? 15 : std::clamp(precision, 1, 18));
    case 's': {
        if (v.isObject() && v.ref()->kind != ObjectRef::Kind::Exception)
            badFormat(format);
        const QString s = v.toString();
        return precision >= 0 ? s.left(precision) : s;
    }
    default:
        badFormat(format);
    }
}

} // namespace

Value intToStr(Interpreter &, Args &a)
{
    return Value(QString::number(a[0].toInteger()));
}

Value strToInt(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    bool ok = false;
    const qint64 v = textToInteger(s, &ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return Value(v);
}

Value strToIntDef(Interpreter &, Args &a)
{
    bool ok = false;
    const qint64 v = textToInteger(a[0].toString(), &ok);
    return ok ? Value(v) : Value(a[1].toInteger());
}

Value floatToStr(Interpreter &, Args &a)
{
    return Value(script::floatToStr(a[0].toDouble()));
}

Value strToFloat(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    bool ok = false;
    const double v = textToDouble(s, &ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return Value(v);
}

Value formatFloat(Interpreter &, Args &a)
{
    return Value(script::formatFloat(a[0].toString(), a[1].toDouble()));
}

// Format('%d %5.2f %-8s %x %n %e %g %%', [...]): an index "%1:s" picks the argument, "*" takes
// a width or precision from the arguments.
Value format(Interpreter &, Args &a)
{
    const QString f = a[0].toString();
    Args values;
    if (a[1].type() == Value::Type::Array)
        values = a[1].arrayData()->items;
    else
        values.push_back(a[1]);
    QString out;
    size_t next = 0;
    auto take = [&]() -> const Value & {
        if (next >= values.size())
            badFormat(f);
        return values[next++];
    };
    auto number = [&](qsizetype &i) {
        if (i < f.size() && f.at(i) == QLatin1Char('*')) {
            ++i;
            return int(std::clamp<qint64>(take().toInteger(), -1, 4096));
        }
        int n = -1;
        while (i < f.size() && f.at(i).isDigit()) {
            n = std::min((n < 0 ? 0 : n) * 10 + f.at(i).digitValue(), 4096);
            ++i;
        }
        return n;
    };
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f.at(i) != QLatin1Char('%')) {
            out += f.at(i);
            continue;
        }
        ++i;
        if (i < f.size() && f.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // An index: digits followed by ':'.
        qsizetype j = i;
        while (j < f.size() && f.at(j).isDigit())
            ++j;
        if (j < f.size() && j > i && f.at(j) == QLatin1Char(':')) {
            next = size_t(f.mid(i, j - i).toInt());
            i = j + 1;
        }
        const bool left = i < f.size() && f.at(i) == QLatin1Char('-');
        if (left)
            ++i;
        const int width = number(i);
        int precision = -1;
        if (i < f.size() && f.at(i) == QLatin1Char('.')) {
            ++i;
            precision = std::max(0, number(i));
        }
        if (i >= f.size())
            badFormat(f);
        QString text = formatOne(f.at(i), take(), precision, f);
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
    }
    return Value(out);
}

Value intToHex(Interpreter &, Args &a)
{
    QString s = QString::number(quint64(a[0].toInteger()), 16).toUpper();
    const qint64 digits = std::min<qint64>(a[1].toInteger(), 64);
    if (digits > s.size())
        s.prepend(QString(qsizetype(digits - s.size()), QLatin1Char('0')));
    return Value(s);
}

// Copy clips to the text: an index before the start counts from 1, a count past the end stops
// there. Of a dynamic array it copies elements, counted from 0.
Value copy(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array) {
        const ArrayData &from = *a[0].arrayData();
        const qint64 size = qint64(from.items.size());
        const qint64 index = std::clamp<qint64>(a[1].toInteger(), 0, size);
        const qint64 count = a.size() > 2 ? std::clamp<qint64>(a[2].toInteger(), 0, size - index) : size - index;
        auto out = std::make_shared<ArrayData>();
        out->dynamic = true;
        out->element = from.element;
        out->items.assign(from.items.begin() + index, from.items.begin() + index + count);
        return Value::array(std::move(out));
    }
    const QString s = a[0].toString();
    const qint64 index = std::max<qint64>(a[1].toInteger(), 1);
    const qint64 count = a.size() > 2 ? a[2].toInteger() : std::numeric_limits<int>::max();
    if (count <= 0 || index > s.size())
        return Value(QString());
    return Value(s.mid(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size()))));
}

Value pos(Interpreter &, Args &a)
{
    const QString sub = a[0].toString();
    if (sub.isEmpty())
        return Value(qint64(0));
    return Value(qint64(a[1].toString().indexOf(sub) + 1));
}

Value trim(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    qsizetype b = 0, e = s.size();
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return Value(s.mid(b, e - b));
}

Value trimLeft(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    qsizetype b = 0;
    while (b < s.size() && blank(s.at(b)))
        ++b;
    return Value(s.mid(b));
}

Value trimRight(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    qsizetype e = s.size();
    while (e > 0 && blank(s.at(e - 1)))
        --e;
    return Value(s.left(e));
}

Value upperCase(Interpreter &, Args &a)
{
    return Value(nvx::asciiUpper(a[0].toString()));
}

Value lowerCase(Interpreter &, Args &a)
{
    QString s = a[0].toString();
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return Value(s);
}

// UpCase of a character: a to z become A to Z, any other stays.
Value upCase(Interpreter &, Args &a)
{
    return Value(nvx::asciiUpper(character(a[0])));
}

Value quotedStr(Interpreter &, Args &a)
{
    QString s = a[0].toString();
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Value(QLatin1Char('\'') + s + QLatin1Char('\''));
}

Value stringOfChar(Interpreter &, Args &a)
{
    const QString c = character(a[0]);
    const qint64 n = a[1].toInteger();
    if (c.size() != 1)
        fail(QStringLiteral("Character expected"));
    if (n > kMaxText)
        fail(QStringLiteral("Out of memory"));
    return Value(n <= 0 ? QString() : QString(qsizetype(n), c.at(0)));
}

// StringReplace(s, old, new, [rfReplaceAll, rfIgnoreCase]).
Value stringReplace(Interpreter &, Args &a)
{
    QString s = a[0].toString();
    const QString from = a[1].toString();
    const QString to = a[2].toString();
    const bool all = contains(a[3], Value(qint64(0)));
    const Qt::CaseSensitivity cs = contains(a[3], Value(qint64(1))) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (from.isEmpty())
        return Value(s);
    if (all)
        return Value(s.replace(from, to, cs));
    const qsizetype at = s.indexOf(from, 0, cs);
    if (at >= 0)
        s.replace(at, from.size(), to);
    return Value(s);
}

// Delete(var s, index, count): nothing outside the text, a count past its end stops there.
Value deleteText(Interpreter &, Args &a)
{
    QString s = a[0].toString();
    const qint64 index = a[1].toInteger();
    const qint64 count = a[2].toInteger();
    if (index >= 1 && index <= s.size() && count > 0)
        s.remove(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size() - index + 1)));
    a[0] = Value(std::move(s));
    return Value();
}

// Insert(source, var s, index): an index before the text puts it first, one after it last.
Value insertText(Interpreter &, Args &a)
{
    QString s = a[1].toString();
    const qint64 index = std::clamp<qint64>(a[2].toInteger(), 1, s.size() + 1);
    s.insert(qsizetype(index - 1), a[0].toString());
    a[1] = Value(std::move(s));
    return Value();
}

Value chr(Interpreter &, Args &a)
{
    const qint64 code = a[0].toInteger();
    if (code < 0 || code > 0xFFFF)
        fail(QStringLiteral("Range check error"));
    return Value(QString(QChar(char16_t(code))));
}

Value ord(Interpreter &, Args &a)
{
    if (a[0].isString()) {
        if (a[0].string().isEmpty())
            fail(QStringLiteral("Range check error"));
        return Value(qint64(a[0].string().at(0).unicode()));
    }
    return Value(a[0].toInteger());
}

} // namespace script::stdfn
