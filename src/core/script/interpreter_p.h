#pragma once
// What the parts of the interpreter share: the variables' parts and the errors' positions.
#include "core/script/ast.h"
#include "core/script/scripterror.h"

#include <QVarLengthArray>

namespace script {

inline bool isSlot(const ast::Expr *e)
{
    return e->kind == ast::Expr::Kind::Local || e->kind == ast::Expr::Kind::Global || e->kind == ast::Expr::Kind::Ref
           || e->kind == ast::Expr::Kind::Outer;
}

// A variable or a part of one: a[i], r.x, a[i].x[j] ...
bool rootedPath(const ast::Expr *e);
// Whether the expression names a place to write: a part of a variable, or a member of an object
// (the run decides between a field and a property), a name inside a with.
bool isPlace(const ast::Expr *e);
// A fresh copy of a rooted path whose indexes are literals or variables (a with's subject).
ast::ExprPtr clonePath(const ast::Expr *e);

// v + a + b + ...: the parts added to the leftmost operand, which is returned; parts stays empty
// for an expression that is no such sum.
using Addends = QVarLengthArray<const ast::Expr *, 8>;
const ast::Expr *addendsOf(const ast::Expr *e, Addends &parts);

// What Write and WriteLn write for a value: a flag as Pascal writes it, TRUE or FALSE.
QString writtenText(const Value &v);

// Gives the error being handled the position of the node that ran it (none when p has none):
// a refusal or any other exception becomes a script error there.
[[noreturn]] void rethrowAt(ast::Pos p);

// Where index falls in an array whose first index is low; -1 outside it.
inline qint64 offsetIn(const Value &index, qint64 low, size_t size)
{
    qint64 k = 0;
    if (__builtin_sub_overflow(ordinalOf(index), low, &k) || k < 0 || k >= qint64(size))
        return -1;
    return k;
}

// An array's element by its index, made writable (the array is copied first when shared).
inline Value *element(Value &array, const Value &index)
{
    ArrayData *a = array.mutableArray();
    const qint64 k = offsetIn(index, array.arrayLow(), a->items.size());
    if (k < 0)
        rangeError();
    return &a->items[size_t(k)];
}

inline const Value &elementOf(const Value &array, const Value &index)
{
    const ArrayData *a = array.arrayData();
    const qint64 k = offsetIn(index, array.arrayLow(), a->items.size());
    if (k < 0)
        rangeError();
    return a->items[size_t(k)];
}

int fieldIndex(const RecordData &r, const ast::MemberExpr *m);
// s[i] := c
void writeChar(Value &text, const Value &index, const Value &value);
// a[i] or s[i] read: an array's element, or a text's character (from 1).
Value readIndexed(const Value &base, const Value &index);

} // namespace script
