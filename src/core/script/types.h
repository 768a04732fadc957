#pragma once
// Declared types of the script language and the data of its structured values. A variable
// without a type, or of a type the language only names (TObject, Variant), is a variant; a
// declared scalar type gives the variable its zero to start from; arrays, records and sets hold
// their parts here.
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
    // Array: its bounds; Array, DynArray and Set: the type of its elements.
    qint64 low = 0;
    qint64 high = -1;
    std::shared_ptr<const TypeDesc> element;
    // Record: its fields in order, by upper-case name.
    std::vector<std::pair<QString, std::shared_ptr<const TypeDesc>>> fields;
    QHash<QString, int> fieldIndex;
};
using TypePtr = std::shared_ptr<const TypeDesc>;

// The value a variable of that type starts with (none: a variant, Unassigned).
Value initialValue(const std::shared_ptr<const TypeDesc> &type);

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
};

} // namespace script
