// Standard routines on texts: conversions of numbers, Format, Copy, Pos, Delete, Insert, the
// trims and cases. Numbers are written in the program's fixed formats (decimal comma).
#include "core/script/formatting.h"
#include "core/script/interpreter_p.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/formats.h"
#include "platform/text/turkishorder.h"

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
            rangeError();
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
    convertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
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
        return script::exponentText(formatNumber(v, format), precision < 0 ? 15 : std::clamp(precision, 1, 18), 3);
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
        convertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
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
        convertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return Value(v);
}

Value formatFloat(Interpreter &, Args &a)
{
    return Value(script::formatFloat(a[0].toString(), a[1].toDouble()));
}

// Format('%d %5.2f %-8s %x %n %e %g %%', [...]): an index "%1:s" picks the argument, "*" takes
// a width or precision from the arguments.
QString formatted(const QString &f, const Value &arguments)
{
    Args values;
    if (arguments.type() == Value::Type::Array)
        values = arguments.arrayData()->items;
    else
        values.push_back(arguments);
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
    return out;
}

Value format(Interpreter &, Args &a)
{
    return Value(formatted(a[0].toString(), a[1]));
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

// Pos(sub, s [, offset]) and PosEx: where sub first stands in s from offset on (counted from
// 1); 0 when it does not, or when the offset lies outside s.
Value pos(Interpreter &, Args &a)
{
    const QString sub = a[0].toString();
    const QString s = a[1].toString();
    const qint64 offset = a.size() > 2 ? a[2].toInteger() : 1;
    if (sub.isEmpty() || offset < 1 || offset > s.size())
        return Value(qint64(0));
    return Value(qint64(s.indexOf(sub, qsizetype(offset - 1)) + 1));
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
        rangeError();
    return Value(QString(QChar(char16_t(code))));
}

Value ord(Interpreter &, Args &a)
{
    if (a[0].isString()) {
        if (a[0].string().isEmpty())
            rangeError();
        return Value(qint64(a[0].string().at(0).unicode()));
    }
    return Value(a[0].toInteger());
}

// --- comparisons and cases ---

namespace {

// CompareStr and CompareText: the difference of the first characters that differ, else of the
// lengths.
qint64 compared(const QString &a, const QString &b, bool asciiCase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (asciiCase) {
            if (x >= 'a' && x <= 'z')
                x = char16_t(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z')
                y = char16_t(y - 'a' + 'A');
        }
        if (x != y)
            return qint64(x) - qint64(y);
    }
    return qint64(a.size()) - qint64(b.size());
}

} // namespace

Value compareStr(Interpreter &, Args &a)
{
    return Value(compared(a[0].toString(), a[1].toString(), false));
}

Value compareText(Interpreter &, Args &a)
{
    return Value(compared(a[0].toString(), a[1].toString(), true));
}

Value sameText(Interpreter &, Args &a)
{
    return Value(compared(a[0].toString(), a[1].toString(), true) == 0);
}

// The Ansi routines know the program's language: i and İ, ı and I are case pairs, and texts sort
// in the Turkish alphabet.
Value ansiUpperCase(Interpreter &, Args &a)
{
    return Value(nvx::turkishUpper(a[0].toString()));
}

Value ansiLowerCase(Interpreter &, Args &a)
{
    return Value(nvx::turkishLower(a[0].toString()));
}

Value ansiCompareText(Interpreter &, Args &a)
{
    return Value(qint64(nvx::turkishCompare(a[0].toString(), a[1].toString())));
}

// --- parts of texts ---

Value leftStr(Interpreter &, Args &a)
{
    const qint64 n = a[1].toInteger();
    return Value(n <= 0 ? QString() : a[0].toString().left(qsizetype(std::min<qint64>(n, kMaxText))));
}

Value rightStr(Interpreter &, Args &a)
{
    const qint64 n = a[1].toInteger();
    return Value(n <= 0 ? QString() : a[0].toString().right(qsizetype(std::min<qint64>(n, kMaxText))));
}

Value midStr(Interpreter &interpreter, Args &a)
{
    return copy(interpreter, a);
}

// Concat(s1, s2, ...) joins texts; of dynamic arrays it joins their elements.
Value concat(Interpreter &, Args &a)
{
    bool arrays = true;
    for (const Value &v : a)
        arrays = arrays && v.type() == Value::Type::Array;
    if (!arrays) {
        QString text;
        for (const Value &v : a)
            text += v.toString();
        return Value(text);
    }
    auto out = std::make_shared<ArrayData>();
    out->dynamic = true;
    out->element = a[0].arrayData()->element;
    for (const Value &v : a)
        out->items.insert(out->items.end(), v.arrayData()->items.begin(), v.arrayData()->items.end());
    return Value::array(std::move(out));
}

// --- numbers from texts and back ---

Value strToFloatDef(Interpreter &, Args &a)
{
    bool ok = false;
    const double v = textToDouble(a[0].toString(), &ok);
    return ok ? Value(v) : Value(a[1].toDouble());
}

// TryStrToInt(s, var v) and TryStrToFloat(s, var v): v is left as it was when s is no number.
Value tryStrToInt(Interpreter &, Args &a)
{
    bool ok = false;
    const qint64 v = textToInteger(a[0].toString(), &ok);
    if (ok)
        a[1] = Value(v);
    return Value(ok);
}

Value tryStrToFloat(Interpreter &, Args &a)
{
    bool ok = false;
    const double v = textToDouble(a[0].toString(), &ok);
    if (ok)
        a[1] = Value(v);
    return Value(ok);
}

// BoolToStr(b): '-1' or '0'; BoolToStr(b, True): 'True' or 'False'.
Value boolToStr(Interpreter &, Args &a)
{
    const bool b = a[0].toBoolean();
    if (a.size() > 1 && a[1].toBoolean())
        return Value(b ? QStringLiteral("True") : QStringLiteral("False"));
    return Value(b ? QStringLiteral("-1") : QStringLiteral("0"));
}

// FloatToStrF(value, ffGeneral | ffExponent | ffFixed | ffNumber | ffCurrency, precision, digits).
Value floatToStrF(Interpreter &, Args &a)
{
    double v = a[0].toDouble();
    const int precision = int(std::clamp<qint64>(a[2].toInteger(), 1, 15));
    const int digits = int(std::clamp<qint64>(a[3].toInteger(), 0, 18));
    switch (a[1].toInteger()) {
    case 0:
        return Value(script::floatToStr(v, precision));
    case 1:
        return Value(script::exponentText(v, precision, std::min(digits, 4)));
    case 2:
    case 3:
    case 4: {
        // More digits before the point than the precision holds: the general form's exponent.
        if (std::isfinite(v) && v != 0 && std::floor(std::log10(std::fabs(v))) >= precision)
            return Value(script::floatToStr(v, precision));
        // the value keeps its precision's significant digits; the decimals are written after
        if (std::isfinite(v) && v != 0)
            v = nvx::roundHalfAway(v, precision - 1 - int(std::floor(std::log10(std::fabs(v)))));
        QString text = nvx::formatNumber(v, digits, a[1].toInteger() != 2);
        if (a[1].toInteger() == 4)
            text += QStringLiteral(" TL");
        return Value(text);
    }
    default:
        convertError(QStringLiteral("Invalid float format"));
    }
}

// FormatCurr: a currency holds four decimals; the format writes it as FormatFloat does.
Value formatCurr(Interpreter &, Args &a)
{
    return Value(script::formatFloat(a[0].toString(), nvx::roundHalfAway(a[1].toDouble(), 4)));
}

namespace {

// Where a number written in s ends (0-based); the number is an integer, or a real when real.
qsizetype numberEnd(const QString &s, qsizetype i, bool real, bool *digits)
{
    auto run = [&](auto isDigit) {
        const qsizetype start = i;
        while (i < s.size() && isDigit(s.at(i)))
            ++i;
        return i > start;
    };
    const auto decimal = [](QChar c) { return c.isDigit() && c.unicode() < 128; };
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    if (!real && i < s.size() && s.at(i) == QLatin1Char('$')) {
        ++i;
        *digits = run([](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); });
        return i;
    }
    *digits = run(decimal);
    if (!real)
        return i;
    if (i < s.size() && (s.at(i) == QLatin1Char('.') || s.at(i) == QLatin1Char(','))) {
        ++i;
        *digits = run(decimal) || *digits;
    }
    if (*digits && i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        const qsizetype start = j;
        while (j < s.size() && decimal(s.at(j)))
            ++j;
        if (j > start)
            i = j;
    }
    return i;
}

} // namespace

// Val(s, var v, var code): v an integer variable reads an integer, a real one a real (an untyped
// one whichever s holds); code is 0, or where the first character that is no part of the
// number stands (counted from 1). v stays as it was when code is not 0.
Value val(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == QLatin1Char(' '))
        ++start;
    bool digits = false;
    bool real = a[1].type() == Value::Type::Double;
    qsizetype end = numberEnd(s, start, real, &digits);
    if (!real && a[1].type() != Value::Type::Integer && end < s.size()) {
        real = true;
        end = numberEnd(s, start, true, &digits);
    }
    if (!digits || end < s.size()) {
        a[2] = Value(qint64(end + 1));
        return Value();
    }
    bool ok = false;
    const QString number = s.mid(start);
    a[1] = real ? Value(textToDouble(QString(number).replace(QLatin1Char('.'), QLatin1Char(',')), &ok))
                : Value(textToInteger(number, &ok));
    a[2] = Value(qint64(ok ? 0 : s.size() + 1));
    return Value();
}

// Str(x [:width [:decimals]], var s): the text Write would write.
Value str(Interpreter &, Args &a)
{
    a[1] = Value(writtenText(a[0]));
    return Value();
}

} // namespace script::stdfn
