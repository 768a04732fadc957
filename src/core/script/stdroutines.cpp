#include "core/script/stdroutines.h"

#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace script {

namespace {

// Elements SetLength may make at most.
constexpr qint64 kMaxElements = qint64(1) << 24;

Value showMessageFn(Interpreter &, Args &a)
{
    showMessage(a[0].toString());
    return Value();
}

Value exceptionMessage(Interpreter &interpreter, Args &)
{
    return Value(interpreter.handledMessage());
}

QString joined(const Args &a)
{
    QString text;
    for (const Value &v : a)
        text += v.toString();
    return text;
}

Value write(Interpreter &interpreter, Args &a)
{
    interpreter.engine().write(joined(a), false);
    return Value();
}

Value writeLn(Interpreter &interpreter, Args &a)
{
    interpreter.engine().write(joined(a), true);
    return Value();
}

Value varIsNull(Interpreter &, Args &a)
{
    return Value(a[0].isNull());
}

Value varToStr(Interpreter &, Args &a)
{
    return Value(a[0].toString());
}

// --- arrays ---

Value length(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array)
        return Value(qint64(a[0].arrayData()->items.size()));
    return Value(qint64(a[0].toString().size()));
}

Value high(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array) {
        return Value(a[0].arrayLow() + qint64(a[0].arrayData()->items.size()) - 1);
    }
    return Value(qint64(a[0].toString().size()));
}

Value low(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array)
        return Value(a[0].arrayLow());
    return Value(qint64(1));
}

// A dynamic array (or a variable that holds none yet) of that many elements in each dimension;
// what was there stays, new elements start as the element type says. The result is a new array:
// another variable that shared the old one keeps it, as in Pascal.
Value resized(const Value &v, const qint64 *sizes, size_t dims)
{
    const qint64 n = sizes[0];
    if (n < 0)
        fail(QStringLiteral("Range check error"));
    if (n > kMaxElements)
        fail(QStringLiteral("Array too large"));
    auto out = std::make_shared<ArrayData>();
    out->dynamic = true;
    if (v.type() == Value::Type::Array) {
        const ArrayData &from = *v.arrayData();
        if (!from.dynamic)
            fail(QStringLiteral("Dynamic array expected"));
        out->element = from.element;
        out->items.assign(from.items.begin(), from.items.begin() + std::min<qint64>(n, qint64(from.items.size())));
    } else if (!v.isUnassigned()) {
        fail(QStringLiteral("Dynamic array expected"));
    }
    const Value fill = initialValue(out->element);
    out->items.resize(size_t(n), fill);
    if (dims > 1)
        for (Value &item : out->items)
            item = resized(item, sizes + 1, dims - 1);
    return Value::array(std::move(out));
}

// SetLength(var a, n [, m ...]) and SetLength(var s, n).
Value setLength(Interpreter &, Args &a)
{
    if (a[0].isString()) {
        if (a.size() > 2)
            fail(QStringLiteral("Wrong number of arguments for 'SetLength'"));
        const qint64 n = a[1].toInteger();
        if (n < 0 || n > kMaxElements * 16)
            fail(QStringLiteral("Range check error"));
        QString &s = a[0].stringRef();
        s.resize(qsizetype(n), QLatin1Char(' '));
        return Value();
    }
    std::vector<qint64> sizes;
    for (size_t k = 1; k < a.size(); ++k)
        sizes.push_back(a[k].toInteger());
    a[0] = resized(a[0], sizes.data(), sizes.size());
    return Value();
}

// --- typecasts ---

Value castInteger(Interpreter &, Args &a)
{
    if (a[0].isString() && a[0].string().size() == 1)
        return Value(ordinalOf(a[0]));
    return Value(a[0].toInteger());
}

Value castChar(Interpreter &interpreter, Args &a)
{
    if (a[0].isString())
        return a[0].string().size() == 1 ? a[0] : (fail(QStringLiteral("Invalid typecast")), Value());
    return stdfn::chr(interpreter, a);
}

Value castBoolean(Interpreter &, Args &a)
{
    return Value(a[0].toBoolean());
}

Value castReal(Interpreter &, Args &a)
{
    return Value(a[0].toDouble());
}

Value castString(Interpreter &, Args &a)
{
    return Value(a[0].toString());
}

Value castVariant(Interpreter &, Args &a)
{
    return a[0];
}

struct NamedRoutine {
    const char *name; // as written
    StdRoutine routine;
};

StdRoutine plain(ast::StdFn fn, int minArgs, int maxArgs)
{
    return StdRoutine{fn, minArgs, maxArgs};
}

const std::vector<NamedRoutine> &namedRoutines()
{
    using namespace stdfn;
    static const std::vector<NamedRoutine> list = {
        {"ShowMessage", {showMessageFn, 1, 1, 0, 0, true}},
        {"Write", {write, 0, kAnyArgs, 0, 0, true, true}},
        {"WriteLn", {writeLn, 0, kAnyArgs, 0, 0, true, true}},
        {"ExceptionMessage", {exceptionMessage, 0, 0, 0, 0, true}},
        {"IntToStr", plain(intToStr, 1, 1)},
        {"StrToInt", plain(strToInt, 1, 1)},
        {"StrToIntDef", plain(strToIntDef, 2, 2)},
        {"FloatToStr", plain(floatToStr, 1, 1)},
        {"StrToFloat", plain(strToFloat, 1, 1)},
        {"FormatFloat", plain(formatFloat, 2, 2)},
        {"Format", {format, 2, 2, 0, 1u << 1}},
        {"IntToHex", plain(intToHex, 2, 2)},
        {"DateToStr", plain(dateToStr, 1, 1)},
        {"TimeToStr", plain(timeToStr, 1, 1)},
        {"DateTimeToStr", plain(dateTimeToStr, 1, 1)},
        {"StrToDate", plain(strToDate, 1, 1)},
        {"FormatDateTime", plain(formatDateTime, 2, 2)},
        {"Now", {now, 0, 0, 0, 0, true}},
        {"Date", {date, 0, 0, 0, 0, true}},
        {"Time", {time, 0, 0, 0, 0, true}},
        {"EncodeDate", plain(encodeDate, 3, 3)},
        {"DecodeDate", {decodeDate, 4, 4, 0b1110}},
        {"EncodeTime", plain(encodeTime, 4, 4)},
        {"DecodeTime", {decodeTime, 5, 5, 0b11110}},
        {"DayOfWeek", plain(dayOfWeek, 1, 1)},
        {"IncMonth", plain(incMonth, 1, 2)},
        {"Length", plain(length, 1, 1)},
        {"SetLength", {setLength, 2, 9, 0b1}},
        {"High", plain(high, 1, 1)},
        {"Low", plain(low, 1, 1)},
        {"Copy", plain(copy, 2, 3)},
        {"Pos", plain(pos, 2, 2)},
        {"Delete", {deleteText, 3, 3, 0b1}},
        {"Insert", {insertText, 3, 3, 0b10}},
        {"Trim", plain(trim, 1, 1)},
        {"TrimLeft", plain(trimLeft, 1, 1)},
        {"TrimRight", plain(trimRight, 1, 1)},
        {"UpperCase", plain(upperCase, 1, 1)},
        {"LowerCase", plain(lowerCase, 1, 1)},
        {"UpCase", plain(upCase, 1, 1)},
        {"QuotedStr", plain(quotedStr, 1, 1)},
        {"StringOfChar", plain(stringOfChar, 2, 2)},
        {"StringReplace", plain(stringReplace, 4, 4)},
        {"Chr", plain(chr, 1, 1)},
        {"Ord", plain(ord, 1, 1)},
        {"Round", plain(round, 1, 1)},
        {"Trunc", plain(trunc, 1, 1)},
        {"Abs", plain(abs, 1, 1)},
        {"Sqr", plain(sqr, 1, 1)},
        {"Sqrt", plain(sqrt, 1, 1)},
        {"Sin", plain(sin, 1, 1)},
        {"Cos", plain(cos, 1, 1)},
        {"ArcTan", plain(arcTan, 1, 1)},
        {"Ln", plain(ln, 1, 1)},
        {"Exp", plain(exp, 1, 1)},
        {"Power", plain(power, 2, 2)},
        {"Frac", plain(frac, 1, 1)},
        {"Int", plain(intPart, 1, 1)},
        {"Pi", plain(pi, 0, 0)},
        {"Random", {random, 0, 1, 0, 0, true}},
        {"Randomize", {randomize, 0, 0, 0, 0, true}},
        {"Odd", plain(odd, 1, 1)},
        {"Succ", plain(succ, 1, 1)},
        {"Pred", plain(pred, 1, 1)},
        {"Max", plain(max, 2, 2)},
        {"Min", plain(min, 2, 2)},
        {"VarIsNull", plain(varIsNull, 1, 1)},
        {"VarToStr", plain(varToStr, 1, 1)},
    };
    return list;
}

const QHash<QString, StdRoutine> &routines()
{
    static const QHash<QString, StdRoutine> table = [] {
        QHash<QString, StdRoutine> t;
        for (const NamedRoutine &r : namedRoutines())
            t.insert(QString::fromLatin1(r.name).toUpper(), r.routine);
        return t;
    }();
    return table;
}

} // namespace

const StdRoutine *findStdRoutine(const QString &upperName)
{
    const auto &table = routines();
    const auto it = table.find(upperName);
    return it == table.end() ? nullptr : &*it;
}

bool findStdConstant(const QString &upperName, Value *value)
{
    if (upperName == QLatin1String("TRUE"))
        *value = Value(true);
    else if (upperName == QLatin1String("FALSE"))
        *value = Value(false);
    else if (upperName == QLatin1String("NULL"))
        *value = Value::null();
    else if (upperName == QLatin1String("EXCEPTION"))
        *value = Value::classRef(QStringLiteral("Exception"));
    else if (upperName == QLatin1String("MAXINT"))
        *value = Value(qint64(2147483647));
    else if (upperName == QLatin1String("RFREPLACEALL")) // StringReplace's flags
        *value = Value(qint64(0));
    else if (upperName == QLatin1String("RFIGNORECASE"))
        *value = Value(qint64(1));
    else
        return false;
    return true;
}

bool isIncDec(const QString &upperName)
{
    return upperName == QLatin1String("INC") || upperName == QLatin1String("DEC");
}

ast::StdFn castTo(const TypeDesc &type)
{
    switch (type.kind) {
    case TypeDesc::Kind::Integer:
        return castInteger;
    case TypeDesc::Kind::String:
        return type.high == 65535 && type.low == 0 ? castChar : castString;
    case TypeDesc::Kind::Boolean:
        return castBoolean;
    case TypeDesc::Kind::Real:
        return castReal;
    case TypeDesc::Kind::Variant:
        return castVariant;
    default:
        return nullptr;
    }
}

QStringList stdNames()
{
    QStringList names;
    for (const NamedRoutine &r : namedRoutines())
        names << QString::fromLatin1(r.name);
    names << QStringLiteral("Inc") << QStringLiteral("Dec") << QStringLiteral("True") << QStringLiteral("False")
          << QStringLiteral("Null") << QStringLiteral("Exception") << QStringLiteral("MaxInt")
          << QStringLiteral("rfReplaceAll") << QStringLiteral("rfIgnoreCase");
    return names;
}

} // namespace script
