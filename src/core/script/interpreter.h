#pragma once
// Runs a compiled tree. One per engine; runs nest (an event raised by a script runs another
// routine inside the first run) and share the limits of the outermost run.
#include "core/script/ast.h"
#include "core/script/program.h"
#include "core/script/scripterror.h"

#include <QElapsedTimer>
#include <QVarLengthArray>

#include <exception>
#include <memory>
#include <vector>

namespace script {

class Engine;
class ValueStack;

// Nested calls of script routines allowed before "Stack overflow" (the script stack holds them;
// a call that would leave too little of it for the host routines ends the run sooner).
constexpr int kMaxCallDepth = 100000;

class Interpreter
{
public:
    explicit Interpreter(Engine &engine);
    ~Interpreter();

    void runMain(const std::shared_ptr<Program> &program);
    Value call(const std::shared_ptr<Program> &program, const ast::Routine &routine, Args &args);
    // A constant expression of the compiler (no variables, no host).
    Value evaluate(const ast::Expr *expr);
    // An expression resolved by compileWatch, in the frame being run (the paused one), or over
    // the program's globals between runs.
    Value evaluateWatch(Program *program, const ast::Expr *expr);
    // What is being run: the program and the routine of the current frame (nullptr: the main block).
    Program *program() const { return m_program; }
    const ast::Routine *routine() const { return m_frame ? m_frame->routine : nullptr; }

    Engine &engine() { return m_engine; }
    // The routines that run each kind of node (ast.h).
    static ast::EvalFn evaluatorFor(ast::Expr::Kind kind);
    static ast::ExecFn executorFor(ast::Stmt::Kind kind);
    // The routine of a binary operator whose operands are local variables or literals: they are
    // read where they are (i < 2, n - 1).
    static ast::EvalFn binaryEvaluator(const ast::BinaryExpr &e);
    // The test of a condition: of a comparison of local variables and literals, made for it.
    static ast::TestFn conditionTest(const ast::Expr &condition);
    int depth() const { return m_depth; }
    // The message of the exception the innermost except block running handles; '' outside one.
    QString handledMessage() const;
    // Waits, within the run's time limit and stop (Sleep).
    void sleep(qint64 ms);

private:
    using Flow = ast::Flow;
    // A routine's frame: its cells, its var parameters, and the frame of the routine it is
    // nested in.
    struct Frame {
        Value *cells = nullptr;
        Value **refs = nullptr;
        const ast::Routine *routine = nullptr;
        Frame *outer = nullptr;
    };
    // A variable with the parts of it an expression names: a[i].x is a, [i], .x. Indexes are
    // evaluated once, when it is found.
    struct Place {
        const ast::Expr *root = nullptr;
        QVarLengthArray<std::pair<const ast::Expr *, Value>, 4> steps;
    };
    // An exception an except block handles; object is the E of its "on E: X do", which the
    // handler may change before it raises it again.
    struct Handling {
        std::exception_ptr error;
        QString message;
        QString className;
        Value object;
    };

    template <typename Fn>
    auto guardedRun(Program *program, Fn &&fn);
    void checkLimits();
    void lineHook(int line);
    void tick(const ast::Stmt *s);
    void tickLoop();

    Flow exec(const ast::Stmt *s);
    Flow execList(const ast::StmtList &list);
    Flow execFor(const ast::ForStmt *s);
    Flow execCase(const ast::CaseStmt *s);
    Flow execTryExcept(const ast::TryStmt *s);
    Flow execTryFinally(const ast::TryStmt *s);
    Flow execWith(const ast::WithStmt *s);
    void execRaise(const ast::RaiseStmt *s);
    void execIncDec(const ast::IncDecStmt *s);
    void execExit(const ast::ExitStmt *s);
    void assign(const ast::Expr *target, Value value);
    bool appendInPlace(const ast::AssignStmt *a);

    bool locate(const ast::Expr *e, Place &place);
    Value *reach(const Place &place, int steps, bool write, Value &temp);
    Value readPlace(const Place &place);
    void writePlace(const Place &place, Value value);

    Value eval(const ast::Expr *e) { return e->run(*this, e); }
    Value evalKind(ast::Expr::Kind kind, const ast::Expr *e);
    Flow execKind(ast::Stmt::Kind kind, const ast::Stmt *s);
    template <ast::Expr::Kind K>
    static Value evalAs(Interpreter &in, const ast::Expr *e);
    template <ast::Stmt::Kind K>
    static Flow execAs(Interpreter &in, const ast::Stmt *s);
    template <ast::Expr::Kind L, ast::Expr::Kind R, int O>
    static Value evalOperands(Interpreter &in, const ast::Expr *e);
    template <ast::Expr::Kind L, ast::Expr::Kind R, ast::Op O>
    static bool testOperands(Interpreter &in, const ast::Expr *e);
    static bool testAny(Interpreter &in, const ast::Expr *e);
    template <ast::Expr::Kind L, ast::Expr::Kind R>
    static ast::EvalFn operandsEvaluator(ast::Op op);
    template <ast::Expr::Kind L, ast::Expr::Kind R>
    static ast::TestFn operandsTest(ast::Op op);
    template <ast::Expr::Kind K>
    const Value &operand(const ast::Expr *e) const;
    Value evalBinary(const ast::BinaryExpr *e);
    Value evalChain(const ast::ChainExpr *e);
    Value evalWithName(const ast::WithNameExpr *e);
    bool withHas(const ast::WithNameExpr *e);
    Value evalIndex(const ast::IndexExpr *e);
    Value evalMember(const ast::MemberExpr *e);
    Value evalHostName(const ast::HostNameExpr *e);
    Value evalSet(const ast::SetOfExpr *e);
    Value evalFormatted(const ast::FormattedExpr *e);
    bool evalCondition(const ast::Expr *e);
    Value callScript(const ast::CallScriptExpr *e);
    Value callScriptByRef(const ast::CallScriptExpr *e);
    Value callScriptCopying(const ast::CallScriptExpr *e);
    Value callHost(const ast::CallHostExpr *e);
    Value callStd(const ast::CallStdExpr *e);
    Value invoke(const ast::Routine &r, Value *cells, Value **refs, Frame *outer);
    Args evalArgs(const ast::ExprList &list);
    Value *slotOf(const ast::Expr *e);
    const Value *peek(const ast::Expr *e);
    Value invokeRoutine(const ast::Routine &r, Value *cells, Value **refs, Frame *outer);

    Engine &m_engine;
    Program *m_program = nullptr;
    Frame *m_frame = nullptr;
    const ast::Stmt *m_stmt = nullptr; // the statement running, for the position of an error
    bool m_hooked = false;             // the engine has a line hook (the debugger runs)
    int m_depth = 0;
    quint32 m_ticks = 0;
    QElapsedTimer m_clock;
    qint64 m_deadline = 0;   // ms on m_clock; 0: none
    qint64 m_lastEvents = 0; // when non-input events were last processed
    std::vector<Handling> m_handling; // exceptions of the except blocks running
    std::unique_ptr<ValueStack> m_stack;
    const char *m_stackFloor = nullptr; // calls below it end the run (runstack.h)
    const char *m_stackLowest = nullptr;
};

// A variable's cell: of the frame, of the globals, the caller's (a var parameter), or of an
// enclosing routine's frame.
NUVREX_SCRIPT_HOT Value *Interpreter::slotOf(const ast::Expr *e)
{
    const auto *s = static_cast<const ast::SlotExpr *>(e);
    switch (e->kind) {
    case ast::Expr::Kind::Local:
        return &m_frame->cells[s->slot];
    case ast::Expr::Kind::Global:
        return &m_program->globals[size_t(s->slot)];
    case ast::Expr::Kind::Ref:
        return m_frame->refs[s->slot];
    case ast::Expr::Kind::Outer: {
        Frame *f = m_frame;
        for (int k = 0; k < s->hops; ++k)
            f = f->outer;
        return s->byRef ? f->refs[s->slot] : &f->cells[s->slot];
    }
    default:
        fail(QStringLiteral("Variable required"));
    }
}

// The value of a variable or literal without copying it; nullptr for any other expression.
NUVREX_SCRIPT_HOT const Value *Interpreter::peek(const ast::Expr *e)
{
    // The two most common first.
    if (e->kind == ast::Expr::Kind::Local)
        return &m_frame->cells[static_cast<const ast::SlotExpr *>(e)->slot];
    if (e->kind == ast::Expr::Kind::Literal)
        return &static_cast<const ast::LiteralExpr *>(e)->value;
    switch (e->kind) {
    case ast::Expr::Kind::Global:
    case ast::Expr::Kind::Ref:
    case ast::Expr::Kind::Outer:
        return slotOf(e);
    default:
        return nullptr;
    }
}

} // namespace script
