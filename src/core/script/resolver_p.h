#pragma once
// The resolver: replaces every name of a parsed script once, variables by cells, routines by
// themselves, types by their descriptions, host names by their registration, and makes values
// fit the declared types they are assigned to. Its parts: resolver.cpp (declarations, types,
// scopes and the lookup of names), resolverstmts.cpp (statements, with, the names a script
// assigns), resolverexprs.cpp (expressions, calls and conversions).
#include "core/script/ast.h"
#include "core/script/program.h"
#include "core/script/scripterror.h"

#include <QSet>

namespace script {

class Engine;
struct StdRoutine;

// [..] written where an array is wanted: the values in order, not a set.
inline void markArray(ast::ExprPtr &e)
{
    if (e->kind == ast::Expr::Kind::Brackets)
        static_cast<ast::BracketsExpr &>(*e).array = true;
}

class Resolver
{
public:
    Resolver(Engine &engine, Program &program) : m_engine(engine), m_program(program) {}

    void run();
    // An expression typed while a run is paused: the routine's names as they were resolved,
    // and those of the routines around it.
    void resolveWatch(const ast::Routine *routine, ast::ExprPtr &e);

private:
    enum class What {
        None, Local, Ref, Outer, Global, Const, Type, Routine, Result, HostObject, HostRoutine, IncDec, Std, HostName,
        WithField,  // a field of the record of a with
        WithMember, // a name inside a with over an object: the run decides (ast.h, WithNameExpr)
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
        bool implicit = false; // a variable the script assigns without declaring it
        int block = -1;        // WithField and WithMember: the with's block
    };
    static Found found(What what, int index = -1, Value value = Value());
    struct Scope {
        Scope *outer = nullptr;
        const ast::Routine *routine = nullptr;
        QHash<QString, int> cells;
        QHash<QString, int> refs;
        QHash<QString, Value> consts;
        QHash<QString, TypePtr> types;
        QHash<QString, const ast::Routine *> routines;
        QHash<int, TypePtr> cellTypes; // declared types of cells, by slot
        QHash<int, TypePtr> refTypes;  // of var parameters
        QSet<QString> implicitCells;   // assigned without being declared
    };
    // The names a statement gives the statements inside it: "on E: X do" names E; "with x do"
    // makes the fields or members of x names.
    struct Block {
        QString key;   // on: the variable
        Found found;
        bool with = false;
        TypePtr record;     // with over a record the compiler knows
        ast::ExprPtr path;  // with: the subject as a variable and its parts, or a temp
    };
    using Named = std::vector<std::pair<QString, ast::Pos>>;
    enum class Target { Assign, ForVariable, VarArgument };

    [[noreturn]] static void error(const QString &message, ast::Pos p);
    [[noreturn]] static void undeclared(const QString &name, ast::Pos p);
    [[noreturn]] static void wrongArguments(const QString &name, ast::Pos p);

    // --- declarations and types (resolver.cpp) ---
    void checkFree(const QString &name, const QString &key, ast::Pos p) const;
    void declareGlobal(const QString &name, ast::Pos p, const TypePtr &type, ast::ExprPtr *init);
    void declareConst(const QString &name, ast::Pos p, Value value);
    void declareType(const QString &name, ast::Pos p, TypePtr type);
    void declareConstsAndTypes(ast::Declarations &d);
    TypePtr variableType(const ast::VarDecl &v);
    Value initialised(const TypePtr &type, ast::ExprPtr &init);
    Value structured(const TypePtr &type, ast::InitListExpr &list);
    Value constant(ast::ExprPtr &e);
    Value evaluateConstant(const ast::Expr *e);
    qint64 ordinalConstant(ast::ExprPtr &e);
    TypePtr findType(const QString &key) const;
    TypePtr resolveType(ast::TypeSpec &ts);
    TypePtr typeOf(ast::TypeSpec &ts);
    TypePtr arrayType(ast::TypeSpec &ts);
    void rangeOf(std::pair<ast::ExprPtr, ast::ExprPtr> &range, qint64 &low, qint64 &high);
    void resolveSignatures(std::vector<std::unique_ptr<ast::Routine>> &routines);
    void resolveRoutine(ast::Routine &r, Scope *outer);
    ast::ExprPtr newTemp(ast::Pos p, const QString &name, const TypePtr &type);

    // --- names ---
    Found lookup(const QString &key, const QString &name) const { return lookupBelow(int(m_blocks.size()), key, name); }
    // The meaning of a name outside the blocks from `top` on (a with's fallback).
    Found lookupBelow(int top, const QString &key, const QString &name) const;
    // The meaning of a name that no with can take (a for loop's variable, Inc, Exit).
    Found lookupPastWiths(const QString &key, const QString &name) const;
    ast::ExprPtr slotExpr(const Found &f, ast::Pos p, const QString &name) const;

    // --- statements (resolverstmts.cpp) ---
    void resolveList(ast::StmtList &list);
    void resolveStmt(ast::StmtPtr &s);
    void resolveAssign(ast::AssignStmt &a);
    void resolveWith(ast::WithStmt &w);
    void resolveOn(ast::TryStmt::On &on);
    void resolveCallStmt(ast::StmtPtr &s);
    void resolveExit(ast::ExitStmt &e);
    TypePtr resolveTarget(ast::ExprPtr &e, Target what = Target::Assign);
    ast::ExprPtr withPath(ast::ExprPtr subject, ast::WithStmt &w);
    static bool declarable(const Found &f);
    Named assignedNames(const ast::StmtList &list) const;
    void collect(const ast::Stmt *s, Named &out) const;
    void collectCall(const ast::Expr *e, Named &out) const;
    static bool appends(const ast::AssignStmt &a);

    // --- expressions (resolverexprs.cpp) ---
    void resolveExpr(ast::ExprPtr &e);
    ast::ExprPtr resolveBrackets(ast::BracketsExpr &b);
    ast::ExprPtr resolveName(const ast::NameExpr &n);
    ast::ExprPtr resolveFound(const ast::NameExpr &n, const Found &f);
    ast::ExprPtr resolveCall(ast::CallExpr &c);
    ast::ExprPtr call(const ast::NameExpr &n, const ast::Routine *r, ast::ExprList args);
    ast::ExprPtr call(const ast::NameExpr &n, const Found &f, ast::ExprList args);
    ast::ExprPtr callStd(const ast::NameExpr &n, const StdRoutine &std, ast::ExprList args);
    ast::ExprPtr typeQuery(const ast::NameExpr &n, ast::ExprList &args);
    QString callError(const ast::NameExpr &n, const Found &f, int count) const;
    ast::ExprPtr withField(const ast::NameExpr &n, const Found &f);
    ast::ExprPtr withName(const ast::NameExpr &n, const Found &f, ast::ExprList *args);
    // The value made to fit the declared type (refused at compile time where Pascal refuses it).
    ast::ExprPtr fitted(ast::ExprPtr value, const TypePtr &type);
    // Whether a value assigned to a variable of that type must be made to fit at run time.
    bool needsConversion(const ast::Expr &value, const TypePtr &type);
    int hopsTo(const ast::Routine &r) const;
    static bool isConstant(const ast::Expr *e);
    static bool pure(const ast::Expr *e);

    Engine &m_engine;
    Program &m_program;
    QHash<QString, Value> m_globalConsts;
    QHash<QString, TypePtr> m_globalTypes;
    QHash<int, TypePtr> m_globalSlotTypes;
    QSet<QString> m_implicitGlobals;
    QHash<const ast::TypeSpec *, TypePtr> m_types;
    Scope *m_scope = nullptr;
    std::vector<Value> *m_frameSize = nullptr; // the frame of the routine whose body is resolved
    std::vector<Block> m_blocks;               // of the statements being resolved, innermost last
    int m_loops = 0;
};

} // namespace script
