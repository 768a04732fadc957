// The tree walker: runs and their limits, statements, expressions and the common calls.
#include "core/script/interpreter.h"

#include "core/script/engine.h"
#include "core/script/formatting.h"
#include "core/script/hostmembers.h"
#include "core/script/interpreter_p.h"
#include "core/script/runstack.h"
#include "core/script/runwindow.h"
#include "core/script/valuestack.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>

#include <cmath>

namespace script {

using namespace ast;

namespace {

// Runs nest across engines (a script's event runs another form's script); they share the
// thread's script stack and its window.
thread_local int t_runs = 0;

// What is being handled, with the position of the statement that raised it.
std::exception_ptr positioned(Pos p)
{
    // Must be called only while an exception is being handled, since rethrowAt begins with a bare
    // throw. The exception comes back with the position p added if it had none, or unchanged if
    // rethrowAt passes it on as it is, as with an abort or a refusal.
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

// The message and the class an except block sees for what it caught: the engine's errors have
// their standard classes, a refusal of the host is an Exception, an abort an EAbort.
std::pair<QString, QString> describe(const std::exception_ptr &error)
{
    // The first matching catch wins, so a ScriptError keeps its own message and class, and an
    // abort or a refusal is described before the general std::exception case is tried.
    try {
        std::rethrow_exception(error);
    } catch (const ScriptError &e) {
        return {e.plainMessage(), e.className()};
    } catch (const nvx::Abort &) {
        return {QStringLiteral("Operation aborted"), QStringLiteral("EAbort")};
    } catch (const nvx::Refusal &e) {
        return {e.message(), QStringLiteral("Exception")};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what()), QStringLiteral("Exception")};
    }
}



// Texts that join by appending: both texts, or a text and nothing.
bool joinsAsText(const Value &a, const Value &b)
{
    // Example: 'ab' joined with unassigned leaves 'ab', since there is nothing to append.
    // Unassigned joined with 'ab' does not join, because the left side must already be text, so it
    // goes through the general add.
    return a.isString() && (b.isString() || b.isUnassigned());
}

} // namespace

// Flags are written in upper case, TRUE or FALSE. Every other value is written as its toString
// gives it.
QString writtenText(const Value &v)
{
    if (v.type() == Value::Type::Boolean)
        return v.boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return v.toString();
}

// The interpreter owns its ValueStack, and FrameCells takes each call's cells from it.
Interpreter::Interpreter(Engine &engine) : m_engine(engine), m_stack(std::make_unique<ValueStack>()) {}

Interpreter::~Interpreter() = default;

template <typename Fn>
auto Interpreter::guardedRun(Program *program, Fn &&fn)
{
    using Result = decltype(fn());
    // Only a run that starts while no run of this engine is in progress resets the tick count, the
    // depth, the clock and the deadline. A nested run, such as a routine the host calls during a
    // run, shares the outer run's limits.
    const bool outermost = m_engine.m_running == 0;
    if (outermost) {
        m_ticks = 0;
        m_depth = 0;
        m_clock.start();
        m_lastEvents = 0;
        // The deadline is in milliseconds of m_clock, and 0 means no limit.
        m_deadline = m_engine.m_timeLimit > 0 ? m_engine.m_timeLimit : 0;
        m_engine.m_stopRequested = false;
    }
    // t_runs counts runs of every engine on this thread. The run watch begins with the first run
    // and ends with the last.
    if (t_runs++ == 0)
        runwatch::begin();
    ++m_engine.m_running;
    // These are saved so that a nested run hands the caller back its program, frame, statement,
    // depth and hook state, whether it returns or throws.
    Program *const savedProgram = m_program;
    Frame *const savedFrame = m_frame;
    const Stmt *const savedStmt = m_stmt;
    const int savedDepth = m_depth;
    const bool savedHooked = m_hooked;
    m_program = program;
    m_stmt = nullptr;
    // The hook is sampled once per run. lineHook still checks that it exists before calling it.
    m_hooked = bool(m_engine.m_lineHook);
    // The guard runs both on a normal return and while an exception leaves the run.
    const auto restore = qScopeGuard([&] {
        m_hooked = savedHooked;
        m_program = savedProgram;
        m_frame = savedFrame;
        m_stmt = savedStmt;
        m_depth = savedDepth;
        --m_engine.m_running;
        if (--t_runs == 0)
            runwatch::end();
        // Only the outermost run clears a stop request and flushes the console. A stop raised
        // inside a nested run therefore still ends the outer one.
        if (outermost) {
            m_engine.m_stopRequested = false;
            m_engine.flushConsole();
        }
    });
    auto run = [&]() -> Result {
        // Each run on the script stack sets its own floor, and the caller's floor is put back when
        // it ends.
        const char *const savedFloor = m_stackFloor;
        m_stackFloor = stackFloor();
        // invoke lowers m_stackLowest as calls go deeper. noteStackDepth receives the lowest
        // address reached during the run.
        m_stackLowest = static_cast<const char *>(__builtin_frame_address(0)); // above every call of the run
        const auto noted = qScopeGuard([&] {
            noteStackDepth(m_stackLowest);
            m_stackFloor = savedFloor;
        });
        // Any error leaves the run carrying the position of the statement running at that moment,
        // or no position if no statement ran.
        try {
            return fn();
        } catch (...) {
            rethrowAt(m_stmt ? m_stmt->pos : Pos());
        }
    };
    // runOnScriptStack takes a callable that returns nothing, so a result is passed back through a
    // local. The local requires Result to be default-constructible.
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
    // Main runs with no frame, so its body sees only the globals. A script without a main block
    // runs nothing but still goes through the run's setup and teardown.
    guardedRun(program.get(), [&] {
        m_frame = nullptr;
        if (program->script->main)
            execList(program->script->main->body);
    });
}

Value Interpreter::call(const std::shared_ptr<Program> &program, const Routine &routine, Args &args)
{
    // A routine called by the host. The argument count must match the parameter count exactly;
    // there are no defaults here.
    return guardedRun(program.get(), [&] {
        if (args.size() != routine.params.size())
            fail(QStringLiteral("Wrong number of arguments for '%1'").arg(routine.name));
        FrameCells cells(*m_stack, routine);
        std::vector<Value *> refs(routine.params.size(), nullptr);
        // What the host passes a typed parameter is made to fit it, as a script's argument is.
        for (size_t k = 0; k < args.size(); ++k) {
            // A var parameter points into the host's own args, so the host sees what the routine
            // writes. Its cell stays empty. Value parameters leave their refs entry null.
            if (routine.params[k].byRef)
                refs[k] = &args[k];
            else if (k < routine.paramTypes.size() && routine.paramTypes[k] && !routine.params[k].openArray)
                cells.get()[k] = convertTo(*routine.paramTypes[k], args[k]);
            else
                cells.get()[k] = args[k];
        }
        // The outer frame is null: a routine the host calls sees no enclosing routine's locals.
        return invoke(routine, cells.get(), refs.data(), nullptr);
    });
}

Value Interpreter::evaluate(const Expr *expr)
{
    return eval(expr);
}

Value Interpreter::evaluateWatch(Program *program, const Expr *expr)
{
    // During a run the watch is evaluated directly in the current frame, with no new limits and no
    // move to the script stack.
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
    // This is the message of the innermost exception being handled. Outside every except block it
    // is empty.
    return m_handling.empty() ? QString() : m_handling.back().message;
}

// Gives an error raised below the interpreter the position of the node that ran it. A refusal
// the host raised on purpose (a right the user lacks) is its message for the user: it goes on
// as the host raised it, without the script's position.
void rethrowAt(Pos p)
{
    // This must be called inside a catch block. An exception that is not derived from
    // std::exception matches none of the cases and propagates unchanged.
    try {
        throw;
    } catch (const ScriptError &e) {
        if (e.hasPosition() || p.line == 0)
            throw;
        throw e.at(p.line, p.column);
    } catch (const nvx::Abort &) {
        throw;
    } catch (const nvx::Refusal &) {
        throw;
    } catch (const std::exception &e) {
        // Any other standard exception becomes a ScriptError with its what() text at p.
        throw ScriptError(QString::fromUtf8(e.what()), p.line, p.column);
    }
}

// --- limits ---

void Interpreter::checkLimits()
{
    // The stop request is checked first, then the deadline. Both end the run with a stop that no
    // except block can catch.
    if (m_engine.m_stopRequested || runwatch::stopAsked())
        stop(QStringLiteral("Script stopped by the user"));
    const qint64 now = m_clock.elapsed();
    if (m_deadline > 0 && now > m_deadline)
        stop(QStringLiteral("Script stopped: time limit exceeded"));
    // Events are processed at most once per 100 ms. Example: last at 120 and now 250 gives 130 ≥
    // 100, so events are processed and m_lastEvents becomes 250. Without a QCoreApplication
    // instance this step is skipped.
    if (now - m_lastEvents >= 100 && QCoreApplication::instance()) {
        m_lastEvents = now;
        // While the running window is up it takes the user's input (it is modal: the rest of
        // the program gets none); before, input waits for the end of the run.
        const bool window = runwatch::showWhenLong(!m_engine.m_lineHook);
        QCoreApplication::processEvents(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // This catches a stop that the user asked for while the events above were being processed.
        if (m_engine.m_stopRequested || runwatch::stopAsked())
            stop(QStringLiteral("Script stopped by the user"));
    }
}

void Interpreter::sleep(qint64 ms)
{
    QElapsedTimer slept;
    slept.start();
    // The wait is split into chunks of at most 20 ms, each preceded by checkLimits, so a stop or
    // the deadline ends a long sleep promptly. Example: 50 ms sleeps 20, 20 and 10. A value of 0
    // or less checks the limits once and returns.
    for (;;) {
        checkLimits();
        const qint64 left = ms - slept.elapsed();
        if (left <= 0)
            return;
        QThread::msleep(ulong(std::min<qint64>(left, 20)));
    }
}

void Interpreter::lineHook(int line)
{
    // The time spent inside the hook, for example while stopped at a breakpoint, is added to the
    // deadline. Example: a deadline of 5000 and 3000 ms in the hook gives 8000.
    const qint64 before = m_clock.elapsed();
    if (m_engine.m_lineHook) // taken away while the run went on
        m_engine.m_lineHook(line);
    if (m_deadline > 0)
        m_deadline += m_clock.elapsed() - before;
    // Only the engine's own request is checked here. The run watch's stop is left to checkLimits.
    if (m_engine.m_stopRequested)
        stop(QStringLiteral("Script stopped by the user"));
}

// A begin..end is not a step of its own for the line hook: its statements are.
inline void Interpreter::tick(const Stmt *s)
{
    if (m_hooked && s->kind != Stmt::Kind::Compound)
        lineHook(s->pos.line);
    // Limits are checked on every 1024th tick, that is at ticks 1024, 2048 and so on, which keeps
    // the cost of the clock off most statements.
    if ((++m_ticks & 1023u) == 0)
        checkLimits();
}

inline void Interpreter::tickLoop()
{
    // Loop iterations tick as well, so a loop whose body is empty still reaches checkLimits and
    // can be stopped.
    if ((++m_ticks & 1023u) == 0)
        checkLimits();
}

// --- statements ---

NUVREX_SCRIPT_HOT Interpreter::Flow Interpreter::execList(const StmtList &list)
{
    // The first Break, Continue or Exit ends the list and goes up to the enclosing statement,
    // which decides what it means.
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
NUVREX_SCRIPT_HOT Interpreter::Flow Interpreter::exec(const Stmt *s)
{
    // m_stmt is set before tick so that the line hook and any error raised in the statement see
    // this statement.
    m_stmt = s;
    tick(s);
    // run is the function executorFor chose for the node's kind. It leads back to execKind, or to
    // the node's own evaluator for conditions and operands.
    return s->run(*this, s);
}

NUVREX_SCRIPT_HOT Interpreter::Flow Interpreter::execKind(Stmt::Kind kind, const Stmt *s)
{
    switch (kind) {
    case Stmt::Kind::Empty:
        return Flow::Normal;
    case Stmt::Kind::Compound:
        return execList(static_cast<const CompoundStmt *>(s)->body);
    case Stmt::Kind::Assign: {
        const auto *a = static_cast<const AssignStmt *>(s);
        // If appendInPlace declines because the target is not text, nothing has been evaluated
        // yet, and the ordinary path below evaluates the whole right side once.
        if (a->appends && appendInPlace(a))
            return Flow::Normal;
        Value v = eval(a->value.get());
        // A typed target converts the value first, so a bad value fails before anything is stored.
        if (a->convert)
            v = convertTo(*a->convert, std::move(v));
        // A plain variable cell is written directly. Members, indices and properties go through
        // assign.
        if (isSlot(a->target.get()))
            *slotOf(a->target.get()) = std::move(v);
        else
            assign(a->target.get(), std::move(v));
        return Flow::Normal;
    }
    case Stmt::Kind::Call:
        eval(static_cast<const CallStmt *>(s)->call.get());
        return Flow::Normal;
    case Stmt::Kind::If: {
        const auto *i = static_cast<const IfStmt *>(s);
        // test was chosen by conditionTest. For integer comparisons of locals and literals it
        // compares without building a flag value.
        if (i->test(*this, i->condition.get()))
            return exec(i->then.get());
        return i->otherwise ? exec(i->otherwise.get()) : Flow::Normal;
    }
    case Stmt::Kind::While: {
        const auto *w = static_cast<const WhileStmt *>(s);
        for (;;) {
            tickLoop();
            // m_stmt goes back to the while itself, so an error in the condition is placed on the
            // loop and not on the body's last statement.
            m_stmt = s;
            if (!w->test(*this, w->condition.get()))
                return Flow::Normal;
            const Flow f = exec(w->body.get());
            // Continue needs no case of its own: it just falls through to the next test.
            if (f == Flow::Break)
                return Flow::Normal;
            if (f == Flow::Exit)
                return f;
        }
    }
    case Stmt::Kind::Repeat: {
        const auto *r = static_cast<const RepeatStmt *>(s);
        // The body always runs at least once. The loop ends when the condition becomes true, and a
        // Continue goes on to the test.
        for (;;) {
            tickLoop();
            const Flow f = execList(r->body);
            if (f == Flow::Break)
                return Flow::Normal;
            if (f == Flow::Exit)
                return f;
            m_stmt = s;
            if (r->test(*this, r->condition.get()))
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
    case Stmt::Kind::With:
        return execWith(static_cast<const WithStmt *>(s));
    }
    return Flow::Normal;
}

// s := s + a + b appends to the text the variable holds instead of building a new one, so a
// loop of appends costs in proportion to what it appends. The resolver marks where nothing on
// the right can see the difference (no part runs script code or changes a variable): the parts
// are evaluated first, then added one by one as the expression would.
bool Interpreter::appendInPlace(const AssignStmt *a)
{
    // If the target does not hold text, false is returned before anything is evaluated, and the
    // caller evaluates the expression normally.
    Value *slot = slotOf(a->target.get());
    if (!slot->isString())
        return false;
    Addends parts;
    // parts receives the addends of the right side from addendsOf, which are then added to the
    // slot one by one below.
    addendsOf(a->value.get(), parts);
    // Literals are read where they are; anything else is evaluated before the first append.
    QVarLengthArray<Value, 8> held(parts.size());
    QVarLengthArray<const Value *, 8> values(parts.size());
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (parts[k]->kind == Expr::Kind::Literal) {
            values[k] = &static_cast<const LiteralExpr *>(parts[k])->value;
        } else {
            held[k] = eval(parts[k]);
            values[k] = &held[k];
        }
    }
    // Example: slot 'ab' with parts 'c' and 5 appends 'c' to give 'abc', then sets the slot to
    // add('abc', 5). Once the slot stops being text, every later part goes through add.
    for (const Value *v : values) {
        if (slot->isString() && joinsAsText(*slot, *v)) {
            if (v->isString())
                slot->stringRef().append(v->string());
        } else {
            *slot = add(*slot, *v);
        }
    }
    // The conversion comes after all the appends, so it judges the final text, not each step.
    if (a->convert) // a Char refuses a second character, a number a text
        *slot = convertTo(*a->convert, std::move(*slot));
    return true;
}

Interpreter::Flow Interpreter::execFor(const ForStmt *s)
{
    Value *variable = slotOf(s->variable.get());
    // Both bounds are evaluated once, before the first iteration. Changes to them inside the body
    // do not change the count.
    const Value fromValue = eval(s->from.get());
    const Value toValue = eval(s->to.get());
    // Characters and flags count by their ordinals and stay what they are.
    const bool character = fromValue.isString();
    const bool flag = fromValue.type() == Value::Type::Boolean;
    const qint64 from = character || flag ? ordinalOf(fromValue) : fromValue.toInteger();
    const qint64 to = character || flag ? ordinalOf(toValue) : toValue.toInteger();
    // For an empty range, for example 5 to 1 counting up, the body never runs and the variable is
    // left unchanged.
    if (s->down ? from < to : from > to)
        return Flow::Normal;
    // Both ends are checked against the variable's range before any iteration, so a bad end fails
    // before the body runs at all.
    if (s->range) {
        checkRange(*s->range, Value(from));
        checkRange(*s->range, Value(to));
    }
    // The end is tested after the body, with i == to, not in the loop header, so a bound at the
    // largest qint64 does not overflow. Example: 1 to 3 runs with 1, 2 and 3 and leaves 3 in the
    // variable.
    for (qint64 i = from;; s->down ? --i : ++i) {
        tickLoop();
        // Example: 'a' to 'c' gives the one-character texts 'a', 'b' and 'c'. False to True gives
        // False and then True.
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
    // The selector is evaluated once. Labels are evaluated in order, each time the case runs, only
    // until one matches.
    const Value selector = eval(s->selector.get());
    for (const CaseStmt::Branch &b : s->branches)
        for (const CaseStmt::Label &l : b.labels) {
            // A range label includes both ends. Example: selector 5 matches 1..9 and 5..5, and the
            // first branch holding a match runs.
            const bool match = l.high ? compare(selector, eval(l.low.get())) >= 0 && compare(selector, eval(l.high.get())) <= 0
                                      : equals(selector, eval(l.low.get()));
            if (match)
                return exec(b.body.get());
        }
    // With no match the otherwise list runs, which does nothing when it is empty.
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
        // The error gets the position of m_stmt, the innermost statement that was running when it
        // was raised.
        caught = positioned(m_stmt->pos);
    } catch (const nvx::Abort &) {
        // An abort is kept as it is, without a position.
        caught = std::current_exception();
    } catch (const std::exception &) {
        caught = positioned(m_stmt->pos);
    }
    auto [message, className] = describe(caught);
    // The entry lets a bare raise find the exception and handledMessage report it. The guard pops
    // it on every way out of the handler.
    m_handling.push_back(Handling{caught, message, className, Value::exception(className, message)});
    const auto pop = qScopeGuard([this] { m_handling.pop_back(); });
    // With no on clauses the handler list takes every error except a stop.
    if (s->ons.empty())
        return execList(s->handler);
    // The first handler whose class is the exception's or one of its bases takes it.
    for (const TryStmt::On &on : s->ons)
        if (exceptionInherits(className, on.className)) {
            if (on.slot)
                *slotOf(on.slot.get()) = m_handling.back().object;
            return exec(on.body.get());
        }
    // With on clauses, handler holds the else statements. With no match and no else, the original
    // exception goes on unchanged.
    if (!s->otherwise)
        std::rethrow_exception(caught);
    return execList(s->handler);
}

Interpreter::Flow Interpreter::execWith(const WithStmt *s)
{
    // Each with subject is evaluated once, before the body, into its hidden slot.
    for (const auto &[slot, value] : s->temps)
        *slotOf(slot.get()) = eval(value.get());
    return exec(s->body.get());
}

Interpreter::Flow Interpreter::execTryFinally(const TryStmt *s)
{
    Flow f;
    try {
        f = execList(s->body);
    } catch (...) {
        // On an error the handler runs and the original error is rethrown, so any flow the handler
        // returns is dropped. An error raised in the handler replaces the original one.
        const std::exception_ptr error = positioned(m_stmt->pos);
        execList(s->handler);
        std::rethrow_exception(error);
    }
    const Flow g = execList(s->handler);
    // A Break, Continue or Exit from the handler overrides the body's flow. Example: a body that
    // ends in Break with a handler that finishes normally gives Break.
    return g != Flow::Normal ? g : f;
}

void Interpreter::execRaise(const RaiseStmt *s)
{
    if (!s->exception) {
        if (m_handling.empty())
            fail(QStringLiteral("Re-raising an exception only allowed in exception handlers"));
        const Handling &h = m_handling.back();
        // The exception object's message may have been changed by the script. The rethrow below
        // compares it with the message recorded when the exception was caught.
        const QString &message = h.object.ref()->error->message;
        if (message == h.message)
            std::rethrow_exception(h.error);
        // E.Message was changed: the same exception goes on with its new message.
        try {
            std::rethrow_exception(h.error);
        } catch (const ScriptError &e) {
            // A script error keeps the place where it was first raised. Anything else takes the
            // position of the raise statement, and both keep the class.
            throw ScriptError(message, e.line(), e.column(), ScriptError::Kind::Error, h.className);
        } catch (...) {
            throw ScriptError(message, s->pos.line, s->pos.column, ScriptError::Kind::Error, h.className);
        }
    }
    const Value v = eval(s->exception.get());
    // An exception object raises its own class and message. A text raises a plain error with that
    // text, and any other value fails.
    if (v.isObject() && v.ref()->kind == ObjectRef::Kind::Exception) {
        const ExceptionData &e = *v.ref()->error;
        throw ScriptError(e.message, s->pos.line, s->pos.column, ScriptError::Kind::Error, e.className);
    }
    if (!v.isString())
        fail(QStringLiteral("Exception object expected"));
    throw ScriptError(v.string(), s->pos.line, s->pos.column);
}

void Interpreter::execExit(const ExitStmt *s)
{
    // Only the result cell is written here. The Exit flow then leaves every enclosing list until
    // invoke ends the routine.
    if (s->value)
        *slotOf(s->result.get()) = eval(s->value.get());
}

// --- expressions ---

NUVREX_SCRIPT_HOT Value Interpreter::evalKind(Expr::Kind kind, const Expr *e)
{
    switch (kind) {
    case Expr::Kind::Literal:
        return static_cast<const LiteralExpr *>(e)->value;
    case Expr::Kind::Local:
        // A Local is a cell of the current frame. A Ref reads through the pointer the caller
        // passed for a var parameter.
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
    // A HostName expression is looked up through evalHostName, which keeps the found object in a
    // cache on the node.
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
    case Expr::Kind::Chain:
        return evalChain(static_cast<const ChainExpr *>(e));
    case Expr::Kind::WithName:
        return evalWithName(static_cast<const WithNameExpr *>(e));
    case Expr::Kind::Convert: {
        const auto *c = static_cast<const ConvertExpr *>(e);
        return convertTo(*c->type, eval(c->value.get()));
    }
    case Expr::Kind::SetOf:
    case Expr::Kind::ArrayOf:
        return evalSet(static_cast<const SetOfExpr *>(e));
    case Expr::Kind::Formatted:
        return evalFormatted(static_cast<const FormattedExpr *>(e));
    // These are the parser's unresolved forms. A node still of one of these kinds at run time
    // fails as an unresolved name.
    case Expr::Kind::Name:
    case Expr::Kind::Call:
    case Expr::Kind::Brackets:
    case Expr::Kind::InitList:
        break;
    }
    fail(QStringLiteral("Unresolved name"));
}

namespace {

// Only addition, subtraction, multiplication and the comparisons are handled here, with overflow
// failing. Example: adding 1 to the largest qint64 raises the overflow error. Other operators set
// done to false and go on to the general rules.
NUVREX_SCRIPT_HOT Value integerOp(Op op, qint64 x, qint64 y, bool *done)
{
    qint64 r = 0;
    *done = true;
    switch (op) {
    case Op::Add:
        if (__builtin_add_overflow(x, y, &r))
            overflowError();
        return Value(r);
    case Op::Sub:
        if (__builtin_sub_overflow(x, y, &r))
            overflowError();
        return Value(r);
    case Op::Mul:
        if (__builtin_mul_overflow(x, y, &r))
            overflowError();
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

namespace {

Value operate(Op op, const Value &a, const Value &b)
{
    switch (op) {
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
    // For in the operands change places: the set is the container and the left operand is the
    // element looked for.
    case Op::In:
        return Value(contains(b, a));
    }
    return Value();
}

// Integers first: the common case goes without the general rules of the variant.
NUVREX_SCRIPT_HOT Value binary(Op op, const Value &a, const Value &b)
{
    // Both operands must be integers for the fast path. Otherwise, or when integerOp declines the
    // operator, operate applies the general rules.
    if (a.isInteger() && b.isInteger()) {
        bool done;
        Value r = integerOp(op, a.integer(), b.integer(), &done);
        if (done)
            return r;
    }
    return operate(op, a, b);
}

} // namespace

// Both sides are always evaluated: "and" and "or" do not short-circuit. A variable or literal
// is read in place; the left one only when the right one cannot change it.
NUVREX_SCRIPT_HOT Value Interpreter::evalBinary(const BinaryExpr *e)
{
    // peek gives a pointer to a variable's or literal's value in place, or null when the operand
    // must be evaluated.
    const Value *pb = peek(e->right.get());
    if (pb) {
        if (const Value *pa = peek(e->left.get()))
            return binary(e->op, *pa, *pb);
        const Value a = eval(e->left.get());
        return binary(e->op, a, *pb);
    }
    // Either way the left side is evaluated before the right one is read.
    const Value a = eval(e->left.get());
    const Value b = eval(e->right.get());
    return binary(e->op, a, b);
}

// Left to right, without recursing: a text growing along the chain is appended to in place.
Value Interpreter::evalChain(const ChainExpr *e)
{
    // Example: 'a' + 'b' + 1 appends 'b' to the accumulator, giving 'ab', then computes
    // binary(Add, 'ab', 1). The appends act on acc, which this function owns.
    Value acc = eval(e->first.get());
    for (const ChainExpr::Link &link : e->links) {
        Value held;
        const Value *b = peek(link.operand.get());
        if (!b) {
            held = eval(link.operand.get());
            b = &held;
        }
        if (link.op == Op::Add && joinsAsText(acc, *b)) {
            if (b->isString())
                acc.stringRef().append(b->string());
        } else {
            acc = binary(link.op, acc, *b);
        }
    }
    return acc;
}

// Whether the subject of the with has the member now.
bool Interpreter::withHas(const WithNameExpr *e)
{
    const MemberExpr *m = e->member.get();
    // The subject is evaluated here, and again by evalWithName when it reads the member, so an
    // expression with side effects runs twice.
    const Value subject = eval(m->object.get());
    try {
        // A name the with resolved as its own does not count the subject's Qt properties.
        return hasMember(m_engine.m_classes, subject, m->name, m->key, !e->ownName);
    } catch (...) {
        rethrowAt(e->pos);
    }
}

Value Interpreter::evalWithName(const WithNameExpr *e)
{
    if (withHas(e)) {
        const MemberExpr *m = e->member.get();
        if (!e->args)
            return evalMember(m);
        const Value subject = eval(m->object.get());
        const Args args = evalArgs(*e->args);
        try {
            return getMember(m_engine.m_classes, subject, m->name, m->key, args);
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    // When the subject lacks the member, the name falls back to the outer meaning the resolver
    // prepared, or fails with the text the resolver stored.
    if (!e->fallback)
        throw ScriptError(e->fallbackError, e->pos.line, e->pos.column);
    return eval(e->fallback.get());
}

Value Interpreter::evalIndex(const IndexExpr *e)
{
    Value held;
    const Value *base = peek(e->object.get());
    if (!base) {
        // The base is evaluated first, then the index, and readIndexed receives both.
        held = eval(e->object.get());
        base = &held;
    }
    return readIndexed(*base, eval(e->index.get()));
}

Value Interpreter::evalMember(const MemberExpr *e)
{
    Value held;
    const Value *object = peek(e->object.get());
    if (!object) {
        held = eval(e->object.get());
        object = &held;
    }
    // A record field is read by its index only when it is not called. A call on a record goes
    // through getMember like any other object.
    if (object->type() == Value::Type::Record && !e->called) {
        const RecordData *r = object->recordData();
        try {
            return r->fields[size_t(fieldIndex(*r, e))];
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    // The copy is taken before the arguments are evaluated, so an argument that changes the
    // variable does not change the object the member is read from.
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
    // The object is looked up again when the cache is empty or its object is gone, and the cache
    // on the node is refreshed.
    if (!r || !r->object) {
        QObject *o = m_engine.findHostName(e->name);
        if (!o)
            fail(QStringLiteral("Undeclared identifier '%1'").arg(e->name));
        e->cache = Value::object(o, e->name);
    }
    return e->cache;
}

// A condition: integer comparisons without making a flag value first.
NUVREX_SCRIPT_HOT bool Interpreter::evalCondition(const Expr *e)
{
    if (e->kind == Expr::Kind::Binary) {
        const auto *b = static_cast<const BinaryExpr *>(e);
        // This relies on Eq to Ge being consecutive in Op. Both sides must be peekable integers,
        // and any other case evaluates the whole expression and takes its truth.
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
    // An open array keeps only the low values, in order, as a dynamic array.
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
        // A single item is a range of one. Example: [1, 3..5] adds 1..1 and 3..5.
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
        // Decimals are clamped to 0..18. Example: 2 gives the pattern "0.00", and 0 gives "0".
        const qint64 decimals = std::clamp<qint64>(eval(e->decimals.get()).toInteger(), 0, 18);
        text = formatFloat(decimals > 0 ? QStringLiteral("0.") + QString(int(decimals), QLatin1Char('0')) : QStringLiteral("0"),
                           v.toDouble());
    } else {
        text = writtenText(v);
    }
    // The text is never cut when it is longer than the width. Padding is limited so that the text
    // reaches at most 4096 characters.
    if (width > text.size())
        text.prepend(QString(qsizetype(std::min<qint64>(width, 4096) - text.size()), QLatin1Char(' ')));
    return Value(std::move(text));
}

NUVREX_SCRIPT_HOT Value Interpreter::callScript(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    // Routines with var parameters or open arrays go through callScriptByRef. This path passes
    // only values.
    if (r.hasRefParams || r.hasOpenArrays)
        return callScriptByRef(e);
    FrameCells cells(*m_stack, r);
    const size_t count = e->args.size();
    // The cells of the arguments are taken empty.
    for (size_t k = 0; k < count; ++k)
        new (&cells.get()[k]) Value(eval(e->args[k].get()));
    // hops of -1 means no enclosing frame. Otherwise the chain is followed that many steps from
    // the current frame. Example: 0 gives the caller's own frame, as when a routine calls one
    // nested directly in it.
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    return invoke(r, cells.get(), nullptr, outer);
}

NUVREX_SCRIPT_HOT Value Interpreter::invoke(const Routine &r, Value *cells, Value **refs, Frame *outer)
{
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    // Both the call depth and the native stack are limited. here is the address of this call's
    // frame, compared against the floor set for the run.
    if (m_depth >= kMaxCallDepth || here < m_stackFloor)
        fail(QStringLiteral("Stack overflow"));
    if (here < m_stackLowest)
        m_stackLowest = here;
    ++m_depth;
    // The frame lives on the native stack for the length of the call. The guard restores the
    // caller's frame and depth even when an error leaves the body.
    Frame frame{cells, refs, &r, outer};
    Frame *const saved = m_frame;
    m_frame = &frame;
    const auto restore = qScopeGuard([&] {
        m_frame = saved;
        --m_depth;
    });
    const Stmt *const caller = m_stmt;
    execList(r.body->body);
    // m_stmt is put back only on a normal return, so an error keeps the innermost statement's
    // position.
    m_stmt = caller;
    // The result is moved out of its cell. A routine with no result slot returns an unassigned
    // Value.
    return r.resultSlot >= 0 ? std::move(cells[r.resultSlot]) : Value();
}

Value Interpreter::invokeRoutine(const Routine &r, Value *cells, Value **refs, Frame *outer)
{
    // This is an out-of-line entry point to invoke for callers outside this file.
    return invoke(r, cells, refs, outer);
}

// --- the routines of the nodes ---

template <Expr::Kind K>
NUVREX_SCRIPT_HOT const Value &Interpreter::operand(const Expr *e) const
{
    // K may only be Local or Literal. Any other kind would read the node as a literal.
    if constexpr (K == Expr::Kind::Local)
        return m_frame->cells[static_cast<const SlotExpr *>(e)->slot];
    else
        return static_cast<const LiteralExpr *>(e)->value;
}

// O: the operator, or -1 for the node's own.
template <Expr::Kind L, Expr::Kind R, int O>
Value Interpreter::evalOperands(Interpreter &in, const Expr *e)
{
    const auto *b = static_cast<const BinaryExpr *>(e);
    // For Add and Sub the operator is fixed in the function itself. Other operators read it from
    // the node.
    return binary(O < 0 ? b->op : Op(O), in.operand<L>(b->left.get()), in.operand<R>(b->right.get()));
}

template <Expr::Kind L, Expr::Kind R>
EvalFn Interpreter::operandsEvaluator(Op op)
{
    switch (op) {
    case Op::Add:
        return &evalOperands<L, R, int(Op::Add)>;
    case Op::Sub:
        return &evalOperands<L, R, int(Op::Sub)>;
    default:
        return &evalOperands<L, R, -1>;
    }
}

EvalFn Interpreter::binaryEvaluator(const BinaryExpr &e)
{
    using K = Expr::Kind;
    const K l = e.left->kind, r = e.right->kind;
    // Only the pairs local–literal, local–local and literal–local get evaluators of their own.
    // Every other pair uses the general binary path.
    if (l == K::Local && r == K::Literal)
        return operandsEvaluator<K::Local, K::Literal>(e.op);
    if (l == K::Local && r == K::Local)
        return operandsEvaluator<K::Local, K::Local>(e.op);
    if (l == K::Literal && r == K::Local)
        return operandsEvaluator<K::Literal, K::Local>(e.op);
    return &evalAs<K::Binary>;
}

template <Expr::Kind L, Expr::Kind R, Op O>
bool Interpreter::testOperands(Interpreter &in, const Expr *e)
{
    const auto *b = static_cast<const BinaryExpr *>(e);
    const Value &x = in.operand<L>(b->left.get());
    const Value &y = in.operand<R>(b->right.get());
    // When a side is not an integer, evalCondition looks at the whole node again and takes its
    // general path.
    if (!x.isInteger() || !y.isInteger())
        return in.evalCondition(e);
    if constexpr (O == Op::Eq)
        return x.integer() == y.integer();
    else if constexpr (O == Op::Ne)
        return x.integer() != y.integer();
    else if constexpr (O == Op::Lt)
        return x.integer() < y.integer();
    else if constexpr (O == Op::Le)
        return x.integer() <= y.integer();
    else if constexpr (O == Op::Gt)
        return x.integer() > y.integer();
    else
        return x.integer() >= y.integer();
}

bool Interpreter::testAny(Interpreter &in, const Expr *e)
{
    return in.evalCondition(e);
}

template <Expr::Kind L, Expr::Kind R>
TestFn Interpreter::operandsTest(Op op)
{
    switch (op) {
    case Op::Eq:
        return &testOperands<L, R, Op::Eq>;
    case Op::Ne:
        return &testOperands<L, R, Op::Ne>;
    case Op::Lt:
        return &testOperands<L, R, Op::Lt>;
    case Op::Le:
        return &testOperands<L, R, Op::Le>;
    case Op::Gt:
        return &testOperands<L, R, Op::Gt>;
    default:
        return &testOperands<L, R, Op::Ge>;
    }
}

TestFn Interpreter::conditionTest(const Expr &condition)
{
    using K = Expr::Kind;
    // Only comparisons between a local and a literal, or two locals, get a test of their own. A
    // literal on the left uses testAny.
    if (condition.kind != K::Binary)
        return &testAny;
    const auto &b = static_cast<const BinaryExpr &>(condition);
    if (b.op < Op::Eq || b.op > Op::Ge)
        return &testAny;
    const K l = b.left->kind, r = b.right->kind;
    if (l == K::Local && r == K::Literal)
        return operandsTest<K::Local, K::Literal>(b.op);
    if (l == K::Local && r == K::Local)
        return operandsTest<K::Local, K::Local>(b.op);
    return &testAny;
}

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

// The chosen function is what a node's eval calls. A kind not listed falls back to the Name
// evaluator, which fails as an unresolved name.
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
    case K::Chain:
        return &evalAs<K::Chain>;
    case K::WithName:
        return &evalAs<K::WithName>;
    case K::Convert:
        return &evalAs<K::Convert>;
    case K::SetOf:
        return &evalAs<K::SetOf>;
    case K::ArrayOf:
        return &evalAs<K::ArrayOf>;
    case K::Formatted:
        return &evalAs<K::Formatted>;
    }
    return &evalAs<K::Name>;
}

// A kind not listed runs as an empty statement.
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
    case K::With:
        return &execAs<K::With>;
    }
    return &execAs<K::Empty>;
}

namespace ast {

// The AST stores its kinds as bytes, and these entries cast them back to the enum before choosing
// the function.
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
