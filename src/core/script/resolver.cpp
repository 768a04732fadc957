// Resolves every name of a parsed script once: variables to cells, routines to themselves, types
// to their descriptions, host names to their registration. What is assigned but never declared
// becomes a variant variable: of the main block a global, of a routine a local. A routine nested
// in another sees the variables of the routines around it through their frames. This part:
// declarations, types, scopes and the lookup of names.
#include "core/script/resolver_p.h"

#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/parser.h"
#include "core/script/stdroutines.h"

namespace script {

using namespace ast;

namespace {

// Elements a static array may have at most, counting those of the arrays in it.
constexpr qint64 kMaxElements = qint64(1) << 24;

// The values a variable of the type holds (beyond kMaxElements: kMaxElements + 1).
qint64 cellsOf(const TypeDesc &t)
{
    // Each scalar counts as one value. A record starts at 1 and adds the count of each of its
    // fields. For example, a record with two Integer fields counts 1 + 1 + 1 = 3, so array[1..3]
    // of that record counts 3 * 3 = 9.
    qint64 n = 1;
    if (t.kind == TypeDesc::Kind::Array) {
        // The element count times the inner count can overflow qint64 for huge bounds. In that
        // case the result is set to kMaxElements + 1, so any caller comparing with kMaxElements
        // sees the array as too large.
        if (__builtin_mul_overflow(t.high - t.low + 1, cellsOf(*t.element), &n))
            n = kMaxElements + 1;
    } else if (t.kind == TypeDesc::Kind::Record) {
        for (const auto &f : t.fields)
            n += cellsOf(*f.second);
    }
    // Clamping keeps a record whose fields together pass the limit at kMaxElements + 1, the same
    // value an overflowing array yields.
    return std::min(n, kMaxElements + 1);
}

} // namespace

// Sets only what, index and value. Every other member of Found keeps its default, so hops, type
// and routine stay empty for these kinds of names.
Resolver::Found Resolver::found(What what, int index, Value value)
{
    Found f;
    f.what = what;
    f.index = index;
    f.value = std::move(value);
    return f;
}

// Never returns, because it always throws. Callers therefore use it in place of a throw and write
// no code after it on that path.
void Resolver::error(const QString &message, Pos p)
{
    throw ScriptError(message, p.line, p.column);
}

void Resolver::undeclared(const QString &name, Pos p)
{
    error(QStringLiteral("Undeclared identifier '%1'").arg(name), p);
}

void Resolver::wrongArguments(const QString &name, Pos p)
{
    error(QStringLiteral("Wrong number of arguments for '%1'").arg(name), p);
}

// The order matters. Constants and types come first because variable types and initializers may
// use them. Routine names are registered before any body is resolved, so a body can call a routine
// declared later. Implicit globals of the main block are declared before any routine body is
// resolved, so lookups in those bodies find them in globalIndex.
void Resolver::run()
{
    Script &s = *m_program.script;
    declareConstsAndTypes(s.decls);
    for (VarDecl &v : s.vars)
        declareGlobal(v.name, v.pos, variableType(v), &v.init);
    for (size_t i = 0; i < s.routines.size(); ++i) {
        const Routine &r = *s.routines[i];
        // Checked against the global tables only, so a routine named like a global variable,
        // constant, type or earlier routine is a duplicate.
        checkFree(r.name, r.key, r.pos);
        m_program.routineIndex.insert(r.key, int(i));
    }
    if (s.main)
        for (const auto &[name, pos] : assignedNames(s.main->body))
            if (declarable(lookup(name.toUpper(), name))) {
                declareGlobal(name, pos, nullptr, nullptr);
                // Remembered so that later lookups of this global mark their Found as implicit.
                m_implicitGlobals.insert(name.toUpper());
            }
    // Parameter and result types are needed before any body is resolved, since a call is checked
    // against the callee's signature.
    resolveSignatures(s.routines);
    for (auto &r : s.routines)
        resolveRoutine(*r, nullptr);
    if (s.main)
        resolveList(s.main->body);
    // Copied into the program so that compileWatch can restore the global constants and types
    // later.
    m_program.globalConsts = m_globalConsts;
    m_program.globalTypes = m_globalTypes;
}

// Restores the global tables first, because a Resolver made for a watch starts with its own empty
// copies.
void Resolver::resolveWatch(const Routine *routine, ExprPtr &e)
{
    m_globalConsts = m_program.globalConsts;
    m_globalTypes = m_program.globalTypes;
    std::vector<std::unique_ptr<Scope>> chain;
    Scope *outer = nullptr;
    std::vector<const Routine *> routines;
    // Walks parent links from the innermost routine outward and inserts each at the front, so the
    // vector runs outermost first.
    for (const Routine *r = routine; r; r = r->parent)
        routines.insert(routines.begin(), r);
    // Each scope is rebuilt from the name tables that resolveRoutine saved on the routine. Its
    // outer pointer is the scope of the enclosing routine. The chain owns the scopes until this
    // method returns.
    for (const Routine *r : routines) {
        auto scope = std::make_unique<Scope>();
        scope->outer = outer;
        scope->routine = r;
        scope->cells = r->cellNames;
        scope->refs = r->refNames;
        scope->consts = r->constNames;
        scope->routines = r->nestedNames;
        outer = scope.get();
        chain.push_back(std::move(scope));
    }
    // The innermost scope becomes current. With a null routine the chain is empty, m_scope stays
    // null, and only globals are visible.
    m_scope = outer;
    resolveExpr(e);
    // Reset before the chain goes out of scope and frees the scopes m_scope points into.
    m_scope = nullptr;
}

// --- declarations ---

void Resolver::checkFree(const QString &name, const QString &key, Pos p) const
{
    // Inside a routine only the current scope is checked, so a local may shadow an outer routine's
    // name or a global one. At top level every global table is checked.
    const bool taken = m_scope ? (m_scope->cells.contains(key) || m_scope->refs.contains(key)
                                  || m_scope->consts.contains(key) || m_scope->types.contains(key)
                                  || m_scope->routines.contains(key))
                               : (m_program.globalIndex.contains(key) || m_globalConsts.contains(key)
                                  || m_globalTypes.contains(key) || m_program.routineIndex.contains(key));
    if (taken)
        error(QStringLiteral("Duplicate identifier '%1'").arg(name), p);
}

void Resolver::declareGlobal(const QString &name, Pos p, const TypePtr &type, ExprPtr *init)
{
    const QString key = name.toUpper();
    checkFree(name, key, p);
    // With an initializer the start value is computed now, at compile time. Otherwise it is
    // initialValue of the type, which is null for implicit variants.
    Value start = init && *init ? initialised(type, *init) : initialValue(type);
    // The slot index is taken before push_back, so it equals the value's position in globals.
    m_program.globalIndex.insert(key, int(m_program.globals.size()));
    m_globalSlotTypes.insert(int(m_program.globals.size()), type);
    m_program.globals.push_back(std::move(start));
}

void Resolver::declareConst(const QString &name, Pos p, Value value)
{
    const QString key = name.toUpper();
    checkFree(name, key, p);
    (m_scope ? m_scope->consts : m_globalConsts).insert(key, std::move(value));
}

void Resolver::declareType(const QString &name, Pos p, TypePtr type)
{
    const QString key = name.toUpper();
    checkFree(name, key, p);
    (m_scope ? m_scope->types : m_globalTypes).insert(key, std::move(type));
}

// Constants and types in the order written: a type may use a constant, a typed constant a type.
void Resolver::declareConstsAndTypes(Declarations &d)
{
    // d.order keeps the sections interleaved as written. For example, const N = 3; type T =
    // array[1..N] of Integer needs N declared before T is resolved.
    for (const auto &[section, index] : d.order) {
        if (section == Declarations::Section::Const) {
            ConstDecl &c = d.consts[size_t(index)];
            // A typed constant resolves its type first, so initialised can fit the value to it or
            // read a structured initializer.
            const TypePtr type = c.type ? resolveType(*c.type) : nullptr;
            declareConst(c.name, c.pos, initialised(type, c.value));
        } else {
            TypeDecl &t = d.types[size_t(index)];
            TypePtr type = resolveType(*t.type);
            // A type without a name is copied before naming, so a description shared elsewhere
            // keeps no name of this declaration. For example, type A = array[1..2] of Integer
            // names the copy A, while the description cached in m_types stays unnamed.
            if (type->name.isEmpty()) {
                auto named = std::make_shared<TypeDesc>(*type);
                named->name = t.name;
                type = named;
            }
            declareType(t.name, t.pos, type);
        }
    }
}

TypePtr Resolver::variableType(const VarDecl &v)
{
    return v.type ? resolveType(*v.type) : nullptr;
}

// The starting value of a declared variable or typed constant from its initializer, made to fit
// its type.
Value Resolver::initialised(const TypePtr &type, ExprPtr &init)
{
    // An initializer list needs a type to be read, so a list without one is rejected on the next
    // check.
    if (type && init->kind == Expr::Kind::InitList)
        return structured(type, static_cast<InitListExpr &>(*init));
    if (init->kind == Expr::Kind::InitList)
        error(QStringLiteral("Constant expression expected"), init->pos);
    if (type && (type->kind == TypeDesc::Kind::Array || type->kind == TypeDesc::Kind::DynArray)
        && init->kind == Expr::Kind::Brackets)
        markArray(init);
    resolveExpr(init);
    // The value is converted to the declared type before it is checked for constancy. Constancy is
    // checked after the conversion, on the fitted expression.
    init = fitted(std::move(init), type);
    if (!isConstant(init.get()))
        error(QStringLiteral("Constant expression expected"), init->pos);
    // Evaluated now, by an interpreter, so the variable starts with a ready value.
    return evaluateConstant(init.get());
}

Value Resolver::structured(const TypePtr &type, InitListExpr &list)
{
    // Items go back through initialised with the element or field type, so nested lists such as
    // arrays of records are read recursively.
    auto item = [&](const TypePtr &t, ExprPtr &e) { return initialised(t, e); };
    switch (type->kind) {
    case TypeDesc::Kind::Array:
    case TypeDesc::Kind::DynArray: {
        if (!list.fields.empty())
            error(QStringLiteral("Constant expression expected"), list.pos);
        // A static array needs exactly one item per index, so array[1..3] needs three items. A
        // dynamic array takes any count.
        if (type->kind == TypeDesc::Kind::Array && qint64(list.items.size()) != type->high - type->low + 1)
            error(QStringLiteral("Number of elements differs from declaration"), list.pos);
        auto a = std::make_shared<ArrayData>();
        a->dynamic = type->kind == TypeDesc::Kind::DynArray;
        a->element = type->element;
        for (ExprPtr &e : list.items)
            a->items.push_back(item(type->element, e));
        // A static array keeps its declared low bound as the base index; a dynamic array starts at
        // 0.
        return Value::array(std::move(a), type->kind == TypeDesc::Kind::Array ? type->low : 0);
    }
    case TypeDesc::Kind::Record: {
        // Starts from the type's default value, so fields the list leaves out keep their defaults.
        Value v = initialValue(type);
        RecordData *r = v.mutableRecord();
        for (size_t k = 0; k < list.fields.size(); ++k) {
            const auto it = type->fieldIndex.find(list.fields[k].toUpper());
            // An unknown field name is reported at the position of its item.
            if (it == type->fieldIndex.end())
                undeclared(list.fields[k], list.items[k]->pos);
            r->fields[size_t(*it)] = item(type->fields[size_t(*it)].second, list.items[k]);
        }
        // Items without field names are rejected. An empty list yields the default record.
        if (list.fields.empty() && !list.items.empty())
            error(QStringLiteral("Constant expression expected"), list.pos);
        return v;
    }
    default:
        // No other type takes a list. error throws, so no value is returned from here.
        error(QStringLiteral("Constant expression expected"), list.pos);
    }
}

Value Resolver::constant(ExprPtr &e)
{
    resolveExpr(e);
    if (!isConstant(e.get()))
        error(QStringLiteral("Constant expression expected"), e->pos);
    return evaluateConstant(e.get());
}

Value Resolver::evaluateConstant(const Expr *e)
{
    try {
        return Interpreter(m_engine).evaluate(e);
    } catch (const ScriptError &err) {
        // An error raised without a position gets the position of the constant expression; one
        // that already has a position keeps it.
        throw err.hasPosition() ? err : err.at(e->pos.line, e->pos.column);
    }
}

qint64 Resolver::ordinalConstant(ExprPtr &e)
{
    const Value v = constant(e);
    try {
        return ordinalOf(v);
    } catch (const ScriptError &err) {
        // Errors from ordinalOf, such as a non-ordinal value, always take the expression's
        // position.
        throw err.at(e->pos.line, e->pos.column);
    }
}

// --- types ---

TypePtr Resolver::findType(const QString &key) const
{
    // The search runs from the innermost scope outward, then the global types, then the built-in
    // types. It returns null when no type of that name exists.
    for (const Scope *s = m_scope; s; s = s->outer)
        if (auto it = s->types.find(key); it != s->types.end())
            return *it;
    if (auto it = m_globalTypes.find(key); it != m_globalTypes.end())
        return *it;
    return builtinType(key);
}

// A type written once is made once (a, b: (X, Y) declares X and Y once).
TypePtr Resolver::resolveType(TypeSpec &ts)
{
    // Named types return the shared description from the tables, so they are not cached. Other
    // specs are cached by the spec's address. A spec shared by several variables therefore yields
    // one description, and its enum names are declared once instead of raising Duplicate
    // identifier.
    if (ts.kind == TypeSpec::Kind::Named)
        return typeOf(ts);
    if (const auto it = m_types.find(&ts); it != m_types.end())
        return *it;
    TypePtr t = typeOf(ts);
    m_types.insert(&ts, t);
    return t;
}

TypePtr Resolver::typeOf(TypeSpec &ts)
{
    auto t = std::make_shared<TypeDesc>();
    switch (ts.kind) {
    case TypeSpec::Kind::Named: {
        if (TypePtr found = findType(ts.name.toUpper()))
            return found;
        // An unknown name yields a fresh description with default members.
        return std::make_shared<TypeDesc>(); // a host class or a variant
    }
    case TypeSpec::Kind::Array:
        return arrayType(ts);
    case TypeSpec::Kind::DynArray:
        t->kind = TypeDesc::Kind::DynArray;
        t->element = resolveType(*ts.element);
        return t;
    case TypeSpec::Kind::Record:
        t->kind = TypeDesc::Kind::Record;
        for (TypeSpec::Field &f : ts.fields) {
            const QString key = f.name.toUpper();
            // Field names are compared in upper case, so a and A clash.
            if (t->fieldIndex.contains(key))
                error(QStringLiteral("Duplicate identifier '%1'").arg(f.name), f.pos);
            t->fieldIndex.insert(key, int(t->fields.size()));
            t->fields.emplace_back(f.name, resolveType(*f.type));
        }
        return t;
    case TypeSpec::Kind::Set:
        t->kind = TypeDesc::Kind::Set;
        t->element = resolveType(*ts.element);
        return t;
    case TypeSpec::Kind::Enum:
        // Its names are constants 0, 1, 2 ... of the scope that declares it.
        for (size_t k = 0; k < ts.names.size(); ++k)
            declareConst(ts.names[k], ts.namePos[k], Value(qint64(k)));
        // An enum is a checked integer range of 0 to the name count minus one. For example, (Red,
        // Green, Blue) declares Red = 0 and Blue = 2, with low 0 and high 2.
        t->kind = TypeDesc::Kind::Integer;
        t->low = 0;
        t->high = qint64(ts.names.size()) - 1;
        t->checked = true;
        return t;
    case TypeSpec::Kind::Subrange: {
        t->low = ordinalConstant(ts.low);
        t->high = ordinalConstant(ts.high);
        if (t->low > t->high)
            error(QStringLiteral("Low bound exceeds high bound"), ts.pos);
        // Only the low bound's written form decides the kind. With a string literal such as
        // 'a'..'z' the type is a checked String range over ordinal bounds.
        const bool character = ts.low->kind == Expr::Kind::Literal
                               && static_cast<const LiteralExpr &>(*ts.low).value.isString();
        t->kind = character ? TypeDesc::Kind::String : TypeDesc::Kind::Integer;
        t->checked = true;
        return t;
    }
    }
    return t;
}

// array[a..b, c..d] of T is array[a..b] of array[c..d] of T; no array may have more than
// kMaxElements elements in all.
TypePtr Resolver::arrayType(TypeSpec &ts)
{
    // Dimensions are built from the last range to the first, each wrapping the previous. For
    // array[1..2, 1..3] of Integer, the 1..3 dimension counts 3 cells and the 1..2 one wraps it
    // for 6. inner holds the cells of one element of the dimension being built.
    TypePtr element = resolveType(*ts.element);
    qint64 inner = cellsOf(*element);
    for (auto it = ts.ranges.rbegin(); it != ts.ranges.rend(); ++it) {
        auto dim = std::make_shared<TypeDesc>();
        dim->kind = TypeDesc::Kind::Array;
        rangeOf(*it, dim->low, dim->high);
        qint64 size = 0, total = 0;
        // A size of at least kMaxElements is rejected before the multiplication, and a product
        // over the limit after it.
        if (__builtin_sub_overflow(dim->high, dim->low, &size) || size >= kMaxElements
            || __builtin_mul_overflow(size + 1, inner, &total) || total > kMaxElements)
            error(QStringLiteral("Array too large"), ts.pos);
        // A negative size means low exceeds high. For 5..3, size is -2 and the product stays below
        // the limit, so this check reports it.
        if (size < 0)
            error(QStringLiteral("Low bound exceeds high bound"), ts.pos);
        inner = total;
        dim->element = element;
        element = dim;
    }
    return element;
}

// An index range of an array: low..high, or an ordinal type's bounds (array[Boolean], array[TColor]).
void Resolver::rangeOf(std::pair<ExprPtr, ExprPtr> &range, qint64 &low, qint64 &high)
{
    // With two bounds, both must be ordinal constants.
    if (range.second) {
        low = ordinalConstant(range.first);
        high = ordinalConstant(range.second);
        return;
    }
    // With one bound, it must name an ordinal type. array[Boolean] takes the bounds of the Boolean
    // description. Anything else is rejected.
    if (range.first->kind == Expr::Kind::Name) {
        const auto &n = static_cast<const NameExpr &>(*range.first);
        if (const TypePtr t = findType(n.key); t && t->isOrdinal()) {
            low = t->low;
            high = t->high;
            return;
        }
    }
    error(QStringLiteral("Ordinal type required"), range.first->pos);
}

// The declared types of routines' parameters and results, before any body is resolved: a body
// may call a routine declared after it.
void Resolver::resolveSignatures(std::vector<std::unique_ptr<Routine>> &routines)
{
    for (auto &r : routines) {
        // Cleared so that the vector holds one entry per parameter, in order, even if the
        // signatures are resolved again.
        r->paramTypes.clear();
        for (Param &p : r->params)
            r->paramTypes.push_back(p.type ? resolveType(*p.type) : nullptr);
        r->result = r->resultType ? resolveType(*r->resultType) : nullptr;
    }
}

void Resolver::resolveRoutine(Routine &r, Scope *outer)
{
    Scope scope;
    scope.outer = outer;
    scope.routine = &r;
    // The outer scope is saved here and restored at the end, so the resolution of a nested routine
    // returns to the scope of its parent.
    Scope *const saved = m_scope;
    m_scope = &scope;
    // Top-level routines are at level 1, and each nesting adds 1.
    r.level = outer ? outer->routine->level + 1 : 1;
    r.parent = outer ? outer->routine : nullptr;
    // Argument k goes to slot k; a var parameter's slot stays unused, its variable is refs[k].
    for (size_t k = 0; k < r.params.size(); ++k) {
        Param &p = r.params[k];
        const QString key = p.name.toUpper();
        checkFree(p.name, key, p.pos);
        (p.byRef ? scope.refs : scope.cells).insert(key, int(k));
        (p.byRef ? scope.refTypes : scope.cellTypes).insert(int(k), r.paramTypes[k]);
        p.openArray = p.type && p.type->kind == TypeSpec::Kind::DynArray;
        r.hasOpenArrays = r.hasOpenArrays || p.openArray;
        r.hasRefParams = r.hasRefParams || p.byRef;
        if (p.defaultValue && p.defaultValue->kind != Expr::Kind::Literal)
            p.defaultValue = std::make_unique<LiteralExpr>(p.defaultValue->pos, constant(p.defaultValue));
    }
    // Frame layout: parameters first, then the result, declared variables, implicit variables, and
    // the temps newTemp adds while the body is resolved. For example, function F(a; var b) with
    // var x puts a and b at 0 and 1, Result at 2, and x at 3.
    int slot = int(r.params.size());
    r.frame.assign(r.params.size(), Value());
    if (r.function) {
        r.resultSlot = slot++;
        // The name RESULT and the function's own name both reach this slot.
        scope.cells.insert(QStringLiteral("RESULT"), r.resultSlot);
        scope.cellTypes.insert(r.resultSlot, r.result);
        r.frame.push_back(initialValue(r.result));
    }
    declareConstsAndTypes(r.decls);
    for (VarDecl &v : r.decls.vars) {
        const QString key = v.name.toUpper();
        checkFree(v.name, key, v.pos);
        const TypePtr type = variableType(v);
        scope.cellTypes.insert(slot, type);
        scope.cells.insert(key, slot++);
        r.frame.push_back(v.init ? initialised(type, v.init) : initialValue(type));
    }
    // Nested routine names are registered before any nested body, so siblings can call each other
    // and themselves.
    for (auto &nested : r.decls.routines) {
        checkFree(nested->name, nested->key, nested->pos);
        scope.routines.insert(nested->key, nested.get());
    }
    // Assigned names are checked after parameters, variables and nested routines are in scope, and
    // with outer scopes and globals visible. A name assigned in main is already a global, so it is
    // not made local here.
    for (const auto &[name, pos] : assignedNames(r.body->body)) {
        const QString key = name.toUpper();
        if (declarable(lookup(key, name))) {
            scope.cells.insert(key, slot++);
            scope.implicitCells.insert(key);
            r.frame.push_back(Value());
        }
    }
    resolveSignatures(r.decls.routines);
    // Nested routines are resolved with this scope as their outer, before this body, so their
    // slots are fixed first.
    for (auto &nested : r.decls.routines)
        resolveRoutine(*nested, &scope);
    // Lets newTemp append temps to this routine's frame, and only while its body is resolved.
    m_frameSize = &r.frame;
    resolveList(r.body->body);
    m_frameSize = nullptr;
    // Lists the slots past the parameters whose starting value is not unassigned. Parameter slots
    // take the arguments instead.
    for (size_t k = r.params.size(); k < r.frame.size(); ++k)
        if (!r.frame[k].isUnassigned())
            r.startCells.push_back(int(k));
    r.frameSize = int(r.frame.size());
    // The name tables are kept on the routine, so resolveWatch can rebuild this scope after
    // resolution.
    r.cellNames = scope.cells;
    r.refNames = scope.refs;
    r.constNames = scope.consts;
    r.nestedNames = scope.routines;
    m_scope = saved;
}

// A cell of the routine being resolved (a global in the main block) for what a statement keeps
// while it runs: the exception of "on E: X do", the subject of a with.
ExprPtr Resolver::newTemp(Pos p, const QString &name, const TypePtr &type)
{
    Found f;
    f.type = type;
    // Inside a routine the temp is a new frame slot, indexed by the frame's size before push_back.
    // In the main block it is a new global with no entry in globalIndex, so no script name can
    // reach it.
    if (m_scope) {
        f.what = What::Local;
        f.index = int(m_frameSize->size());
        m_frameSize->push_back(Value());
    } else {
        f.what = What::Global;
        f.index = int(m_program.globals.size());
        m_program.globals.push_back(Value());
    }
    return slotExpr(f, p, name);
}

// --- names ---

Resolver::Found Resolver::lookupBelow(int top, const QString &key, const QString &name) const
{
    // Blocks are searched from the top down. A block that is not a with binds one key. A record
    // with matches only its own field names. Any other with matches every name.
    for (int b = top - 1; b >= 0; --b) {
        const Block &k = m_blocks[size_t(b)];
        if (!k.with) {
            if (k.key == key)
                return k.found;
            continue;
        }
        if (k.record && !k.record->fieldIndex.contains(key))
            continue;
        Found f;
        f.what = k.record ? What::WithField : What::WithMember;
        f.block = b;
        return f;
    }
    Found f;
    int hops = 0;
    // Then the scopes are searched from the innermost outward. hops counts the scopes crossed, so
    // a nested routine reading a variable of its parent gets Outer with hops 1.
    for (const Scope *s = m_scope; s; s = s->outer, ++hops) {
        if (auto it = s->refs.find(key); it != s->refs.end()) {
            f.what = hops == 0 ? What::Ref : What::Outer;
            f.index = *it;
            f.hops = hops;
            f.byRef = true;
            f.type = s->refTypes.value(*it);
            return f;
        }
        if (auto it = s->cells.find(key); it != s->cells.end()) {
            f.what = hops == 0 ? What::Local : What::Outer;
            f.index = *it;
            f.hops = hops;
            f.type = s->cellTypes.value(*it);
            f.implicit = s->implicitCells.contains(key);
            return f;
        }
        if (auto it = s->consts.find(key); it != s->consts.end())
            return found(What::Const, -1, *it);
        if (auto it = s->types.find(key); it != s->types.end()) {
            f.what = What::Type;
            f.type = *it;
            return f;
        }
        if (auto it = s->routines.find(key); it != s->routines.end()) {
            f.what = What::Routine;
            f.routine = *it;
            return f;
        }
        // The function's own name stands for its result.
        if (s->routine && s->routine->function && s->routine->key == key) {
            f.what = What::Result;
            f.routine = s->routine;
            f.index = s->routine->resultSlot;
            f.hops = hops;
            f.type = s->routine->result;
            return f;
        }
    }
    // After the routines come the globals, the host registrations, Inc and Dec, the standard
    // routines and constants, the built-in types, and host names. A script name therefore hides a
    // host or standard name that is the same. When nothing matches, the default Found is returned.
    if (auto it = m_program.globalIndex.find(key); it != m_program.globalIndex.end()) {
        f.what = What::Global;
        f.index = *it;
        f.type = m_globalSlotTypes.value(*it);
        f.implicit = m_implicitGlobals.contains(key);
        return f;
    }
    if (auto it = m_globalConsts.find(key); it != m_globalConsts.end())
        return found(What::Const, -1, *it);
    if (auto it = m_globalTypes.find(key); it != m_globalTypes.end()) {
        f.what = What::Type;
        f.type = *it;
        return f;
    }
    if (auto it = m_program.routineIndex.find(key); it != m_program.routineIndex.end()) {
        f.what = What::Routine;
        f.routine = m_program.script->routines[size_t(*it)].get();
        return f;
    }
    if (auto it = m_engine.m_objectIndex.find(key); it != m_engine.m_objectIndex.end())
        return found(What::HostObject, *it);
    if (auto it = m_engine.m_routineIndex.find(key); it != m_engine.m_routineIndex.end())
        return found(What::HostRoutine, *it);
    if (isIncDec(key))
        return found(What::IncDec);
    if (const StdRoutine *r = findStdRoutine(key)) {
        f.what = What::Std;
        f.std = r;
        return f;
    }
    if (findStdConstant(key, &f.value)) {
        f.what = What::Const;
        return f;
    }
    if (TypePtr t = builtinType(key)) {
        f.what = What::Type;
        f.type = std::move(t);
        return f;
    }
    if (m_engine.findHostName(name))
        return found(What::HostName);
    return f;
}

Resolver::Found Resolver::lookupPastWiths(const QString &key, const QString &name) const
{
    // Each time a with matches, the search restarts below that with's block. The result therefore
    // passes every with. The loop ends because the block index is always below top.
    int top = int(m_blocks.size());
    for (;;) {
        const Found f = lookupBelow(top, key, name);
        if (f.what != What::WithMember && f.what != What::WithField)
            return f;
        top = f.block;
    }
}

ExprPtr Resolver::slotExpr(const Found &f, Pos p, const QString &name) const
{
    Expr::Kind kind = Expr::Kind::Local;
    switch (f.what) {
    case What::Global:
        kind = Expr::Kind::Global;
        break;
    case What::Ref:
        kind = Expr::Kind::Ref;
        break;
    case What::Outer:
        kind = Expr::Kind::Outer;
        break;
    case What::Result:
        // A function's result in the current frame is a local slot; from a nested routine it is an
        // outer one.
        kind = f.hops == 0 ? Expr::Kind::Local : Expr::Kind::Outer;
        break;
    // Local, and any other kind, keep the Local kind set above.
    default:
        break;
    }
    auto e = std::make_unique<SlotExpr>(kind, p, f.index, name);
    e->hops = f.hops;
    e->byRef = f.byRef;
    e->type = f.type;
    return e;
}

std::shared_ptr<Program> compileProgram(Engine &engine, const QString &source)
{
    auto program = std::make_shared<Program>();
    // A parse or resolve fault throws ScriptError, so a program is returned only once every name
    // is resolved.
    program->script = parseScript(source);
    Resolver(engine, *program).run();
    return program;
}

ExprPtr compileWatch(Engine &engine, const Program &program, const Routine *routine, const QString &expression)
{
    ExprPtr e = parseExpression(expression);
    // The resolver only reads the program when it resolves an expression.
    Resolver(engine, const_cast<Program &>(program)).resolveWatch(routine, e);
    return e;
}

} // namespace script
