#include "core/script/scripterror.h"

namespace script {

namespace {

QString withPosition(const QString &message, int line, int column)
{
    if (line <= 0)
        return message;
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}

} // namespace

ScriptError::ScriptError(const QString &message, int line, int column, Kind kind)
    : nvx::Refusal(withPosition(message, line, column))
    , m_plain(message)
    , m_line(line)
    , m_column(column)
    , m_kind(kind)
{
}

void fail(const QString &message)
{
    throw ScriptError(message);
}

void missingRoutine(const QString &name)
{
    throw ScriptError(QStringLiteral("Subroutine '%1' does not exist in script").arg(name));
}

} // namespace script
