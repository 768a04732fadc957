#pragma once
// The variant of the script language: every variable, argument and result is one of these.
// Arithmetic follows the variants the scripts were written against: an integer operation stays
// an integer (and overflows loudly), "/" gives a double, a string beside a number is converted,
// Null in arithmetic gives Null.
#include "core/script/types.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace script {

// What an object value points at. Objects are held through a QPointer, a field as its dataset
// and its name (looked up at each use), so a freed object is an error and never a crash.
// An exception object: E.Message may be changed before it is raised again.
struct ExceptionData {
    QString className;
    QString message;
};

struct ObjectRef {
    enum class Kind { Object, Field, Class, Exception };
    Kind kind = Kind::Object;
    QPointer<QObject> object; // the object; the dataset of a field
    QString name;             // the field's or class's name, the object's name
    bool bound = false;       // false for nil
    std::shared_ptr<ExceptionData> error; // an exception's
};

class Value
{
public:
    enum class Type : quint8 { Unassigned, Null, Integer, Double, Boolean, String, DateTime, Object, Array, Record, Set };

    Value() : m_int(0) {}
    Value(int v) : m_type(Type::Integer), m_int(v) {}
    Value(qint64 v) : m_type(Type::Integer), m_int(v) {}
    Value(double v) : m_type(Type::Double), m_real(v) {}
    Value(bool v) : m_type(Type::Boolean), m_bool(v) {}
    Value(const QString &s) : m_type(Type::String), m_str(s) {}
    Value(QString &&s) : m_type(Type::String), m_str(std::move(s)) {}
    Value(const char *s) : m_type(Type::String), m_str(QString::fromUtf8(s)) {}

    Value(const Value &o) : m_type(o.m_type)
    {
        if (plain(m_type))
            m_int = o.m_int;
        else
            copyFrom(o);
    }
    Value(Value &&o) noexcept : m_type(o.m_type)
    {
        if (plain(m_type))
            m_int = o.m_int;
        else
            moveFrom(std::move(o));
    }
    Value &operator=(const Value &o)
    {
        if (this != &o) {
            if (plain(o.m_type)) {
                // Copy first: the old value may own what o points into.
                const Type t = o.m_type;
                const qint64 bits = o.m_int;
                destroy();
                m_type = t;
                m_int = bits;
            } else {
                Value copy(o);
                *this = std::move(copy);
            }
        }
        return *this;
    }
    Value &operator=(Value &&o) noexcept
    {
        if (this != &o) {
            destroy();
            m_type = o.m_type;
            if (plain(m_type))
                m_int = o.m_int;
            else
                moveFrom(std::move(o));
        }
        return *this;
    }
    ~Value() { destroy(); }
    // Back to Unassigned.
    void clear()
    {
        destroy();
        m_type = Type::Unassigned;
    }

    static Value null();
    static Value dateTime(double serial);
    static Value dateTime(const QDateTime &dt);
    static Value nil();
    // An object value; nil for a null pointer. The name tells errors which object was freed
    // (the object's own name when empty).
    static Value object(QObject *o, const QString &name = QString());
    static Value field(QObject *dataSet, const QString &fieldName);
    static Value classRef(const QString &className);
    static Value exception(const QString &className, const QString &message);
    static Value array(std::shared_ptr<ArrayData> data, qint64 low = 0);
    static Value record(std::shared_ptr<RecordData> data);
    static Value set(std::shared_ptr<const SetData> data);
    // Qt values: numbers, texts, flags, dates and objects; an invalid variant gives Null.
    static Value fromVariant(const QVariant &v);

    Type type() const { return m_type; }
    bool isUnassigned() const { return m_type == Type::Unassigned; }
    bool isNull() const { return m_type == Type::Null; }
    bool isString() const { return m_type == Type::String; }
    bool isObject() const { return m_type == Type::Object; }
    bool isInteger() const { return m_type == Type::Integer; }

    // Raw access, valid for the matching type only.
    qint64 integer() const { return m_int; }
    double real() const { return m_real; }
    bool boolean() const { return m_bool; }
    double serial() const { return m_real; }
    const QString &string() const { return m_str; }
    // The text itself, to change in place (appending to a text no one else holds copies nothing).
    QString &stringRef() { return m_str; }
    const ObjectRef *ref() const { return m_ref.get(); }
    const ArrayData *arrayData() const { return m_array.data.get(); }
    // The index of an array's first element.
    qint64 arrayLow() const { return m_array.low; }
    void setArrayLow(qint64 low) { m_array.low = low; }
    const RecordData *recordData() const { return m_record.get(); }
    const SetData *setData() const { return m_set.get(); }
    // The parts to write: a static array or record that someone else holds too is copied first.
    ArrayData *mutableArray();
    RecordData *mutableRecord();

    // Conversions; a value that does not convert raises
    // "Could not convert variant of type (X) into type (Y)".
    qint64 toInteger() const;
    double toDouble() const;
    bool toBoolean() const;
    QString toString() const; // Null and Unassigned give ''
    double toDateTime() const; // day serial
    QVariant toVariant() const;
    // The object, nullptr for nil; a freed object raises.
    QObject *toObject() const;

    void setInteger(qint64 v)
    {
        if (m_type != Type::Integer) {
            *this = Value(v);
            return;
        }
        m_int = v;
    }

    QString typeName() const { return typeName(m_type); }
    static QString typeName(Type t);

private:
    // A bound object value of that kind.
    static Value bound(ObjectRef::Kind kind, QObject *o, const QString &name);
    void copyFrom(const Value &o);
    void moveFrom(Value &&o) noexcept;
    // Numbers, flags, dates and the empty values hold nothing to copy or free.
    static bool plain(Type t) { return t < Type::String || t == Type::DateTime; }
    void destroy()
    {
        if (!plain(m_type))
            destroyHeld();
    }
    void destroyHeld();

    Type m_type = Type::Unassigned;
    union {
        qint64 m_int;
        double m_real;
        bool m_bool;
        QString m_str;
        std::shared_ptr<const ObjectRef> m_ref;
        struct {
            std::shared_ptr<ArrayData> data;
            qint64 low;
        } m_array;
        std::shared_ptr<RecordData> m_record;
        std::shared_ptr<const SetData> m_set;
    };
};

using Args = std::vector<Value>;

[[noreturn]] void conversionFailed(Value::Type from, const QString &to);

// Operators of the language.
Value add(const Value &a, const Value &b);
Value subtract(const Value &a, const Value &b);
Value multiply(const Value &a, const Value &b);
Value divide(const Value &a, const Value &b);    // "/"
Value intDivide(const Value &a, const Value &b); // div
Value modulo(const Value &a, const Value &b);    // mod
Value logicalAnd(const Value &a, const Value &b);
Value logicalOr(const Value &a, const Value &b);
Value logicalXor(const Value &a, const Value &b);
Value shiftLeft(const Value &a, const Value &b);
Value shiftRight(const Value &a, const Value &b);
Value negate(const Value &a);
Value logicalNot(const Value &a);
// = and <>: Null equals only Null, objects are equal when they are the same.
bool equals(const Value &a, const Value &b);
// < <= > >=: -1, 0 or 1; Null sorts before everything else.
int compare(const Value &a, const Value &b);
// x in s: an ordinal in a set (a character by its code), or a value among an array's elements.
bool contains(const Value &container, const Value &element);
// The ordinal of a value as sets and for loops count it: an integer, a flag, a character.
qint64 ordinalOf(const Value &v);

} // namespace script
