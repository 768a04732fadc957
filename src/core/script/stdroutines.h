#pragma once
// The routines and constants every script has (ShowMessage, IntToStr, Copy, Now, Null ...).
// Inc and Dec change a variable and are compiled as statements of their own.
#include "core/script/ast.h"

namespace script {

struct StdRoutine {
    ast::StdFn fn;
    int minArgs;
    int maxArgs;
};

// By upper-case name; nullptr when there is none.
const StdRoutine *findStdRoutine(const QString &upperName);
// True, False, Null and the class Exception; false when there is none.
bool findStdConstant(const QString &upperName, Value *value);
bool isIncDec(const QString &upperName);

} // namespace script
