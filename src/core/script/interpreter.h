#pragma once
// Runs a compiled tree. One per engine; runs nest (an event raised by a script runs another
// routine inside the first run) and share the limits of the outermost run.
#include "core/script/ast.h"

#include <QElapsedTimer>

#include <exception>
#include <memory>
#include <vector>

namespace script {

class Engine;
struct Program;

// Nested calls of script routines allowed before "Stack overflow".
constexpr int kMaxCallDepth = 256;

class Interpreter
{
public:
    explicit Interpreter(Engine &engine) : m_engine(engine) {}

    void runMain(const std::shared_ptr<Program> &program);
    Value call(const std::shared_ptr<Program> &program, const ast::Routine &routine, Args &args);
    // A constant expression of the compiler (no variables, no host).
    Value evaluate(const ast::Expr *expr);
    // An expression resolved by compileWatch, in the frame being run (the paused one), or over
    // the program's globals between runs.
    Value evaluateWatch(Program *program, const ast::Expr *expr);
    // What is being run: the program and the routine of the current frame (nullptr: the main block).
    Program *program() const { return m_program; }
    const ast::Routine *routine() const { return m_frame.routine; }

    Engine &engine() { return m_engine; }
    int depth() const { return m_depth; }

private:
    enum class Flow { Normal, Break, Continue, Exit };
    struct Frame {
        Value *cells = nullptr;
        Value **refs = nullptr;
        const ast::Routine *routine = nullptr;
    };

    template <typename Fn>
    auto guardedRun(Program *program, Fn &&fn);
    void checkLimits();
    void lineHook(int line);
    void tick(const ast::Stmt *s);
    void tickLoop();

    Flow exec(const ast::Stmt *s);
    Flow execStatement(const ast::Stmt *s);
    Flow execList(const ast::StmtList &list);
    Flow execFor(const ast::ForStmt *s);
    Flow execCase(const ast::CaseStmt *s);
    Flow execTryExcept(const ast::TryStmt *s);
    Flow execTryFinally(const ast::TryStmt *s);
    void execRaise(const ast::RaiseStmt *s);
    void execIncDec(const ast::IncDecStmt *s);
    void assign(const ast::Expr *target, Value value);

    Value eval(const ast::Expr *e);
    Value evalBinary(const ast::BinaryExpr *e);
    Value evalIndex(const ast::IndexExpr *e);
    Value evalMember(const ast::MemberExpr *e);
    Value evalHostName(const ast::HostNameExpr *e);
    Value callScript(const ast::CallScriptExpr *e);
    Value callHost(const ast::CallHostExpr *e);
    Value callStd(const ast::CallStdExpr *e);
    Value invoke(const ast::Routine &r, Value *cells, Value **refs);
    Args evalArgs(const ast::ExprList &list);
    Value *slotOf(const ast::Expr *e);

    Engine &m_engine;
    Program *m_program = nullptr;
    Frame m_frame;
    int m_depth = 0;
    quint32 m_ticks = 0;
    QElapsedTimer m_clock;
    qint64 m_deadline = 0;   // ms on m_clock; 0: none
    qint64 m_lastEvents = 0; // when non-input events were last processed
    std::vector<std::exception_ptr> m_handling; // exceptions of the except blocks running
};

} // namespace script
