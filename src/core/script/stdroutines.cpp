/*
 * Holds the standard routines that work with the interpreter directly (output, arrays, sets,
 * typecasts) and the table that names every standard routine. namedRoutines pairs each written
 * name with its argument counts, result type and flags. routines() builds an uppercase-keyed hash
 * from that list once, for findStdRoutine. findStdConstant resolves the fixed constants. stdNames
 * gathers every name a script can use from here, in its written case.
 */
#include "core/script/stdroutines.h"

#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/interpreter_p.h"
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

// Reads the message the interpreter holds for the exception being handled.
Value exceptionMessage(Interpreter &interpreter, Args &)
{
    return Value(interpreter.handledMessage());
}

// Appends each argument's written text with no separator, so Write('x', y) prints the two texts
// side by side.
QString joined(const Args &a)
{
    QString text;
    for (const Value &v : a)
        text += writtenText(v);
    return text;
}

Value write(Interpreter &interpreter, Args &a)
{
    // The engine's second argument says whether a line break follows; Write passes false and
    // WriteLn true.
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
    // An array's length is its element count. Any other value is measured as the text toString
    // makes of it.
    if (a[0].type() == Value::Type::Array)
        return Value(qint64(a[0].arrayData()->items.size()));
    return Value(qint64(a[0].toString().size()));
}

Value high(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array) {
        // The last index is the low bound plus the count minus one: low bound 1 with 3 elements
        // gives 3, and an empty array gives its low bound minus one.
        return Value(a[0].arrayLow() + qint64(a[0].arrayData()->items.size()) - 1);
    }
    // A string's high index is its length, because string indices start at 1, the value Low
    // returns.
    return Value(qint64(a[0].toString().size()));
}

Value low(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Array)
        return Value(a[0].arrayLow());
    return Value(qint64(1));
}

// Include(var s, x) and Exclude(var s, x); a variable that holds no set yet is the empty one.
SetData setOf(const Value &v)
{
    // Returns a copy, so Include and Exclude build a new set rather than change one that another
    // variable may share.
    if (v.type() == Value::Type::Set)
        return *v.setData();
    // Any value other than a set or an unassigned one fails as a conversion to Set.
    if (!v.isUnassigned())
        conversionFailed(v.type(), QStringLiteral("Set"));
    return SetData();
}

Value include(Interpreter &, Args &a)
{
    auto set = std::make_shared<SetData>(setOf(a[0]));
    const qint64 o = ordinalOf(a[1]);
    // Adding a range with equal bounds adds exactly one ordinal.
    set->add(o, o);
    a[0] = Value::set(std::move(set));
    return Value();
}

Value exclude(Interpreter &, Args &a)
{
    auto set = std::make_shared<SetData>(setOf(a[0]));
    set->remove(ordinalOf(a[1]));
    a[0] = Value::set(std::move(set));
    return Value();
}

// An object that is not nil, a dynamic array that has elements.
Value assigned(Interpreter &, Args &a)
{
    switch (a[0].type()) {
    case Value::Type::Object:
        // An object is assigned only when its reference is bound; a nil object gives false.
        return Value(a[0].ref()->bound);
    case Value::Type::Array:
        return Value(!a[0].arrayData()->items.empty());
    case Value::Type::Unassigned:
    case Value::Type::Null:
        return Value(false);
    default:
        // fail does not return, so no value is needed after the switch.
        fail(QStringLiteral("Invalid typecast"));
    }
}

// SizeOf is worked out by the compiler and never runs; the table keeps its place (a variant's size).
Value sizeOfVariant(Interpreter &, Args &)
{
    return Value(qint64(16));
}

Value sleepFn(Interpreter &interpreter, Args &a)
{
    // Negative durations become 0 before they reach the interpreter's sleep.
    interpreter.sleep(std::max<qint64>(0, a[0].toInteger()));
    return Value();
}

// A dynamic array (or a variable that holds none yet) of that many elements in each dimension;
// what was there stays, new elements start as the element type says. The result is a new array:
// another variable that shared the old one keeps it, as in Pascal.
Value resized(const Value &v, const qint64 *sizes, size_t dims)
{
    // Works one dimension per call: sizes[0] is this level, and the remaining sizes go to each
    // element. SetLength(a, 2, 3) makes two elements, each a dynamic array of three.
    const qint64 n = sizes[0];
    if (n < 0)
        rangeError();
    // A negative size is a range error, and more than 2^24 elements at one level is rejected
    // outright.
    if (n > kMaxElements)
        fail(QStringLiteral("Array too large"));
    auto out = std::make_shared<ArrayData>();
    out->dynamic = true;
    if (v.type() == Value::Type::Array) {
        const ArrayData &from = *v.arrayData();
        // Only dynamic arrays may be resized. A static array, or any value other than an
        // unassigned one, stops with the same error.
        if (!from.dynamic)
            fail(QStringLiteral("Dynamic array expected"));
        out->element = from.element;
        // Keeps the first min(n, old size) elements: shrinking 5 to 3 keeps elements 0 to 2, and
        // growing keeps all 5.
        out->items.assign(from.items.begin(), from.items.begin() + std::min<qint64>(n, qint64(from.items.size())));
    } else if (!v.isUnassigned()) {
        fail(QStringLiteral("Dynamic array expected"));
    }
    const Value fill = initialValue(out->element);
    // Only the slots past the kept ones take the element type's initial value.
    out->items.resize(size_t(n), fill);
    if (dims > 1)
        for (Value &item : out->items)
            item = resized(item, sizes + 1, dims - 1);
    return Value::array(std::move(out));
}

// SetLength(var a, n [, m ...]) and SetLength(var s, n).
Value setLength(Interpreter &, Args &a)
{
    // Strings are resized in place through stringRef and padded with spaces when they grow. A
    // string takes exactly one size, and its limit is 16 times the element limit (268435456
    // characters).
    if (a[0].isString()) {
        if (a.size() > 2)
            fail(QStringLiteral("Wrong number of arguments for 'SetLength'"));
        const qint64 n = a[1].toInteger();
        if (n < 0 || n > kMaxElements * 16)
            rangeError();
        QString &s = a[0].stringRef();
        s.resize(qsizetype(n), QLatin1Char(' '));
        return Value();
    }
    std::vector<qint64> sizes;
    qint64 total = 1;
    for (size_t k = 1; k < a.size(); ++k) {
        sizes.push_back(a[k].toInteger());
        // Multiplies the positive sizes into a total of leaf elements. On overflow the total is
        // pinned just above the limit so the check below fails. 4096 × 4096 = 16777216 equals the
        // limit and passes; 4097 × 4096 fails. Zero and negative sizes are skipped here, and
        // resized rejects negative ones.
        if (sizes.back() > 0 && __builtin_mul_overflow(total, sizes.back(), &total))
            total = kMaxElements + 1;
    }
    if (total > kMaxElements)
        fail(QStringLiteral("Array too large"));
    // Stores a new array in the var argument; a variable that shared the old array keeps it.
    a[0] = resized(a[0], sizes.data(), sizes.size());
    return Value();
}

// --- typecasts ---

Value castInteger(Interpreter &, Args &a)
{
    // A one-character string casts to its ordinal, so Integer('A') is that character's code. Any
    // other value goes through toInteger.
    if (a[0].isString() && a[0].string().size() == 1)
        return Value(ordinalOf(a[0]));
    return Value(a[0].toInteger());
}

Value castChar(Interpreter &interpreter, Args &a)
{
    // A one-character string already is a Char, and a longer one is an invalid typecast; the comma
    // expression lets fail stand in the conditional. Non-strings go through Chr.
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

// The name keeps its written case for stdNames; lookups use its upper-case form.
struct NamedRoutine {
    const char *name; // as written
    StdRoutine routine;
};

// For routines that write none of their arguments. result is an upper-case type name such as
// "STRING", or null where the table gives none (Abs, Max, IfThen).
StdRoutine plain(ast::StdFn fn, int minArgs, int maxArgs, const char *result = nullptr)
{
    StdRoutine r{fn, minArgs, maxArgs};
    r.result = result;
    return r;
}

// Used where the effect or result can change from call to call even with the same arguments: the
// clock, Random, ShowMessage, Sleep.
StdRoutine impure(ast::StdFn fn, int minArgs, int maxArgs)
{
    StdRoutine r{fn, minArgs, maxArgs};
    r.impure = true;
    return r;
}

// varArgs: bit k set for each argument k the routine writes.
StdRoutine writing(ast::StdFn fn, int minArgs, int maxArgs, quint32 varArgs, const char *result = nullptr)
{
    // For example, Val's 0b110 marks arguments 1 and 2, and SetLength's 0b1 marks the first.
    StdRoutine r{fn, minArgs, maxArgs, varArgs};
    r.result = result;
    return r;
}

StdRoutine console(ast::StdFn fn)
{
    // Write and WriteLn take any number of arguments and, on top of impure, are flagged formatted
    // and writes.
    StdRoutine r = impure(fn, 0, kAnyArgs);
    r.formatted = true;
    r.writes = true;
    return r;
}

// By the Pascal unit that holds them: System, SysUtils, StrUtils, Math, DateUtils.
const std::vector<NamedRoutine> &namedRoutines()
{
    using namespace stdfn;
    // Built once on first use as a function-local static. Format and Str need flags beyond the
    // helpers, so they are set up first: bit 1 of arrayArgs marks Format's second argument, and
    // Str writes its second argument.
    static const std::vector<NamedRoutine> list = [] {
        StdRoutine format = plain(stdfn::format, 2, 2, "STRING");
        format.arrayArgs = 1u << 1;
        StdRoutine str = writing(stdfn::str, 2, 2, 0b10);
        str.formatted = true;
        // StrToInt64 and PosEx reuse the functions of StrToInt and Pos under their own names.
        // Because routines() inserts by name, a name listed twice would keep only its later entry.
        return std::vector<NamedRoutine>{
            // System
            {"Write", console(write)},
            {"WriteLn", console(writeLn)},
            {"Length", plain(length, 1, 1, "INTEGER")},
            {"SetLength", writing(setLength, 2, 9, 0b1)},
            {"High", plain(high, 1, 1)},
            {"Low", plain(low, 1, 1)},
            {"SizeOf", plain(sizeOfVariant, 1, 1, "INTEGER")},
            {"Copy", plain(copy, 2, 3)},
            {"Concat", plain(concat, 1, kAnyArgs)},
            {"Pos", plain(pos, 2, 3, "INTEGER")},
            {"Delete", writing(deleteText, 3, 3, 0b1)},
            {"Insert", writing(insertText, 3, 3, 0b10)},
            {"Val", writing(val, 3, 3, 0b110)},
            {"Str", str},
            {"UpCase", plain(upCase, 1, 1)},
            {"StringOfChar", plain(stringOfChar, 2, 2, "STRING")},
            {"Chr", plain(chr, 1, 1, "CHAR")},
            {"Ord", plain(ord, 1, 1, "INTEGER")},
            {"Succ", plain(succ, 1, 1)},
            {"Pred", plain(pred, 1, 1)},
            {"Odd", plain(odd, 1, 1, "BOOLEAN")},
            {"Include", writing(include, 2, 2, 0b1)},
            {"Exclude", writing(exclude, 2, 2, 0b1)},
            {"Assigned", plain(assigned, 1, 1, "BOOLEAN")},
            {"Round", plain(round, 1, 1, "INT64")},
            {"Trunc", plain(trunc, 1, 1, "INT64")},
            {"Abs", plain(abs, 1, 1)},
            {"Sqr", plain(sqr, 1, 1)},
            {"Sqrt", plain(sqrt, 1, 1, "EXTENDED")},
            {"Sin", plain(sin, 1, 1, "EXTENDED")},
            {"Cos", plain(cos, 1, 1, "EXTENDED")},
            {"ArcTan", plain(arcTan, 1, 1, "EXTENDED")},
            {"Ln", plain(ln, 1, 1, "EXTENDED")},
            {"Exp", plain(exp, 1, 1, "EXTENDED")},
            {"Frac", plain(frac, 1, 1, "EXTENDED")},
            {"Int", plain(intPart, 1, 1, "EXTENDED")},
            {"Pi", plain(pi, 0, 0, "EXTENDED")},
            {"Random", impure(random, 0, 1)},
            {"Randomize", impure(randomize, 0, 0)},
            {"VarIsNull", plain(varIsNull, 1, 1, "BOOLEAN")},
            {"VarToStr", plain(varToStr, 1, 1, "STRING")},
            // SysUtils
            {"ShowMessage", impure(showMessageFn, 1, 1)},
            {"ExceptionMessage", impure(exceptionMessage, 0, 0)},
            {"Sleep", impure(sleepFn, 1, 1)},
            {"IntToStr", plain(intToStr, 1, 1, "STRING")},
            {"StrToInt", plain(strToInt, 1, 1, "INT64")},
            {"StrToInt64", plain(strToInt, 1, 1, "INT64")},
            {"StrToIntDef", plain(strToIntDef, 2, 2, "INT64")},
            {"TryStrToInt", writing(tryStrToInt, 2, 2, 0b10, "BOOLEAN")},
            {"FloatToStr", plain(floatToStr, 1, 1, "STRING")},
            {"FloatToStrF", plain(floatToStrF, 4, 4, "STRING")},
            {"StrToFloat", plain(strToFloat, 1, 1, "EXTENDED")},
            {"StrToFloatDef", plain(strToFloatDef, 2, 2, "EXTENDED")},
            {"TryStrToFloat", writing(tryStrToFloat, 2, 2, 0b10, "BOOLEAN")},
            {"BoolToStr", plain(boolToStr, 1, 2, "STRING")},
            {"FormatFloat", plain(formatFloat, 2, 2, "STRING")},
            {"FormatCurr", plain(formatCurr, 2, 2, "STRING")},
            {"Format", format},
            {"IntToHex", plain(intToHex, 2, 2, "STRING")},
            {"Trim", plain(trim, 1, 1, "STRING")},
            {"TrimLeft", plain(trimLeft, 1, 1, "STRING")},
            {"TrimRight", plain(trimRight, 1, 1, "STRING")},
            {"UpperCase", plain(upperCase, 1, 1, "STRING")},
            {"LowerCase", plain(lowerCase, 1, 1, "STRING")},
            {"AnsiUpperCase", plain(ansiUpperCase, 1, 1, "STRING")},
            {"AnsiLowerCase", plain(ansiLowerCase, 1, 1, "STRING")},
            {"CompareStr", plain(compareStr, 2, 2, "INTEGER")},
            {"CompareText", plain(compareText, 2, 2, "INTEGER")},
            {"AnsiCompareText", plain(ansiCompareText, 2, 2, "INTEGER")},
            {"SameText", plain(sameText, 2, 2, "BOOLEAN")},
            {"QuotedStr", plain(quotedStr, 1, 1, "STRING")},
            {"StringReplace", plain(stringReplace, 4, 4, "STRING")},
            {"DateToStr", plain(dateToStr, 1, 1, "STRING")},
            {"TimeToStr", plain(timeToStr, 1, 1, "STRING")},
            {"DateTimeToStr", plain(dateTimeToStr, 1, 1, "STRING")},
            {"StrToDate", plain(strToDate, 1, 1)},
            {"StrToTime", plain(strToTime, 1, 1)},
            {"StrToDateTime", plain(strToDateTime, 1, 1)},
            {"FormatDateTime", plain(formatDateTime, 2, 2, "STRING")},
            {"Now", impure(now, 0, 0)},
            {"Date", impure(date, 0, 0)},
            {"Time", impure(time, 0, 0)},
            {"EncodeDate", plain(encodeDate, 3, 3)},
            {"EncodeTime", plain(encodeTime, 4, 4)},
            {"DecodeDate", writing(decodeDate, 4, 4, 0b1110)},
            {"DecodeTime", writing(decodeTime, 5, 5, 0b11110)},
            {"DayOfWeek", plain(dayOfWeek, 1, 1, "INTEGER")},
            {"IncMonth", plain(incMonth, 1, 2)},
            {"IsLeapYear", plain(isLeapYear, 1, 1, "BOOLEAN")},
            // StrUtils
            {"PosEx", plain(pos, 2, 3, "INTEGER")},
            {"LeftStr", plain(leftStr, 2, 2, "STRING")},
            {"RightStr", plain(rightStr, 2, 2, "STRING")},
            {"MidStr", plain(midStr, 3, 3, "STRING")},
            // Math (IfThen of StrUtils too)
            {"Power", plain(power, 2, 2, "EXTENDED")},
            {"Max", plain(max, 2, 2)},
            {"Min", plain(min, 2, 2)},
            {"Floor", plain(floor, 1, 1, "INTEGER")},
            {"Ceil", plain(ceil, 1, 1, "INTEGER")},
            {"Sign", plain(sign, 1, 1, "INTEGER")},
            {"Tan", plain(tan, 1, 1, "EXTENDED")},
            {"Log10", plain(log10, 1, 1, "EXTENDED")},
            {"RoundTo", plain(roundTo, 2, 2, "EXTENDED")},
            {"IfThen", plain(ifThen, 2, 3)},
            // DateUtils
            {"EncodeDateTime", plain(encodeDateTime, 7, 7)},
            {"DaysInAMonth", plain(daysInAMonth, 2, 2, "INTEGER")},
            {"DaysBetween", plain(daysBetween, 2, 2, "INTEGER")},
            {"IncDay", plain(incDay, 1, 2)},
            {"YearOf", plain(yearOf, 1, 1, "INTEGER")},
            {"MonthOf", plain(monthOf, 1, 1, "INTEGER")},
            {"DayOf", plain(dayOf, 1, 1, "INTEGER")},
        };
    }();
    return list;
}

const QHash<QString, StdRoutine> &routines()
{
    // Keys are upper case, so callers of findStdRoutine must pass upper-case names: "INTTOSTR"
    // finds IntToStr, while "IntToStr" finds nothing.
    static const QHash<QString, StdRoutine> table = [] {
        QHash<QString, StdRoutine> t;
        for (const NamedRoutine &r : namedRoutines())
            t.insert(QString::fromLatin1(r.name).toUpper(), r.routine);
        return t;
    }();
    return table;
}

// FloatToStrF's forms, by their number.
const QStringList &floatFormats()
{
    // A name's index is its constant's value: ffGeneral is 0, ffFixed 2, ffCurrency 4.
    static const QStringList names = {QStringLiteral("FFGENERAL"), QStringLiteral("FFEXPONENT"), QStringLiteral("FFFIXED"),
                                      QStringLiteral("FFNUMBER"), QStringLiteral("FFCURRENCY")};
    return names;
}

} // namespace

const StdRoutine *findStdRoutine(const QString &upperName)
{
    const auto &table = routines();
    const auto it = table.find(upperName);
    // The pointer points into the static table, which lives until the program ends.
    return it == table.end() ? nullptr : &*it;
}

bool findStdConstant(const QString &upperName, Value *value)
{
    // Tries True, False, Null, exception classes, float formats, MaxInt and StringReplace's flags
    // in that order, and writes value only when it returns true. "EDIVBYZERO" yields a class
    // reference to EDivByZero, spelled as the exception table declares it.
    if (upperName == QLatin1String("TRUE"))
        *value = Value(true);
    else if (upperName == QLatin1String("FALSE"))
        *value = Value(false);
    else if (upperName == QLatin1String("NULL"))
        *value = Value::null();
    else if (const QString cls = exceptionClass(upperName); !cls.isEmpty())
        *value = Value::classRef(cls);
    else if (const int f = floatFormats().indexOf(upperName); f >= 0)
        *value = Value(qint64(f));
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
    // Inc and Dec are not entries of the routine table, so callers recognise them by name here.
    return upperName == QLatin1String("INC") || upperName == QLatin1String("DEC");
}

ast::StdFn castTo(const TypeDesc &type)
{
    // Picks the typecast for a target type. Char is a String kind told apart by isCharacter, and
    // any kind not listed gives nullptr.
    switch (type.kind) {
    case TypeDesc::Kind::Integer:
        return castInteger;
    case TypeDesc::Kind::String:
        return type.isCharacter() ? castChar : castString;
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
    // Inc and Dec are added by hand because the table lacks them. The constants appear here in the
    // written case that findStdConstant's upper-case checks accept.
    names << QStringLiteral("Inc") << QStringLiteral("Dec") << QStringLiteral("True") << QStringLiteral("False")
          << QStringLiteral("Null") << QStringLiteral("MaxInt") << QStringLiteral("rfReplaceAll")
          << QStringLiteral("rfIgnoreCase");
    names << exceptionClassNames();
    // These must name the same five forms as floatFormats, which holds them in upper case for
    // lookup.
    for (const char *f : {"ffGeneral", "ffExponent", "ffFixed", "ffNumber", "ffCurrency"})
        names << QString::fromLatin1(f);
    return names;
}

} // namespace script
