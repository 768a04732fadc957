#pragma once
// An error of a script: a refusal whose text ends with where it happened, so the message box
// that shows it tells the user the line to look at. It carries the class a script's
// "on E: EConvertError do" tells it apart by.
#include "platform/dialogs.h"

#include <QString>

namespace script {

class ScriptError : public nvx::Refusal
{
public:
    // A stop ends the run whatever the script says: try/except does not catch it.
    enum class Kind { Error, Stop };

    explicit ScriptError(const QString &message, int line = 0, int column = 0, Kind kind = Kind::Error,
                         const QString &className = QString());

    // The message without the position.
    QString plainMessage() const { return m_plain; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    bool hasPosition() const { return m_line > 0; }
    bool isStop() const { return m_kind == Kind::Stop; }
    // The exception class a script sees ("Exception" unless the error is of a narrower one).
    QString className() const { return m_className; }
    // The same error at a position (errors raised below the interpreter have none yet).
    ScriptError at(int line, int column) const { return ScriptError(m_plain, line, column, m_kind, m_className); }

private:
    QString m_plain;
    int m_line;
    int m_column;
    Kind m_kind;
    QString m_className;
};

// Raises an error without a position; the interpreter adds the position of the statement.
[[noreturn]] void fail(const QString &message);
// The same of a narrower exception class than Exception (one that exceptionClass knows).
[[noreturn]] void fail(const char *className, const QString &message);
// The standard errors of the language.
[[noreturn]] void rangeError();       // ERangeError "Range check error"
[[noreturn]] void overflowError();    // EIntOverflow "Integer overflow"
[[noreturn]] void divisionByZero();   // EDivByZero "Division by zero"
[[noreturn]] void convertError(const QString &message); // EConvertError
// Raises "Subroutine 'X' does not exist in script", the error of a call or binding of a routine
// the script lacks.
[[noreturn]] void missingRoutine(const QString &name);

// The exception classes scripts know (Exception and the standard ones the engine raises), as
// they are written; "" for a name that is none.
QString exceptionClass(const QString &name);
// Whether an exception of class cls is caught by "on E: base do".
bool exceptionInherits(const QString &cls, const QString &base);
QStringList exceptionClassNames();

} // namespace script
