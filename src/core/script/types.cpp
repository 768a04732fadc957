// The built-in types, their sizes and bounds, and what a declared type does with a value
// assigned to it.
#include "core/script/types.h"

#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "core/script/value.h"

#include <cmath>
#include <limits>

namespace script {

namespace {

constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

// Default bounds 0 and -1 put high below low, so a type made without bounds, such as the reals and
// strings, is neither ordinal nor a character type.
TypePtr make(TypeDesc::Kind kind, const char *name, int size, qint64 low = 0, qint64 high = -1, bool checked = false)
{
    auto t = std::make_shared<TypeDesc>();
    t->kind = kind;
    t->name = QString::fromLatin1(name);
    t->size = size;
    t->low = low;
    t->high = high;
    t->checked = checked;
    return t;
}

const QHash<QString, TypePtr> &builtinTypes()
{
    using K = TypeDesc::Kind;
    // Built once on first use; the aliases in one add call share a single descriptor, so LONGINT
    // gives the same pointer as INTEGER and is named Integer.
    static const QHash<QString, TypePtr> table = [] {
        QHash<QString, TypePtr> t;
        auto add = [&t](std::initializer_list<const char *> names, const TypePtr &type) {
            for (const char *n : names)
                t.insert(QString::fromLatin1(n), type);
        };
        // Integer arithmetic runs in 64 bits: the 32-bit types keep their Pascal bounds for Low,
        // High and SizeOf, the small ones hold them as well.
        add({"INTEGER", "LONGINT", "NATIVEINT"}, make(K::Integer, "Integer", 4, -2147483648LL, 2147483647LL));
        add({"CARDINAL", "LONGWORD", "DWORD", "NATIVEUINT"}, make(K::Integer, "Cardinal", 4, 0, 4294967295LL));
        add({"INT64"}, make(K::Integer, "Int64", 8, kInt64Min, kInt64Max));
        add({"UINT64"}, make(K::Integer, "UInt64", 8, 0, kInt64Max));
        // Only these four integer types are range-checked: 40000 into a SmallInt raises the range
        // error, while 5000000000 into a Cardinal is kept as it is.
        add({"SMALLINT"}, make(K::Integer, "SmallInt", 2, -32768, 32767, true));
        add({"SHORTINT"}, make(K::Integer, "ShortInt", 1, -128, 127, true));
        add({"BYTE"}, make(K::Integer, "Byte", 1, 0, 255, true));
        add({"WORD"}, make(K::Integer, "Word", 2, 0, 65535, true));
        add({"REAL", "DOUBLE"}, make(K::Real, "Double", 8));
        add({"SINGLE"}, make(K::Real, "Single", 4));
        add({"EXTENDED"}, extendedType());
        add({"CURRENCY"}, make(K::Real, "Currency", 8));
        add({"COMP"}, make(K::Real, "Comp", 8));
        add({"REAL48"}, make(K::Real, "Real48", 6));
        add({"STRING", "ANSISTRING", "WIDESTRING", "UNICODESTRING"}, make(K::String, "string", 4));
        add({"SHORTSTRING"}, make(K::String, "ShortString", 256));
        // The bounds make this String kind a character type, which isCharacter tells apart from
        // the unbounded strings above.
        add({"CHAR", "WIDECHAR"}, make(K::String, "Char", 2, 0, 65535));
        add({"ANSICHAR"}, make(K::String, "AnsiChar", 1, 0, 65535)); // its texts are the program's own
        add({"BOOLEAN"}, make(K::Boolean, "Boolean", 1, 0, 1));
        add({"BYTEBOOL"}, make(K::Boolean, "ByteBool", 1, 0, 1));
        add({"WORDBOOL"}, make(K::Boolean, "WordBool", 2, 0, 1));
        add({"LONGBOOL"}, make(K::Boolean, "LongBool", 4, 0, 1));
        return t;
    }();
    return table;
}

// The smallest of 1, 2, 4 and 8 bytes that holds an ordinal range.
qint64 ordinalSize(qint64 low, qint64 high)
{
    if (low >= 0)
        return high <= 255 ? 1 : high <= 65535 ? 2 : high <= 4294967295LL ? 4 : 8;
    return low >= -128 && high <= 127 ? 1 : low >= -32768 && high <= 32767 ? 2 : low >= -2147483648LL && high <= 2147483647LL ? 4 : 8;
}

// Where a field of the type starts in a record: its own size up to 8.
qint64 alignmentOf(const TypeDesc &t)
{
    switch (t.kind) {
    case TypeDesc::Kind::Array:
        return alignmentOf(*t.element);
    case TypeDesc::Kind::Record: {
        qint64 a = 1;
        for (const auto &f : t.fields)
            a = std::max(a, alignmentOf(*f.second));
        return a;
    }
    case TypeDesc::Kind::Set: {
        const qint64 s = sizeOf(t);
        return s <= 4 ? s : 1;
    }
    case TypeDesc::Kind::Variant:
        return 8;
    default:
        return std::min<qint64>(8, sizeOf(t));
    }
}

[[noreturn]] void incompatible(const TypeDesc &type, const Value &v)
{
    convertError(QStringLiteral("Incompatible types: '%1' and '%2'").arg(typeName(type), v.typeName()));
}

// Accepts Integer, Unassigned as 0, whole reals and texts textToInteger reads; a Boolean is
// refused as incompatible and every other type as a failed conversion, incompatible never
// returning into the default case.
qint64 toInteger(const TypeDesc &type, const Value &v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        return v.integer();
    case Value::Type::Unassigned:
        return 0;
    case Value::Type::Double:
    case Value::Type::DateTime: {
        // A whole number read from a field as a real fits; a fraction does not.
        const double d = v.real();
        // 2.0 gives 2 and 2.5 is refused; a whole real beyond Int64 reaches Value::toInteger,
        // which raises the overflow error.
        if (!std::isfinite(d) || d != std::trunc(d))
            incompatible(type, v);
        return v.toInteger();
    }
    case Value::Type::String: {
        // Unlike Value::toInteger, a text is not tried again as a real.
        bool ok = false;
        const qint64 n = textToInteger(v.string(), &ok);
        if (!ok)
            conversionFailed(v.type(), typeName(type));
        return n;
    }
    case Value::Type::Boolean:
        incompatible(type, v);
    default:
        conversionFailed(v.type(), typeName(type));
    }
}

Value toReal(const TypeDesc &type, Value v)
{
    switch (v.type()) {
    case Value::Type::Double:
        return v;
    case Value::Type::DateTime: // a real holds a date as its day serial
        return Value(v.real());
    case Value::Type::Integer:
    case Value::Type::Unassigned:
    case Value::Type::String:
        return Value(v.toDouble());
    case Value::Type::Boolean:
        incompatible(type, v);
    default:
        conversionFailed(v.type(), typeName(type));
    }
}

} // namespace

// Expects the name already upper-cased; an unknown name yields a null TypePtr, which initialValue
// treats as a variant.
TypePtr builtinType(const QString &upperName)
{
    return builtinTypes().value(upperName);
}

TypePtr extendedType()
{
    static const TypePtr t = make(TypeDesc::Kind::Real, "Extended", 10);
    return t;
}

QString typeName(const TypeDesc &type)
{
    if (!type.name.isEmpty())
        return type.name;
    switch (type.kind) {
    case TypeDesc::Kind::Integer:
        return QStringLiteral("Integer");
    case TypeDesc::Kind::Real:
        return QStringLiteral("Double");
    case TypeDesc::Kind::String:
        return type.isCharacter() ? QStringLiteral("Char") : QStringLiteral("string");
    case TypeDesc::Kind::Boolean:
        return QStringLiteral("Boolean");
    case TypeDesc::Kind::Array:
    case TypeDesc::Kind::DynArray:
        return QStringLiteral("array");
    case TypeDesc::Kind::Record:
        return QStringLiteral("record");
    case TypeDesc::Kind::Set:
        return QStringLiteral("set");
    default:
        return QStringLiteral("Variant");
    }
}

qint64 sizeOf(const TypeDesc &t)
{
    if (t.size > 0)
        return t.size;
    switch (t.kind) {
    case TypeDesc::Kind::Integer:
    case TypeDesc::Kind::Boolean:
        // A bounded ordinal takes the narrowest width for its bounds, so an enumeration 0..2 takes
        // 1; one without bounds takes 4.
        return t.high >= t.low ? ordinalSize(t.low, t.high) : 4;
    case TypeDesc::Kind::String:
        return t.isCharacter() ? 2 : 4;
    case TypeDesc::Kind::Real:
    case TypeDesc::Kind::DateTime:
        return 8;
    case TypeDesc::Kind::Array:
        // Element count times element size: array[1..10] of Word takes 10 * 2 = 20.
        return (t.high - t.low + 1) * sizeOf(*t.element);
    case TypeDesc::Kind::DynArray:
        return 4;
    case TypeDesc::Kind::Record: {
        // Each field starts at the next multiple of its alignment and the total is padded to the
        // largest: Byte then Integer puts the Integer at 4 and takes 8; Integer then Byte ends at
        // 5 and pads to 8.
        qint64 offset = 0, align = 1;
        for (const auto &f : t.fields) {
            const qint64 a = alignmentOf(*f.second);
            align = std::max(align, a);
            offset = (offset + a - 1) / a * a + sizeOf(*f.second);
        }
        return (offset + align - 1) / align * align;
    }
    case TypeDesc::Kind::Set: {
        // A byte for every eight ordinals the element's range touches; 3 bytes take 4.
        const TypeDesc &e = *t.element;
        // An element that is not ordinal or spans 256 values or more takes 32 bytes; otherwise
        // bytes counts the 8-ordinal groups touched, so 65..90 gives 90/8 - 65/8 + 1 = 4 and 8..31
        // gives 3, raised to 4.
        if (!e.isOrdinal() || e.high - e.low >= 256)
            return 32;
        const qint64 bytes = e.high / 8 - e.low / 8 + 1;
        return bytes == 3 ? 4 : bytes;
    }
    case TypeDesc::Kind::Variant:
        return 16;
    }
    return 16;
}

namespace {

// An ordinal as a value of the type: a character for Char, a flag for Boolean.
Value ordinalValue(const TypeDesc &t, qint64 ordinal)
{
    // Any nonzero ordinal reads as True; a character keeps the ordinal's low 16 bits as its UTF-16
    // code.
    if (t.kind == TypeDesc::Kind::Boolean)
        return Value(ordinal != 0);
    if (t.isCharacter())
        return Value(QString(QChar(char16_t(ordinal))));
    return Value(ordinal);
}

} // namespace

Value lowOf(const TypeDesc &t)
{
    return ordinalValue(t, t.low);
}

Value highOf(const TypeDesc &t)
{
    return ordinalValue(t, t.high);
}

Value initialValue(const TypePtr &type)
{
    if (!type)
        return Value();
    switch (type->kind) {
    case TypeDesc::Kind::Variant:
        return Value();
    case TypeDesc::Kind::Integer:
        return Value(qint64(0));
    case TypeDesc::Kind::Real:
        return Value(0.0);
    case TypeDesc::Kind::String:
        // A Char starts as the single character of code 0, already the one-character text
        // convertTo requires of a Char.
        return type->isCharacter() ? Value(QString(QChar(char16_t(0)))) : Value(QString());
    case TypeDesc::Kind::Boolean:
        return Value(false);
    case TypeDesc::Kind::DateTime:
        return Value::dateTime(0.0);
    case TypeDesc::Kind::Array: {
        auto a = std::make_shared<ArrayData>();
        a->element = type->element;
        // Empty when high is below low; otherwise every element starts as a copy of the element
        // type's initial value.
        if (type->high >= type->low) {
            const Value item = initialValue(type->element);
            a->items.assign(size_t(type->high - type->low + 1), item);
        }
        return Value::array(std::move(a), type->low);
    }
    case TypeDesc::Kind::DynArray: {
        auto a = std::make_shared<ArrayData>();
        a->dynamic = true;
        a->element = type->element;
        return Value::array(std::move(a));
    }
    case TypeDesc::Kind::Record: {
        auto r = std::make_shared<RecordData>();
        r->type = type;
        r->fields.reserve(type->fields.size());
        for (const auto &f : type->fields)
            r->fields.push_back(initialValue(f.second));
        return Value::record(std::move(r));
    }
    case TypeDesc::Kind::Set:
        return Value::set(std::make_shared<SetData>());
    }
    return Value();
}

void checkRange(const TypeDesc &type, const Value &value)
{
    if (!type.checked)
        return;
    // A value without an ordinal, such as a Double, fails in ordinalOf; 300 into a Byte lies above
    // 255 and raises the range error.
    const qint64 o = ordinalOf(value);
    if (o < type.low || o > type.high)
        rangeError();
}

Value convertTo(const TypeDesc &type, Value v)
{
    switch (type.kind) {
    case TypeDesc::Kind::Integer: {
        // A Double 3.0 into a Byte becomes 3 and passes; 300 becomes 300 and is then refused by
        // the range check.
        Value out(toInteger(type, v));
        checkRange(type, out);
        return out;
    }
    case TypeDesc::Kind::Real:
        return toReal(type, std::move(v));
    case TypeDesc::Kind::String:
        if (type.isCharacter()) {
            // A Char takes only a text of exactly one character, so 'ab' and the integer 65 are
            // both refused.
            if (!v.isString() || v.string().size() != 1)
                incompatible(type, v);
            checkRange(type, v);
            return v;
        }
        if (v.isString())
            return v;
        return Value(v.toString()); // Null and Unassigned give ''
    case TypeDesc::Kind::Boolean:
        return v.type() == Value::Type::Boolean ? v : Value(v.toBoolean());
    case TypeDesc::Kind::DynArray:
        // nil empties a dynamic array.
        if (v.isUnassigned() || (v.isObject() && !v.ref()->bound)) {
            // Unassigned and an unbound object reference both count as nil; the fresh array
            // carries the declared element type that SetLength fills with.
            auto a = std::make_shared<ArrayData>();
            a->dynamic = true;
            a->element = type.element;
            return Value::array(std::move(a));
        }
        // Any other value, another array included, is kept without checking its element type.
        return v;
    default:
        return v;
    }
}

} // namespace script
