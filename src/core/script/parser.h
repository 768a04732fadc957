#pragma once
// Parses a script (an optional program header, uses, var, const, type, procedures and functions
// nested in one another, an optional main begin..end.) or a bare statement list into a tree;
// raises ScriptError at the first fault.
#include "core/script/ast.h"

#include <QString>

#include <memory>

namespace script {

// Statements, routines, types and parenthesised expressions nest at most this deep, and the tree
// of one expression (postfixes and unary operators; a row of operators is one node) is at most
// kMaxHeight high.
constexpr int kMaxNesting = 256;
constexpr int kMaxHeight = 1000;

std::unique_ptr<ast::Script> parseScript(const QString &source);
// One expression and nothing after it (a watch of the debugger).
ast::ExprPtr parseExpression(const QString &source);

} // namespace script
