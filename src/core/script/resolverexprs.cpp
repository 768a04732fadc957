// The resolver's expressions: names, calls of script, host and standard routines, typecasts,
// Low, High and SizeOf of types, the names inside with, and values made to fit declared types.
#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/interpreter_p.h"
#include "core/script/resolver_p.h"
#include "core/script/statictypes.h"
#include "core/script/stdroutines.h"

namespace script {

using namespace ast;

namespace {

// Throws a ScriptError at p that names the declared type first and the value's type second, each
// shown through typeName.
[[noreturn]] void incompatible(const TypeDesc &target, const TypeDesc &value, Pos p)
{
    throw ScriptError(QStringLiteral("Incompatible types: '%1' and '%2'").arg(typeName(target), typeName(value)), p.line,
                      p.column);
}

// Thrown when a constant is assigned to a checked subrange and lies outside its low..high bounds;
// needsConversion is the caller.
[[noreturn]] void outOfBounds(Pos p)
{
    throw ScriptError(QStringLiteral("Constant expression violates subrange bounds"), p.line, p.column);
}

// True only when the chain's first operand and every link's operand satisfy holds. It stops at the
// first operand that fails, and isConstant and pure share it for chains.
bool everyOperand(const ChainExpr &c, bool (*holds)(const Expr *))
{
    if (!holds(c.first.get()))
        return false;
    for (const ChainExpr::Link &l : c.links)
        if (!holds(l.operand.get()))
            return false;
    return true;
}

// The arguments of a resolved call, which the member a with finds is given too.
const ExprList *argumentsOf(const Expr *call)
{
    // Gives the resolved call's own argument list, so that a WithNameExpr can point at the
    // arguments its fallback owns instead of holding a second copy. A WithName already keeps a
    // pointer, which is passed on, and other kinds give nullptr.
    switch (call->kind) {
    case Expr::Kind::CallScript:
        return &static_cast<const CallScriptExpr *>(call)->args;
    case Expr::Kind::CallHost:
        return &static_cast<const CallHostExpr *>(call)->args;
    case Expr::Kind::CallStd:
        return &static_cast<const CallStdExpr *>(call)->args;
    case Expr::Kind::WithName:
        return static_cast<const WithNameExpr *>(call)->args;
    default:
        return nullptr;
    }
}

} // namespace

// Resolves e in place. Names, calls and brackets are replaced by new nodes, while the other kinds
// keep their node and have their children resolved. InitList and Formatted are only valid where
// declarations and formatted standard calls handle them directly, so meeting them here is a syntax
// error.
void Resolver::resolveExpr(ExprPtr &e)
{
    switch (e->kind) {
    case Expr::Kind::Name:
        e = resolveName(*static_cast<NameExpr *>(e.get()));
        break;
    case Expr::Kind::Call:
        e = resolveCall(*static_cast<CallExpr *>(e.get()));
        break;
    case Expr::Kind::Member: {
        auto *m = static_cast<MemberExpr *>(e.get());
        // The object is resolved before the arguments. CreateFmt's second argument is marked
        // before it is resolved, because resolveBrackets reads the mark to choose an array over a
        // set.
        resolveExpr(m->object);
        // Exception.CreateFmt('...', [args]): the brackets are Format's arguments.
        if (m->called && m->key == QLatin1String("CREATEFMT") && m->args.size() == 2)
            markArray(m->args[1]);
        for (ExprPtr &a : m->args)
            resolveExpr(a);
        break;
    }
    case Expr::Kind::Index: {
        auto *i = static_cast<IndexExpr *>(e.get());
        resolveExpr(i->object);
        resolveExpr(i->index);
        break;
    }
    case Expr::Kind::Unary:
        resolveExpr(static_cast<UnaryExpr *>(e.get())->operand);
        break;
    case Expr::Kind::Binary: {
        auto *b = static_cast<BinaryExpr *>(e.get());
        resolveExpr(b->left);
        resolveExpr(b->right);
        // The evaluator is chosen only after both operands are resolved, so it sees their resolved
        // nodes and not the parsed names.
        b->run = Interpreter::binaryEvaluator(*b);
        break;
    }
    case Expr::Kind::Chain: {
        auto *c = static_cast<ChainExpr *>(e.get());
        resolveExpr(c->first);
        for (ChainExpr::Link &l : c->links)
            resolveExpr(l.operand);
        break;
    }
    case Expr::Kind::Brackets:
        e = resolveBrackets(static_cast<BracketsExpr &>(*e));
        break;
    case Expr::Kind::InitList:
        error(QStringLiteral("Expression expected"), e->pos);
    case Expr::Kind::Formatted:
        error(QStringLiteral("',' or ')' expected but ':' found"), e->pos);
    default:
        break;
    }
}

// Turns parsed brackets into an ArrayOf or SetOf node. Ranges are refused in arrays, and an array
// is never folded. A set whose items are all constant becomes a single literal; for example,
// ['0'..'9'] is evaluated once here and not on each "in" test.
ExprPtr Resolver::resolveBrackets(BracketsExpr &b)
{
    const bool array = b.array;
    auto out = std::make_unique<SetOfExpr>(array ? Expr::Kind::ArrayOf : Expr::Kind::SetOf, b.pos);
    out->height = b.height;
    for (auto &item : b.items) {
        resolveExpr(item.low);
        if (item.high) {
            if (array)
                error(QStringLiteral("',' or ']' expected but '..' found"), item.high->pos);
            resolveExpr(item.high);
        }
        // The items are moved out of b, which is no longer used after this node replaces it.
        out->items.push_back(std::move(item));
    }
    // A set of constants is made once: "c in ['0'..'9']" tests against it.
    if (!array && isConstant(out.get()))
        return std::make_unique<LiteralExpr>(out->pos, evaluateConstant(out.get()));
    return out;
}

ExprPtr Resolver::resolveName(const NameExpr &n)
{
    return resolveFound(n, lookup(n.key, n.name));
}

// Turns what a lookup found into a node. Variables and Result become slot reads, constants become
// literals, and Type and None raise errors (error and undeclared do not return). Routines, host
// routines, standard routines and IncDec fall to the default and are called with no arguments, and
// callError decides whether that count is allowed.
ExprPtr Resolver::resolveFound(const NameExpr &n, const Found &f)
{
    switch (f.what) {
    case What::Local:
    case What::Global:
    case What::Ref:
    case What::Outer:
    case What::Result:
        return slotExpr(f, n.pos, n.name);
    case What::Const:
        return std::make_unique<LiteralExpr>(n.pos, f.value);
    case What::HostObject:
        return std::make_unique<HostObjectExpr>(n.pos, f.index);
    case What::HostName:
        return std::make_unique<HostNameExpr>(n.pos, n.name);
    case What::Type:
        error(QStringLiteral("'%1' is a type").arg(n.name), n.pos);
    case What::None:
        undeclared(n.name, n.pos);
    case What::WithField:
        return withField(n, f);
    case What::WithMember:
        return withName(n, f, nullptr);
    default:
        return call(n, f, ExprList());
    }
}

// Inside F, a bare F is the Result slot (resolveFound), while F with brackets is a recursive call
// of the routine itself.
ExprPtr Resolver::resolveCall(CallExpr &c)
{
    const Found f = lookup(c.callee->key, c.callee->name);
    if (f.what == What::Result) // F(...) inside F calls it again
        return call(*c.callee, f.routine, std::move(c.args));
    return call(*c.callee, f, std::move(c.args));
}

// How many frames up from the routine being resolved the frame enclosing r is.
int Resolver::hopsTo(const Routine &r) const
{
    if (r.level <= 1)
        return -1;
    const int here = m_scope ? m_scope->routine->level : 0;
    return here - (r.level - 1);
}

// Checks the count first, then fills each missing trailing argument from its default. Once a
// default has been evaluated, it is stored back on the Param as a literal, so later calls reuse
// it. A missing argument without a default is an error. For example, with (a; b: Integer = 1), one
// argument gets b = 1 and none is refused.
ExprPtr Resolver::call(const NameExpr &n, const Routine *r, ExprList args)
{
    if (int(args.size()) > int(r->params.size()))
        wrongArguments(n.name, n.pos);
    for (size_t k = args.size(); k < r->params.size(); ++k) {
        // The routines are made by this resolver: a default met before its routine is
        // resolved is made a constant here.
        Param &p = const_cast<Param &>(r->params[k]);
        if (!p.defaultValue)
            wrongArguments(n.name, n.pos);
        if (p.defaultValue->kind != Expr::Kind::Literal)
            p.defaultValue = std::make_unique<LiteralExpr>(p.defaultValue->pos, constant(p.defaultValue));
        // Each call gets its own new literal carrying the call's position, not the declaration's.
        args.push_back(std::make_unique<LiteralExpr>(n.pos, static_cast<const LiteralExpr &>(*p.defaultValue).value));
    }
    // Var parameters are resolved as assignable targets and are never fitted. Value parameters are
    // resolved and then fitted to the declared type, except for open arrays and parameters beyond
    // paramTypes.
    for (size_t k = 0; k < args.size(); ++k) {
        const Param &p = r->params[k];
        if (p.type && p.type->kind == TypeSpec::Kind::DynArray)
            markArray(args[k]);
        if (p.byRef) {
            resolveTarget(args[k], Target::VarArgument);
            continue;
        }
        resolveExpr(args[k]);
        if (k < r->paramTypes.size() && !p.openArray)
            args[k] = fitted(std::move(args[k]), r->paramTypes[k]);
    }
    auto e = std::make_unique<CallScriptExpr>(n.pos, r, std::move(args));
    e->hops = hopsTo(*r);
    return e;
}

// Why the name cannot be called with that many arguments; empty when it can.
QString Resolver::callError(const NameExpr &n, const Found &f, int count) const
{
    const QString wrong = QStringLiteral("Wrong number of arguments for '%1'").arg(n.name);
    switch (f.what) {
    case What::Routine:
    case What::Result: {
        const Routine &r = *f.routine;
        if (count > int(r.params.size()))
            return wrong;
        for (size_t k = size_t(count); k < r.params.size(); ++k)
            if (!r.params[k].defaultValue)
                return wrong;
        return QString();
    }
    case What::HostRoutine: {
        const int arity = m_engine.m_routines[size_t(f.index)].arity;
        return arity >= 0 && arity != count ? wrong : QString();
    }
    case What::Std:
        return count < f.std->minArgs || count > f.std->maxArgs ? wrong : QString();
    case What::Type:
        return count == 1 && castTo(*f.type) ? QString() : QStringLiteral("Invalid typecast");
    case What::IncDec:
        return QStringLiteral("'%1' has no value").arg(n.name);
    case What::None:
        return QStringLiteral("Undeclared identifier '%1'").arg(n.name);
    case What::WithMember:
        return QString();
    default:
        return QStringLiteral("'%1' is not a routine").arg(n.name);
    }
}

// With members skip the count check, because their meaning is only known at run time. Any other
// name must pass callError before a node is built.
ExprPtr Resolver::call(const NameExpr &n, const Found &f, ExprList args)
{
    if (f.what == What::WithMember)
        return withName(n, f, &args);
    const QString fault = callError(n, f, int(args.size()));
    if (!fault.isEmpty())
        error(fault, n.pos);
    switch (f.what) {
    case What::Routine:
    case What::Result:
        return call(n, f.routine, std::move(args));
    case What::HostRoutine:
        // Host arguments are resolved but not fitted; the host routine receives them as they are.
        for (ExprPtr &a : args)
            resolveExpr(a);
        return std::make_unique<CallHostExpr>(n.pos, f.index, std::move(args));
    case What::Std:
        // Low, High and SizeOf that can be answered now become literals. A nullptr falls through
        // to the ordinary standard call.
        if (ExprPtr query = typeQuery(n, args))
            return query;
        return callStd(n, *f.std, std::move(args));
    // Only Type reaches this branch, and callError has already ensured that there is exactly one
    // argument and that castTo gives a conversion.
    default: {
        // Integer(c), Char(65), Boolean(1), string(x), Double(i), TColor(2).
        resolveExpr(args[0]);
        auto e = std::make_unique<CallStdExpr>(n.pos, castTo(*f.type), std::move(args));
        e->result = f.type;
        return e;
    }
    }
}

// Bit k of arrayArgs and varArgs decides how argument k is handled. Formatted arguments
// (value:width:decimals) have each part resolved on its own. The call counts as pure only when the
// routine is not impure and takes no var arguments. The result type is looked up by name and stays
// nullptr when the routine has none.
ExprPtr Resolver::callStd(const NameExpr &n, const StdRoutine &std, ExprList args)
{
    for (size_t k = 0; k < args.size(); ++k) {
        ExprPtr &a = args[k];
        if (argBit(std.arrayArgs, k))
            markArray(a);
        if (std.formatted && a->kind == Expr::Kind::Formatted) {
            auto &fe = static_cast<FormattedExpr &>(*a);
            resolveExpr(fe.value);
            resolveExpr(fe.width);
            if (fe.decimals)
                resolveExpr(fe.decimals);
        } else if (argBit(std.varArgs, k)) {
            resolveTarget(a, Target::VarArgument);
        } else {
            resolveExpr(a);
        }
    }
    auto e = std::make_unique<CallStdExpr>(n.pos, std.fn, std::move(args));
    e->varArgs = std.varArgs;
    e->pure = !std.impure && std.varArgs == 0;
    e->writes = std.writes;
    e->result = std.result ? builtinType(QString::fromLatin1(std.result)) : nullptr;
    return e;
}

// Low, High and SizeOf of a type, or of what the compiler knows the type of, are constants:
// Low(TColor), High(Integer), High(a) of a static array, SizeOf(TRecord). nullptr: the run
// answers (a text's or a dynamic array's length).
ExprPtr Resolver::typeQuery(const NameExpr &n, ExprList &args)
{
    const bool size = n.key == QLatin1String("SIZEOF");
    const bool low = n.key == QLatin1String("LOW");
    if ((!size && !low && n.key != QLatin1String("HIGH")) || args.size() != 1)
        return nullptr;
    const Pos p = args[0]->pos;
    TypePtr t;
    bool named = false;
    if (args[0]->kind == Expr::Kind::Name) {
        const auto &a = static_cast<const NameExpr &>(*args[0]);
        const Found f = lookup(a.key, a.name);
        named = f.what == What::Type;
        if (named)
            t = f.type;
    }
    if (!named) {
        resolveExpr(args[0]);
        t = staticType(args[0].get());
    }
    if (size)
        return std::make_unique<LiteralExpr>(p, Value(t ? sizeOf(*t) : qint64(16)));
    if (t && t->kind == TypeDesc::Kind::Array)
        return std::make_unique<LiteralExpr>(p, Value(low ? t->low : t->high));
    if (t && t->isOrdinal())
        return std::make_unique<LiteralExpr>(p, low ? lowOf(*t) : highOf(*t));
    if (named)
        error(QStringLiteral("Ordinal type required"), p);
    return nullptr;
}

// A field of the record of a with: the record as the with reaches it, and the field.
ExprPtr Resolver::withField(const NameExpr &n, const Found &f)
{
    return std::make_unique<MemberExpr>(n.pos, clonePath(m_blocks[size_t(f.block)].path.get()), n.name);
}

// A name inside a with over an object: its member when the object has one when the run comes
// there, else what the name means outside the with. A call's arguments are resolved once, for
// the meaning outside; the member takes their values.
ExprPtr Resolver::withName(const NameExpr &n, const Found &f, ExprList *args)
{
    auto member = std::make_unique<MemberExpr>(n.pos, clonePath(m_blocks[size_t(f.block)].path.get()), n.name);
    member->called = args != nullptr;
    auto w = std::make_unique<WithNameExpr>(n.pos, std::move(member));
    const Found outside = lookupBelow(f.block, n.key, n.name);
    w->ownName = !outside.implicit && outside.what != What::None && outside.what != What::HostName
                 && outside.what != What::WithMember;
    if (!args) {
        try {
            w->fallback = resolveFound(n, outside);
        } catch (const ScriptError &e) {
            w->fallbackError = e.plainMessage();
        }
        return w;
    }
    // When the outer meaning is itself a member of an enclosing with, call builds a nested
    // WithNameExpr, and argumentsOf hands back its argument pointer. If the outer meaning refuses
    // this many arguments, the member keeps the resolved arguments itself.
    const QString fault = outside.what == What::WithMember ? QString() : callError(n, outside, int(args->size()));
    if (fault.isEmpty()) {
        w->fallback = call(n, outside, std::move(*args));
        w->args = argumentsOf(w->fallback.get());
    } else {
        w->fallbackError = fault;
        for (ExprPtr &a : *args)
            resolveExpr(a);
        w->member->args = std::move(*args);
        w->args = &w->member->args;
    }
    return w;
}

// --- declared types ---

bool Resolver::needsConversion(const Expr &value, const TypePtr &type)
{
    if (!type)
        return false;
    const TypePtr v = staticType(&value);
    if (type->kind == TypeDesc::Kind::DynArray) // nil empties it
        return !v || (v->kind != TypeDesc::Kind::DynArray && v->kind != TypeDesc::Kind::Array);
    if (!type->isScalar())
        return false;
    if (!v)
        return true;
    const bool literal = value.kind == Expr::Kind::Literal;
    const Value *constant = literal ? &static_cast<const LiteralExpr &>(value).value : nullptr;
    switch (type->kind) {
    case TypeDesc::Kind::Integer:
        if (v->kind != TypeDesc::Kind::Integer)
            incompatible(*type, *v, value.pos);
        if (!type->checked)
            return false;
        if (constant) {
            if (constant->integer() < type->low || constant->integer() > type->high)
                outOfBounds(value.pos);
            return false;
        }
        return !(v->isOrdinal() && v->low >= type->low && v->high <= type->high);
    // An Integer value assigned to Real is converted, a Real value is left as it is, and anything
    // else throws; incompatible does not return, so there is no fall-through.
    case TypeDesc::Kind::Real:
        if (v->kind == TypeDesc::Kind::Real)
            return false;
        if (v->kind == TypeDesc::Kind::Integer)
            return true;
        incompatible(*type, *v, value.pos);
    // Any string may go into a string. A character type accepts only a one-character literal,
    // which is bound-checked now when the type is checked, or a character value whose range fits.
    case TypeDesc::Kind::String:
        if (v->kind != TypeDesc::Kind::String)
            incompatible(*type, *v, value.pos);
        if (!type->isCharacter())
            return false;
        if (constant) {
            if (constant->string().size() != 1)
                incompatible(*type, *v, value.pos);
            if (type->checked && (ordinalOf(*constant) < type->low || ordinalOf(*constant) > type->high))
                outOfBounds(value.pos);
            return false;
        }
        return !(v->isCharacter() && (!type->checked || (v->low >= type->low && v->high <= type->high)));
    case TypeDesc::Kind::Boolean:
        if (v->kind != TypeDesc::Kind::Boolean)
            incompatible(*type, *v, value.pos);
        return false;
    default:
        return false;
    }
}

// Leaves the value as it is when needsConversion says so. Otherwise it wraps it in a ConvertExpr,
// and a literal is converted at once into a new literal, so the run never converts constants.
ExprPtr Resolver::fitted(ExprPtr value, const TypePtr &type)
{
    if (!needsConversion(*value, type))
        return value;
    auto c = std::make_unique<ConvertExpr>(std::move(value), type);
    if (c->value->kind == Expr::Kind::Literal)
        return std::make_unique<LiteralExpr>(c->pos, evaluateConstant(c.get()));
    return c;
}

// --- what is known before the run ---

bool Resolver::isConstant(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Literal:
        return true;
    case Expr::Kind::Unary:
        return isConstant(static_cast<const UnaryExpr *>(e)->operand.get());
    case Expr::Kind::Convert:
        return isConstant(static_cast<const ConvertExpr *>(e)->value.get());
    case Expr::Kind::Binary: {
        const auto *b = static_cast<const BinaryExpr *>(e);
        return isConstant(b->left.get()) && isConstant(b->right.get());
    }
    case Expr::Kind::Chain:
        return everyOperand(static_cast<const ChainExpr &>(*e), isConstant);
    case Expr::Kind::CallStd: {
        const auto *c = static_cast<const CallStdExpr *>(e);
        if (!c->pure)
            return false;
        for (const ExprPtr &a : c->args)
            if (!isConstant(a.get()))
                return false;
        return true;
    }
    case Expr::Kind::SetOf:
    case Expr::Kind::ArrayOf:
        for (const auto &item : static_cast<const SetOfExpr *>(e)->items)
            if (!isConstant(item.low.get()) || (item.high && !isConstant(item.high.get())))
                return false;
        return true;
    default:
        return false;
    }
}

// Runs no script code and changes no variable.
bool Resolver::pure(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Literal:
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        return true;
    case Expr::Kind::Unary:
        return pure(static_cast<const UnaryExpr *>(e)->operand.get());
    case Expr::Kind::Convert:
        return pure(static_cast<const ConvertExpr *>(e)->value.get());
    case Expr::Kind::Binary:
        return pure(static_cast<const BinaryExpr *>(e)->left.get()) && pure(static_cast<const BinaryExpr *>(e)->right.get());
    case Expr::Kind::Chain:
        return everyOperand(static_cast<const ChainExpr &>(*e), pure);
    case Expr::Kind::Index:
        return pure(static_cast<const IndexExpr *>(e)->object.get()) && pure(static_cast<const IndexExpr *>(e)->index.get());
    case Expr::Kind::CallStd: {
        const auto *c = static_cast<const CallStdExpr *>(e);
        if (!c->pure)
            return false;
        for (const ExprPtr &a : c->args)
            if (!pure(a.get()))
                return false;
        return true;
    }
    default:
        return false;
    }
}

} // namespace script
