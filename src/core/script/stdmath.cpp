// Standard routines on numbers. Integers stay integers where Pascal keeps them (Abs, Sqr, Max,
// Succ ...) and overflow loudly; what has no real result is an error, never NaN.
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/formats.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <random>

namespace script::stdfn {

namespace {

[[noreturn]] void invalidOperation()
{
    fail("EInvalidOp", QStringLiteral("Invalid floating point operation"));
}

double real(double v)
{
    if (!std::isfinite(v))
        invalidOperation();
    return v;
}

std::mt19937_64 &generator()
{
    static thread_local std::mt19937_64 g;
    return g;
}

// Succ and Pred: the next or previous ordinal, of the same kind.
Value step(const Value &v, int by)
{
    if (v.isString()) {
        const qint64 code = ordinalOf(v) + by;
        if (code < 0 || code > 0xFFFF)
            rangeError();
        return Value(QString(QChar(char16_t(code))));
    }
    if (v.type() == Value::Type::Boolean) {
        const qint64 o = ordinalOf(v) + by;
        if (o < 0 || o > 1)
            rangeError();
        return Value(o == 1);
    }
    return add(v, Value(qint64(by)));
}

} // namespace

Value round(Interpreter &, Args &a)
{
    if (a[0].isInteger())
        return a[0];
    return Value(Value(nvx::roundHalfAway(a[0].toDouble(), 0)).toInteger());
}

Value trunc(Interpreter &, Args &a)
{
    if (a[0].isInteger())
        return a[0];
    return Value(Value(std::trunc(a[0].toDouble())).toInteger());
}

Value abs(Interpreter &, Args &a)
{
    switch (a[0].type()) {
    case Value::Type::Null:
        return a[0];
    case Value::Type::Integer:
        return a[0].integer() < 0 ? negate(a[0]) : a[0];
    default:
        return Value(std::fabs(a[0].toDouble()));
    }
}

Value sqr(Interpreter &, Args &a)
{
    if (a[0].isInteger())
        return multiply(a[0], a[0]);
    const double x = a[0].toDouble();
    return Value(real(x * x));
}

Value sqrt(Interpreter &, Args &a)
{
    const double x = a[0].toDouble();
    if (x < 0)
        invalidOperation();
    return Value(std::sqrt(x));
}

Value sin(Interpreter &, Args &a)
{
    return Value(real(std::sin(a[0].toDouble())));
}

Value cos(Interpreter &, Args &a)
{
    return Value(real(std::cos(a[0].toDouble())));
}

Value arcTan(Interpreter &, Args &a)
{
    return Value(std::atan(a[0].toDouble()));
}

Value ln(Interpreter &, Args &a)
{
    const double x = a[0].toDouble();
    if (x <= 0)
        invalidOperation();
    return Value(std::log(x));
}

Value exp(Interpreter &, Args &a)
{
    return Value(real(std::exp(a[0].toDouble())));
}

Value power(Interpreter &, Args &a)
{
    return Value(real(std::pow(a[0].toDouble(), a[1].toDouble())));
}

Value frac(Interpreter &, Args &a)
{
    const double x = a[0].toDouble();
    return Value(x - std::trunc(x));
}

Value intPart(Interpreter &, Args &a)
{
    return Value(std::trunc(a[0].toDouble()));
}

Value pi(Interpreter &, Args &)
{
    return Value(M_PI);
}

// Random: a number from 0 up to 1; Random(n): an integer from 0 to n - 1.
Value random(Interpreter &, Args &a)
{
    if (a.empty())
        return Value(std::uniform_real_distribution<double>(0.0, 1.0)(generator()));
    const qint64 n = a[0].toInteger();
    if (n <= 0)
        return Value(qint64(0));
    return Value(std::uniform_int_distribution<qint64>(0, n - 1)(generator()));
}

Value randomize(Interpreter &, Args &)
{
    generator().seed(quint64(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device()());
    return Value();
}

Value odd(Interpreter &, Args &a)
{
    return Value((a[0].toInteger() & 1) != 0);
}

Value succ(Interpreter &, Args &a)
{
    return step(a[0], 1);
}

Value pred(Interpreter &, Args &a)
{
    return step(a[0], -1);
}

Value max(Interpreter &, Args &a)
{
    if (a[0].isInteger() && a[1].isInteger())
        return a[0].integer() >= a[1].integer() ? a[0] : a[1];
    return Value(std::max(a[0].toDouble(), a[1].toDouble()));
}

Value min(Interpreter &, Args &a)
{
    if (a[0].isInteger() && a[1].isInteger())
        return a[0].integer() <= a[1].integer() ? a[0] : a[1];
    return Value(std::min(a[0].toDouble(), a[1].toDouble()));
}

namespace {

// Floor and Ceil: the integer below or above.
Value integral(const Value &v, double (*to)(double))
{
    if (v.isInteger())
        return v;
    return Value(Value(real(to(v.toDouble()))).toInteger());
}

} // namespace

Value floor(Interpreter &, Args &a)
{
    return integral(a[0], std::floor);
}

Value ceil(Interpreter &, Args &a)
{
    return integral(a[0], std::ceil);
}

// Sign: -1, 0 or 1.
Value sign(Interpreter &, Args &a)
{
    if (a[0].isInteger())
        return Value(qint64((a[0].integer() > 0) - (a[0].integer() < 0)));
    const double x = a[0].toDouble();
    return Value(qint64((x > 0) - (x < 0)));
}

Value tan(Interpreter &, Args &a)
{
    return Value(real(std::tan(a[0].toDouble())));
}

Value log10(Interpreter &, Args &a)
{
    const double x = a[0].toDouble();
    if (x <= 0)
        invalidOperation();
    return Value(std::log10(x));
}

// RoundTo(value, digit): to the power of ten digit names (RoundTo(x, -2): hundredths), halves
// away from zero as the program rounds.
Value roundTo(Interpreter &, Args &a)
{
    const qint64 digit = a[1].toInteger();
    if (digit < -37 || digit > 37)
        rangeError();
    return Value(nvx::roundHalfAway(a[0].toDouble(), int(-digit)));
}

// IfThen(condition, a [, b]): a when the condition holds, else b (without one '' beside a
// text, 0 beside a number).
Value ifThen(Interpreter &, Args &a)
{
    if (a[0].toBoolean())
        return a[1];
    if (a.size() > 2)
        return a[2];
    return a[1].isString() ? Value(QString()) : Value(qint64(0));
}

} // namespace script::stdfn
