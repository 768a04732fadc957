#include "core/script/stdroutines.h"

#include "core/script/engine.h"
#include "core/script/formatting.h"
#include "core/script/scripterror.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <QHash>

#include <cmath>
#include <limits>
#include <vector>

namespace script {

namespace {

using Fn = ast::StdFn;

Value showMessageFn(Interpreter &, Args &a)
{
    showMessage(a[0].toString());
    return Value();
}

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
        fail(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return Value(v);
}

Value strToIntDef(Interpreter &, Args &a)
{
    bool ok = false;
    const qint64 v = textToInteger(a[0].toString(), &ok);
    return ok ? Value(v) : Value(a[1].toInteger());
}

Value floatToStrFn(Interpreter &, Args &a)
{
    return Value(floatToStr(a[0].toDouble()));
}

Value strToFloat(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    bool ok = false;
    const double v = textToDouble(s, &ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return Value(v);
}

Value formatFloatFn(Interpreter &, Args &a)
{
    return Value(formatFloat(a[0].toString(), a[1].toDouble()));
}

Value dateToStrFn(Interpreter &, Args &a)
{
    return Value(dateToStr(a[0].toDateTime()));
}

Value timeToStrFn(Interpreter &, Args &a)
{
    return Value(timeToStr(a[0].toDateTime()));
}

Value dateTimeToStrFn(Interpreter &, Args &a)
{
    return Value(dateTimeToStr(a[0].toDateTime()));
}

Value strToDate(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    const QDate d = nvx::parseDate(s);
    if (!d.isValid())
        fail(QStringLiteral("'%1' is not a valid date").arg(s));
    return Value::dateTime(nvx::toDaySerial(d));
}

Value formatDateTimeFn(Interpreter &, Args &a)
{
    return Value(formatDateTime(a[0].toString(), a[1].toDateTime()));
}

Value now(Interpreter &, Args &)
{
    return Value::dateTime(QDateTime::currentDateTime());
}

Value date(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QDate::currentDate()));
}

Value time(Interpreter &, Args &)
{
    return Value::dateTime(nvx::toDaySerial(QTime::currentTime()));
}

Value length(Interpreter &, Args &a)
{
    return Value(qint64(a[0].toString().size()));
}

// Copy clips to the text: an index before the start counts from 1, a count past the end stops there.
Value copy(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    const qint64 index = std::max<qint64>(a[1].toInteger(), 1);
    const qint64 count = a.size() > 2 ? a[2].toInteger() : std::numeric_limits<int>::max();
    if (count <= 0 || index > s.size())
        return Value(QString());
    return Value(s.mid(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size()))));
}

Value pos(Interpreter &, Args &a)
{
    const QString sub = a[0].toString();
    if (sub.isEmpty())
        return Value(qint64(0));
    return Value(qint64(a[1].toString().indexOf(sub) + 1));
}

Value trim(Interpreter &, Args &a)
{
    const QString s = a[0].toString();
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= ' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ')
        --e;
    return Value(s.mid(b, e - b));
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

Value quotedStr(Interpreter &, Args &a)
{
    QString s = a[0].toString();
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Value(QLatin1Char('\'') + s + QLatin1Char('\''));
}

Value chr(Interpreter &, Args &a)
{
    const qint64 code = a[0].toInteger();
    if (code < 0 || code > 0xFFFF)
        fail(QStringLiteral("Range check error"));
    return Value(QString(QChar(char16_t(code))));
}

Value ord(Interpreter &, Args &a)
{
    if (a[0].isString()) {
        if (a[0].string().isEmpty())
            fail(QStringLiteral("Range check error"));
        return Value(qint64(a[0].string().at(0).unicode()));
    }
    return Value(a[0].toInteger());
}

Value round(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Integer)
        return a[0];
    return Value(Value(nvx::roundHalfAway(a[0].toDouble(), 0)).toInteger());
}

Value trunc(Interpreter &, Args &a)
{
    if (a[0].type() == Value::Type::Integer)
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

Value varIsNull(Interpreter &, Args &a)
{
    return Value(a[0].isNull());
}

Value varToStr(Interpreter &, Args &a)
{
    return Value(a[0].toString());
}

struct NamedRoutine {
    const char *name; // as written
    StdRoutine routine;
};

const std::vector<NamedRoutine> &namedRoutines()
{
    static const std::vector<NamedRoutine> list = {
        {"ShowMessage", {showMessageFn, 1, 1}},
        {"IntToStr", {intToStr, 1, 1}},
        {"StrToInt", {strToInt, 1, 1}},
        {"StrToIntDef", {strToIntDef, 2, 2}},
        {"FloatToStr", {floatToStrFn, 1, 1}},
        {"StrToFloat", {strToFloat, 1, 1}},
        {"FormatFloat", {formatFloatFn, 2, 2}},
        {"DateToStr", {dateToStrFn, 1, 1}},
        {"TimeToStr", {timeToStrFn, 1, 1}},
        {"DateTimeToStr", {dateTimeToStrFn, 1, 1}},
        {"StrToDate", {strToDate, 1, 1}},
        {"FormatDateTime", {formatDateTimeFn, 2, 2}},
        {"Now", {now, 0, 0}},
        {"Date", {date, 0, 0}},
        {"Time", {time, 0, 0}},
        {"Length", {length, 1, 1}},
        {"Copy", {copy, 2, 3}},
        {"Pos", {pos, 2, 2}},
        {"Trim", {trim, 1, 1}},
        {"UpperCase", {upperCase, 1, 1}},
        {"LowerCase", {lowerCase, 1, 1}},
        {"QuotedStr", {quotedStr, 1, 1}},
        {"Chr", {chr, 1, 1}},
        {"Ord", {ord, 1, 1}},
        {"Round", {round, 1, 1}},
        {"Trunc", {trunc, 1, 1}},
        {"Abs", {abs, 1, 1}},
        {"VarIsNull", {varIsNull, 1, 1}},
        {"VarToStr", {varToStr, 1, 1}},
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
    else
        return false;
    return true;
}

bool isIncDec(const QString &upperName)
{
    return upperName == QLatin1String("INC") || upperName == QLatin1String("DEC");
}

QStringList stdNames()
{
    QStringList names;
    for (const NamedRoutine &r : namedRoutines())
        names << QString::fromLatin1(r.name);
    names << QStringLiteral("Inc") << QStringLiteral("Dec") << QStringLiteral("True") << QStringLiteral("False")
          << QStringLiteral("Null") << QStringLiteral("Exception");
    return names;
}

} // namespace script
