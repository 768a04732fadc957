#include "core/script/interpreter.h"

#include "core/script/engine.h"
#include "core/script/hostmembers.h"
#include "core/script/program.h"
#include "core/script/scripterror.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace script {

using namespace ast;

namespace {

// Runs nest across engines (a script's event runs another form's script); the C++ stack they
// use together is bounded as well as the number of script calls.
thread_local int t_runs = 0;
thread_local const char *t_stackBase = nullptr;
constexpr std::ptrdiff_t kStackBudget = 4 << 20;

// Gives an error raised below the interpreter the position of the node that ran it.
[[noreturn]] void rethrowAt(Pos p)
{
    try {
        throw;
    } catch (const ScriptError &e) {
        if (e.hasPosition())
            throw;
        throw e.at(p.line, p.column);
    } catch (const nvx::Abort &) {
        throw;
    } catch (const nvx::Refusal &e) {
        throw ScriptError(e.message(), p.line, p.column);
    } catch (const std::exception &e) {
        throw ScriptError(QString::fromUtf8(e.what()), p.line, p.column);
    }
}

[[noreturn]] void stop(const QString &message)
{
    throw ScriptError(message, 0, 0, ScriptError::Kind::Stop);
}

} // namespace

template <typename Fn>
auto Interpreter::guardedRun(Program *program, Fn &&fn)
{
    const bool outermost = m_engine.m_running == 0;
    if (outermost) {
        m_ticks = 0;
        m_depth = 0;
        m_clock.start();
        m_lastEvents = 0;
        m_deadline = m_engine.m_timeLimit > 0 ? m_engine.m_timeLimit : 0;
        m_engine.m_stopRequested = false;
    }
    char marker = 0;
    if (t_runs++ == 0)
        t_stackBase = &marker;
    ++m_engine.m_running;
    Program *const savedProgram = m_program;
    const Frame savedFrame = m_frame;
    const int savedDepth = m_depth;
    m_program = program;
    const auto restore = qScopeGuard([&] {
        m_program = savedProgram;
        m_frame = savedFrame;
        m_depth = savedDepth;
        --m_engine.m_running;
        if (--t_runs == 0)
            t_stackBase = nullptr;
        if (outermost)
            m_engine.m_stopRequested = false;
    });
    try {
        return fn();
    } catch (const ScriptError &) {
        throw;
    } catch (const nvx::Abort &) {
        throw;
    } catch (const nvx::Refusal &e) {
        throw ScriptError(e.message());
    } catch (const std::exception &e) {
        throw ScriptError(QString::fromUtf8(e.what()));
    }
}

void Interpreter::runMain(const std::shared_ptr<Program> &program)
{
    guardedRun(program.get(), [&] {
        m_frame = Frame();
        if (program->script->main)
            execList(program->script->main->body);
    });
}

Value Interpreter::call(const std::shared_ptr<Program> &program, const Routine &routine, Args &args)
{
    return guardedRun(program.get(), [&] {
        if (args.size() != routine.params.size())
            fail(QStringLiteral("Wrong number of arguments for '%1'").arg(routine.name));
        std::vector<Value> cells = routine.frame;
        std::vector<Value *> refs(routine.params.size(), nullptr);
        for (size_t k = 0; k < args.size(); ++k) {
            if (routine.params[k].byRef)
                refs[k] = &args[k];
            else
                cells[k] = args[k];
        }
        return invoke(routine, cells.data(), refs.data());
    });
}

Value Interpreter::evaluate(const Expr *expr)
{
    return eval(expr);
}

Value Interpreter::evaluateWatch(Program *program, const Expr *expr)
{
    if (m_engine.m_running > 0)
        return eval(expr);
    // Between runs there is no frame: only the globals of the last run are seen.
    return guardedRun(program, [&] {
        m_frame = Frame();
        return eval(expr);
    });
}

// --- limits ---

void Interpreter::checkLimits()
{
    if (m_engine.m_stopRequested)
        stop(QStringLiteral("Script stopped by the user"));
    const qint64 now = m_clock.elapsed();
    if (m_deadline > 0 && now > m_deadline)
        stop(QStringLiteral("Script stopped: time limit exceeded"));
    if (now - m_lastEvents >= 100 && QCoreApplication::instance()) {
        m_lastEvents = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (m_engine.m_stopRequested)
            stop(QStringLiteral("Script stopped by the user"));
    }
}

void Interpreter::lineHook(int line)
{
    const qint64 before = m_clock.elapsed();
    m_engine.m_lineHook(line);
    if (m_deadline > 0)
        m_deadline += m_clock.elapsed() - before;
    if (m_engine.m_stopRequested)
        stop(QStringLiteral("Script stopped by the user"));
}

// A begin..end is not a step of its own for the line hook: its statements are.
inline void Interpreter::tick(const Stmt *s)
{
    if (m_engine.m_lineHook && s->kind != Stmt::Kind::Compound)
        lineHook(s->pos.line);
    if ((++m_ticks & 1023u) == 0)
        checkLimits();
}

inline void Interpreter::tickLoop()
{
    if ((++m_ticks & 1023u) == 0)
        checkLimits();
}

// --- statements ---

Interpreter::Flow Interpreter::exec(const Stmt *s)
{
    try {
        tick(s);
        return execStatement(s);
    } catch (...) {
        rethrowAt(s->pos);
    }
}

Interpreter::Flow Interpreter::execList(const StmtList &list)
{
    for (const StmtPtr &s : list) {
        const Flow f = exec(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execStatement(const Stmt *s)
{
    switch (s->kind) {
    case Stmt::Kind::Empty:
        return Flow::Normal;
    case Stmt::Kind::Compound:
        return execList(static_cast<const CompoundStmt *>(s)->body);
    case Stmt::Kind::Assign: {
        const auto *a = static_cast<const AssignStmt *>(s);
        assign(a->target.get(), eval(a->value.get()));
        return Flow::Normal;
    }
    case Stmt::Kind::Call:
        eval(static_cast<const CallStmt *>(s)->call.get());
        return Flow::Normal;
    case Stmt::Kind::If: {
        const auto *i = static_cast<const IfStmt *>(s);
        if (eval(i->condition.get()).toBoolean())
            return exec(i->then.get());
        return i->otherwise ? exec(i->otherwise.get()) : Flow::Normal;
    }
    case Stmt::Kind::While: {
        const auto *w = static_cast<const WhileStmt *>(s);
        for (;;) {
            tickLoop();
            if (!eval(w->condition.get()).toBoolean())
                return Flow::Normal;
            const Flow f = exec(w->body.get());
            if (f == Flow::Break)
                return Flow::Normal;
            if (f == Flow::Exit)
                return f;
        }
    }
    case Stmt::Kind::Repeat: {
        const auto *r = static_cast<const RepeatStmt *>(s);
        for (;;) {
            tickLoop();
            const Flow f = execList(r->body);
            if (f == Flow::Break)
                return Flow::Normal;
            if (f == Flow::Exit)
                return f;
            if (eval(r->condition.get()).toBoolean())
                return Flow::Normal;
        }
    }
    case Stmt::Kind::For:
        return execFor(static_cast<const ForStmt *>(s));
    case Stmt::Kind::Case:
        return execCase(static_cast<const CaseStmt *>(s));
    case Stmt::Kind::TryExcept:
        return execTryExcept(static_cast<const TryStmt *>(s));
    case Stmt::Kind::TryFinally:
        return execTryFinally(static_cast<const TryStmt *>(s));
    case Stmt::Kind::Raise:
        execRaise(static_cast<const RaiseStmt *>(s));
        return Flow::Normal;
    case Stmt::Kind::Break:
        return Flow::Break;
    case Stmt::Kind::Continue:
        return Flow::Continue;
    case Stmt::Kind::Exit:
        return Flow::Exit;
    case Stmt::Kind::IncDec:
        execIncDec(static_cast<const IncDecStmt *>(s));
        return Flow::Normal;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execFor(const ForStmt *s)
{
    Value *variable = slotOf(s->variable.get());
    const qint64 from = eval(s->from.get()).toInteger();
    const qint64 to = eval(s->to.get()).toInteger();
    if (s->down ? from < to : from > to)
        return Flow::Normal;
    for (qint64 i = from;; s->down ? --i : ++i) {
        tickLoop();
        variable->setInteger(i);
        const Flow f = exec(s->body.get());
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        if (i == to)
            break;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execCase(const CaseStmt *s)
{
    const Value selector = eval(s->selector.get());
    for (const CaseStmt::Branch &b : s->branches)
        for (const CaseStmt::Label &l : b.labels) {
            const bool match = l.high ? compare(selector, eval(l.low.get())) >= 0 && compare(selector, eval(l.high.get())) <= 0
                                      : equals(selector, eval(l.low.get()));
            if (match)
                return exec(b.body.get());
        }
    return execList(s->otherwise);
}

// A stop is not an error the script may handle: it always ends the run.
Interpreter::Flow Interpreter::execTryExcept(const TryStmt *s)
{
    std::exception_ptr caught;
    try {
        return execList(s->body);
    } catch (const ScriptError &e) {
        if (e.isStop())
            throw;
        caught = std::current_exception();
    } catch (const nvx::Abort &) {
        caught = std::current_exception();
    } catch (const std::exception &) {
        caught = std::current_exception();
    }
    m_handling.push_back(caught);
    const auto pop = qScopeGuard([this] { m_handling.pop_back(); });
    return execList(s->handler);
}

Interpreter::Flow Interpreter::execTryFinally(const TryStmt *s)
{
    Flow f;
    try {
        f = execList(s->body);
    } catch (...) {
        execList(s->handler);
        throw;
    }
    const Flow g = execList(s->handler);
    return g != Flow::Normal ? g : f;
}

void Interpreter::execRaise(const RaiseStmt *s)
{
    if (!s->exception) {
        if (m_handling.empty())
            fail(QStringLiteral("Re-raising an exception only allowed in exception handlers"));
        std::rethrow_exception(m_handling.back());
    }
    const Value v = eval(s->exception.get());
    QString message;
    if (v.isObject() && v.ref()->kind == ObjectRef::Kind::Exception)
        message = v.ref()->name;
    else if (v.isString())
        message = v.string();
    else
        fail(QStringLiteral("Exception object expected"));
    throw ScriptError(message, s->pos.line, s->pos.column);
}

void Interpreter::execIncDec(const IncDecStmt *s)
{
    const Value amount = s->amount ? eval(s->amount.get()) : Value(qint64(1));
    auto step = [&](const Value &v) { return s->down ? subtract(v, amount) : add(v, amount); };
    if (s->target->kind == Expr::Kind::Member) {
        const auto *m = static_cast<const MemberExpr *>(s->target.get());
        const Value object = eval(m->object.get());
        setMember(m_engine.m_classes, object, m->name, m->key,
                  step(getMember(m_engine.m_classes, object, m->name, m->key, {})));
        return;
    }
    if (s->target->kind == Expr::Kind::Index)
        fail(QStringLiteral("Variable required"));
    Value *slot = slotOf(s->target.get());
    *slot = step(*slot);
}

void Interpreter::assign(const Expr *target, Value value)
{
    switch (target->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
        *slotOf(target) = std::move(value);
        return;
    case Expr::Kind::Member: {
        const auto *m = static_cast<const MemberExpr *>(target);
        const Value object = eval(m->object.get());
        try {
            setMember(m_engine.m_classes, object, m->name, m->key, value);
        } catch (...) {
            rethrowAt(m->pos);
        }
        return;
    }
    case Expr::Kind::Index: {
        const auto *ix = static_cast<const IndexExpr *>(target);
        Value *base = slotOf(ix->object.get());
        const qint64 i = eval(ix->index.get()).toInteger();
        QString text = base->toString();
        if (i < 1 || i > text.size())
            fail(QStringLiteral("String index out of range"));
        const QString c = value.toString();
        if (c.size() != 1)
            fail(QStringLiteral("Character expected"));
        text[qsizetype(i - 1)] = c.at(0);
        *base = Value(std::move(text));
        return;
    }
    default:
        fail(QStringLiteral("Left side cannot be assigned to"));
    }
}

// --- expressions ---

Value *Interpreter::slotOf(const Expr *e)
{
    const int slot = static_cast<const SlotExpr *>(e)->slot;
    switch (e->kind) {
    case Expr::Kind::Local:
        return &m_frame.cells[slot];
    case Expr::Kind::Global:
        return &m_program->globals[size_t(slot)];
    case Expr::Kind::Ref:
        return m_frame.refs[slot];
    default:
        fail(QStringLiteral("Variable required"));
    }
}

Value Interpreter::eval(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Literal:
        return static_cast<const LiteralExpr *>(e)->value;
    case Expr::Kind::Local:
        return m_frame.cells[static_cast<const SlotExpr *>(e)->slot];
    case Expr::Kind::Global:
        return m_program->globals[size_t(static_cast<const SlotExpr *>(e)->slot)];
    case Expr::Kind::Ref:
        return *m_frame.refs[static_cast<const SlotExpr *>(e)->slot];
    case Expr::Kind::HostObject: {
        const Value &v = m_engine.m_objects[size_t(static_cast<const HostObjectExpr *>(e)->index)].value;
        v.toObject(); // a freed object fails here, where it is named
        return v;
    }
    case Expr::Kind::HostName:
        return evalHostName(static_cast<const HostNameExpr *>(e));
    case Expr::Kind::CallScript:
        return callScript(static_cast<const CallScriptExpr *>(e));
    case Expr::Kind::CallHost:
        return callHost(static_cast<const CallHostExpr *>(e));
    case Expr::Kind::CallStd:
        return callStd(static_cast<const CallStdExpr *>(e));
    case Expr::Kind::Member:
        return evalMember(static_cast<const MemberExpr *>(e));
    case Expr::Kind::Index:
        return evalIndex(static_cast<const IndexExpr *>(e));
    case Expr::Kind::Unary: {
        const auto *u = static_cast<const UnaryExpr *>(e);
        const Value v = eval(u->operand.get());
        return u->op == UnOp::Neg ? negate(v) : logicalNot(v);
    }
    case Expr::Kind::Binary:
        return evalBinary(static_cast<const BinaryExpr *>(e));
    case Expr::Kind::Name:
    case Expr::Kind::Call:
        break;
    }
    fail(QStringLiteral("Unresolved name"));
}

// Both sides are always evaluated: "and" and "or" do not short-circuit.
Value Interpreter::evalBinary(const BinaryExpr *e)
{
    const Value a = eval(e->left.get());
    const Value b = eval(e->right.get());
    switch (e->op) {
    case Op::Add:
        return add(a, b);
    case Op::Sub:
        return subtract(a, b);
    case Op::Mul:
        return multiply(a, b);
    case Op::Div:
        return divide(a, b);
    case Op::IntDiv:
        return intDivide(a, b);
    case Op::Mod:
        return modulo(a, b);
    case Op::And:
        return logicalAnd(a, b);
    case Op::Or:
        return logicalOr(a, b);
    case Op::Xor:
        return logicalXor(a, b);
    case Op::Shl:
        return shiftLeft(a, b);
    case Op::Shr:
        return shiftRight(a, b);
    case Op::Eq:
        return Value(equals(a, b));
    case Op::Ne:
        return Value(!equals(a, b));
    case Op::Lt:
        return Value(compare(a, b) < 0);
    case Op::Le:
        return Value(compare(a, b) <= 0);
    case Op::Gt:
        return Value(compare(a, b) > 0);
    case Op::Ge:
        return Value(compare(a, b) >= 0);
    }
    return Value();
}

Value Interpreter::evalIndex(const IndexExpr *e)
{
    const QString text = eval(e->object.get()).toString();
    const qint64 i = eval(e->index.get()).toInteger();
    if (i < 1 || i > text.size())
        fail(QStringLiteral("String index out of range"));
    return Value(QString(text.at(qsizetype(i - 1))));
}

Value Interpreter::evalMember(const MemberExpr *e)
{
    const Value object = eval(e->object.get());
    const Args args = evalArgs(e->args);
    try {
        return getMember(m_engine.m_classes, object, e->name, e->key, args);
    } catch (...) {
        rethrowAt(e->pos);
    }
}

Value Interpreter::evalHostName(const HostNameExpr *e)
{
    const ObjectRef *r = e->cache.isObject() ? e->cache.ref() : nullptr;
    if (!r || !r->object) {
        QObject *o = m_engine.findHostName(e->name);
        if (!o)
            fail(QStringLiteral("Undeclared identifier '%1'").arg(e->name));
        e->cache = Value::object(o, e->name);
    }
    return e->cache;
}

Args Interpreter::evalArgs(const ExprList &list)
{
    Args args;
    args.reserve(list.size());
    for (const ExprPtr &a : list)
        args.push_back(eval(a.get()));
    return args;
}

Value Interpreter::callScript(const CallScriptExpr *e)
{
    const Routine &r = *m_program->script->routines[size_t(e->routine)];
    std::vector<Value> cells = r.frame;
    std::vector<Value *> refs;
    if (r.hasRefParams)
        refs.resize(r.params.size(), nullptr);
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (r.params[k].byRef)
            refs[k] = slotOf(e->args[k].get());
        else
            cells[k] = eval(e->args[k].get());
    }
    return invoke(r, cells.data(), refs.data());
}

Value Interpreter::invoke(const Routine &r, Value *cells, Value **refs)
{
    char marker = 0;
    if (m_depth >= kMaxCallDepth || (t_stackBase && t_stackBase - &marker > kStackBudget))
        fail(QStringLiteral("Stack overflow"));
    ++m_depth;
    const Frame saved = m_frame;
    m_frame = Frame{cells, refs, &r};
    const auto restore = qScopeGuard([&] {
        m_frame = saved;
        --m_depth;
    });
    execList(r.body->body);
    return r.resultSlot >= 0 ? std::move(cells[r.resultSlot]) : Value();
}

Value Interpreter::callHost(const CallHostExpr *e)
{
    Args args = evalArgs(e->args);
    try {
        return m_engine.m_routines[size_t(e->index)].fn(args);
    } catch (...) {
        rethrowAt(e->pos);
    }
}

Value Interpreter::callStd(const CallStdExpr *e)
{
    Args args = evalArgs(e->args);
    try {
        return e->fn(*this, args);
    } catch (...) {
        rethrowAt(e->pos);
    }
}

} // namespace script
