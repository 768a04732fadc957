// Resolves every name of a parsed script once: variables to cells, routines to themselves, types
// to their descriptions, host names to their registration. What is assigned but never declared
// becomes a variant variable: of the main block a global, of a routine a local. A routine nested
// in another sees the variables of the routines around it through their frames.
#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/parser.h"
#include "core/script/program.h"
#include "core/script/stdroutines.h"

namespace script {

using namespace ast;

namespace {

// Elements a static array or SetLength may make at most.
constexpr qint64 kMaxElements = qint64(1) << 24;
} // namespace

// Parts v := v + a + b ... may append at once (ast.h).
constexpr int kMaxAppendParts = 8;

namespace {

TypePtr scalarType(TypeDesc::Kind kind, const char *name)
{
    auto t = std::make_shared<TypeDesc>();
    t->kind = kind;
    t->name = QString::fromLatin1(name);
    return t;
}

TypePtr boundedType(TypeDesc::Kind kind, const char *name, qint64 low, qint64 high)
{
    auto t = std::make_shared<TypeDesc>();
    t->kind = kind;
    t->name = QString::fromLatin1(name);
    t->low = low;
    t->high = high;
    return t;
}

// The types every script knows; other names (host classes, Variant, TObject) are variants.
const QHash<QString, TypePtr> &builtinTypes()
{
    static const QHash<QString, TypePtr> table = [] {
        QHash<QString, TypePtr> t;
        const TypePtr integer = scalarType(TypeDesc::Kind::Integer, "Integer");
        for (const char *n : {"INTEGER", "INT64", "LONGINT", "CARDINAL", "LONGWORD", "SMALLINT", "SHORTINT", "UINT64",
                              "NATIVEINT", "NATIVEUINT", "DWORD"})
            t.insert(QString::fromLatin1(n), integer);
        t.insert(QStringLiteral("BYTE"), boundedType(TypeDesc::Kind::Integer, "Byte", 0, 255));
        t.insert(QStringLiteral("WORD"), boundedType(TypeDesc::Kind::Integer, "Word", 0, 65535));
        const TypePtr real = scalarType(TypeDesc::Kind::Real, "Double");
        for (const char *n : {"REAL", "DOUBLE", "SINGLE", "EXTENDED", "CURRENCY", "COMP", "REAL48"})
            t.insert(QString::fromLatin1(n), real);
        const TypePtr text = scalarType(TypeDesc::Kind::String, "string");
        for (const char *n : {"STRING", "ANSISTRING", "WIDESTRING", "UNICODESTRING", "SHORTSTRING"})
            t.insert(QString::fromLatin1(n), text);
        const TypePtr character = boundedType(TypeDesc::Kind::String, "Char", 0, 65535);
        for (const char *n : {"CHAR", "ANSICHAR", "WIDECHAR"})
            t.insert(QString::fromLatin1(n), character);
        const TypePtr boolean = boundedType(TypeDesc::Kind::Boolean, "Boolean", 0, 1);
        for (const char *n : {"BOOLEAN", "BYTEBOOL", "WORDBOOL", "LONGBOOL"})
            t.insert(QString::fromLatin1(n), boolean);
        return t;
    }();
    return table;
}

bool ordinalBounds(const TypeDesc &t)
{
    return (t.kind == TypeDesc::Kind::Integer || t.kind == TypeDesc::Kind::String || t.kind == TypeDesc::Kind::Boolean)
           && t.high >= t.low;
}

} // namespace

class Resolver
{
public:
    Resolver(Engine &engine, Program &program) : m_engine(engine), m_program(program) {}

    void run()
    {
        Script &s = *m_program.script;
        declareConstsAndTypes(s.decls);
        for (VarDecl &v : s.vars)
            declareGlobal(v.name, v.pos, variableType(v), &v.init);
        for (size_t i = 0; i < s.routines.size(); ++i) {
            const Routine &r = *s.routines[i];
            checkFree(r.name, r.key, r.pos);
            m_program.routineIndex.insert(r.key, int(i));
        }
        if (s.main)
            for (const auto &[name, pos] : assignedNames(s.main->body))
                if (declarable(lookup(name.toUpper(), name)))
                    declareGlobal(name, pos, nullptr, nullptr);
        for (auto &r : s.routines)
            resolveRoutine(*r, nullptr);
        if (s.main)
            resolveList(s.main->body);
        m_program.globalConsts = m_globalConsts;
        m_program.globalTypes = m_globalTypes;
    }

    // An expression typed while a run is paused: the routine's names as they were resolved,
    // and those of the routines around it.
    void resolveWatch(const Routine *routine, ExprPtr &e)
    {
        m_globalConsts = m_program.globalConsts;
        m_globalTypes = m_program.globalTypes;
        std::vector<std::unique_ptr<Scope>> chain;
        Scope *outer = nullptr;
        std::vector<const Routine *> routines;
        for (const Routine *r = routine; r; r = r->parent)
            routines.insert(routines.begin(), r);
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
        m_scope = outer;
        resolveExpr(e);
        m_scope = nullptr;
    }

private:
    enum class What {
        None, Local, Ref, Outer, Global, Const, Type, Routine, Result, HostObject, HostRoutine, IncDec, Std, HostName
    };
    struct Found {
        What what = What::None;
        int index = -1;
        Value value;
        const StdRoutine *std = nullptr;
        const ast::Routine *routine = nullptr;
        TypePtr type;
        int hops = 0;
        bool byRef = false;
    };
    static Found found(What what, int index = -1, Value value = Value())
    {
        Found f;
        f.what = what;
        f.index = index;
        f.value = std::move(value);
        return f;
    }
    struct Scope {
        Scope *outer = nullptr;
        const Routine *routine = nullptr;
        QHash<QString, int> cells;
        QHash<QString, int> refs;
        QHash<QString, Value> consts;
        QHash<QString, TypePtr> types;
        QHash<QString, const Routine *> routines;
        QHash<int, TypePtr> cellTypes; // declared types of cells, by slot
    };
    using Named = std::vector<std::pair<QString, Pos>>;

    [[noreturn]] static void error(const QString &message, Pos p) { throw ScriptError(message, p.line, p.column); }
    [[noreturn]] static void undeclared(const QString &name, Pos p)
    {
        error(QStringLiteral("Undeclared identifier '%1'").arg(name), p);
    }
    [[noreturn]] static void wrongArguments(const QString &name, Pos p)
    {
        error(QStringLiteral("Wrong number of arguments for '%1'").arg(name), p);
    }

    // --- declarations ---

    void checkFree(const QString &name, const QString &key, Pos p) const
    {
        const bool taken = m_scope ? (m_scope->cells.contains(key) || m_scope->refs.contains(key)
                                      || m_scope->consts.contains(key) || m_scope->types.contains(key)
                                      || m_scope->routines.contains(key))
                                   : (m_program.globalIndex.contains(key) || m_globalConsts.contains(key)
                                      || m_globalTypes.contains(key) || m_program.routineIndex.contains(key));
        if (taken)
            error(QStringLiteral("Duplicate identifier '%1'").arg(name), p);
    }

    void declareGlobal(const QString &name, Pos p, const TypePtr &type, ExprPtr *init)
    {
        const QString key = name.toUpper();
        checkFree(name, key, p);
        Value start = init && *init ? initialised(type, *init) : initialValue(type);
        m_program.globalIndex.insert(key, int(m_program.globals.size()));
        m_globalSlotTypes.insert(int(m_program.globals.size()), type);
        m_program.globals.push_back(std::move(start));
    }

    void declareConst(const QString &name, Pos p, Value value)
    {
        const QString key = name.toUpper();
        checkFree(name, key, p);
        (m_scope ? m_scope->consts : m_globalConsts).insert(key, std::move(value));
    }

    void declareType(const QString &name, Pos p, TypePtr type)
    {
        const QString key = name.toUpper();
        checkFree(name, key, p);
        (m_scope ? m_scope->types : m_globalTypes).insert(key, std::move(type));
    }

    // Constants and types in the order written: a type may use a constant, a typed constant a type.
    void declareConstsAndTypes(Declarations &d)
    {
        for (const auto &[section, index] : d.order) {
            if (section == Declarations::Section::Const) {
                ConstDecl &c = d.consts[size_t(index)];
                const TypePtr type = c.type ? resolveType(*c.type) : nullptr;
                declareConst(c.name, c.pos, initialised(type, c.value));
            } else {
                TypeDecl &t = d.types[size_t(index)];
                TypePtr type = resolveType(*t.type);
                if (type->name.isEmpty()) {
                    auto named = std::make_shared<TypeDesc>(*type);
                    named->name = t.name;
                    type = named;
                }
                declareType(t.name, t.pos, type);
            }
        }
    }

    TypePtr variableType(const VarDecl &v) { return v.type ? resolveType(*v.type) : nullptr; }

    // The starting value of a declared variable or typed constant from its initializer.
    Value initialised(const TypePtr &type, ExprPtr &init)
    {
        if (type && init->kind == Expr::Kind::InitList)
            return structured(type, static_cast<InitListExpr &>(*init));
        if (init->kind == Expr::Kind::InitList)
            error(QStringLiteral("Constant expression expected"), init->pos);
        if (type && (type->kind == TypeDesc::Kind::Array || type->kind == TypeDesc::Kind::DynArray)
            && init->kind == Expr::Kind::Brackets)
            markArray(init);
        return constant(init);
    }

    Value structured(const TypePtr &type, InitListExpr &list)
    {
        auto item = [&](const TypePtr &t, ExprPtr &e) { return initialised(t, e); };
        switch (type->kind) {
        case TypeDesc::Kind::Array:
        case TypeDesc::Kind::DynArray: {
            if (!list.fields.empty())
                error(QStringLiteral("Constant expression expected"), list.pos);
            if (type->kind == TypeDesc::Kind::Array && qint64(list.items.size()) != type->high - type->low + 1)
                error(QStringLiteral("Number of elements differs from declaration"), list.pos);
            auto a = std::make_shared<ArrayData>();
            a->dynamic = type->kind == TypeDesc::Kind::DynArray;
            a->element = type->element;
            for (ExprPtr &e : list.items)
                a->items.push_back(item(type->element, e));
            return Value::array(std::move(a), type->kind == TypeDesc::Kind::Array ? type->low : 0);
        }
        case TypeDesc::Kind::Record: {
            Value v = initialValue(type);
            RecordData *r = v.mutableRecord();
            for (size_t k = 0; k < list.fields.size(); ++k) {
                const auto it = type->fieldIndex.find(list.fields[k].toUpper());
                if (it == type->fieldIndex.end())
                    undeclared(list.fields[k], list.items[k]->pos);
                r->fields[size_t(*it)] = item(type->fields[size_t(*it)].second, list.items[k]);
            }
            if (list.fields.empty() && !list.items.empty())
                error(QStringLiteral("Constant expression expected"), list.pos);
            return v;
        }
        default:
            error(QStringLiteral("Constant expression expected"), list.pos);
        }
    }

    static bool isConstant(const Expr *e)
    {
        switch (e->kind) {
        case Expr::Kind::Literal:
            return true;
        case Expr::Kind::Unary:
            return isConstant(static_cast<const UnaryExpr *>(e)->operand.get());
        case Expr::Kind::Binary: {
            const auto *b = static_cast<const BinaryExpr *>(e);
            return isConstant(b->left.get()) && isConstant(b->right.get());
        }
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

    Value constant(ExprPtr &e)
    {
        resolveExpr(e);
        if (!isConstant(e.get()))
            error(QStringLiteral("Constant expression expected"), e->pos);
        return evaluateConstant(e.get());
    }

    Value evaluateConstant(const Expr *e)
    {
        try {
            return Interpreter(m_engine).evaluate(e);
        } catch (const ScriptError &err) {
            throw err.hasPosition() ? err : err.at(e->pos.line, e->pos.column);
        }
    }

    qint64 ordinalConstant(ExprPtr &e)
    {
        const Value v = constant(e);
        try {
            return ordinalOf(v);
        } catch (const ScriptError &err) {
            throw err.at(e->pos.line, e->pos.column);
        }
    }

    // --- types ---

    TypePtr findType(const QString &key) const
    {
        for (const Scope *s = m_scope; s; s = s->outer)
            if (auto it = s->types.find(key); it != s->types.end())
                return *it;
        if (auto it = m_globalTypes.find(key); it != m_globalTypes.end())
            return *it;
        return builtinTypes().value(key);
    }

    // A type written once is made once (a, b: (X, Y) declares X and Y once).
    TypePtr resolveType(TypeSpec &ts)
    {
        if (ts.kind == TypeSpec::Kind::Named)
            return typeOf(ts);
        if (const auto it = m_types.find(&ts); it != m_types.end())
            return *it;
        TypePtr t = typeOf(ts);
        m_types.insert(&ts, t);
        return t;
    }

    TypePtr typeOf(TypeSpec &ts)
    {
        auto t = std::make_shared<TypeDesc>();
        switch (ts.kind) {
        case TypeSpec::Kind::Named: {
            if (TypePtr found = findType(ts.name.toUpper()))
                return found;
            return std::make_shared<TypeDesc>(); // a host class or a variant
        }
        case TypeSpec::Kind::Array: {
            // array[a..b, c..d] of T is array[a..b] of array[c..d] of T.
            TypePtr element = resolveType(*ts.element);
            for (auto it = ts.ranges.rbegin(); it != ts.ranges.rend(); ++it) {
                auto dim = std::make_shared<TypeDesc>();
                dim->kind = TypeDesc::Kind::Array;
                rangeOf(*it, dim->low, dim->high);
                const qint64 size = dim->high - dim->low + 1;
                const qint64 total = size * std::max<qint64>(1, element->kind == TypeDesc::Kind::Array
                                                                    ? element->high - element->low + 1 : 1);
                if (size < 0 || size > kMaxElements || total > kMaxElements)
                    error(QStringLiteral("Array too large"), ts.pos);
                dim->element = element;
                element = dim;
            }
            return element;
        }
        case TypeSpec::Kind::DynArray:
            t->kind = TypeDesc::Kind::DynArray;
            t->element = resolveType(*ts.element);
            return t;
        case TypeSpec::Kind::Record:
            t->kind = TypeDesc::Kind::Record;
            for (TypeSpec::Field &f : ts.fields) {
                const QString key = f.name.toUpper();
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
            t->kind = TypeDesc::Kind::Integer;
            t->low = 0;
            t->high = qint64(ts.names.size()) - 1;
            return t;
        case TypeSpec::Kind::Subrange: {
            t->low = ordinalConstant(ts.low);
            t->high = ordinalConstant(ts.high);
            const bool character = ts.low->kind == Expr::Kind::Literal
                                   && static_cast<const LiteralExpr &>(*ts.low).value.isString();
            t->kind = character ? TypeDesc::Kind::String : TypeDesc::Kind::Integer;
            return t;
        }
        }
        return t;
    }

    // An index range of an array: low..high, or an ordinal type's bounds (array[Boolean], array[TColor]).
    void rangeOf(std::pair<ExprPtr, ExprPtr> &range, qint64 &low, qint64 &high)
    {
        if (range.second) {
            low = ordinalConstant(range.first);
            high = ordinalConstant(range.second);
            return;
        }
        if (range.first->kind == Expr::Kind::Name) {
            const auto &n = static_cast<const NameExpr &>(*range.first);
            if (const TypePtr t = findType(n.key); t && ordinalBounds(*t)) {
                low = t->low;
                high = t->high;
                return;
            }
        }
        error(QStringLiteral("Ordinal type required"), range.first->pos);
    }

    void resolveRoutine(Routine &r, Scope *outer)
    {
        Scope scope;
        scope.outer = outer;
        scope.routine = &r;
        Scope *const saved = m_scope;
        m_scope = &scope;
        r.level = outer ? outer->routine->level + 1 : 1;
        r.parent = outer ? outer->routine : nullptr;
        // Argument k goes to slot k; a var parameter's slot stays unused, its variable is refs[k].
        for (size_t k = 0; k < r.params.size(); ++k) {
            Param &p = r.params[k];
            const QString key = p.name.toUpper();
            checkFree(p.name, key, p.pos);
            (p.byRef ? scope.refs : scope.cells).insert(key, int(k));
            if (p.type)
                scope.cellTypes.insert(int(k), resolveType(*p.type));
            p.openArray = p.type && p.type->kind == TypeSpec::Kind::DynArray;
            r.hasOpenArrays = r.hasOpenArrays || p.openArray;
            r.hasRefParams = r.hasRefParams || p.byRef;
            if (p.defaultValue && p.defaultValue->kind != Expr::Kind::Literal)
                p.defaultValue = std::make_unique<LiteralExpr>(p.defaultValue->pos, constant(p.defaultValue));
        }
        int slot = int(r.params.size());
        r.frame.assign(r.params.size(), Value());
        if (r.function) {
            r.resultSlot = slot++;
            scope.cells.insert(QStringLiteral("RESULT"), r.resultSlot);
            const TypePtr type = r.resultType ? resolveType(*r.resultType) : nullptr;
            scope.cellTypes.insert(r.resultSlot, type);
            r.frame.push_back(initialValue(type));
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
        for (auto &nested : r.decls.routines) {
            checkFree(nested->name, nested->key, nested->pos);
            scope.routines.insert(nested->key, nested.get());
        }
        for (const auto &[name, pos] : assignedNames(r.body->body)) {
            const QString key = name.toUpper();
            if (declarable(lookup(key, name))) {
                scope.cells.insert(key, slot++);
                r.frame.push_back(Value());
            }
        }
        for (auto &nested : r.decls.routines)
            resolveRoutine(*nested, &scope);
        m_frameSize = &r.frame;
        resolveList(r.body->body);
        m_frameSize = nullptr;
        for (size_t k = r.params.size(); k < r.frame.size(); ++k)
            if (!r.frame[k].isUnassigned())
                r.startCells.push_back(int(k));
        r.frameSize = int(r.frame.size());
        r.cellNames = scope.cells;
        r.refNames = scope.refs;
        r.constNames = scope.consts;
        r.nestedNames = scope.routines;
        m_scope = saved;
    }

    // --- names that are assigned ---

    // A name assigned but not declared becomes a variable; so does one that only a standard
    // routine has (scripts keep their Max and Low when the language gains routines of those names).
    static bool declarable(const Found &f) { return f.what == What::None || f.what == What::Std; }

    Named assignedNames(const StmtList &list) const
    {
        Named out;
        for (const StmtPtr &s : list)
            collect(s.get(), out);
        return out;
    }

    static void add(const Expr *e, Named &out)
    {
        if (e && e->kind == Expr::Kind::Name) {
            const auto *n = static_cast<const NameExpr *>(e);
            for (const auto &seen : out)
                if (seen.first.compare(n->name, Qt::CaseInsensitive) == 0)
                    return;
            out.emplace_back(n->name, n->pos);
        }
    }

    // A call's arguments that are passed to var parameters (Inc, Dec, SetLength, a routine's var
    // parameter).
    void collectCall(const Expr *e, Named &out) const
    {
        if (!e)
            return;
        switch (e->kind) {
        case Expr::Kind::Call: {
            const auto *c = static_cast<const CallExpr *>(e);
            const Found f = lookup(c->callee->key, c->callee->name);
            if (f.what == What::Routine) {
                for (size_t k = 0; k < c->args.size() && k < f.routine->params.size(); ++k)
                    if (f.routine->params[k].byRef)
                        add(c->args[k].get(), out);
            } else if (f.what == What::IncDec && !c->args.empty()) {
                add(c->args[0].get(), out);
            } else if (f.what == What::Std) {
                for (size_t k = 0; k < c->args.size() && k < 32; ++k)
                    if (f.std->varArgs & (1u << k))
                        add(c->args[k].get(), out);
            }
            for (const ExprPtr &a : c->args)
                collectCall(a.get(), out);
            break;
        }
        case Expr::Kind::Member: {
            const auto *m = static_cast<const MemberExpr *>(e);
            collectCall(m->object.get(), out);
            for (const ExprPtr &a : m->args)
                collectCall(a.get(), out);
            break;
        }
        case Expr::Kind::Index:
            collectCall(static_cast<const IndexExpr *>(e)->object.get(), out);
            collectCall(static_cast<const IndexExpr *>(e)->index.get(), out);
            break;
        case Expr::Kind::Unary:
            collectCall(static_cast<const UnaryExpr *>(e)->operand.get(), out);
            break;
        case Expr::Kind::Binary:
            collectCall(static_cast<const BinaryExpr *>(e)->left.get(), out);
            collectCall(static_cast<const BinaryExpr *>(e)->right.get(), out);
            break;
        case Expr::Kind::Brackets:
            for (const auto &item : static_cast<const BracketsExpr *>(e)->items) {
                collectCall(item.low.get(), out);
                collectCall(item.high.get(), out);
            }
            break;
        case Expr::Kind::Formatted:
            collectCall(static_cast<const FormattedExpr *>(e)->value.get(), out);
            break;
        default:
            break;
        }
    }

    void collect(const Stmt *s, Named &out) const
    {
        if (!s)
            return;
        switch (s->kind) {
        case Stmt::Kind::Compound:
            for (const StmtPtr &c : static_cast<const CompoundStmt *>(s)->body)
                collect(c.get(), out);
            break;
        case Stmt::Kind::Assign: {
            const auto *a = static_cast<const AssignStmt *>(s);
            add(a->target.get(), out);
            collectCall(a->target.get(), out);
            collectCall(a->value.get(), out);
            break;
        }
        case Stmt::Kind::Call:
            collectCall(static_cast<const CallStmt *>(s)->call.get(), out);
            break;
        case Stmt::Kind::If: {
            const auto *i = static_cast<const IfStmt *>(s);
            collectCall(i->condition.get(), out);
            collect(i->then.get(), out);
            collect(i->otherwise.get(), out);
            break;
        }
        case Stmt::Kind::While:
            collectCall(static_cast<const WhileStmt *>(s)->condition.get(), out);
            collect(static_cast<const WhileStmt *>(s)->body.get(), out);
            break;
        case Stmt::Kind::Repeat:
            for (const StmtPtr &c : static_cast<const RepeatStmt *>(s)->body)
                collect(c.get(), out);
            collectCall(static_cast<const RepeatStmt *>(s)->condition.get(), out);
            break;
        case Stmt::Kind::For: {
            const auto *f = static_cast<const ForStmt *>(s);
            add(f->variable.get(), out);
            collectCall(f->from.get(), out);
            collectCall(f->to.get(), out);
            collect(f->body.get(), out);
            break;
        }
        case Stmt::Kind::Case: {
            const auto *c = static_cast<const CaseStmt *>(s);
            collectCall(c->selector.get(), out);
            for (const auto &b : c->branches)
                collect(b.body.get(), out);
            for (const StmtPtr &o : c->otherwise)
                collect(o.get(), out);
            break;
        }
        case Stmt::Kind::TryExcept:
        case Stmt::Kind::TryFinally: {
            const auto *t = static_cast<const TryStmt *>(s);
            for (const StmtPtr &c : t->body)
                collect(c.get(), out);
            for (const StmtPtr &c : t->handler)
                collect(c.get(), out);
            for (const TryStmt::On &on : t->ons)
                collect(on.body.get(), out);
            break;
        }
        case Stmt::Kind::Raise:
            collectCall(static_cast<const RaiseStmt *>(s)->exception.get(), out);
            break;
        case Stmt::Kind::Exit:
            collectCall(static_cast<const ExitStmt *>(s)->value.get(), out);
            break;
        default:
            break;
        }
    }

    // --- lookup ---

    Found lookup(const QString &key, const QString &name) const
    {
        Found f;
        for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it)
            if (it->first == key)
                return it->second;
        int hops = 0;
        for (const Scope *s = m_scope; s; s = s->outer, ++hops) {
            if (auto it = s->refs.find(key); it != s->refs.end()) {
                f.what = hops == 0 ? What::Ref : What::Outer;
                f.index = *it;
                f.hops = hops;
                f.byRef = true;
                return f;
            }
            if (auto it = s->cells.find(key); it != s->cells.end()) {
                f.what = hops == 0 ? What::Local : What::Outer;
                f.index = *it;
                f.hops = hops;
                f.type = s->cellTypes.value(*it);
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
                return f;
            }
        }
        if (auto it = m_program.globalIndex.find(key); it != m_program.globalIndex.end()) {
            f.what = What::Global;
            f.index = *it;
            f.type = m_globalSlotTypes.value(*it);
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
        if (builtinTypes().contains(key)) {
            f.what = What::Type;
            f.type = builtinTypes().value(key);
            return f;
        }
        if (m_engine.findHostName(name))
            return found(What::HostName);
        return f;
    }

    ExprPtr slotExpr(const Found &f, Pos p, const QString &name) const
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
            kind = f.hops == 0 ? Expr::Kind::Local : Expr::Kind::Outer;
            break;
        default:
            break;
        }
        auto e = std::make_unique<SlotExpr>(kind, p, f.index, name);
        e->hops = f.hops;
        e->byRef = f.byRef;
        return e;
    }

    // --- statements ---

    void resolveList(StmtList &list)
    {
        for (StmtPtr &s : list)
            resolveStmt(s);
    }

    void resolveStmt(StmtPtr &s)
    {
        if (!s)
            return;
        switch (s->kind) {
        case Stmt::Kind::Compound:
            resolveList(static_cast<CompoundStmt *>(s.get())->body);
            break;
        case Stmt::Kind::Assign: {
            auto *a = static_cast<AssignStmt *>(s.get());
            const TypePtr type = resolveTarget(a->target);
            if (type && (type->kind == TypeDesc::Kind::Array || type->kind == TypeDesc::Kind::DynArray))
                markArray(a->value);
            resolveExpr(a->value);
            a->appends = appends(*a);
            break;
        }
        case Stmt::Kind::Call:
            resolveCallStmt(s);
            break;
        case Stmt::Kind::If: {
            auto *i = static_cast<IfStmt *>(s.get());
            resolveExpr(i->condition);
            resolveStmt(i->then);
            resolveStmt(i->otherwise);
            break;
        }
        case Stmt::Kind::While: {
            auto *w = static_cast<WhileStmt *>(s.get());
            resolveExpr(w->condition);
            ++m_loops;
            resolveStmt(w->body);
            --m_loops;
            break;
        }
        case Stmt::Kind::Repeat: {
            auto *r = static_cast<RepeatStmt *>(s.get());
            ++m_loops;
            resolveList(r->body);
            --m_loops;
            resolveExpr(r->condition);
            break;
        }
        case Stmt::Kind::For: {
            auto *f = static_cast<ForStmt *>(s.get());
            resolveTarget(f->variable, Target::ForVariable);
            resolveExpr(f->from);
            resolveExpr(f->to);
            ++m_loops;
            resolveStmt(f->body);
            --m_loops;
            break;
        }
        case Stmt::Kind::Case: {
            auto *c = static_cast<CaseStmt *>(s.get());
            resolveExpr(c->selector);
            for (auto &b : c->branches) {
                for (auto &l : b.labels) {
                    resolveExpr(l.low);
                    if (l.high)
                        resolveExpr(l.high);
                }
                resolveStmt(b.body);
            }
            resolveList(c->otherwise);
            break;
        }
        case Stmt::Kind::TryExcept:
        case Stmt::Kind::TryFinally: {
            auto *t = static_cast<TryStmt *>(s.get());
            resolveList(t->body);
            resolveList(t->handler);
            for (TryStmt::On &on : t->ons)
                resolveOn(on);
            break;
        }
        case Stmt::Kind::Raise: {
            auto *r = static_cast<RaiseStmt *>(s.get());
            if (r->exception)
                resolveExpr(r->exception);
            break;
        }
        case Stmt::Kind::Break:
        case Stmt::Kind::Continue:
            if (m_loops == 0)
                error(QStringLiteral("BREAK or CONTINUE outside of loop"), s->pos);
            break;
        case Stmt::Kind::Exit: {
            auto *e = static_cast<ExitStmt *>(s.get());
            if (!e->value)
                break;
            if (!m_scope || !m_scope->routine->function)
                error(QStringLiteral("Procedure cannot have a result"), e->value->pos);
            resolveExpr(e->value);
            e->result = std::make_unique<SlotExpr>(Expr::Kind::Local, e->pos, m_scope->routine->resultSlot,
                                                   QStringLiteral("Result"));
            break;
        }
        default:
            break;
        }
    }

    // v := v + a + b, where nothing of a and b runs script code or changes a variable.
    static bool appends(const AssignStmt &a)
    {
        if (!isVariable(a.target.get()))
            return false;
        int parts = 0;
        const Expr *e = a.value.get();
        while (e->kind == Expr::Kind::Binary && static_cast<const BinaryExpr *>(e)->op == Op::Add) {
            const auto *b = static_cast<const BinaryExpr *>(e);
            if (++parts > kMaxAppendParts || !pure(b->right.get()))
                return false;
            e = b->left.get();
        }
        if (parts == 0 || e->kind != a.target->kind)
            return false;
        const auto *first = static_cast<const SlotExpr *>(e);
        const auto *target = static_cast<const SlotExpr *>(a.target.get());
        return first->slot == target->slot && first->hops == target->hops;
    }

    static bool pure(const Expr *e)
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
        case Expr::Kind::Binary:
            return pure(static_cast<const BinaryExpr *>(e)->left.get()) && pure(static_cast<const BinaryExpr *>(e)->right.get());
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

    // "on E: Exception do": E is a variable of the handler alone.
    void resolveOn(TryStmt::On &on)
    {
        if (on.className.compare(QLatin1String("Exception"), Qt::CaseInsensitive) != 0)
            undeclared(on.className, on.pos);
        if (on.variable.isEmpty()) {
            resolveStmt(on.body);
            return;
        }
        Found f;
        if (m_scope) {
            f.what = What::Local;
            f.index = int(m_frameSize->size());
            m_frameSize->push_back(Value());
        } else {
            f.what = What::Global;
            f.index = int(m_program.globals.size());
            m_program.globals.push_back(Value());
        }
        on.slot = slotExpr(f, on.pos, on.variable);
        m_blocks.emplace_back(on.variable.toUpper(), f);
        resolveStmt(on.body);
        m_blocks.pop_back();
    }

    void resolveCallStmt(StmtPtr &s)
    {
        auto *c = static_cast<CallStmt *>(s.get());
        // Inc(x) and Inc(x, n) change their variable.
        const NameExpr *callee = nullptr;
        ExprList *args = nullptr;
        if (c->call->kind == Expr::Kind::Name) {
            callee = static_cast<NameExpr *>(c->call.get());
        } else if (c->call->kind == Expr::Kind::Call) {
            auto *call = static_cast<CallExpr *>(c->call.get());
            callee = call->callee.get();
            args = &call->args;
        }
        if (callee && lookup(callee->key, callee->name).what == What::IncDec) {
            if (!args || args->empty() || args->size() > 2)
                wrongArguments(callee->name, callee->pos);
            ExprPtr target = std::move((*args)[0]);
            resolveTarget(target);
            ExprPtr amount;
            if (args->size() == 2) {
                amount = std::move((*args)[1]);
                resolveExpr(amount);
            }
            const bool down = callee->key == QLatin1String("DEC");
            s = std::make_unique<IncDecStmt>(c->pos, std::move(target), std::move(amount), down);
            return;
        }
        // A function's name alone as a statement calls it.
        if (callee && !args) {
            const Found f = lookup(callee->key, callee->name);
            if (f.what == What::Result) {
                c->call = call(*callee, f.routine, ExprList());
                return;
            }
        }
        resolveExpr(c->call);
        switch (c->call->kind) {
        case Expr::Kind::CallScript:
        case Expr::Kind::CallHost:
        case Expr::Kind::CallStd:
        case Expr::Kind::Member:
            break;
        default:
            error(QStringLiteral("'%1' is not a routine").arg(c->name), c->call->pos);
        }
    }

    static bool isVariable(const Expr *e)
    {
        return e->kind == Expr::Kind::Local || e->kind == Expr::Kind::Global || e->kind == Expr::Kind::Ref
               || e->kind == Expr::Kind::Outer;
    }

    // Whether the expression names a place to write: a variable, an element of one, a field of
    // one (or a member of an object: the run decides between a field and a property).
    static bool isPlace(const Expr *e)
    {
        switch (e->kind) {
        case Expr::Kind::Local:
        case Expr::Kind::Global:
        case Expr::Kind::Ref:
        case Expr::Kind::Outer:
            return true;
        case Expr::Kind::Index:
            return isPlace(static_cast<const IndexExpr *>(e)->object.get());
        case Expr::Kind::Member:
            return !static_cast<const MemberExpr *>(e)->called;
        default:
            return false;
        }
    }

    enum class Target { Assign, ForVariable, VarArgument };

    // The left side of :=, a for variable, a var argument. Returns the variable's declared type
    // when it is a plain variable that has one.
    TypePtr resolveTarget(ExprPtr &e, Target what = Target::Assign)
    {
        TypePtr type;
        if (e->kind == Expr::Kind::Name) {
            const auto *n = static_cast<const NameExpr *>(e.get());
            const Found f = lookup(n->key, n->name);
            type = f.type;
        }
        resolveExpr(e);
        const bool ok = what == Target::ForVariable ? isVariable(e.get()) : isPlace(e.get());
        if (!ok)
            error(what == Target::Assign ? QStringLiteral("Left side cannot be assigned to") : QStringLiteral("Variable required"),
                  e->pos);
        return type;
    }

    // [..] written where an array is wanted: the values in order, not a set.
    static void markArray(ExprPtr &e)
    {
        if (e->kind == Expr::Kind::Brackets)
            static_cast<BracketsExpr &>(*e).array = true;
    }

    // --- expressions ---

    void resolveExpr(ExprPtr &e)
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
            resolveExpr(m->object);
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

    ExprPtr resolveBrackets(BracketsExpr &b)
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
            out->items.push_back(std::move(item));
        }
        // A set of constants is made once: "c in ['0'..'9']" tests against it.
        if (!array && isConstant(out.get()))
            return std::make_unique<LiteralExpr>(out->pos, evaluateConstant(out.get()));
        return out;
    }

    ExprPtr resolveName(const NameExpr &n)
    {
        const Found f = lookup(n.key, n.name);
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
        default:
            return call(n, ExprList());
        }
    }

    ExprPtr resolveCall(CallExpr &c)
    {
        const Found f = lookup(c.callee->key, c.callee->name);
        if (f.what == What::Result) // F(...) inside F calls it again
            return call(*c.callee, f.routine, std::move(c.args));
        return call(*c.callee, std::move(c.args));
    }

    // How many frames up from the routine being resolved the frame enclosing r is.
    int hopsTo(const Routine &r) const
    {
        if (r.level <= 1)
            return -1;
        const int here = m_scope ? m_scope->routine->level : 0;
        return here - (r.level - 1);
    }

    ExprPtr call(const NameExpr &n, const Routine *r, ExprList args)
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
            args.push_back(std::make_unique<LiteralExpr>(n.pos, static_cast<const LiteralExpr &>(*p.defaultValue).value));
        }
        for (size_t k = 0; k < args.size(); ++k) {
            const Param &p = r->params[k];
            if (p.type && p.type->kind == TypeSpec::Kind::DynArray)
                markArray(args[k]);
            if (p.byRef)
                resolveTarget(args[k], Target::VarArgument);
            else
                resolveExpr(args[k]);
        }
        auto e = std::make_unique<CallScriptExpr>(n.pos, r, std::move(args));
        e->hops = hopsTo(*r);
        return e;
    }

    ExprPtr call(const NameExpr &n, ExprList args)
    {
        const Found f = lookup(n.key, n.name);
        const int count = int(args.size());
        switch (f.what) {
        case What::Routine:
            return call(n, f.routine, std::move(args));
        case What::HostRoutine: {
            const int arity = m_engine.m_routines[size_t(f.index)].arity;
            if (arity >= 0 && arity != count)
                wrongArguments(n.name, n.pos);
            for (ExprPtr &a : args)
                resolveExpr(a);
            return std::make_unique<CallHostExpr>(n.pos, f.index, std::move(args));
        }
        case What::Std: {
            if (count < f.std->minArgs || count > f.std->maxArgs)
                wrongArguments(n.name, n.pos);
            for (int k = 0; k < count; ++k) {
                ExprPtr &a = args[size_t(k)];
                if (f.std->arrayArgs & (1u << k))
                    markArray(a);
                if (f.std->formatted && a->kind == Expr::Kind::Formatted) {
                    auto &fe = static_cast<FormattedExpr &>(*a);
                    resolveExpr(fe.value);
                    resolveExpr(fe.width);
                    if (fe.decimals)
                        resolveExpr(fe.decimals);
                } else if (f.std->varArgs & (1u << k)) {
                    resolveTarget(a, Target::VarArgument);
                } else {
                    resolveExpr(a);
                }
            }
            auto e = std::make_unique<CallStdExpr>(n.pos, f.std->fn, std::move(args));
            e->varArgs = f.std->varArgs;
            e->pure = !f.std->impure && f.std->varArgs == 0;
            e->writes = f.std->formatted;
            return e;
        }
        case What::Type: {
            // Integer(c), Char(65), Boolean(1), string(x), Double(i).
            const StdFn cast = count == 1 ? castTo(*f.type) : nullptr;
            if (!cast)
                error(QStringLiteral("Invalid typecast"), n.pos);
            resolveExpr(args[0]);
            return std::make_unique<CallStdExpr>(n.pos, cast, std::move(args));
        }
        case What::IncDec:
            error(QStringLiteral("'%1' has no value").arg(n.name), n.pos);
        case What::None:
            undeclared(n.name, n.pos);
        default:
            error(QStringLiteral("'%1' is not a routine").arg(n.name), n.pos);
        }
    }

    Engine &m_engine;
    Program &m_program;
    QHash<QString, Value> m_globalConsts;
    QHash<QString, TypePtr> m_globalTypes;
    QHash<int, TypePtr> m_globalSlotTypes;
    QHash<const TypeSpec *, TypePtr> m_types;
    Scope *m_scope = nullptr;
    std::vector<Value> *m_frameSize = nullptr; // the frame of the routine whose body is resolved
    std::vector<std::pair<QString, Found>> m_blocks; // names of handlers being resolved
    int m_loops = 0;
};

std::shared_ptr<Program> compileProgram(Engine &engine, const QString &source)
{
    auto program = std::make_shared<Program>();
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
