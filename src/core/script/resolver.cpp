// Resolves every name of a parsed script once: variables to cells, routines to their index,
// host names to their registration. What is assigned but never declared becomes a variant
// variable: of the main block a global, of a routine a local.
#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/parser.h"
#include "core/script/program.h"
#include "core/script/stdroutines.h"

namespace script {

using namespace ast;

class Resolver
{
public:
    Resolver(Engine &engine, Program &program) : m_engine(engine), m_program(program) {}

    void run()
    {
        Script &s = *m_program.script;
        for (ConstDecl &c : s.consts)
            declareGlobalConst(c);
        for (VarDecl &v : s.vars)
            declareGlobal(v.name, v.pos, initialValue(v));
        for (size_t i = 0; i < s.routines.size(); ++i) {
            const Routine &r = *s.routines[i];
            checkFree(r.name, r.key, r.pos);
            m_program.routineIndex.insert(r.key, int(i));
        }
        if (s.main)
            for (const auto &[name, pos] : assignedNames(s.main->body))
                if (lookup(name.toUpper(), name).what == What::None)
                    declareGlobal(name, pos, Value());
        for (auto &r : s.routines)
            resolveRoutine(*r);
        if (s.main)
            resolveList(s.main->body);
        m_program.globalConsts = m_globalConsts;
    }

    // An expression typed while a run is paused: the routine's names as they were resolved.
    void resolveWatch(const Routine *routine, ExprPtr &e)
    {
        m_globalConsts = m_program.globalConsts;
        Scope scope;
        if (routine) {
            scope.routine = routine;
            scope.cells = routine->cellNames;
            scope.refs = routine->refNames;
            scope.consts = routine->constNames;
            m_scope = &scope;
        }
        resolveExpr(e);
        m_scope = nullptr;
    }

private:
    enum class What { None, Local, Ref, Global, Const, Routine, HostObject, HostRoutine, IncDec, Std, HostName };
    struct Found {
        What what = What::None;
        int index = -1;
        Value value;
        const StdRoutine *std = nullptr;
    };
    struct Scope {
        const Routine *routine = nullptr;
        QHash<QString, int> cells;
        QHash<QString, int> refs;
        QHash<QString, Value> consts;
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
                                      || m_scope->consts.contains(key))
                                   : (m_program.globalIndex.contains(key) || m_globalConsts.contains(key)
                                      || m_program.routineIndex.contains(key));
        if (taken)
            error(QStringLiteral("Duplicate identifier '%1'").arg(name), p);
    }

    void declareGlobal(const QString &name, Pos p, Value init)
    {
        const QString key = name.toUpper();
        checkFree(name, key, p);
        m_program.globalIndex.insert(key, int(m_program.globals.size()));
        m_program.globals.push_back(std::move(init));
    }

    void declareGlobalConst(ConstDecl &c)
    {
        const QString key = c.name.toUpper();
        checkFree(c.name, key, c.pos);
        m_globalConsts.insert(key, constant(c.value));
    }

    Value initialValue(VarDecl &v)
    {
        return v.init ? constant(v.init) : Value();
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
        case Expr::Kind::CallStd:
            for (const ExprPtr &a : static_cast<const CallStdExpr *>(e)->args)
                if (!isConstant(a.get()))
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
        try {
            return Interpreter(m_engine).evaluate(e.get());
        } catch (const ScriptError &err) {
            throw err.hasPosition() ? err : err.at(e->pos.line, e->pos.column);
        }
    }

    void resolveRoutine(Routine &r)
    {
        Scope scope;
        scope.routine = &r;
        m_scope = &scope;
        // Argument k goes to slot k; a var parameter's slot stays unused, its variable is refs[k].
        for (size_t k = 0; k < r.params.size(); ++k) {
            const Param &p = r.params[k];
            const QString key = p.name.toUpper();
            checkFree(p.name, key, p.pos);
            (p.byRef ? scope.refs : scope.cells).insert(key, int(k));
            r.hasRefParams = r.hasRefParams || p.byRef;
        }
        int slot = int(r.params.size());
        r.frame.assign(r.params.size(), Value());
        if (r.function) {
            r.resultSlot = slot++;
            scope.cells.insert(QStringLiteral("RESULT"), r.resultSlot);
            r.frame.push_back(Value());
        }
        for (ConstDecl &c : r.consts) {
            const QString key = c.name.toUpper();
            checkFree(c.name, key, c.pos);
            scope.consts.insert(key, constant(c.value));
        }
        for (VarDecl &v : r.vars) {
            const QString key = v.name.toUpper();
            checkFree(v.name, key, v.pos);
            scope.cells.insert(key, slot++);
            r.frame.push_back(initialValue(v));
        }
        for (const auto &[name, pos] : assignedNames(r.body->body)) {
            const QString key = name.toUpper();
            if (lookup(key, name).what == What::None && !(r.function && key == r.key)) {
                scope.cells.insert(key, slot++);
                r.frame.push_back(Value());
            }
        }
        resolveList(r.body->body);
        r.cellNames = scope.cells;
        r.refNames = scope.refs;
        r.constNames = scope.consts;
        m_scope = nullptr;
    }

    // --- names that are assigned ---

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

    // A call's arguments that are passed to var parameters (Inc, Dec, a routine's var parameter).
    void collectCall(const Expr *e, Named &out) const
    {
        if (!e)
            return;
        switch (e->kind) {
        case Expr::Kind::Call: {
            const auto *c = static_cast<const CallExpr *>(e);
            const auto it = m_program.routineIndex.find(c->callee->key);
            if (it != m_program.routineIndex.end()) {
                const Routine &r = *m_program.script->routines[size_t(*it)];
                for (size_t k = 0; k < c->args.size() && k < r.params.size(); ++k)
                    if (r.params[k].byRef)
                        add(c->args[k].get(), out);
            } else if (isIncDec(c->callee->key) && !c->args.empty()) {
                add(c->args[0].get(), out);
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
        case Stmt::Kind::TryFinally:
            for (const StmtPtr &c : static_cast<const TryStmt *>(s)->body)
                collect(c.get(), out);
            for (const StmtPtr &c : static_cast<const TryStmt *>(s)->handler)
                collect(c.get(), out);
            break;
        case Stmt::Kind::Raise:
            collectCall(static_cast<const RaiseStmt *>(s)->exception.get(), out);
            break;
        default:
            break;
        }
    }

    // --- lookup ---

    Found lookup(const QString &key, const QString &name) const
    {
        Found f;
        if (m_scope) {
            if (auto it = m_scope->refs.find(key); it != m_scope->refs.end())
                return Found{What::Ref, *it, {}, nullptr};
            if (auto it = m_scope->cells.find(key); it != m_scope->cells.end())
                return Found{What::Local, *it, {}, nullptr};
            if (auto it = m_scope->consts.find(key); it != m_scope->consts.end())
                return Found{What::Const, -1, *it, nullptr};
        }
        if (auto it = m_program.globalIndex.find(key); it != m_program.globalIndex.end())
            return Found{What::Global, *it, {}, nullptr};
        if (auto it = m_globalConsts.find(key); it != m_globalConsts.end())
            return Found{What::Const, -1, *it, nullptr};
        if (auto it = m_program.routineIndex.find(key); it != m_program.routineIndex.end())
            return Found{What::Routine, *it, {}, nullptr};
        if (auto it = m_engine.m_objectIndex.find(key); it != m_engine.m_objectIndex.end())
            return Found{What::HostObject, *it, {}, nullptr};
        if (auto it = m_engine.m_routineIndex.find(key); it != m_engine.m_routineIndex.end())
            return Found{What::HostRoutine, *it, {}, nullptr};
        if (isIncDec(key))
            return Found{What::IncDec, -1, {}, nullptr};
        if (const StdRoutine *r = findStdRoutine(key))
            return Found{What::Std, -1, {}, r};
        if (findStdConstant(key, &f.value)) {
            f.what = What::Const;
            return f;
        }
        if (m_engine.findHostName(name))
            return Found{What::HostName, -1, {}, nullptr};
        return f;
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
            resolveTarget(a->target);
            resolveExpr(a->value);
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
            resolveTarget(f->variable, true);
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
        default:
            break;
        }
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
        return e->kind == Expr::Kind::Local || e->kind == Expr::Kind::Global || e->kind == Expr::Kind::Ref;
    }

    // The left side of :=, a for variable, a var argument (which must be a variable).
    void resolveTarget(ExprPtr &e, bool variableOnly = false)
    {
        if (e->kind == Expr::Kind::Name) {
            auto *n = static_cast<NameExpr *>(e.get());
            if (m_scope && m_scope->routine->function && n->key == m_scope->routine->key) {
                e = std::make_unique<SlotExpr>(Expr::Kind::Local, n->pos, m_scope->routine->resultSlot, n->name);
                return;
            }
        }
        resolveExpr(e);
        if (variableOnly && !isVariable(e.get()))
            error(QStringLiteral("Variable required"), e->pos);
        switch (e->kind) {
        case Expr::Kind::Local:
        case Expr::Kind::Global:
        case Expr::Kind::Ref:
            return;
        case Expr::Kind::Member:
            if (!static_cast<MemberExpr *>(e.get())->called)
                return;
            break;
        case Expr::Kind::Index:
            if (isVariable(static_cast<IndexExpr *>(e.get())->object.get()))
                return;
            break;
        default:
            break;
        }
        error(QStringLiteral("Left side cannot be assigned to"), e->pos);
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
        default:
            break;
        }
    }

    ExprPtr resolveName(const NameExpr &n)
    {
        const Found f = lookup(n.key, n.name);
        switch (f.what) {
        case What::Local:
        case What::Global:
        case What::Ref:
            return std::make_unique<SlotExpr>(f.what == What::Local ? Expr::Kind::Local
                                              : f.what == What::Global ? Expr::Kind::Global : Expr::Kind::Ref,
                                              n.pos, f.index, n.name);
        case What::Const:
            return std::make_unique<LiteralExpr>(n.pos, f.value);
        case What::HostObject:
            return std::make_unique<HostObjectExpr>(n.pos, f.index);
        case What::HostName:
            return std::make_unique<HostNameExpr>(n.pos, n.name);
        case What::None:
            undeclared(n.name, n.pos);
        default:
            return call(n, ExprList());
        }
    }

    ExprPtr resolveCall(CallExpr &c)
    {
        return call(*c.callee, std::move(c.args));
    }

    ExprPtr call(const NameExpr &n, ExprList args)
    {
        const Found f = lookup(n.key, n.name);
        const int count = int(args.size());
        switch (f.what) {
        case What::Routine: {
            const Routine &r = *m_program.script->routines[size_t(f.index)];
            if (count != int(r.params.size()))
                wrongArguments(n.name, n.pos);
            for (int k = 0; k < count; ++k) {
                if (!r.params[size_t(k)].byRef) {
                    resolveExpr(args[size_t(k)]);
                    continue;
                }
                resolveTarget(args[size_t(k)], true);
            }
            return std::make_unique<CallScriptExpr>(n.pos, f.index, std::move(args));
        }
        case What::HostRoutine: {
            const int arity = m_engine.m_routines[size_t(f.index)].arity;
            if (arity >= 0 && arity != count)
                wrongArguments(n.name, n.pos);
            for (ExprPtr &a : args)
                resolveExpr(a);
            return std::make_unique<CallHostExpr>(n.pos, f.index, std::move(args));
        }
        case What::Std:
            if (count < f.std->minArgs || count > f.std->maxArgs)
                wrongArguments(n.name, n.pos);
            for (ExprPtr &a : args)
                resolveExpr(a);
            return std::make_unique<CallStdExpr>(n.pos, f.std->fn, std::move(args));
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
    Scope *m_scope = nullptr;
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
