/*
 * Builds script errors and the helpers that raise them. The constructor adds the position to the
 * refusal's text and keeps the bare message for plainMessage. The named helpers throw errors
 * tagged with a narrower exception class. A small table of classes and their bases answers name
 * lookups, the ancestry checks of except handlers and the list of names; lookups ignore case.
 */
#include "core/script/scripterror.h"

#include <QStringList>

namespace script {

namespace {

QString withPosition(const QString &message, int line, int column)
{
    if (line <= 0)
        return message;
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

// Each class with its base, as the Pascal library declares them.
struct ClassEntry {
    const char *name;
    const char *base;
};
// Every base named here must also appear as a name, because exceptionInherits follows bases
// through entry() and stops at an unknown one.
constexpr ClassEntry kClasses[] = {
    {"Exception", nullptr},
    {"EAbort", "Exception"},
    {"EConvertError", "Exception"},
    {"EIntError", "Exception"},
    {"EDivByZero", "EIntError"},
    {"ERangeError", "EIntError"},
    {"EIntOverflow", "EIntError"},
    {"EMathError", "Exception"},
    {"EInvalidOp", "EMathError"},
    {"EVariantError", "Exception"},
    {"EVariantTypeCastError", "EVariantError"},
};

// Linear search that ignores case. It returns the table's own entry, so callers get the spelling
// as declared.
const ClassEntry *entry(const QString &name)
{
    for (const ClassEntry &c : kClasses)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

// An empty class name becomes Exception, so className() is never empty.
ScriptError::ScriptError(const QString &message, int line, int column, Kind kind, const QString &className)
    : nvx::Refusal(withPosition(message, line, column))
    , m_plain(message)
    , m_line(line)
    , m_column(column)
    , m_kind(kind)
    , m_className(className.isEmpty() ? QStringLiteral("Exception") : className)
{
}

void fail(const QString &message)
{
    throw ScriptError(message);
}

void fail(const char *className, const QString &message)
{
    throw ScriptError(message, 0, 0, ScriptError::Kind::Error, QString::fromLatin1(className));
}

void rangeError()
{
    fail("ERangeError", QStringLiteral("Range check error"));
}

void overflowError()
{
    fail("EIntOverflow", QStringLiteral("Integer overflow"));
}

void divisionByZero()
{
    fail("EDivByZero", QStringLiteral("Division by zero"));
}

void convertError(const QString &message)
{
    fail("EConvertError", message);
}

void missingRoutine(const QString &name)
{
    throw ScriptError(QStringLiteral("Subroutine '%1' does not exist in script").arg(name));
}

QString exceptionClass(const QString &name)
{
    const ClassEntry *c = entry(name);
    return c ? QString::fromLatin1(c->name) : QString();
}

bool exceptionInherits(const QString &cls, const QString &base)
{
    // Walks from cls up through its bases, so a class counts as inheriting itself. EDivByZero is
    // caught by EDivByZero, EIntError and Exception, but not by EMathError. An unknown cls gives
    // false.
    for (const ClassEntry *c = entry(cls); c; c = c->base ? entry(QLatin1String(c->base)) : nullptr)
        if (base.compare(QLatin1String(c->name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList exceptionClassNames()
{
    QStringList names;
    for (const ClassEntry &c : kClasses)
        names << QString::fromLatin1(c.name);
    return names;
}

} // namespace script
