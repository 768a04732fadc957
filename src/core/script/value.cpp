/*
 * Holds one script value as a tagged union: m_type names the live member, and copyFrom, moveFrom
 * and destroyHeld build and end that member by hand. Texts and numbers sit in place; objects,
 * arrays, records and sets are held through shared pointers, with static arrays and records copied
 * on write through mutableArray and mutableRecord, dynamic arrays staying shared and sets held as
 * const data. The conversions read a value as integer, real, flag, text, date, QVariant or QObject
 * and end in conversionFailed when no case fits. The operators choose their way by operand types,
 * with a Null operand giving Null in most of them.
 */
#include "core/script/value.h"

#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "platform/text/dayserial.h"

#include <cmath>
#include <limits>

namespace script {

namespace {

QString objectName(const Value &v)
{
    const ObjectRef *r = v.ref();
    return r && !r->name.isEmpty() ? r->name : QStringLiteral("?");
}

// Integers, flags and Unassigned take part in integer arithmetic.
bool integral(const Value &v)
{
    // A flag counts as 0 or 1 and Unassigned as 0, so True + 1 gives the Integer 2.
    return v.type() == Value::Type::Integer || v.type() == Value::Type::Boolean || v.type() == Value::Type::Unassigned;
}

qint64 checkedDoubleToInteger(double d)
{
    // The constant is 2^63, the first double past Int64's top, hence >= above and < below, where
    // -2^63 itself fits; llround then rounds halves away from zero, 2.5 to 3.
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
        overflowError();
    return qint64(std::llround(d));
}

enum class Arith { Add, Sub, Mul };

Value integerArith(Arith op, qint64 x, qint64 y)
{
    qint64 r = 0;
    bool over = false;
    switch (op) {
    case Arith::Add:
        over = __builtin_add_overflow(x, y, &r);
        break;
    case Arith::Sub:
        over = __builtin_sub_overflow(x, y, &r);
        break;
    case Arith::Mul:
        over = __builtin_mul_overflow(x, y, &r);
        break;
    }
    // Int64's High + 1 raises the overflow error instead of wrapping to a negative number.
    if (over)
        overflowError();
    return Value(r);
}

// Dates move by numbers; the distance of two dates is a number of days.
Value dateArith(Arith op, const Value &a, const Value &b)
{
    const bool da = a.type() == Value::Type::DateTime;
    const bool db = b.type() == Value::Type::DateTime;
    const double x = a.toDouble();
    const double y = b.toDouble();
    switch (op) {
    case Arith::Add:
        // A date and a number give a date, so serial 45000 + 1.5 gives the date at 45001.5; two
        // dates give a plain number.
        return da != db ? Value::dateTime(x + y) : Value(x + y);
    case Arith::Sub:
        // Only date minus number stays a date; date minus date is the days between, 45002 - 45000
        // = 2.
        return da && !db ? Value::dateTime(x - y) : Value(x - y);
    case Arith::Mul:
        break;
    }
    return Value(x * y);
}

// Sets: + unites, - takes away, * keeps what both hold.
Value setArith(Arith op, const SetData &x, const SetData &y)
{
    auto out = std::make_shared<SetData>();
    switch (op) {
    case Arith::Add:
        *out = x;
        for (const auto &[lo, hi] : y.ranges)
            out->add(lo, hi);
        break;
    case Arith::Sub:
    case Arith::Mul:
        // Both walk the ranges of x, cut by those of y; from is where the part of x not yet
        // walked starts (none once y covers the rest).
        for (const auto &[lo, hi] : x.ranges) {
            // With x = {1..10} and y = {3..4, 8..20}, Sub keeps 1..2 and 5..7 and stops as 20
            // reaches 10; Mul keeps 3..4 and 8..10.
            qint64 from = lo;
            bool rest = true;
            for (const auto &[ylo, yhi] : y.ranges) {
                if (yhi < from || ylo > hi)
                    continue;
                if (op == Arith::Sub && ylo > from)
                    out->add(from, ylo - 1);
                if (op == Arith::Mul)
                    out->add(std::max(from, ylo), std::min(hi, yhi));
                if (yhi >= hi) {
                    rest = false;
                    break;
                }
                from = yhi + 1;
            }
            if (op == Arith::Sub && rest)
                out->add(from, hi);
        }
        break;
    }
    return Value::set(std::move(out));
}

Value arith(Arith op, const Value &a, const Value &b)
{
    // Two Integers take the checked integer path first; after that a Null on either side makes the
    // result Null.
    if (a.type() == Value::Type::Integer && b.type() == Value::Type::Integer)
        return integerArith(op, a.integer(), b.integer());
    if (a.isNull() || b.isNull())
        return Value::null();
    if (a.type() == Value::Type::Set && b.type() == Value::Type::Set)
        return setArith(op, *a.setData(), *b.setData());
    // Concatenation needs at least one text, so 'a' + Unassigned is 'a' but Unassigned +
    // Unassigned falls to integer arithmetic and gives 0; a text and a number, as '1' + 2, go on
    // to the double branch.
    if (op == Arith::Add && (a.isString() || a.isUnassigned()) && (b.isString() || b.isUnassigned())
        && (a.isString() || b.isString()))
        return Value(a.toString() + b.toString());
    if (integral(a) && integral(b))
        return integerArith(op, a.toInteger(), b.toInteger());
    if (a.type() == Value::Type::DateTime || b.type() == Value::Type::DateTime)
        return dateArith(op, a, b);
    const double x = a.toDouble();
    const double y = b.toDouble();
    switch (op) {
    case Arith::Add:
        return Value(x + y);
    case Arith::Sub:
        return Value(x - y);
    case Arith::Mul:
        return Value(x * y);
    }
    return Value();
}

bool isLogical(const Value &a, const Value &b)
{
    // Either operand being a flag makes the operator logical, otherwise it is bitwise on integers:
    // True and 3 is True, 6 and 3 is 2.
    return a.type() == Value::Type::Boolean || b.type() == Value::Type::Boolean;
}

} // namespace

bool SetData::contains(qint64 v) const
{
    // Relies on ranges sorted ascending: the scan stops at the first range starting past v.
    for (const auto &[lo, hi] : ranges) {
        if (v < lo)
            return false;
        if (v <= hi)
            return true;
    }
    return false;
}

// Ranges that touch or overlap become one (without overflowing at the ends of the integers).
void SetData::add(qint64 low, qint64 high)
{
    if (low > high)
        return;
    // The next range touches when it starts at most one past the end of the first; a start at the
    // lowest integer counts as touching, since startOfNext - 1 would overflow and nothing lies
    // before it.
    auto touches = [](qint64 endOfOne, qint64 startOfNext) {
        return startOfNext == std::numeric_limits<qint64>::min() || endOfOne >= startOfNext - 1;
    };
    auto it = ranges.begin();
    while (it != ranges.end() && !touches(it->second, low))
        ++it;
    // it: the first range that touches [low, high] or lies after it.
    auto last = it;
    // {1..3, 10..12} plus 4..9: both ranges touch, are erased and replaced in place by 1..12,
    // keeping the list sorted.
    while (last != ranges.end() && touches(high, last->first)) {
        low = std::min(low, last->first);
        high = std::max(high, last->second);
        ++last;
    }
    it = ranges.erase(it, last);
    ranges.insert(it, {low, high});
}

void SetData::remove(qint64 v)
{
    // Removing 5 from 1..10 leaves 1..4 and 6..10: the upper part goes in at the erased place and
    // the lower before it, keeping the order; a v in no range changes nothing.
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
        if (v < it->first || v > it->second)
            continue;
        const auto [low, high] = *it;
        it = ranges.erase(it);
        if (v < high)
            it = ranges.insert(it, {v + 1, high});
        if (low < v)
            ranges.insert(it, {low, v - 1});
        return;
    }
}

void conversionFailed(Value::Type from, const QString &to)
{
    fail("EVariantTypeCastError", QStringLiteral("Could not convert variant of type (%1) into type (%2)").arg(Value::typeName(from), to));
}

// --- the parts of a value ---

void Value::copyFrom(const Value &o)
{
    // Switches on this value's own m_type, so the caller sets m_type to the source's type first,
    // with no member yet constructed for placement new to build over; types that own nothing are
    // copied through m_int.
    switch (m_type) {
    case Type::String:
        new (&m_str) QString(o.m_str);
        break;
    case Type::Object:
        new (&m_ref) std::shared_ptr<const ObjectRef>(o.m_ref);
        break;
    case Type::Array:
        new (&m_array.data) std::shared_ptr<ArrayData>(o.m_array.data);
        m_array.low = o.m_array.low;
        break;
    case Type::Record:
        new (&m_record) std::shared_ptr<RecordData>(o.m_record);
        break;
    case Type::Set:
        new (&m_set) std::shared_ptr<const SetData>(o.m_set);
        break;
    default:
        m_int = o.m_int;
        break;
    }
}

void Value::moveFrom(Value &&o) noexcept
{
    // Same precondition as copyFrom; for an owning type the emptied member of the source is still
    // destroyed and the source reset to Unassigned, so its destructor finds nothing to release.
    switch (m_type) {
    case Type::String:
        new (&m_str) QString(std::move(o.m_str));
        break;
    case Type::Object:
        new (&m_ref) std::shared_ptr<const ObjectRef>(std::move(o.m_ref));
        break;
    case Type::Array:
        new (&m_array.data) std::shared_ptr<ArrayData>(std::move(o.m_array.data));
        m_array.low = o.m_array.low;
        break;
    case Type::Record:
        new (&m_record) std::shared_ptr<RecordData>(std::move(o.m_record));
        break;
    case Type::Set:
        new (&m_set) std::shared_ptr<const SetData>(std::move(o.m_set));
        break;
    default:
        m_int = o.m_int;
        return;
    }
    // What was moved out of is left Unassigned.
    o.destroyHeld();
    o.m_type = Type::Unassigned;
    o.m_int = 0;
}

void Value::destroyHeld()
{
    // The storage is a union, so the live member's destructor runs by hand; marking Unassigned
    // makes a repeated call do nothing.
    switch (m_type) {
    case Type::String:
        m_str.~QString();
        break;
    case Type::Object:
        m_ref.~shared_ptr();
        break;
    case Type::Array:
        m_array.data.~shared_ptr();
        break;
    case Type::Record:
        m_record.~shared_ptr();
        break;
    case Type::Set:
        m_set.~shared_ptr();
        break;
    default:
        break;
    }
    m_type = Type::Unassigned;
}

Value Value::array(std::shared_ptr<ArrayData> data, qint64 low)
{
    Value v;
    v.m_type = Type::Array;
    new (&v.m_array.data) std::shared_ptr<ArrayData>(std::move(data));
    // The first index lives in the value, not in the shared data, so two values on one ArrayData
    // can index it from different lows.
    v.m_array.low = low;
    return v;
}

Value Value::record(std::shared_ptr<RecordData> data)
{
    Value v;
    v.m_type = Type::Record;
    new (&v.m_record) std::shared_ptr<RecordData>(std::move(data));
    return v;
}

Value Value::set(std::shared_ptr<const SetData> data)
{
    Value v;
    v.m_type = Type::Set;
    new (&v.m_set) std::shared_ptr<const SetData>(std::move(data));
    return v;
}

ArrayData *Value::mutableArray()
{
    // A static array shared with another value is copied before a write so the write stays its
    // own; a dynamic array is never copied, so a write shows in every value holding it.
    if (!m_array.data->dynamic && m_array.data.use_count() > 1)
        m_array.data = std::make_shared<ArrayData>(*m_array.data);
    return m_array.data.get();
}

RecordData *Value::mutableRecord()
{
    if (m_record.use_count() > 1)
        m_record = std::make_shared<RecordData>(*m_record);
    return m_record.get();
}

Value Value::null()
{
    Value v;
    v.m_type = Type::Null;
    return v;
}

Value Value::dateTime(double serial)
{
    Value v(serial);
    v.m_type = Type::DateTime;
    return v;
}

Value Value::dateTime(const QDateTime &dt)
{
    // By what it reads: a widget's local value inside a skipped hour is invalid, yet names its day.
    return dt.date().isValid() ? dateTime(nvx::toDaySerial(dt)) : null();
}

Value Value::nil()
{
    Value v;
    v.m_type = Type::Object;
    // The reference is not marked bound, so toObject gives nullptr, equals matches it with
    // Unassigned and an empty dynamic array, and convertTo turns it into an empty dynamic array.
    new (&v.m_ref) std::shared_ptr<const ObjectRef>(std::make_shared<ObjectRef>());
    return v;
}

Value Value::bound(ObjectRef::Kind kind, QObject *o, const QString &name)
{
    Value v;
    v.m_type = Type::Object;
    auto r = std::make_shared<ObjectRef>();
    r->kind = kind;
    r->object = o;
    r->name = name;
    r->bound = true;
    new (&v.m_ref) std::shared_ptr<const ObjectRef>(std::move(r));
    return v;
}

Value Value::object(QObject *o, const QString &name)
{
    // A null QObject gives nil; an empty name takes the object's own objectName.
    if (!o)
        return nil();
    return bound(ObjectRef::Kind::Object, o, name.isEmpty() ? o->objectName() : name);
}

Value Value::field(QObject *dataSet, const QString &fieldName)
{
    return bound(ObjectRef::Kind::Field, dataSet, fieldName);
}

Value Value::classRef(const QString &className)
{
    return bound(ObjectRef::Kind::Class, nullptr, className);
}

Value Value::exception(const QString &className, const QString &message)
{
    Value v;
    v.m_type = Type::Object;
    auto r = std::make_shared<ObjectRef>();
    r->kind = ObjectRef::Kind::Exception;
    r->name = className;
    r->bound = true;
    r->error = std::make_shared<ExceptionData>(ExceptionData{className, message});
    new (&v.m_ref) std::shared_ptr<const ObjectRef>(std::move(r));
    return v;
}

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    // Character metatypes become numbers, while QChar below becomes a one-character text.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return Value(v.toString());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().isValid() ? dateTime(nvx::toDaySerial(v.toDate())) : null();
    case QMetaType::QTime:
        return v.toTime().isValid() ? dateTime(nvx::toDaySerial(v.toTime())) : null();
    default:
        break;
    }
    // Past the listed types, QObject pointers become object values, enumerations become integers
    // and anything else becomes its toString, which QVariant leaves empty for a type it cannot
    // convert.
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        return object(v.value<QObject *>());
    if (v.metaType().flags() & QMetaType::IsEnumeration)
        return Value(v.toLongLong());
    return Value(v.toString());
}

QString Value::typeName(Type t)
{
    switch (t) {
    case Type::Unassigned:
        return QStringLiteral("Empty");
    case Type::Null:
        return QStringLiteral("Null");
    case Type::Integer:
        return QStringLiteral("Integer");
    case Type::Double:
        return QStringLiteral("Double");
    case Type::Boolean:
        return QStringLiteral("Boolean");
    case Type::String:
        return QStringLiteral("String");
    case Type::DateTime:
        return QStringLiteral("Date");
    case Type::Object:
        return QStringLiteral("Object");
    case Type::Array:
        return QStringLiteral("Array");
    case Type::Record:
        return QStringLiteral("Record");
    case Type::Set:
        return QStringLiteral("Set");
    }
    return QString();
}

qint64 Value::toInteger() const
{
    // Reals and dates are rounded, not truncated, and fail outside Int64: 2.5 gives 3. A text is
    // read as an integer first, then as a real to round; Null, objects and structured values fail.
    switch (m_type) {
    case Type::Integer:
        return m_int;
    case Type::Unassigned:
        return 0;
    case Type::Boolean:
        return m_bool ? 1 : 0;
    case Type::Double:
    case Type::DateTime:
        return checkedDoubleToInteger(m_real);
    case Type::String: {
        bool ok = false;
        const qint64 i = textToInteger(m_str, &ok);
        if (ok)
            return i;
        const double d = textToDouble(m_str, &ok);
        if (ok)
            return checkedDoubleToInteger(d);
        break;
    }
    default:
        break;
    }
    conversionFailed(m_type, QStringLiteral("Integer"));
}

double Value::toDouble() const
{
    switch (m_type) {
    case Type::Integer:
        return double(m_int);
    case Type::Double:
    case Type::DateTime:
        return m_real;
    case Type::Unassigned:
        return 0;
    case Type::Boolean:
        return m_bool ? 1 : 0;
    case Type::String: {
        bool ok = false;
        const double d = textToDouble(m_str, &ok);
        if (ok)
            return d;
        break;
    }
    default:
        break;
    }
    conversionFailed(m_type, QStringLiteral("Double"));
}

bool Value::toBoolean() const
{
    // A date fails here, as do Null and objects; a text is trimmed and read as True or False in
    // any case, or else as a number, so ' 0 ' is False.
    switch (m_type) {
    case Type::Boolean:
        return m_bool;
    case Type::Integer:
        return m_int != 0;
    case Type::Double:
        return m_real != 0;
    case Type::Unassigned:
        return false;
    case Type::String: {
        const QString t = m_str.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = textToDouble(t, &ok);
        if (ok)
            return d != 0;
        break;
    }
    default:
        break;
    }
    conversionFailed(m_type, QStringLiteral("Boolean"));
}

QString Value::toString() const
{
    // Null and Unassigned both give the empty text; among objects only an exception converts, to
    // its message.
    switch (m_type) {
    case Type::String:
        return m_str;
    case Type::Unassigned:
    case Type::Null:
        return QString();
    case Type::Integer:
        return QString::number(m_int);
    case Type::Double:
        return floatToStr(m_real);
    case Type::Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    case Type::DateTime:
        return dateTimeToStr(m_real);
    case Type::Object:
        if (m_ref->kind == ObjectRef::Kind::Exception)
            return m_ref->error->message;
        break;
    default:
        break;
    }
    conversionFailed(m_type, QStringLiteral("String"));
}

double Value::toDateTime() const
{
    if (m_type == Type::String) {
        bool ok = false;
        const double d = textToDateTime(m_str, &ok);
        if (ok)
            return d;
        conversionFailed(m_type, QStringLiteral("Date"));
    }
    if (m_type == Type::Boolean || m_type == Type::Null || m_type == Type::Object)
        conversionFailed(m_type, QStringLiteral("Date"));
    return toDouble();
}

QVariant Value::toVariant() const
{
    switch (m_type) {
    case Type::Unassigned:
    case Type::Null:
        return QVariant();
    case Type::Integer:
        return QVariant(m_int);
    case Type::Double:
        return QVariant(m_real);
    case Type::Boolean:
        return QVariant(m_bool);
    case Type::String:
        return QVariant(m_str);
    case Type::DateTime:
        return QVariant(nvx::fromDaySerial(m_real));
    case Type::Object:
        if (m_ref->kind == ObjectRef::Kind::Exception)
            return QVariant(m_ref->error->message);
        return QVariant::fromValue(toObject());
    case Type::Array:
    case Type::Record:
    case Type::Set:
        break;
    }
    conversionFailed(m_type, QStringLiteral("Variant"));
}

QObject *Value::toObject() const
{
    // Unassigned passes as no object, like nil; a bound reference whose object now reads as null
    // is reported as freed under its name.
    if (m_type != Type::Object) {
        if (m_type == Type::Unassigned)
            return nullptr;
        conversionFailed(m_type, QStringLiteral("Object"));
    }
    if (!m_ref->bound)
        return nullptr;
    if (!m_ref->object)
        fail(QStringLiteral("Object '%1' has been freed").arg(objectName(*this)));
    return m_ref->object;
}

// --- operators ---

Value add(const Value &a, const Value &b)
{
    return arith(Arith::Add, a, b);
}

Value subtract(const Value &a, const Value &b)
{
    return arith(Arith::Sub, a, b);
}

Value multiply(const Value &a, const Value &b)
{
    return arith(Arith::Mul, a, b);
}

Value divide(const Value &a, const Value &b)
{
    // Always real division, so 7 / 2 gives 3.5; a zero divisor raises divisionByZero instead of
    // giving an infinity.
    if (a.isNull() || b.isNull())
        return Value::null();
    const double y = b.toDouble();
    const double x = a.toDouble();
    if (y == 0)
        divisionByZero();
    return Value(x / y);
}

Value intDivide(const Value &a, const Value &b)
{
    // Truncates toward zero as C++ does, so -7 div 2 is -3; the lowest Int64 div -1 has no Int64
    // result and overflows.
    if (a.isNull() || b.isNull())
        return Value::null();
    const qint64 x = a.toInteger();
    const qint64 y = b.toInteger();
    if (y == 0)
        divisionByZero();
    if (x == std::numeric_limits<qint64>::min() && y == -1)
        overflowError();
    return Value(x / y);
}

Value modulo(const Value &a, const Value &b)
{
    // The result takes the dividend's sign, so -7 mod 2 is -1; a divisor of -1 always leaves 0,
    // returned directly since the lowest Int64 % -1 overflows in C++.
    if (a.isNull() || b.isNull())
        return Value::null();
    const qint64 x = a.toInteger();
    const qint64 y = b.toInteger();
    if (y == 0)
        divisionByZero();
    if (y == -1)
        return Value(qint64(0));
    return Value(x % y);
}

Value logicalAnd(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    // Reals are rounded first in the bitwise case, so 6.6 and 3 is 7 and 3, that is 3.
    if (isLogical(a, b))
        return Value(a.toBoolean() && b.toBoolean());
    return Value(a.toInteger() & b.toInteger());
}

Value logicalOr(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    if (isLogical(a, b))
        return Value(a.toBoolean() || b.toBoolean());
    return Value(a.toInteger() | b.toInteger());
}

Value logicalXor(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    if (isLogical(a, b))
        return Value(a.toBoolean() != b.toBoolean());
    return Value(a.toInteger() ^ b.toInteger());
}

Value shiftLeft(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    // The count is masked to 0..63, so shl 64 shifts by 0; the bits move as unsigned, so shr fills
    // with zeros and -1 shr 60 gives 15.
    return Value(qint64(quint64(a.toInteger()) << (b.toInteger() & 63)));
}

Value shiftRight(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    return Value(qint64(quint64(a.toInteger()) >> (b.toInteger() & 63)));
}

Value negate(const Value &a)
{
    // The lowest Int64 has no positive counterpart and overflows; True gives -1; anything else, a
    // date or a numeric text included, becomes a negated Double.
    switch (a.type()) {
    case Value::Type::Null:
        return a;
    case Value::Type::Integer:
        if (a.integer() == std::numeric_limits<qint64>::min())
            overflowError();
        return Value(-a.integer());
    case Value::Type::Boolean:
    case Value::Type::Unassigned:
        return Value(-a.toInteger());
    default:
        return Value(-a.toDouble());
    }
}

Value logicalNot(const Value &a)
{
    // Flags and texts read as flags are flipped; anything else is complemented as an integer, so
    // not 0 gives -1, and not 2.4, rounded to 2, gives -3.
    switch (a.type()) {
    case Value::Type::Null:
        return a;
    case Value::Type::Boolean:
        return Value(!a.boolean());
    case Value::Type::String:
        return Value(!a.toBoolean());
    default:
        return Value(~a.toInteger());
    }
}

bool equals(const Value &a, const Value &b)
{
    // Null equals only Null, though compare puts it before everything.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.type() == Value::Type::Set && b.type() == Value::Type::Set)
        return a.setData()->ranges == b.setData()->ranges;
    // A dynamic array is nil while it has no elements.
    if ((a.type() == Value::Type::Array && b.isObject()) || (b.type() == Value::Type::Array && a.isObject())) {
        const Value &array = a.type() == Value::Type::Array ? a : b;
        const Value &object = a.type() == Value::Type::Array ? b : a;
        return !object.ref()->bound && array.arrayData()->dynamic && array.arrayData()->items.empty();
    }
    if (a.isObject() || b.isObject()) {
        auto bound = [](const Value &v) { return v.isObject() && v.ref()->bound; };
        // If either side is not a bound object, they are equal only when neither is bound and each
        // is nil or Unassigned: nil = Unassigned holds, nil = 0 does not.
        if (!bound(a) || !bound(b))
            return !bound(a) && !bound(b) && (a.isObject() || a.isUnassigned()) && (b.isObject() || b.isUnassigned());
        const ObjectRef *x = a.ref();
        const ObjectRef *y = b.ref();
        // Object values need the same object; fields and classes also need the same name, ignoring
        // case.
        return x == y
               || (x->kind == y->kind && x->object == y->object
                   && (x->kind == ObjectRef::Kind::Object || x->name.compare(y->name, Qt::CaseInsensitive) == 0));
    }
    return compare(a, b) == 0;
}

int compare(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Object and the structured types sit at or after Object in the enum and cannot be ordered.
    if (a.type() >= Value::Type::Object || b.type() >= Value::Type::Object)
        fail(QStringLiteral("Invalid variant operation"));
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Texts compare case-sensitively by UTF-16 code, Unassigned as the empty text, so 'a' sorts
    // above 'B'.
    if ((a.isString() || a.isUnassigned()) && (b.isString() || b.isUnassigned())) {
        const int c = a.toString().compare(b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.type() == Value::Type::Boolean && b.type() == Value::Type::Boolean)
        return sign(int(a.boolean()), int(b.boolean()));
    if (a.type() == Value::Type::DateTime && b.isString())
        return sign(a.serial(), b.toDateTime());
    if (b.type() == Value::Type::DateTime && a.isString())
        return sign(a.toDateTime(), b.serial());
    // Integers, flags and Unassigned compare as Int64, staying exact above 2^53; every other mix
    // compares as doubles.
    if (integral(a) && integral(b))
        return sign(a.toInteger(), b.toInteger());
    return sign(a.toDouble(), b.toDouble());
}

qint64 ordinalOf(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        return v.integer();
    case Value::Type::Boolean:
        return v.boolean() ? 1 : 0;
    case Value::Type::Unassigned:
        return 0;
    case Value::Type::String:
        // A one-character text gives its UTF-16 code, so 'A' gives 65; any other text fails.
        if (v.string().size() == 1)
            return v.string().at(0).unicode();
        break;
    default:
        break;
    }
    fail(QStringLiteral("Ordinal type required"));
}

bool contains(const Value &container, const Value &element)
{
    // A non-ordinal element fails in ordinalOf; an array is searched item by item with equals; any
    // other container fails as a conversion to Set.
    if (container.type() == Value::Type::Set)
        return container.setData()->contains(ordinalOf(element));
    if (container.type() == Value::Type::Array) {
        for (const Value &item : container.arrayData()->items)
            if (equals(item, element))
                return true;
        return false;
    }
    conversionFailed(container.type(), QStringLiteral("Set"));
}

} // namespace script
