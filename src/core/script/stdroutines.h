#pragma once
// The routines and constants every script has (ShowMessage, IntToStr, Copy, Now, Null ...).
// Inc and Dec change a variable and are compiled as statements of their own.
#include "core/script/ast.h"

#include <QStringList>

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
// The routines and constants as they are written (completion lists), Inc and Dec among them.
QStringList stdNames();

} // namespace script
