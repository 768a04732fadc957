/*
 * Works out an expression's static type by walking its tree. declaredType switches on the node
 * kind: it reads the type stored on slots, calls and conversions, and derives one for literals,
 * indexing, record fields and operators. staticType wraps it and turns a Variant declaration into
 * nullptr. Each recursive case goes back through staticType, so a variant part makes the result
 * unknown wherever the rule needs that part's type.
 */
#include "core/script/statictypes.h"

namespace script {

using namespace ast;

namespace {

TypePtr named(const char *upperName)
{
    return builtinType(QString::fromLatin1(upperName));
}

TypePtr literalType(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        // Integers within the 32-bit range are Integer and wider ones Int64: 2147483647 is
        // Integer, 2147483648 is Int64.
        return v.integer() >= -2147483648LL && v.integer() <= 2147483647LL ? named("INTEGER") : named("INT64");
    case Value::Type::Double:
        return extendedType();
    case Value::Type::Boolean:
        return named("BOOLEAN");
    case Value::Type::String:
        // A one-character string literal is typed Char, so 'a' is a Char while 'ab' and '' are
        // String.
        return v.string().size() == 1 ? named("CHAR") : named("STRING");
    default:
        return nullptr;
    }
}

bool numeric(const TypePtr &t)
{
    return t->kind == TypeDesc::Kind::Integer || t->kind == TypeDesc::Kind::Real;
}

// What an operator gives from operands of known types; Pascal widens integers to Integer and
// real arithmetic to Extended.
TypePtr combined(Op op, const TypePtr &a, const TypePtr &b)
{
    // Operators ordered from Eq onward give Boolean even when neither operand's type is known.
    // Every other operator needs both types.
    if (op >= Op::Eq)
        return named("BOOLEAN");
    if (!a || !b)
        return nullptr;
    const bool integers = a->kind == TypeDesc::Kind::Integer && b->kind == TypeDesc::Kind::Integer;
    switch (op) {
    case Op::Add:
        // Two string-kind operands give String, so 'a' + 'b' is a String even though each side is
        // a Char. Other operand pairs fall through to the arithmetic rule.
        if (a->kind == TypeDesc::Kind::String && b->kind == TypeDesc::Kind::String)
            return named("STRING");
        [[fallthrough]];
    case Op::Sub:
    case Op::Mul:
        if (!numeric(a) || !numeric(b))
            return nullptr;
        // Two integers give Integer, and a real on either side gives Extended: 1 + 2.5 is
        // Extended.
        return integers ? named("INTEGER") : extendedType();
    case Op::Div:
        // Division of numbers is always Extended, even for 4 / 2.
        return numeric(a) && numeric(b) ? extendedType() : nullptr;
    case Op::IntDiv:
    case Op::Mod:
    case Op::Shl:
    case Op::Shr:
        return integers ? named("INTEGER") : nullptr;
    case Op::And:
    case Op::Or:
    case Op::Xor:
        // On two Booleans these are logical; on two integers they are bitwise and give Integer;
        // any mixed pair is unknown.
        if (a->kind == TypeDesc::Kind::Boolean && b->kind == TypeDesc::Kind::Boolean)
            return named("BOOLEAN");
        return integers ? named("INTEGER") : nullptr;
    default:
        return nullptr;
    }
}

// Declared ahead because staticType, defined below, and declaredType call each other.
TypePtr declaredType(const Expr *e);

} // namespace

// A variable declared a Variant (or of a type the language only names) is one of the variants.
TypePtr staticType(const Expr *e)
{
    TypePtr t = declaredType(e);
    return t && t->kind == TypeDesc::Kind::Variant ? nullptr : t;
}

namespace {

TypePtr declaredType(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Literal:
        return literalType(static_cast<const LiteralExpr *>(e)->value);
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        return static_cast<const SlotExpr *>(e)->type;
    case Expr::Kind::CallScript:
        return static_cast<const CallScriptExpr *>(e)->routine->result;
    case Expr::Kind::CallStd:
        return static_cast<const CallStdExpr *>(e)->result;
    case Expr::Kind::Convert:
        return static_cast<const ConvertExpr *>(e)->type;
    case Expr::Kind::Index: {
        const TypePtr t = staticType(static_cast<const IndexExpr *>(e)->object.get());
        if (!t)
            return nullptr;
        if (t->kind == TypeDesc::Kind::Array || t->kind == TypeDesc::Kind::DynArray)
            return t->element;
        // Indexing a string gives Char. Indexing a Char, or any other non-array type, is unknown.
        return t->kind == TypeDesc::Kind::String && !t->isCharacter() ? named("CHAR") : nullptr;
    }
    case Expr::Kind::Member: {
        const auto *m = static_cast<const MemberExpr *>(e);
        // A called member is a method rather than a record field, so it gets no static type. Only
        // record fields are looked up by key.
        const TypePtr t = m->called ? nullptr : staticType(m->object.get());
        if (!t || t->kind != TypeDesc::Kind::Record)
            return nullptr;
        const auto it = t->fieldIndex.find(m->key);
        // fieldIndex maps a key to the field's position in fields, and the pair's second part is
        // that field's type.
        return it == t->fieldIndex.end() ? nullptr : t->fields[size_t(*it)].second;
    }
    case Expr::Kind::Unary: {
        const auto *u = static_cast<const UnaryExpr *>(e);
        const TypePtr t = staticType(u->operand.get());
        if (!t)
            return nullptr;
        // Any unary operator on an integer gives Integer. Negation keeps a real's own type, and
        // any other operator gives Boolean only on a Boolean operand.
        if (t->kind == TypeDesc::Kind::Integer)
            return named("INTEGER");
        if (u->op == UnOp::Neg)
            return t->kind == TypeDesc::Kind::Real ? t : nullptr;
        return t->kind == TypeDesc::Kind::Boolean ? named("BOOLEAN") : nullptr;
    }
    case Expr::Kind::Binary: {
        const auto *b = static_cast<const BinaryExpr *>(e);
        return combined(b->op, staticType(b->left.get()), staticType(b->right.get()));
    }
    case Expr::Kind::Chain: {
        const auto *c = static_cast<const ChainExpr *>(e);
        // Folds the links left to right: Integer + Real - Integer becomes Extended after the first
        // link and stays Extended. Once a step is unknown, later arithmetic stays unknown, but a
        // later comparison still gives Boolean.
        TypePtr t = staticType(c->first.get());
        for (const ChainExpr::Link &l : c->links)
            t = combined(l.op, t, staticType(l.operand.get()));
        return t;
    }
    default:
        return nullptr;
    }
}

} // namespace

} // namespace script
