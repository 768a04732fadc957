// The resolver's statements: the names a script assigns (they become variables), assignments
// and the types they keep, with, exception handlers and calls made as statements.
#include "core/script/interpreter.h"
#include "core/script/interpreter_p.h"
#include "core/script/resolver_p.h"
#include "core/script/statictypes.h"
#include "core/script/stdroutines.h"

namespace script {

using namespace ast;

void Resolver::resolveList(StmtList &list)
{
    for (StmtPtr &s : list)
        resolveStmt(s);
}

void Resolver::resolveStmt(StmtPtr &s)
{
    if (!s)
        return;
    switch (s->kind) {
    case Stmt::Kind::Compound:
        resolveList(static_cast<CompoundStmt *>(s.get())->body);
        break;
    case Stmt::Kind::Assign:
        resolveAssign(static_cast<AssignStmt &>(*s));
        break;
    case Stmt::Kind::Call:
        resolveCallStmt(s);
        break;
    case Stmt::Kind::If: {
        auto *i = static_cast<IfStmt *>(s.get());
        resolveExpr(i->condition);
        i->test = Interpreter::conditionTest(*i->condition);
        resolveStmt(i->then);
        resolveStmt(i->otherwise);
        break;
    }
    case Stmt::Kind::While: {
        auto *w = static_cast<WhileStmt *>(s.get());
        resolveExpr(w->condition);
        w->test = Interpreter::conditionTest(*w->condition);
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
        r->test = Interpreter::conditionTest(*r->condition);
        break;
    }
    case Stmt::Kind::For: {
        auto *f = static_cast<ForStmt *>(s.get());
        const TypePtr type = resolveTarget(f->variable, Target::ForVariable);
        if (type && type->checked)
            f->range = type;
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
    case Stmt::Kind::Exit:
        resolveExit(static_cast<ExitStmt &>(*s));
        break;
    case Stmt::Kind::With:
        resolveWith(static_cast<WithStmt &>(*s));
        break;
    default:
        break;
    }
}

// The value keeps the target's declared type: made to fit at compile time where the types are
// known, else when it runs (a conversion the statement makes, so an append stays in place).
void Resolver::resolveAssign(AssignStmt &a)
{
    const TypePtr type = resolveTarget(a.target);
    if (type && (type->kind == TypeDesc::Kind::Array || type->kind == TypeDesc::Kind::DynArray))
        markArray(a.value);
    resolveExpr(a.value);
    if (type && needsConversion(*a.value, type)) {
        if (a.value->kind == Expr::Kind::Literal)
            a.value = fitted(std::move(a.value), type);
        else
            a.convert = type;
    }
    a.appends = appends(a);
}

void Resolver::resolveExit(ExitStmt &e)
{
    if (!e.value)
        return;
    if (!m_scope || !m_scope->routine->function)
        error(QStringLiteral("Procedure cannot have a result"), e.value->pos);
    resolveExpr(e.value);
    e.value = fitted(std::move(e.value), m_scope->routine->result);
    e.result = std::make_unique<SlotExpr>(Expr::Kind::Local, e.pos, m_scope->routine->resultSlot, QStringLiteral("Result"));
}

// with x do: a record the compiler knows lends its fields to the names of the body; any other
// subject (an object, a variant) is asked when the body runs. A subject that is a variable or
// a part of one is reached anew each time, its indexes taken once; any other is evaluated once.
void Resolver::resolveWith(WithStmt &w)
{
    resolveExpr(w.subject);
    const TypePtr type = staticType(w.subject.get());
    Block b;
    b.with = true;
    b.record = type && type->kind == TypeDesc::Kind::Record ? type : nullptr;
    if (rootedPath(w.subject.get())) {
        b.path = withPath(std::move(w.subject), w);
    } else {
        b.path = newTemp(w.subject->pos, QStringLiteral("with"), type);
        w.temps.emplace_back(clonePath(b.path.get()), std::move(w.subject));
    }
    m_blocks.push_back(std::move(b));
    resolveStmt(w.body);
    m_blocks.pop_back();
}

// The subject's indexes that are not constants go to temps the with sets before its body.
ExprPtr Resolver::withPath(ExprPtr subject, WithStmt &w)
{
    if (subject->kind == Expr::Kind::Index) {
        auto *ix = static_cast<IndexExpr *>(subject.get());
        ix->object = withPath(std::move(ix->object), w);
        if (ix->index->kind != Expr::Kind::Literal) {
            ExprPtr temp = newTemp(ix->index->pos, QStringLiteral("with"), nullptr);
            w.temps.emplace_back(clonePath(temp.get()), std::move(ix->index));
            ix->index = std::move(temp);
        }
    } else if (subject->kind == Expr::Kind::Member) {
        auto *m = static_cast<MemberExpr *>(subject.get());
        m->object = withPath(std::move(m->object), w);
    }
    return subject;
}

// "on E: EConvertError do": E is a variable of the handler alone.
void Resolver::resolveOn(TryStmt::On &on)
{
    const QString cls = exceptionClass(on.className);
    if (cls.isEmpty())
        undeclared(on.className, on.pos);
    on.className = cls;
    if (on.variable.isEmpty()) {
        resolveStmt(on.body);
        return;
    }
    ExprPtr slot = newTemp(on.pos, on.variable, nullptr);
    Block b;
    b.key = on.variable.toUpper();
    b.found.what = slot->kind == Expr::Kind::Local ? What::Local : What::Global;
    b.found.index = static_cast<const SlotExpr &>(*slot).slot;
    on.slot = std::move(slot);
    m_blocks.push_back(std::move(b));
    resolveStmt(on.body);
    m_blocks.pop_back();
}

void Resolver::resolveCallStmt(StmtPtr &s)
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
    if (callee && lookupPastWiths(callee->key, callee->name).what == What::IncDec) {
        if (!args || args->empty() || args->size() > 2)
            wrongArguments(callee->name, callee->pos);
        ExprPtr target = std::move((*args)[0]);
        const TypePtr type = resolveTarget(target);
        ExprPtr amount;
        if (args->size() == 2) {
            amount = std::move((*args)[1]);
            resolveExpr(amount);
        }
        const bool down = callee->key == QLatin1String("DEC");
        auto incDec = std::make_unique<IncDecStmt>(c->pos, std::move(target), std::move(amount), down);
        if (type && type->checked)
            incDec->range = type;
        s = std::move(incDec);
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
    case Expr::Kind::WithName:
        break;
    default:
        error(QStringLiteral("'%1' is not a routine").arg(c->name), c->call->pos);
    }
}

// The left side of :=, a for variable, a var argument. Returns the declared type of what it
// names when the compiler knows it.
TypePtr Resolver::resolveTarget(ExprPtr &e, Target what)
{
    if (what == Target::ForVariable && e->kind == Expr::Kind::Name) {
        // A loop's variable is a variable of the routine: no with takes it.
        const auto &n = static_cast<const NameExpr &>(*e);
        e = resolveFound(n, lookupPastWiths(n.key, n.name));
    } else {
        resolveExpr(e);
    }
    const bool ok = what == Target::ForVariable ? isSlot(e.get()) : isPlace(e.get());
    if (!ok)
        error(what == Target::Assign ? QStringLiteral("Left side cannot be assigned to") : QStringLiteral("Variable required"),
              e->pos);
    return staticType(e.get());
}

// --- names that are assigned ---

// A name assigned but not declared becomes a variable; so does one that only a standard
// routine has (scripts keep their Max and Low when the language gains routines of those names).
bool Resolver::declarable(const Found &f)
{
    return f.what == What::None || f.what == What::Std;
}

Resolver::Named Resolver::assignedNames(const StmtList &list) const
{
    Named out;
    for (const StmtPtr &s : list)
        collect(s.get(), out);
    return out;
}

namespace {

void add(const Expr *e, std::vector<std::pair<QString, Pos>> &out)
{
    if (e && e->kind == Expr::Kind::Name) {
        const auto *n = static_cast<const NameExpr *>(e);
        for (const auto &seen : out)
            if (seen.first.compare(n->name, Qt::CaseInsensitive) == 0)
                return;
        out.emplace_back(n->name, n->pos);
    }
}

} // namespace

// A call's arguments that are passed to var parameters (Inc, Dec, SetLength, a routine's var
// parameter).
void Resolver::collectCall(const Expr *e, Named &out) const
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
            for (size_t k = 0; k < c->args.size(); ++k)
                if (argBit(f.std->varArgs, k))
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
    case Expr::Kind::Chain:
        collectCall(static_cast<const ChainExpr *>(e)->first.get(), out);
        for (const ChainExpr::Link &l : static_cast<const ChainExpr *>(e)->links)
            collectCall(l.operand.get(), out);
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

void Resolver::collect(const Stmt *s, Named &out) const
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
    case Stmt::Kind::With:
        // A name the subject turns out to have is its member; else it is a variable as anywhere.
        collectCall(static_cast<const WithStmt *>(s)->subject.get(), out);
        collect(static_cast<const WithStmt *>(s)->body.get(), out);
        break;
    default:
        break;
    }
}

// v := v + a + b, where nothing of a and b runs script code or changes a variable.
bool Resolver::appends(const AssignStmt &a)
{
    if (!isSlot(a.target.get()))
        return false;
    Addends parts;
    const Expr *first = addendsOf(a.value.get(), parts);
    if (parts.empty() || first->kind != a.target->kind)
        return false;
    for (const Expr *p : parts)
        if (!pure(p))
            return false;
    const auto *root = static_cast<const SlotExpr *>(first);
    const auto *target = static_cast<const SlotExpr *>(a.target.get());
    return root->slot == target->slot && root->hops == target->hops;
}

} // namespace script
