#pragma once
// An error of a script: a refusal whose text ends with where it happened, so the message box
// that shows it tells the user the line to look at.
#include "platform/dialogs.h"

#include <QString>

namespace script {

class ScriptError : public nvx::Refusal
{
public:
    // A stop ends the run whatever the script says: try/except does not catch it.
    enum class Kind { Error, Stop };

    explicit ScriptError(const QString &message, int line = 0, int column = 0, Kind kind = Kind::Error);

    // The message without the position.
    QString plainMessage() const { return m_plain; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    bool hasPosition() const { return m_line > 0; }
    bool isStop() const { return m_kind == Kind::Stop; }
    // The same error at a position (errors raised below the interpreter have none yet).
    ScriptError at(int line, int column) const { return ScriptError(m_plain, line, column, m_kind); }

private:
    QString m_plain;
    int m_line;
    int m_column;
    Kind m_kind;
};

// Raises an error without a position; the interpreter adds the position of the statement.
[[noreturn]] void fail(const QString &message);
// Raises "Subroutine 'X' does not exist in script", the error of a call or binding of a routine
// the script lacks.
[[noreturn]] void missingRoutine(const QString &name);

} // namespace script
