#pragma once
// The routines and constants every script has (ShowMessage, IntToStr, Copy, Now, Null ...).
// Inc and Dec change a variable and are compiled as statements of their own.
#include "core/script/ast.h"

#include <QStringList>

namespace script {

// maxArgs of a routine that takes any number of arguments (Write, WriteLn).
constexpr int kAnyArgs = 255;

struct StdRoutine {
    ast::StdFn fn;
    int minArgs;
    int maxArgs;
    quint32 varArgs = 0;    // bit k: argument k is a variable the routine writes (SetLength, Delete, DecodeDate)
    quint32 arrayArgs = 0;  // bit k: [..] in argument k is an open array of values (Format's), not a set
    bool impure = false;    // shows something, writes to the console, waits or draws a random number
    bool formatted = false; // arguments may carry :width:decimals (Write, WriteLn, Str)
    bool writes = false;    // writes each argument as soon as it is evaluated (Write, WriteLn)
    const char *result = nullptr; // the built-in type of its result, when it always has that one
};

// Bit k of a routine's argument mask; a call may pass more arguments than the mask has bits.
inline bool argBit(quint32 mask, size_t k)
{
    return k < 32 && (mask >> k & 1u);
}

// By upper-case name; nullptr when there is none.
const StdRoutine *findStdRoutine(const QString &upperName);
// True, False, Null, Pi, MaxInt and the exception classes; false when there is none.
bool findStdConstant(const QString &upperName, Value *value);
bool isIncDec(const QString &upperName);
// A typecast to the type (Integer(c), Char(65) ...); nullptr for a type nothing is cast to.
ast::StdFn castTo(const TypeDesc &type);
// The routines and constants as they are written (completion lists), Inc and Dec among them.
QStringList stdNames();

} // namespace script
