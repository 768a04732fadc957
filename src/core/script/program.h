#pragma once
// A compiled script: its tree with every name resolved, and the values of its globals.
#include "core/script/ast.h"

#include <QHash>

#include <memory>

namespace script {

class Engine;

struct Program {
    std::unique_ptr<ast::Script> script;
    std::vector<Value> globals;
    QHash<QString, int> globalIndex;  // upper-case name -> slot
    QHash<QString, int> routineIndex; // upper-case name -> routine
    QHash<QString, Value> globalConsts; // upper-case name -> value
    QHash<QString, TypePtr> globalTypes; // upper-case name -> type

    const ast::Routine *routine(const QString &name) const
    {
        const auto it = routineIndex.find(name.toUpper());
        return it == routineIndex.end() ? nullptr : script->routines[size_t(*it)].get();
    }
};

// Parses and resolves; raises ScriptError at the first fault.
std::shared_ptr<Program> compileProgram(Engine &engine, const QString &source);

// Parses and resolves one expression in the scope of a compiled routine (nullptr: the globals),
// for the debugger's watches; raises ScriptError.
ast::ExprPtr compileWatch(Engine &engine, const Program &program, const ast::Routine *routine,
                          const QString &expression);

} // namespace script
