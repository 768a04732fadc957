/*
 * Evaluates a parsed Expr tree against an EvalEnv, with evaluate and binaryValue calling each
 * other. Fields, aggregates, page, line, date and time come from the environment, while constants
 * and bound variables come from the node's value. Whole-number operands stay qint64 until a step
 * would overflow, then go on as double. Division by zero in any form gives a null QVariant instead
 * of an error. Text that has to be a number but is not makes toNumber throw ExprError.
 */
#include "reports/engine/reportexpr.h"

#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace reports {

namespace {

// Whole numbers (and booleans) keep whole-number arithmetic.
bool isIntegral(const QVariant &v)
{
    const int type = v.typeId();
    // A ULongLong counts as whole only up to the qint64 maximum, because whole arithmetic reads it
    // with toLongLong; a larger one is treated as a float.
    if (type == QMetaType::ULongLong)
        return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
    // Booleans count as whole, so true + 1 gives the qint64 2.
    return type == QMetaType::Bool || (isNumberValue(v) && type != QMetaType::Double && type != QMetaType::Float);
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    // Numbers and nulls compare as doubles, so null equals 0. Two dates or two date-times compare
    // by value. Every other mix compares as case-sensitive strings: number 10 against text '9'
    // compares "10" with "9" and is less, and number 5 equals text '5'.
    if ((isNumberValue(a) || a.isNull()) && (isNumberValue(b) || b.isNull())) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return nvx::compareWallClock(a.toDateTime(), b.toDateTime());
    return QString::compare(a.toString(), b.toString());
}

// Whole numbers that would leave the 64-bit range go on as floats, as a number too long for a
// whole one is read as a float: the report prints the nearest value instead of a wrapped one.
QVariant wholeArithmetic(Expr::Op op, qint64 x, qint64 y)
{
    qint64 r = 0;
    switch (op) {
    case Expr::Op::Add:
        // Adding 1 to the qint64 maximum overflows, so the result is the double 2^63 instead of a
        // wrapped negative number.
        return __builtin_add_overflow(x, y, &r) ? QVariant(double(x) + double(y)) : QVariant(r);
    case Expr::Op::Sub:
        return __builtin_sub_overflow(x, y, &r) ? QVariant(double(x) - double(y)) : QVariant(r);
    case Expr::Op::Mul:
        return __builtin_mul_overflow(x, y, &r) ? QVariant(double(x) * double(y)) : QVariant(r);
    // Truncating division: -7 div 2 gives -3, and -7 mod 2 gives -1.
    case Expr::Op::IntDiv:
        if (y == 0)
            return QVariant();
        // The one quotient that overflows, the minimum over -1, is returned as a positive double.
        return x == std::numeric_limits<qint64>::min() && y == -1 ? QVariant(-double(x)) : QVariant(x / y);
    case Expr::Op::Mod:
        if (y == 0)
            return QVariant();
        // Any x mod -1 is 0; answering it directly avoids the minimum % -1, which overflows in
        // C++.
        return y == -1 ? QVariant(qint64(0)) : QVariant(x % y);
    default:
        return QVariant();
    }
}

// A float cut to a whole number, when it is one of the 64-bit range.
bool wholePart(double d, qint64 *out)
{
    const double t = std::trunc(d);
    // The 2^63 bounds also reject NaN, whose comparisons are false, and infinities. 7.9 gives 7,
    // and -7.9 gives -7.
    if (!(t >= -0x1p63 && t < 0x1p63))
        return false;
    *out = qint64(t);
    return true;
}

QVariant arithmetic(Expr::Op op, const QVariant &a, const QVariant &b)
{
    // + joins text when either side is text, unless both are numbers. 'a' + 1 gives "a1", and '1'
    // + 2 gives "12" because a text of digits is still text. A null side adds nothing to the text.
    if (op == Expr::Op::Add && (isText(a) || isText(b)) && !(isNumberValue(a) && isNumberValue(b)))
        return a.toString() + b.toString();
    // A null counts as 0 in whole arithmetic, so a missing field plus 5 gives 5. / always goes to
    // floats: 7 / 2 is 3.5, while 7 div 2 is 3.
    const bool ints = (isIntegral(a) || a.isNull()) && (isIntegral(b) || b.isNull());
    if (ints && op != Expr::Op::Div)
        return wholeArithmetic(op, a.toLongLong(), b.toLongLong());
    // toNumber throws for text that reads as no number, so 'abc' * 2 is an error.
    const double x = toNumber(a), y = toNumber(b);
    switch (op) {
    case Expr::Op::Add:
        return x + y;
    case Expr::Op::Sub:
        return x - y;
    case Expr::Op::Mul:
        return x * y;
    case Expr::Op::Div:
        // Nothing to print rather than a fault in the middle of a report.
        return y == 0 ? QVariant() : QVariant(x / y);
    case Expr::Op::IntDiv:
    case Expr::Op::Mod: {
        qint64 wx = 0, wy = 0;
        // Floats are cut toward zero first, so 7.9 div 2.5 is 7 div 2 = 3, and 7.9 mod 2.5 is 1.
        if (wholePart(x, &wx) && wholePart(y, &wy))
            return wholeArithmetic(op, wx, wy);
        // Beyond the whole numbers: the same on floats.
        const double tx = std::trunc(x), ty = std::trunc(y);
        if (ty == 0 || std::isnan(ty))
            return QVariant();
        return op == Expr::Op::IntDiv ? std::trunc(tx / ty) : std::fmod(tx, ty);
    }
    default:
        return QVariant();
    }
}

QVariant binaryValue(const Expr &e, const EvalEnv &env)
{
    switch (e.op) {
    case Expr::Op::And:
        // Short-circuit: when a is false, b is not evaluated, so a fault in b shows only for rows
        // where a holds. The result is always a bool.
        return isTrue(evaluate(*e.a, env)) && isTrue(evaluate(*e.b, env));
    case Expr::Op::Or:
        return isTrue(evaluate(*e.a, env)) || isTrue(evaluate(*e.b, env));
    default:
        break;
    }
    // Every other operator evaluates both sides, left first.
    const QVariant a = evaluate(*e.a, env);
    const QVariant b = evaluate(*e.b, env);
    switch (e.op) {
    case Expr::Op::Eq:
        return compareValues(a, b) == 0;
    case Expr::Op::Ne:
        return compareValues(a, b) != 0;
    case Expr::Op::Lt:
        return compareValues(a, b) < 0;
    case Expr::Op::Gt:
        return compareValues(a, b) > 0;
    case Expr::Op::Le:
        return compareValues(a, b) <= 0;
    case Expr::Op::Ge:
        return compareValues(a, b) >= 0;
    default:
        return arithmetic(e.op, a, b);
    }
}

} // namespace

bool isNumberValue(const QVariant &v)
{
    // Bool is missing from this list: it takes part in arithmetic and toNumber, but compareValues
    // compares true against 1 as strings.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double toNumber(const QVariant &v)
{
    // Null and invalid values read as 0, booleans as 1 or 0, and blank text as 0.
    if (v.isNull() || !v.isValid())
        return 0;
    if (isNumberValue(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        // Text is tried as a C-locale double first, and with nvx::parseNumber only when that
        // fails; a date or any other type throws.
        double d = s.toDouble(&ok); // variables hold numbers as "1111" or "2.5"
        if (!ok)
            d = nvx::parseNumber(s, &ok);
        if (ok)
            return d;
    }
    throw ExprError(QStringLiteral("'%1' bir sayı değil").arg(v.toString()));
}

bool isTrue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumberValue(v))
        return v.toDouble() != 0;
    // Only the text "True", in any case, is true, so text such as "1" or "yes" is false. Any other
    // type, a date for one, is true.
    if (isText(v))
        return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return true;
}

QVariant evaluate(const Expr &e, const EvalEnv &env)
{
    switch (e.kind) {
    case Expr::Kind::Constant:
    case Expr::Kind::Variable:
        // A Variable node reads value, which stays the default null until something fills it.
        return e.value;
    case Expr::Kind::Field:
        return env.fieldValue(e.slot, e.field);
    case Expr::Kind::Date:
        return env.date();
    case Expr::Kind::Time:
        return env.time();
    case Expr::Kind::Page:
        // Page, total and line are qint64 so they keep whole arithmetic.
        return qint64(env.page());
    case Expr::Kind::TotalPages:
        return qint64(env.totalPages());
    case Expr::Kind::Line:
        return qint64(env.line());
    case Expr::Kind::Count:
    case Expr::Kind::Sum:
        return env.aggregateValue(e.aggregate);
    case Expr::Kind::Negate: {
        const QVariant v = evaluate(*e.a, env);
        // A whole value is negated as 0 - v, so negating the qint64 minimum gives a double, and
        // -true is -1. Any other value is negated as a double, so non-numeric text throws.
        return isIntegral(v) ? wholeArithmetic(Expr::Op::Sub, 0, v.toLongLong()) : QVariant(-toNumber(v));
    }
    case Expr::Kind::Not:
        return !isTrue(evaluate(*e.a, env));
    case Expr::Kind::Binary:
        return binaryValue(e, env);
    }
    // Past the switch over every Kind; gives null.
    return QVariant();
}

} // namespace reports
