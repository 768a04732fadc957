#pragma once
// Declared types of the script language and the data of its structured values. A variable
// without a type, or of a type the language only names (TObject, Variant, TDateTime), is a
// variant; a declared scalar type gives the variable its zero to start from and holds: what is
// assigned to it is made to fit it or refused (a real into an Integer, 300 into a Byte).
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace script {

class Value;

struct TypeDesc {
    enum class Kind : quint8 { Variant, Integer, Real, String, Boolean, DateTime, Array, DynArray, Record, Set };
    Kind kind = Kind::Variant;
    QString name; // as declared; empty for a type written in place
    // Ordinal types: their bounds (a character type: String with bounds); Array: its index
    // bounds; Array, DynArray and Set: the type of its elements.
    qint64 low = 0;
    qint64 high = -1;
    bool checked = false; // values assigned must lie within the bounds (Byte, subranges, enumerations)
    int size = 0;         // SizeOf of a scalar type; 0: worked out from the bounds
    std::shared_ptr<const TypeDesc> element;
    // Record: its fields in order, by upper-case name.
    std::vector<std::pair<QString, std::shared_ptr<const TypeDesc>>> fields;
    QHash<QString, int> fieldIndex;

    bool isOrdinal() const { return (kind == Kind::Integer || kind == Kind::String || kind == Kind::Boolean) && high >= low; }
    bool isCharacter() const { return kind == Kind::String && high >= low; }
    bool isScalar() const { return kind == Kind::Integer || kind == Kind::Real || kind == Kind::String || kind == Kind::Boolean; }
};
using TypePtr = std::shared_ptr<const TypeDesc>;

// The types every script knows by name (upper case): Integer, Byte, Char, Double, string,
// Boolean ... nullptr for any other name.
TypePtr builtinType(const QString &upperName);
// The type of a real constant or of real arithmetic, as Pascal names it.
TypePtr extendedType();
// How a message names the type.
QString typeName(const TypeDesc &type);
// SizeOf, as the 32-bit Pascal compiler the scripts were written for lays the type out.
qint64 sizeOf(const TypeDesc &type);
// Low and High of an ordinal type, as values of it (a character for Char, a flag for Boolean).
Value lowOf(const TypeDesc &type);
Value highOf(const TypeDesc &type);

// The value a variable of that type starts with (none: a variant, Unassigned).
Value initialValue(const std::shared_ptr<const TypeDesc> &type);
// A value made to fit a declared type: converted as the variants of Pascal convert, or refused
// (a fractional real into an integer type, a text of two characters into a Char, a value out
// of a range-checked type's bounds).
Value convertTo(const TypeDesc &type, Value value);
// Refuses with "Range check error" an ordinal value outside a range-checked type.
void checkRange(const TypeDesc &type, const Value &value);

// Static arrays and records are copied when assigned (a part written into a shared copy makes
// it its own first); dynamic arrays are shared, as in Pascal. The index of the first element is
// the value's own (Value::arrayLow): an open array parameter sees a static array from 0.
struct ArrayData {
    bool dynamic = false;
    TypePtr element; // what SetLength fills new elements with
    std::vector<Value> items;
};

struct RecordData {
    TypePtr type;
    std::vector<Value> fields;
};

// Ordinal values (a character counts as its code), as sorted ranges that do not touch.
struct SetData {
    std::vector<std::pair<qint64, qint64>> ranges;
    bool contains(qint64 v) const;
    void add(qint64 low, qint64 high);
    void remove(qint64 v);
};

} // namespace script
