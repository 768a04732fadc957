#include "core/script/interpreter.h"

#include "core/script/engine.h"
#include "core/script/formatting.h"
#include "core/script/hostmembers.h"
#include "core/script/program.h"
#include "core/script/runstack.h"
#include "core/script/runwindow.h"
#include "core/script/scripterror.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <cmath>

namespace script {

using namespace ast;

// The cells of the frames being run, in blocks that never move, so a frame's cells and a var
// parameter's pointer into them stay put while deeper calls take more. Cells not taken are
// Unassigned; what a frame gives back is emptied.
class ValueStack
{
public:
    ValueStack() { m_blocks.push_back(Block(kBlock)); enter(0); }

    [[gnu::always_inline]] Value *take(size_t n)
    {
        if (size_t(m_end - m_top) < n)
            advance(n);
        Value *cells = m_top;
        m_top += n;
        return cells;
    }

    // The cells from the given one on go back (the last ones taken).
    [[gnu::always_inline]] void release(Value *from)
    {
        while (from < m_start || from > m_top) // taken in an earlier block
            retreat();
        for (Value *v = from; v < m_top; ++v)
            if (!v->isUnassigned())
                *v = Value();
        m_top = from;
    }

private:
    static constexpr size_t kBlock = 4096;
    struct Block {
        explicit Block(size_t n) : values(new Value[n]), size(n) {}
        std::unique_ptr<Value[]> values;
        size_t size;
        Value *top = nullptr; // where the block stood when the next one was entered
    };

    void enter(size_t block)
    {
        m_block = block;
        m_start = m_blocks[block].values.get();
        m_top = m_start;
        m_end = m_start + m_blocks[block].size;
    }

    void advance(size_t n)
    {
        m_blocks[m_block].top = m_top;
        const size_t next = m_block + 1;
        if (next == m_blocks.size())
            m_blocks.push_back(Block(std::max(n, kBlock)));
        else if (m_blocks[next].size < n)
            m_blocks[next] = Block(n);
        enter(next);
    }

    void retreat()
    {
        for (Value *v = m_start; v < m_top; ++v)
            if (!v->isUnassigned())
                *v = Value();
        Value *const top = m_blocks[m_block - 1].top;
        enter(m_block - 1);
        m_top = top;
    }

    std::vector<Block> m_blocks;
    size_t m_block = 0;
    Value *m_start = nullptr;
    Value *m_top = nullptr;
    Value *m_end = nullptr;
};

namespace {

bool isSlot(const Expr *e)
{
    return e->kind == Expr::Kind::Local || e->kind == Expr::Kind::Global || e->kind == Expr::Kind::Ref
           || e->kind == Expr::Kind::Outer;
}

// Runs nest across engines (a script's event runs another form's script); they share the
// thread's script stack and its window.
thread_local int t_runs = 0;

// Gives an error raised below the interpreter the position of the node that ran it.
[[noreturn]] void rethrowAt(Pos p)
{
    try {
        throw;
    } catch (const ScriptError &e) {
        if (e.hasPosition() || p.line == 0)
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

// What is being handled, with the position of the statement that raised it.
std::exception_ptr positioned(Pos p)
{
    try {
        rethrowAt(p);
    } catch (...) {
        return std::current_exception();
    }
}

[[noreturn]] void stop(const QString &message)
{
    throw ScriptError(message, 0, 0, ScriptError::Kind::Stop);
}

[[noreturn]] void rangeError()
{
    fail(QStringLiteral("Range check error"));
}

// The message an except block sees for what it caught.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ScriptError &e) {
        return e.plainMessage();
    } catch (const nvx::Abort &) {
        return QStringLiteral("Operation aborted");
    } catch (const nvx::Refusal &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

Value *element(Value &array, const Value &index)
{
    ArrayData *a = array.mutableArray();
    const qint64 k = ordinalOf(index) - array.arrayLow();
    if (k < 0 || k >= qint64(a->items.size()))
        rangeError();
    return &a->items[size_t(k)];
}

const Value &elementOf(const Value &array, const Value &index)
{
    const ArrayData *a = array.arrayData();
    const qint64 k = ordinalOf(index) - array.arrayLow();
    if (k < 0 || k >= qint64(a->items.size()))
        rangeError();
    return a->items[size_t(k)];
}

int fieldIndex(const RecordData &r, const MemberExpr *m)
{
    const auto it = r.type->fieldIndex.find(m->key);
    if (it == r.type->fieldIndex.end())
        fail(QStringLiteral("Record has no field '%1'").arg(m->name));
    return *it;
}

void writeChar(Value &text, const Value &index, const Value &value)
{
    if (!text.isString())
        text = Value(text.toString());
    QString &s = text.stringRef();
    const qint64 i = index.toInteger();
    if (i < 1 || i > s.size())
        fail(QStringLiteral("String index out of range"));
    const QString c = value.toString();
    if (c.size() != 1)
        fail(QStringLiteral("Character expected"));
    s[qsizetype(i - 1)] = c.at(0);
}

// Texts that join by appending: both texts, or a text and nothing.
bool joinsAsText(const Value &a, const Value &b)
{
    return a.isString() && (b.isString() || b.isUnassigned());
}

} // namespace

// The cells of one call, given back when it returns.
class Interpreter::Cells
{
public:
    [[gnu::always_inline]] Cells(ValueStack &stack, const Routine &r) : m_stack(stack)
    {
        m_cells = stack.take(size_t(r.frameSize));
        for (int k : r.startCells)
            m_cells[k] = r.frame[size_t(k)];
    }
    [[gnu::always_inline]] ~Cells() { m_stack.release(m_cells); }
    Value *get() const { return m_cells; }

private:
    ValueStack &m_stack;
    Value *m_cells;
};

[[gnu::always_inline]] inline Value *Interpreter::slotOf(const Expr *e)
{
    const auto *s = static_cast<const SlotExpr *>(e);
    switch (e->kind) {
    case Expr::Kind::Local:
        return &m_frame->cells[s->slot];
    case Expr::Kind::Global:
        return &m_program->globals[size_t(s->slot)];
    case Expr::Kind::Ref:
        return m_frame->refs[s->slot];
    case Expr::Kind::Outer: {
        Frame *f = m_frame;
        for (int k = 0; k < s->hops; ++k)
            f = f->outer;
        return s->byRef ? f->refs[s->slot] : &f->cells[s->slot];
    }
    default:
        fail(QStringLiteral("Variable required"));
    }
}

// The value of a variable without copying it; nullptr for any other expression.
[[gnu::always_inline]] inline const Value *Interpreter::peek(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        return slotOf(e);
    case Expr::Kind::Literal:
        return &static_cast<const LiteralExpr *>(e)->value;
    default:
        return nullptr;
    }
}

Interpreter::Interpreter(Engine &engine) : m_engine(engine), m_stack(std::make_unique<ValueStack>()) {}

Interpreter::~Interpreter() = default;

template <typename Fn>
auto Interpreter::guardedRun(Program *program, Fn &&fn)
{
    using Result = decltype(fn());
    const bool outermost = m_engine.m_running == 0;
    if (outermost) {
        m_ticks = 0;
        m_depth = 0;
        m_clock.start();
        m_lastEvents = 0;
        m_deadline = m_engine.m_timeLimit > 0 ? m_engine.m_timeLimit : 0;
        m_engine.m_stopRequested = false;
    }
    if (t_runs++ == 0)
        runwatch::begin();
    ++m_engine.m_running;
    Program *const savedProgram = m_program;
    Frame *const savedFrame = m_frame;
    const Stmt *const savedStmt = m_stmt;
    const int savedDepth = m_depth;
    m_program = program;
    m_stmt = nullptr;
    const auto restore = qScopeGuard([&] {
        m_program = savedProgram;
        m_frame = savedFrame;
        m_stmt = savedStmt;
        m_depth = savedDepth;
        --m_engine.m_running;
        if (--t_runs == 0)
            runwatch::end();
        if (outermost) {
            m_engine.m_stopRequested = false;
            m_engine.flushConsole();
        }
    });
    auto run = [&]() -> Result {
        const char *const savedFloor = m_stackFloor;
        m_stackFloor = stackFloor();
        m_stackLowest = nullptr;
        const auto noted = qScopeGuard([&] {
            noteStackDepth(m_stackLowest);
            m_stackFloor = savedFloor;
        });
        try {
            return fn();
        } catch (...) {
            rethrowAt(m_stmt ? m_stmt->pos : Pos());
        }
    };
    if constexpr (std::is_void_v<Result>) {
        runOnScriptStack(run);
    } else {
        Result result;
        runOnScriptStack([&] { result = run(); });
        return result;
    }
}

void Interpreter::runMain(const std::shared_ptr<Program> &program)
{
    guardedRun(program.get(), [&] {
        m_frame = nullptr;
        if (program->script->main)
            execList(program->script->main->body);
    });
}

Value Interpreter::call(const std::shared_ptr<Program> &program, const Routine &routine, Args &args)
{
    return guardedRun(program.get(), [&] {
        if (args.size() != routine.params.size())
            fail(QStringLiteral("Wrong number of arguments for '%1'").arg(routine.name));
        Cells cells(*m_stack, routine);
        std::vector<Value *> refs(routine.params.size(), nullptr);
        for (size_t k = 0; k < args.size(); ++k) {
            if (routine.params[k].byRef)
                refs[k] = &args[k];
            else
                cells.get()[k] = args[k];
        }
        return invoke(routine, cells.get(), refs.data(), nullptr);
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
        m_frame = nullptr;
        return eval(expr);
    });
}

QString Interpreter::handledMessage() const
{
    return m_handling.empty() ? QString() : m_handling.back().message;
}

// --- limits ---

void Interpreter::checkLimits()
{
    if (m_engine.m_stopRequested || runwatch::stopAsked())
        stop(QStringLiteral("Script stopped by the user"));
    const qint64 now = m_clock.elapsed();
    if (m_deadline > 0 && now > m_deadline)
        stop(QStringLiteral("Script stopped: time limit exceeded"));
    if (now - m_lastEvents >= 100 && QCoreApplication::instance()) {
        m_lastEvents = now;
        // While the running window is up it takes the user's input (it is modal: the rest of
        // the program gets none); before, input waits for the end of the run.
        const bool window = runwatch::showWhenLong(!m_engine.m_lineHook);
        QCoreApplication::processEvents(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (m_engine.m_stopRequested || runwatch::stopAsked())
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

[[gnu::always_inline]] inline Interpreter::Flow Interpreter::execList(const StmtList &list)
{
    for (const StmtPtr &s : list) {
        const Flow f = exec(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

// A statement. Errors get their position where they are caught (the run's end, an except or
// finally block): the statement running then is the innermost one, as calls put back the
// caller's statement only when they return.
[[gnu::always_inline]] inline Interpreter::Flow Interpreter::exec(const Stmt *s)
{
    m_stmt = s;
    tick(s);
    return s->run(*this, s);
}

[[gnu::always_inline]] inline Interpreter::Flow Interpreter::execKind(Stmt::Kind kind, const Stmt *s)
{
    switch (kind) {
    case Stmt::Kind::Empty:
        return Flow::Normal;
    case Stmt::Kind::Compound:
        return execList(static_cast<const CompoundStmt *>(s)->body);
    case Stmt::Kind::Assign: {
        const auto *a = static_cast<const AssignStmt *>(s);
        if (a->appends && appendInPlace(a))
            return Flow::Normal;
        if (isSlot(a->target.get())) {
            Value v = eval(a->value.get());
            *slotOf(a->target.get()) = std::move(v);
        } else {
            assign(a->target.get(), eval(a->value.get()));
        }
        return Flow::Normal;
    }
    case Stmt::Kind::Call:
        eval(static_cast<const CallStmt *>(s)->call.get());
        return Flow::Normal;
    case Stmt::Kind::If: {
        const auto *i = static_cast<const IfStmt *>(s);
        if (evalCondition(i->condition.get()))
            return exec(i->then.get());
        return i->otherwise ? exec(i->otherwise.get()) : Flow::Normal;
    }
    case Stmt::Kind::While: {
        const auto *w = static_cast<const WhileStmt *>(s);
        for (;;) {
            tickLoop();
            m_stmt = s;
            if (!evalCondition(w->condition.get()))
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
            m_stmt = s;
            if (evalCondition(r->condition.get()))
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
        execExit(static_cast<const ExitStmt *>(s));
        return Flow::Exit;
    case Stmt::Kind::IncDec:
        execIncDec(static_cast<const IncDecStmt *>(s));
        return Flow::Normal;
    }
    return Flow::Normal;
}

// s := s + a + b appends to the text the variable holds instead of building a new one, so a
// loop of appends costs in proportion to what it appends. The resolver marks where nothing on
// the right can see the difference (no part runs script code or changes a variable): the parts
// are evaluated first, then added one by one as the expression would.
bool Interpreter::appendInPlace(const AssignStmt *a)
{
    Value *slot = slotOf(a->target.get());
    if (!slot->isString())
        return false;
    const Expr *parts[8];
    int count = 0;
    for (const Expr *e = a->value.get(); e->kind == Expr::Kind::Binary && count < 8;
         e = static_cast<const BinaryExpr *>(e)->left.get())
        parts[count++] = static_cast<const BinaryExpr *>(e)->right.get();
    // Literals are read where they are; anything else is evaluated before the first append.
    Value held[8];
    const Value *values[8];
    for (int k = 0; k < count; ++k) {
        const Expr *part = parts[count - 1 - k];
        if (part->kind == Expr::Kind::Literal) {
            values[k] = &static_cast<const LiteralExpr *>(part)->value;
        } else {
            held[k] = eval(part);
            values[k] = &held[k];
        }
    }
    for (int k = 0; k < count; ++k) {
        const Value &v = *values[k];
        if (slot->isString() && joinsAsText(*slot, v)) {
            if (v.isString())
                slot->stringRef().append(v.string());
        } else {
            *slot = add(*slot, v);
        }
    }
    return true;
}

Interpreter::Flow Interpreter::execFor(const ForStmt *s)
{
    Value *variable = slotOf(s->variable.get());
    const Value fromValue = eval(s->from.get());
    const Value toValue = eval(s->to.get());
    // Characters and flags count by their ordinals and stay what they are.
    const bool character = fromValue.isString();
    const bool flag = fromValue.type() == Value::Type::Boolean;
    const qint64 from = character || flag ? ordinalOf(fromValue) : fromValue.toInteger();
    const qint64 to = character || flag ? ordinalOf(toValue) : toValue.toInteger();
    if (s->down ? from < to : from > to)
        return Flow::Normal;
    for (qint64 i = from;; s->down ? --i : ++i) {
        tickLoop();
        if (character)
            *variable = Value(QString(QChar(char16_t(i))));
        else if (flag)
            *variable = Value(i != 0);
        else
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
        caught = positioned(m_stmt->pos);
    } catch (const nvx::Abort &) {
        caught = std::current_exception();
    } catch (const std::exception &) {
        caught = positioned(m_stmt->pos);
    }
    m_handling.push_back(Handling{caught, messageOf(caught)});
    const auto pop = qScopeGuard([this] { m_handling.pop_back(); });
    // Every handler names Exception, the class of every error: the first one takes it.
    if (!s->ons.empty()) {
        const TryStmt::On &on = s->ons.front();
        if (on.slot)
            *slotOf(on.slot.get()) = Value::exception(m_handling.back().message);
        return exec(on.body.get());
    }
    return execList(s->handler);
}

Interpreter::Flow Interpreter::execTryFinally(const TryStmt *s)
{
    Flow f;
    try {
        f = execList(s->body);
    } catch (...) {
        const std::exception_ptr error = positioned(m_stmt->pos);
        execList(s->handler);
        std::rethrow_exception(error);
    }
    const Flow g = execList(s->handler);
    return g != Flow::Normal ? g : f;
}

void Interpreter::execRaise(const RaiseStmt *s)
{
    if (!s->exception) {
        if (m_handling.empty())
            fail(QStringLiteral("Re-raising an exception only allowed in exception handlers"));
        std::rethrow_exception(m_handling.back().error);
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

void Interpreter::execExit(const ExitStmt *s)
{
    if (s->value)
        *slotOf(s->result.get()) = eval(s->value.get());
}

void Interpreter::execIncDec(const IncDecStmt *s)
{
    const Value amount = s->amount ? eval(s->amount.get()) : Value(qint64(1));
    auto step = [&](const Value &v) {
        // Characters step through the alphabet: Inc(c) after 'a' is 'b'.
        if (v.isString() && v.string().size() == 1) {
            const qint64 code = ordinalOf(v) + (s->down ? -amount.toInteger() : amount.toInteger());
            if (code < 0 || code > 0xFFFF)
                rangeError();
            return Value(QString(QChar(char16_t(code))));
        }
        return s->down ? subtract(v, amount) : add(v, amount);
    };
    const Expr *target = s->target.get();
    if (target->kind == Expr::Kind::Local || target->kind == Expr::Kind::Global || target->kind == Expr::Kind::Ref
        || target->kind == Expr::Kind::Outer) {
        Value *slot = slotOf(target);
        if (slot->isInteger() && amount.isInteger()) {
            qint64 r;
            if (__builtin_add_overflow(slot->integer(), s->down ? -amount.integer() : amount.integer(), &r)
                || amount.integer() == std::numeric_limits<qint64>::min())
                fail(QStringLiteral("Integer overflow"));
            slot->setInteger(r);
            return;
        }
        *slot = step(*slot);
        return;
    }
    Place place;
    if (!locate(target, place))
        fail(QStringLiteral("Variable required"));
    writePlace(place, step(readPlace(place)));
}

void Interpreter::assign(const Expr *target, Value value)
{
    switch (target->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        *slotOf(target) = std::move(value);
        return;
    case Expr::Kind::Index: {
        // a[i] := x on a variable a, the common case, without the general walk.
        const auto *ix = static_cast<const IndexExpr *>(target);
        const Expr *object = ix->object.get();
        if (object->kind == Expr::Kind::Local || object->kind == Expr::Kind::Global || object->kind == Expr::Kind::Ref
            || object->kind == Expr::Kind::Outer) {
            const Value index = eval(ix->index.get());
            Value *base = slotOf(object);
            if (base->type() == Value::Type::Array)
                *element(*base, index) = std::move(value);
            else
                writeChar(*base, index, value);
            return;
        }
        break;
    }
    default:
        break;
    }
    Place place;
    if (!locate(target, place))
        fail(QStringLiteral("Left side cannot be assigned to"));
    try {
        writePlace(place, std::move(value));
    } catch (...) {
        rethrowAt(target->pos);
    }
}

// --- places ---

namespace {

// An expression that names a part of a variable: a[i], r.x, a[i].x[j] ...
bool rooted(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        return true;
    case Expr::Kind::Index:
        return rooted(static_cast<const IndexExpr *>(e)->object.get());
    case Expr::Kind::Member:
        return !static_cast<const MemberExpr *>(e)->called && rooted(static_cast<const MemberExpr *>(e)->object.get());
    default:
        return false;
    }
}

} // namespace

bool Interpreter::locate(const Expr *e, Place &place)
{
    switch (e->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        place.root = e;
        return true;
    case Expr::Kind::Index: {
        const auto *ix = static_cast<const IndexExpr *>(e);
        if (!rooted(ix->object.get()))
            return false;
        locate(ix->object.get(), place);
        place.steps.push_back({e, eval(ix->index.get())});
        return true;
    }
    case Expr::Kind::Member: {
        const auto *m = static_cast<const MemberExpr *>(e);
        if (m->called)
            return false;
        if (rooted(m->object.get())) {
            locate(m->object.get(), place);
            place.steps.push_back({e, Value()});
        } else {
            // A member of an object that is no variable (Form1.Edit1.Text): set as a property.
            place.root = nullptr;
            place.steps.push_back({e, eval(m->object.get())});
        }
        return true;
    }
    default:
        return false;
    }
}

// What the first steps of the place lead to: a part of the variable (made writable when
// write), or the value an object's member gave, held in temp.
Value *Interpreter::reach(const Place &place, int steps, bool write, Value &temp)
{
    Value *v = slotOf(place.root);
    for (int k = 0; k < steps; ++k) {
        const auto &[e, index] = place.steps[k];
        if (e->kind == Expr::Kind::Index) {
            if (v->type() != Value::Type::Array)
                fail(QStringLiteral("Array expected"));
            v = write ? element(*v, index) : const_cast<Value *>(&elementOf(*v, index));
            continue;
        }
        const auto *m = static_cast<const MemberExpr *>(e);
        if (v->type() == Value::Type::Record) {
            RecordData *r = write ? v->mutableRecord() : const_cast<RecordData *>(v->recordData());
            v = &r->fields[size_t(fieldIndex(*r, m))];
        } else {
            temp = getMember(m_engine.m_classes, *v, m->name, m->key, {});
            v = &temp;
        }
    }
    return v;
}

Value Interpreter::readPlace(const Place &place)
{
    if (!place.root) {
        const auto *m = static_cast<const MemberExpr *>(place.steps[0].first);
        return getMember(m_engine.m_classes, place.steps[0].second, m->name, m->key, {});
    }
    const int n = int(place.steps.size());
    if (n == 0)
        return *slotOf(place.root);
    Value temp;
    const Value *base = reach(place, n - 1, false, temp);
    const auto &[e, index] = place.steps[n - 1];
    if (e->kind == Expr::Kind::Index) {
        if (base->type() == Value::Type::Array)
            return elementOf(*base, index);
        const QString text = base->toString();
        const qint64 i = index.toInteger();
        if (i < 1 || i > text.size())
            fail(QStringLiteral("String index out of range"));
        return Value(QString(text.at(qsizetype(i - 1))));
    }
    const auto *m = static_cast<const MemberExpr *>(e);
    if (base->type() == Value::Type::Record)
        return base->recordData()->fields[size_t(fieldIndex(*base->recordData(), m))];
    return getMember(m_engine.m_classes, *base, m->name, m->key, {});
}

void Interpreter::writePlace(const Place &place, Value value)
{
    if (!place.root) {
        const auto *m = static_cast<const MemberExpr *>(place.steps[0].first);
        setMember(m_engine.m_classes, place.steps[0].second, m->name, m->key, value);
        return;
    }
    const int n = int(place.steps.size());
    if (n == 0) {
        *slotOf(place.root) = std::move(value);
        return;
    }
    Value temp;
    Value *base = reach(place, n - 1, true, temp);
    const auto &[e, index] = place.steps[n - 1];
    if (e->kind == Expr::Kind::Index) {
        if (base->type() == Value::Type::Array)
            *element(*base, index) = std::move(value);
        else
            writeChar(*base, index, value);
        return;
    }
    const auto *m = static_cast<const MemberExpr *>(e);
    if (base->type() == Value::Type::Record) {
        RecordData *r = base->mutableRecord();
        r->fields[size_t(fieldIndex(*r, m))] = std::move(value);
        return;
    }
    const Value object = *base; // the member's setter may change the variable
    setMember(m_engine.m_classes, object, m->name, m->key, value);
}

// --- expressions ---

[[gnu::always_inline]] inline Value Interpreter::evalKind(Expr::Kind kind, const Expr *e)
{
    switch (kind) {
    case Expr::Kind::Literal:
        return static_cast<const LiteralExpr *>(e)->value;
    case Expr::Kind::Local:
        return m_frame->cells[static_cast<const SlotExpr *>(e)->slot];
    case Expr::Kind::Global:
        return m_program->globals[size_t(static_cast<const SlotExpr *>(e)->slot)];
    case Expr::Kind::Ref:
        return *m_frame->refs[static_cast<const SlotExpr *>(e)->slot];
    case Expr::Kind::Outer:
        return *slotOf(e);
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
    case Expr::Kind::SetOf:
    case Expr::Kind::ArrayOf:
        return evalSet(static_cast<const SetOfExpr *>(e));
    case Expr::Kind::Formatted:
        return evalFormatted(static_cast<const FormattedExpr *>(e));
    case Expr::Kind::Name:
    case Expr::Kind::Call:
    case Expr::Kind::Brackets:
    case Expr::Kind::InitList:
        break;
    }
    fail(QStringLiteral("Unresolved name"));
}

namespace {

Value integerOp(Op op, qint64 x, qint64 y, bool *done)
{
    qint64 r = 0;
    *done = true;
    switch (op) {
    case Op::Add:
        if (__builtin_add_overflow(x, y, &r))
            fail(QStringLiteral("Integer overflow"));
        return Value(r);
    case Op::Sub:
        if (__builtin_sub_overflow(x, y, &r))
            fail(QStringLiteral("Integer overflow"));
        return Value(r);
    case Op::Mul:
        if (__builtin_mul_overflow(x, y, &r))
            fail(QStringLiteral("Integer overflow"));
        return Value(r);
    case Op::Eq:
        return Value(x == y);
    case Op::Ne:
        return Value(x != y);
    case Op::Lt:
        return Value(x < y);
    case Op::Le:
        return Value(x <= y);
    case Op::Gt:
        return Value(x > y);
    case Op::Ge:
        return Value(x >= y);
    default:
        *done = false;
        return Value();
    }
}

} // namespace

// Both sides are always evaluated: "and" and "or" do not short-circuit. A variable or literal
// is read in place; the left one only when the right one cannot change it.
[[gnu::always_inline]] inline Value Interpreter::evalBinary(const BinaryExpr *e)
{
    Value heldA, heldB;
    const Value *pb = peek(e->right.get());
    const Value *pa = pb ? peek(e->left.get()) : nullptr;
    if (!pa) {
        heldA = eval(e->left.get());
        pa = &heldA;
    }
    if (!pb) {
        heldB = eval(e->right.get());
        pb = &heldB;
    }
    const Value &a = *pa;
    const Value &b = *pb;
    if (a.isInteger() && b.isInteger()) {
        bool done;
        Value r = integerOp(e->op, a.integer(), b.integer(), &done);
        if (done)
            return r;
    }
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
    case Op::In:
        return Value(contains(b, a));
    }
    return Value();
}

Value Interpreter::evalIndex(const IndexExpr *e)
{
    Value held;
    const Value *base = peek(e->object.get());
    if (!base) {
        held = eval(e->object.get());
        base = &held;
    }
    const Value index = eval(e->index.get());
    if (base->type() == Value::Type::Array)
        return elementOf(*base, index);
    const QString text = base->toString();
    const qint64 i = index.toInteger();
    if (i < 1 || i > text.size())
        fail(QStringLiteral("String index out of range"));
    return Value(QString(text.at(qsizetype(i - 1))));
}

Value Interpreter::evalMember(const MemberExpr *e)
{
    Value held;
    const Value *object = peek(e->object.get());
    if (!object) {
        held = eval(e->object.get());
        object = &held;
    }
    if (object->type() == Value::Type::Record && !e->called) {
        const RecordData *r = object->recordData();
        try {
            return r->fields[size_t(fieldIndex(*r, e))];
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    const Value target = *object; // a member may change the variable it came from
    const Args args = evalArgs(e->args);
    try {
        return getMember(m_engine.m_classes, target, e->name, e->key, args);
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

// A condition: integer comparisons without making a flag value first.
[[gnu::always_inline]] inline bool Interpreter::evalCondition(const Expr *e)
{
    if (e->kind == Expr::Kind::Binary) {
        const auto *b = static_cast<const BinaryExpr *>(e);
        if (b->op >= Op::Eq && b->op <= Op::Ge) {
            const Value *pr = peek(b->right.get());
            const Value *pl = pr ? peek(b->left.get()) : nullptr;
            if (pl && pl->isInteger() && pr->isInteger()) {
                const qint64 x = pl->integer(), y = pr->integer();
                switch (b->op) {
                case Op::Eq:
                    return x == y;
                case Op::Ne:
                    return x != y;
                case Op::Lt:
                    return x < y;
                case Op::Le:
                    return x <= y;
                case Op::Gt:
                    return x > y;
                default:
                    return x >= y;
                }
            }
        }
    }
    return eval(e).toBoolean();
}

// [a, b..c]: a set of ordinals, or the values of an open array in order.
Value Interpreter::evalSet(const SetOfExpr *e)
{
    if (e->kind == Expr::Kind::ArrayOf) {
        auto a = std::make_shared<ArrayData>();
        a->dynamic = true;
        a->items.reserve(e->items.size());
        for (const auto &item : e->items)
            a->items.push_back(eval(item.low.get()));
        return Value::array(std::move(a));
    }
    auto set = std::make_shared<SetData>();
    for (const auto &item : e->items) {
        const qint64 low = ordinalOf(eval(item.low.get()));
        set->add(low, item.high ? ordinalOf(eval(item.high.get())) : low);
    }
    return Value::set(std::move(set));
}

// x:width:decimals: a number with that many decimals (decimal comma), right-aligned in width.
Value Interpreter::evalFormatted(const FormattedExpr *e)
{
    const Value v = eval(e->value.get());
    const qint64 width = eval(e->width.get()).toInteger();
    QString text;
    if (e->decimals) {
        const qint64 decimals = std::clamp<qint64>(eval(e->decimals.get()).toInteger(), 0, 18);
        text = formatFloat(decimals > 0 ? QStringLiteral("0.") + QString(int(decimals), QLatin1Char('0')) : QStringLiteral("0"),
                           v.toDouble());
    } else {
        text = v.toString();
    }
    if (width > text.size())
        text.prepend(QString(qsizetype(std::min<qint64>(width, 4096) - text.size()), QLatin1Char(' ')));
    return Value(std::move(text));
}

Args Interpreter::evalArgs(const ExprList &list)
{
    Args args;
    args.reserve(list.size());
    for (const ExprPtr &a : list)
        args.push_back(eval(a.get()));
    return args;
}



[[gnu::always_inline]] inline Value Interpreter::callScript(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    if (r.hasRefParams || r.hasOpenArrays)
        return callScriptByRef(e);
    Cells cells(*m_stack, r);
    const size_t count = e->args.size();
    for (size_t k = 0; k < count; ++k)
        cells.get()[k] = eval(e->args[k].get());
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    return invoke(r, cells.get(), nullptr, outer);
}

namespace {

// An array passed to an open array parameter is seen from index 0; a var parameter's array gets
// its own first index back after the call.
struct OpenArrays {
    struct Lowered {
        Value *array;
        qint64 low;
    };
    QVarLengthArray<Lowered, 2> lowered;

    static void open(Value &v)
    {
        if (v.type() == Value::Type::Array)
            v.setArrayLow(0);
    }
    void openVariable(Value *v)
    {
        if (v->type() == Value::Type::Array && v->arrayLow() != 0) {
            lowered.push_back({v, v->arrayLow()});
            v->setArrayLow(0);
        }
    }
    ~OpenArrays()
    {
        for (const Lowered &l : lowered)
            if (l.array->type() == Value::Type::Array)
                l.array->setArrayLow(l.low);
    }
};

} // namespace

Value Interpreter::callScriptByRef(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    for (size_t k = 0; k < e->args.size(); ++k)
        if (r.params[k].byRef && !isSlot(e->args[k].get()))
            return callScriptCopying(e);
    Cells cells(*m_stack, r);
    Value *small[8];
    std::unique_ptr<Value *[]> large;
    Value **refs = r.params.size() <= 8 ? small : (large = std::make_unique<Value *[]>(r.params.size())).get();
    OpenArrays open;
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (r.params[k].byRef)
            refs[k] = slotOf(e->args[k].get());
        else
            cells.get()[k] = eval(e->args[k].get());
    }
    for (size_t k = 0; k < e->args.size(); ++k)
        if (r.params[k].openArray)
            r.params[k].byRef ? open.openVariable(refs[k]) : open.open(cells.get()[k]);
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    return invoke(r, cells.get(), refs, outer);
}

// An element or field passed to a var parameter is copied in, and back out after the call: the
// call may move the array it lives in.
Value Interpreter::callScriptCopying(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    Cells cells(*m_stack, r);
    std::vector<Value *> refs(r.params.size(), nullptr);
    std::vector<std::pair<size_t, Place>> copied;
    for (size_t k = 0; k < e->args.size(); ++k) {
        const Expr *arg = e->args[k].get();
        if (!r.params[k].byRef) {
            cells.get()[k] = eval(arg);
        } else if (isSlot(arg)) {
            refs[k] = slotOf(arg);
        } else {
            Place place;
            if (!locate(arg, place))
                fail(QStringLiteral("Variable required"));
            cells.get()[k] = readPlace(place);
            refs[k] = &cells.get()[k];
            copied.emplace_back(k, std::move(place));
        }
    }
    OpenArrays open;
    std::vector<qint64> lows(r.params.size(), 0);
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (!r.params[k].openArray)
            continue;
        Value &v = r.params[k].byRef ? *refs[k] : cells.get()[k];
        if (refs[k] == &cells.get()[k] && v.type() == Value::Type::Array)
            lows[k] = v.arrayLow(); // a copied element: its first index goes back with it
        r.params[k].byRef && refs[k] != &cells.get()[k] ? open.openVariable(refs[k]) : open.open(v);
    }
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    Value result = invoke(r, cells.get(), refs.data(), outer);
    for (auto &[k, place] : copied) {
        Value &v = cells.get()[k];
        if (r.params[k].openArray && v.type() == Value::Type::Array)
            v.setArrayLow(lows[k]);
        writePlace(place, std::move(v));
    }
    return result;
}

[[gnu::always_inline]] inline Value Interpreter::invoke(const Routine &r, Value *cells, Value **refs, Frame *outer)
{
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    if (m_depth >= kMaxCallDepth || here < m_stackFloor)
        fail(QStringLiteral("Stack overflow"));
    if (!m_stackLowest || here < m_stackLowest)
        m_stackLowest = here;
    ++m_depth;
    Frame frame{cells, refs, &r, outer};
    Frame *const saved = m_frame;
    m_frame = &frame;
    const auto restore = qScopeGuard([&] {
        m_frame = saved;
        --m_depth;
    });
    const Stmt *const caller = m_stmt;
    execList(r.body->body);
    m_stmt = caller;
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

// A standard routine's var arguments are moved out of their variables for the call and back
// into them after it; the routine runs no script code meanwhile.
Value Interpreter::callStd(const CallStdExpr *e)
{
    if (e->writes) {
        // As in Pascal, a part is written before the next is evaluated (a function called
        // there may write lines of its own); Write or WriteLn itself then ends the call.
        for (const ExprPtr &a : e->args)
            m_engine.write(eval(a.get()).toString(), false);
        Args none;
        try {
            return e->fn(*this, none);
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    if (!e->varArgs) {
        Args args = evalArgs(e->args);
        try {
            return e->fn(*this, args);
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    Args args(e->args.size());
    for (size_t k = 0; k < e->args.size(); ++k)
        if (!(e->varArgs & (1u << k)))
            args[k] = eval(e->args[k].get());
    QVarLengthArray<std::pair<size_t, Place>, 2> places;
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (!(e->varArgs & (1u << k)))
            continue;
        Place place;
        if (!locate(e->args[k].get(), place))
            fail(QStringLiteral("Variable required"));
        if (place.root && place.steps.empty()) {
            Value *slot = slotOf(place.root);
            args[k] = std::move(*slot);
            *slot = Value();
        } else {
            args[k] = readPlace(place);
        }
        places.push_back({k, std::move(place)});
    }
    Value result;
    try {
        result = e->fn(*this, args);
    } catch (...) {
        // What the routine had not changed goes back as it was.
        for (auto &[k, place] : places)
            if (place.root && place.steps.empty())
                *slotOf(place.root) = std::move(args[k]);
        rethrowAt(e->pos);
    }
    for (auto &[k, place] : places)
        writePlace(place, std::move(args[k]));
    return result;
}

// --- the routines of the nodes ---

template <Expr::Kind K>
Value Interpreter::evalAs(Interpreter &in, const Expr *e)
{
    return in.evalKind(K, e);
}

template <Stmt::Kind K>
Interpreter::Flow Interpreter::execAs(Interpreter &in, const Stmt *s)
{
    return in.execKind(K, s);
}

EvalFn Interpreter::evaluatorFor(Expr::Kind kind)
{
    using K = Expr::Kind;
    switch (kind) {
    case K::Name:
        return &evalAs<K::Name>;
    case K::Call:
        return &evalAs<K::Call>;
    case K::Brackets:
        return &evalAs<K::Brackets>;
    case K::InitList:
        return &evalAs<K::InitList>;
    case K::Literal:
        return &evalAs<K::Literal>;
    case K::Local:
        return &evalAs<K::Local>;
    case K::Global:
        return &evalAs<K::Global>;
    case K::Ref:
        return &evalAs<K::Ref>;
    case K::Outer:
        return &evalAs<K::Outer>;
    case K::HostObject:
        return &evalAs<K::HostObject>;
    case K::HostName:
        return &evalAs<K::HostName>;
    case K::CallScript:
        return &evalAs<K::CallScript>;
    case K::CallHost:
        return &evalAs<K::CallHost>;
    case K::CallStd:
        return &evalAs<K::CallStd>;
    case K::Member:
        return &evalAs<K::Member>;
    case K::Index:
        return &evalAs<K::Index>;
    case K::Unary:
        return &evalAs<K::Unary>;
    case K::Binary:
        return &evalAs<K::Binary>;
    case K::SetOf:
        return &evalAs<K::SetOf>;
    case K::ArrayOf:
        return &evalAs<K::ArrayOf>;
    case K::Formatted:
        return &evalAs<K::Formatted>;
    }
    return &evalAs<K::Name>;
}

ExecFn Interpreter::executorFor(Stmt::Kind kind)
{
    using K = Stmt::Kind;
    switch (kind) {
    case K::Empty:
        return &execAs<K::Empty>;
    case K::Compound:
        return &execAs<K::Compound>;
    case K::Assign:
        return &execAs<K::Assign>;
    case K::Call:
        return &execAs<K::Call>;
    case K::If:
        return &execAs<K::If>;
    case K::While:
        return &execAs<K::While>;
    case K::Repeat:
        return &execAs<K::Repeat>;
    case K::For:
        return &execAs<K::For>;
    case K::Case:
        return &execAs<K::Case>;
    case K::TryExcept:
        return &execAs<K::TryExcept>;
    case K::TryFinally:
        return &execAs<K::TryFinally>;
    case K::Raise:
        return &execAs<K::Raise>;
    case K::Break:
        return &execAs<K::Break>;
    case K::Continue:
        return &execAs<K::Continue>;
    case K::Exit:
        return &execAs<K::Exit>;
    case K::IncDec:
        return &execAs<K::IncDec>;
    }
    return &execAs<K::Empty>;
}

namespace ast {

EvalFn evaluatorFor(quint8 kind)
{
    return Interpreter::evaluatorFor(Expr::Kind(kind));
}

ExecFn executorFor(quint8 kind)
{
    return Interpreter::executorFor(Stmt::Kind(kind));
}

} // namespace ast

} // namespace script
