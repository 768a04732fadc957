#pragma once
// The tree of a compiled script. The parser builds it with names; the resolver then replaces
// every name by what it stands for (a variable slot, a routine, a host object), so running the
// tree looks nothing up by name except members of host objects.
#include "core/script/value.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace script {
class Interpreter;
}

namespace script::ast {

struct Pos {
    int line = 0;
    int column = 0;
};

enum class Op : quint8 { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge };
enum class UnOp : quint8 { Neg, Not };

struct Expr {
    enum class Kind : quint8 {
        Name, Call, // as parsed; the resolver replaces them
        Literal, Local, Global, Ref, HostObject, HostName, CallScript, CallHost, CallStd, Member, Index, Unary,
        Binary,
    };
    Expr(Kind k, Pos p) : kind(k), pos(p) {}
    virtual ~Expr() = default;
    Kind kind;
    Pos pos;
    int height = 1; // of the tree below; the parser bounds it (evaluating it recurses)
};
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

inline int heightOf(const ExprList &list)
{
    int h = 0;
    for (const auto &e : list)
        h = std::max(h, e->height);
    return h;
}

struct NameExpr : Expr {
    NameExpr(Pos p, QString n) : Expr(Kind::Name, p), name(std::move(n)), key(name.toUpper()) {}
    QString name;
    QString key;
};

// A name called with parentheses, before resolution.
struct CallExpr : Expr {
    CallExpr(Pos p, std::unique_ptr<NameExpr> c, ExprList a) : Expr(Kind::Call, p), callee(std::move(c)), args(std::move(a))
    {
        height = 1 + heightOf(args);
    }
    std::unique_ptr<NameExpr> callee;
    ExprList args;
};

struct LiteralExpr : Expr {
    LiteralExpr(Pos p, Value v) : Expr(Kind::Literal, p), value(std::move(v)) {}
    Value value;
};

// Local, Global and Ref (a var parameter: the slot holds the caller's variable).
struct SlotExpr : Expr {
    SlotExpr(Kind k, Pos p, int s, QString n) : Expr(k, p), slot(s), name(std::move(n)) {}
    int slot;
    QString name;
};

// An object registered on the engine, by its index.
struct HostObjectExpr : Expr {
    HostObjectExpr(Pos p, int i) : Expr(Kind::HostObject, p), index(i) {}
    int index;
};

// A name the engine resolves at run time (a form's component, Self).
struct HostNameExpr : Expr {
    HostNameExpr(Pos p, QString n) : Expr(Kind::HostName, p), name(std::move(n)) {}
    QString name;
    mutable Value cache;
};

struct CallScriptExpr : Expr {
    CallScriptExpr(Pos p, int r, ExprList a) : Expr(Kind::CallScript, p), routine(r), args(std::move(a)) {}
    int routine;
    ExprList args;
};

struct CallHostExpr : Expr {
    CallHostExpr(Pos p, int i, ExprList a) : Expr(Kind::CallHost, p), index(i), args(std::move(a)) {}
    int index;
    ExprList args;
};

using StdFn = Value (*)(Interpreter &, Args &);

struct CallStdExpr : Expr {
    CallStdExpr(Pos p, StdFn f, ExprList a) : Expr(Kind::CallStd, p), fn(f), args(std::move(a)) {}
    StdFn fn;
    ExprList args;
};

// object.name or object.name(args): the member is looked up when it runs.
struct MemberExpr : Expr {
    MemberExpr(Pos p, ExprPtr o, QString n) : Expr(Kind::Member, p), object(std::move(o)), name(std::move(n)), key(name.toUpper())
    {
        height = 1 + object->height;
    }
    ExprPtr object;
    QString name;
    QString key;
    ExprList args;
    bool called = false; // written with parentheses
};

// s[i]: the i-th character, counted from 1.
struct IndexExpr : Expr {
    IndexExpr(Pos p, ExprPtr o, ExprPtr i) : Expr(Kind::Index, p), object(std::move(o)), index(std::move(i))
    {
        height = 1 + std::max(object->height, index->height);
    }
    ExprPtr object;
    ExprPtr index;
};

struct UnaryExpr : Expr {
    UnaryExpr(Pos p, UnOp o, ExprPtr e) : Expr(Kind::Unary, p), op(o), operand(std::move(e)) { height = 1 + operand->height; }
    UnOp op;
    ExprPtr operand;
};

struct BinaryExpr : Expr {
    BinaryExpr(Pos p, Op o, ExprPtr l, ExprPtr r) : Expr(Kind::Binary, p), op(o), left(std::move(l)), right(std::move(r))
    {
        height = 1 + std::max(left->height, right->height);
    }
    Op op;
    ExprPtr left;
    ExprPtr right;
};

// --- statements ---

struct Stmt {
    enum class Kind : quint8 {
        Empty, Compound, Assign, Call, If, While, Repeat, For, Case, TryExcept, TryFinally, Raise, Break, Continue,
        Exit, IncDec,
    };
    Stmt(Kind k, Pos p) : kind(k), pos(p) {}
    virtual ~Stmt() = default;
    Kind kind;
    Pos pos;
};
using StmtPtr = std::unique_ptr<Stmt>;
using StmtList = std::vector<StmtPtr>;

struct CompoundStmt : Stmt {
    explicit CompoundStmt(Pos p) : Stmt(Kind::Compound, p) {}
    StmtList body;
};

struct AssignStmt : Stmt {
    AssignStmt(Pos p, ExprPtr t, ExprPtr v) : Stmt(Kind::Assign, p), target(std::move(t)), value(std::move(v)) {}
    ExprPtr target;
    ExprPtr value;
};

struct CallStmt : Stmt {
    CallStmt(Pos p, ExprPtr c, QString n) : Stmt(Kind::Call, p), call(std::move(c)), name(std::move(n)) {}
    ExprPtr call;
    QString name; // the called name as written ("inherited", "SetFocus")
};

struct IfStmt : Stmt {
    explicit IfStmt(Pos p) : Stmt(Kind::If, p) {}
    ExprPtr condition;
    StmtPtr then;
    StmtPtr otherwise;
};

struct WhileStmt : Stmt {
    explicit WhileStmt(Pos p) : Stmt(Kind::While, p) {}
    ExprPtr condition;
    StmtPtr body;
};

struct RepeatStmt : Stmt {
    explicit RepeatStmt(Pos p) : Stmt(Kind::Repeat, p) {}
    StmtList body;
    ExprPtr condition;
};

struct ForStmt : Stmt {
    explicit ForStmt(Pos p) : Stmt(Kind::For, p) {}
    ExprPtr variable;
    ExprPtr from;
    ExprPtr to;
    bool down = false;
    StmtPtr body;
};

struct CaseStmt : Stmt {
    explicit CaseStmt(Pos p) : Stmt(Kind::Case, p) {}
    struct Label {
        ExprPtr low;
        ExprPtr high; // a..b
    };
    struct Branch {
        std::vector<Label> labels;
        StmtPtr body;
    };
    ExprPtr selector;
    std::vector<Branch> branches;
    StmtList otherwise;
};

// try .. except .. end and try .. finally .. end.
struct TryStmt : Stmt {
    TryStmt(Kind k, Pos p) : Stmt(k, p) {}
    StmtList body;
    StmtList handler;
};

struct RaiseStmt : Stmt {
    explicit RaiseStmt(Pos p) : Stmt(Kind::Raise, p) {}
    ExprPtr exception; // none: raise the exception being handled again
};

struct IncDecStmt : Stmt {
    IncDecStmt(Pos p, ExprPtr t, ExprPtr a, bool d) : Stmt(Kind::IncDec, p), target(std::move(t)), amount(std::move(a)), down(d) {}
    ExprPtr target;
    ExprPtr amount; // none: 1
    bool down;
};

// --- declarations ---

struct VarDecl {
    QString name;
    Pos pos;
    ExprPtr init;
};

struct ConstDecl {
    QString name;
    Pos pos;
    ExprPtr value;
};

struct Param {
    QString name;
    Pos pos;
    bool byRef = false;
};

struct Routine {
    QString name;
    QString key;
    bool function = false;
    Pos pos;
    Pos bodyPos; // its begin
    std::vector<Param> params;
    std::vector<VarDecl> vars;
    std::vector<ConstDecl> consts;
    std::unique_ptr<CompoundStmt> body;
    // Filled by the resolver: the frame holds the value parameters, Result and the locals,
    // each starting from this copy.
    std::vector<Value> frame;
    int resultSlot = -1;
    bool hasRefParams = false;
    // The routine's names (upper case) as the resolver left them, so an expression typed while
    // the routine is paused (a watch) sees its parameters, Result, locals and constants.
    QHash<QString, int> cellNames;
    QHash<QString, int> refNames;
    QHash<QString, Value> constNames;
};

struct Script {
    std::vector<VarDecl> vars;
    std::vector<ConstDecl> consts;
    std::vector<std::unique_ptr<Routine>> routines;
    std::unique_ptr<CompoundStmt> main; // none when the script only declares
    int mainOffset = -1;                // where the main statements start in the source
};

} // namespace script::ast
