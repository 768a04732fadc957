#pragma once
// What the parts of the interpreter share: the variables' parts and the errors' positions.
#include "core/script/ast.h"
#include "core/script/scripterror.h"

namespace script {

inline bool isSlot(const ast::Expr *e)
{
    return e->kind == ast::Expr::Kind::Local || e->kind == ast::Expr::Kind::Global || e->kind == ast::Expr::Kind::Ref
           || e->kind == ast::Expr::Kind::Outer;
}

// Gives the error being handled the position of the node that ran it (none when p has none):
// a refusal or any other exception becomes a script error there.
[[noreturn]] void rethrowAt(ast::Pos p);
[[noreturn]] void rangeError();

// An array's element by its index, made writable (the array is copied first when shared).
inline Value *element(Value &array, const Value &index)
{
    ArrayData *a = array.mutableArray();
    const qint64 k = ordinalOf(index) - array.arrayLow();
    if (k < 0 || k >= qint64(a->items.size()))
        rangeError();
    return &a->items[size_t(k)];
}

inline const Value &elementOf(const Value &array, const Value &index)
{
    const ArrayData *a = array.arrayData();
    const qint64 k = ordinalOf(index) - array.arrayLow();
    if (k < 0 || k >= qint64(a->items.size()))
        rangeError();
    return a->items[size_t(k)];
}

int fieldIndex(const RecordData &r, const ast::MemberExpr *m);
// s[i] := c
void writeChar(Value &text, const Value &index, const Value &value);
// a[i] or s[i] read: an array's element, or a text's character (from 1).
Value readIndexed(const Value &base, const Value &index);

} // namespace script
