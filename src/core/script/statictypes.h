#pragma once
// The declared type an expression has where the compiler can tell: typed variables and their
// parts, literals, routines with declared results, and arithmetic over those. A variant (an
// untyped variable, a host's value) gives nullptr: only the run can tell.
#include "core/script/ast.h"

namespace script {

TypePtr staticType(const ast::Expr *e);

} // namespace script
