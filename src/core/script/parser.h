#pragma once
// Parses a script (uses, var, const, procedures and functions, an optional main begin..end.)
// or a bare statement list into a tree; raises ScriptError at the first fault.
#include "core/script/ast.h"

#include <QString>

#include <memory>

namespace script {

// Statements and expressions nest at most this deep.
constexpr int kMaxNesting = 100;

std::unique_ptr<ast::Script> parseScript(const QString &source);

} // namespace script
