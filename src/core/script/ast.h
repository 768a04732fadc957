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

// The tree walker's hot paths are inlined into the routine of each kind of node, so a script
// call costs few C++ calls. Without optimisation (a debugging build) they stay functions of their
// own: forced inlining there only makes each frame larger.
#ifdef __OPTIMIZE__
#define NUVREX_SCRIPT_HOT [[gnu::always_inline]] inline
#define NUVREX_SCRIPT_HOT_MEMBER [[gnu::always_inline]]
#else
#define NUVREX_SCRIPT_HOT inline
#define NUVREX_SCRIPT_HOT_MEMBER
#endif

namespace script {
class Interpreter;
}

namespace script::ast {

struct Pos {
    int line = 0;
    int column = 0;
};

enum class Op : quint8 { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge, In };
enum class UnOp : quint8 { Neg, Not };

struct Expr;
struct Stmt;
// Each node carries the interpreter's routine for its kind: a run calls it directly, and each
// place in the interpreter that evaluates a part has a call of its own to predict.
using EvalFn = Value (*)(Interpreter &, const Expr *);
enum class Flow : quint8 { Normal, Break, Continue, Exit };
using ExecFn = Flow (*)(Interpreter &, const Stmt *);
// How a statement tests its condition (the resolver picks one for the condition's shape).
using TestFn = bool (*)(Interpreter &, const Expr *);
EvalFn evaluatorFor(quint8 kind);
ExecFn executorFor(quint8 kind);

struct Expr {
    enum class Kind : quint8 {
        Name, Call, Brackets, InitList, // as parsed; the resolver replaces them
        Literal, Local, Global, Ref, Outer, HostObject, HostName, CallScript, CallHost, CallStd, Member, Index, Unary,
        Binary, Chain, SetOf, ArrayOf, Formatted, WithName, Convert,
    };
    Expr(Kind k, Pos p) : kind(k), pos(p), run(evaluatorFor(quint8(k))) {}
    virtual ~Expr() = default;
    Kind kind;
    Pos pos;
    EvalFn run;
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

// Local, Global and Ref (a var parameter: the slot holds the caller's variable); Outer is a
// variable of an enclosing routine, hops frames up (byRef: one of its var parameters).
struct SlotExpr : Expr {
    SlotExpr(Kind k, Pos p, int s, QString n) : Expr(k, p), slot(s), name(std::move(n)) {}
    int slot;
    QString name;
    int hops = 0;
    bool byRef = false;
    TypePtr type; // declared; none: a variant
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

struct Routine;

// A call of a script routine; a nested routine gets the frame of its enclosing routine, found
// hops frames up from the caller's (-1: a routine of the script's top level).
struct CallScriptExpr : Expr {
    CallScriptExpr(Pos p, const Routine *r, ExprList a) : Expr(Kind::CallScript, p), routine(r), args(std::move(a)) {}
    const Routine *routine;
    ExprList args;
    int hops = -1;
};

struct CallHostExpr : Expr {
    CallHostExpr(Pos p, int i, ExprList a) : Expr(Kind::CallHost, p), index(i), args(std::move(a)) {}
    int index;
    ExprList args;
};

using StdFn = Value (*)(Interpreter &, Args &);

// varArgs: bit k set when argument k is a variable the routine changes (SetLength, Delete ...).
struct CallStdExpr : Expr {
    CallStdExpr(Pos p, StdFn f, ExprList a) : Expr(Kind::CallStd, p), fn(f), args(std::move(a)) {}
    StdFn fn;
    ExprList args;
    quint32 varArgs = 0;
    bool pure = true;     // runs no script code and changes no variable of the script
    bool writes = false;  // Write or WriteLn: each argument is written as soon as it is evaluated
    TypePtr result;       // the declared type of the result, when the routine has one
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

// s[i]: the i-th character, counted from 1; a[i]: an element of an array.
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

// a + b - c + ...: operators of one precedence in a row, applied from the left. A chain is read
// and run without recursing, so its length does not count as nesting.
struct ChainExpr : Expr {
    struct Link {
        Op op;
        Pos pos;
        ExprPtr operand;
    };
    ChainExpr(Pos p, ExprPtr f, std::vector<Link> l) : Expr(Kind::Chain, p), first(std::move(f)), links(std::move(l))
    {
        height = first->height;
        for (const Link &k : links)
            height = std::max(height, k.operand->height);
        ++height;
    }
    ExprPtr first;
    std::vector<Link> links;
};

// A name inside "with x do" whose meaning the run decides: a member of x when x has one of that
// name, else what the name means outside (none: the error that meaning gave when compiled).
struct WithNameExpr : Expr {
    WithNameExpr(Pos p, std::unique_ptr<MemberExpr> m) : Expr(Kind::WithName, p), member(std::move(m))
    {
        height = 1 + member->height;
    }
    std::unique_ptr<MemberExpr> member; // over the subject; its args are the call's when it has its own
    const ExprList *args = nullptr;     // the call's arguments, evaluated as values for the member
    ExprPtr fallback;
    QString fallbackError;
    // The script declares the name: a bare Qt property of the subject (x, size, font) does not
    // take it, only the members a script is written against (hostmembers.h).
    bool ownName = false;
};

// A value made to fit a declared type where the compiler cannot tell that it does (Byte's range,
// a real into an Integer, nil into a dynamic array).
struct ConvertExpr : Expr {
    ConvertExpr(ExprPtr v, TypePtr t) : Expr(Kind::Convert, v->pos), value(std::move(v)), type(std::move(t))
    {
        height = 1 + value->height;
    }
    ExprPtr value;
    TypePtr type;
};

// [a, b..c] as written: a set, or the items of an open array (Format's arguments).
struct BracketsExpr : Expr {
    explicit BracketsExpr(Pos p) : Expr(Kind::Brackets, p) {}
    struct Item {
        ExprPtr low;
        ExprPtr high; // a..b
    };
    std::vector<Item> items;
    bool array = false; // written where an array is wanted
};

// SetOf: the set of the items (ranges included); ArrayOf: an open array of them in order.
struct SetOfExpr : Expr {
    SetOfExpr(Kind k, Pos p) : Expr(k, p) {}
    std::vector<BracketsExpr::Item> items;
};

// (1, 2, 3) and (X: 1; Y: 2): the initial value of a structured constant or variable.
struct InitListExpr : Expr {
    explicit InitListExpr(Pos p) : Expr(Kind::InitList, p) {}
    ExprList items;
    std::vector<QString> fields; // the record's field names; empty for an array
};

// x:width:decimals, an argument of Write and WriteLn.
struct FormattedExpr : Expr {
    FormattedExpr(Pos p, ExprPtr v) : Expr(Kind::Formatted, p), value(std::move(v)) { height = 1 + value->height; }
    ExprPtr value;
    ExprPtr width;
    ExprPtr decimals;
};

// --- types as written ---

struct TypeSpec {
    enum class Kind : quint8 { Named, Array, DynArray, Record, Set, Enum, Subrange };
    Kind kind = Kind::Named;
    Pos pos;
    QString name;                                // Named
    std::vector<std::pair<ExprPtr, ExprPtr>> ranges; // Array: low..high of each dimension (high none: a named type in low)
    std::shared_ptr<TypeSpec> element;           // Array, DynArray, Set
    struct Field {
        QString name;
        Pos pos;
        std::shared_ptr<TypeSpec> type;
    };
    std::vector<Field> fields;  // Record
    std::vector<QString> names; // Enum
    std::vector<Pos> namePos;
    ExprPtr low, high;          // Subrange
};
using TypeSpecPtr = std::shared_ptr<TypeSpec>;

// --- statements ---

struct Stmt {
    enum class Kind : quint8 {
        Empty, Compound, Assign, Call, If, While, Repeat, For, Case, TryExcept, TryFinally, Raise, Break, Continue,
        Exit, IncDec, With,
    };
    Stmt(Kind k, Pos p) : kind(k), pos(p), run(executorFor(quint8(k))) {}
    virtual ~Stmt() = default;
    Kind kind;
    Pos pos;
    ExecFn run;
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
    bool appends = false; // v := v + ...: the run may append to v's text in place (resolved)
    TypePtr convert;      // the target's type, when the value must be made to fit it (resolved)
};

struct CallStmt : Stmt {
    CallStmt(Pos p, ExprPtr c, QString n) : Stmt(Kind::Call, p), call(std::move(c)), name(std::move(n)) {}
    ExprPtr call;
    QString name; // the called name as written ("inherited", "SetFocus")
};

struct IfStmt : Stmt {
    explicit IfStmt(Pos p) : Stmt(Kind::If, p) {}
    ExprPtr condition;
    TestFn test = nullptr; // resolved
    StmtPtr then;
    StmtPtr otherwise;
};

struct WhileStmt : Stmt {
    explicit WhileStmt(Pos p) : Stmt(Kind::While, p) {}
    ExprPtr condition;
    TestFn test = nullptr; // resolved
    StmtPtr body;
};

struct RepeatStmt : Stmt {
    explicit RepeatStmt(Pos p) : Stmt(Kind::Repeat, p) {}
    StmtList body;
    ExprPtr condition;
    TestFn test = nullptr; // resolved
};

struct ForStmt : Stmt {
    explicit ForStmt(Pos p) : Stmt(Kind::For, p) {}
    ExprPtr variable;
    ExprPtr from;
    ExprPtr to;
    bool down = false;
    StmtPtr body;
    TypePtr range; // a variable of a range-checked type: both ends must fit it (resolved)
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

// try .. except .. end and try .. finally .. end. An except block may hold "on E: Exception do"
// handlers, and an else for what none of them took.
struct TryStmt : Stmt {
    TryStmt(Kind k, Pos p) : Stmt(k, p) {}
    StmtList body;
    StmtList handler; // the except block without handlers, the finally block, or the else
    bool otherwise = false; // the handlers have an else
    struct On {
        QString variable; // empty: "on Exception do"
        Pos pos;          // of the class name
        QString className;
        StmtPtr body;
        ExprPtr slot; // where the exception goes (resolved)
    };
    std::vector<On> ons;
};

// Exit and Exit(value): the value becomes the function's result.
struct ExitStmt : Stmt {
    explicit ExitStmt(Pos p) : Stmt(Kind::Exit, p) {}
    ExprPtr value;
    ExprPtr result; // the result's slot (resolved)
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
    TypePtr range; // a target of a range-checked type (resolved)
};

// with a do body. The parser nests "with a, b do" as "with a do with b do". The resolver keeps
// in temps what must be evaluated once (the subject that is no variable, the indexes of one
// that is) and sets them before the body runs.
struct WithStmt : Stmt {
    explicit WithStmt(Pos p) : Stmt(Kind::With, p) {}
    ExprPtr subject;
    StmtPtr body;
    std::vector<std::pair<ExprPtr, ExprPtr>> temps; // slot := value (resolved)
};

// --- declarations ---

struct VarDecl {
    QString name;
    Pos pos;
    ExprPtr init;
    TypeSpecPtr type; // none: a variant
};

struct ConstDecl {
    QString name;
    Pos pos;
    ExprPtr value;
    TypeSpecPtr type;
};

struct TypeDecl {
    QString name;
    Pos pos;
    TypeSpecPtr type;
};

struct Param {
    QString name;
    Pos pos;
    bool byRef = false;
    TypeSpecPtr type;
    ExprPtr defaultValue;   // a value parameter left out of a call takes it
    bool openArray = false; // "array of T": an array passed is seen from index 0 (resolved)
};

// The declarations of the script's top level or of a routine, in the order written.
struct Declarations {
    std::vector<VarDecl> vars;
    std::vector<ConstDecl> consts;
    std::vector<TypeDecl> types;
    std::vector<std::unique_ptr<Routine>> routines;
    // Consts and types as they follow one another (a type may use a constant before it).
    enum class Section : quint8 { Const, Type };
    std::vector<std::pair<Section, int>> order;
};

struct Routine {
    QString name;
    QString key;
    bool function = false;
    bool forward = false; // declared ahead; its body follows later in the same declarations
    Pos pos;
    Pos bodyPos; // its begin
    std::vector<Param> params;
    TypeSpecPtr resultType;
    Declarations decls;
    std::unique_ptr<CompoundStmt> body;
    // Filled by the resolver: the frame holds the value parameters, Result and the locals,
    // each starting from this copy.
    std::vector<Value> frame;
    std::vector<TypePtr> paramTypes; // declared; none: a variant (resolved)
    TypePtr result;                  // the declared result type (resolved)
    std::vector<int> startCells; // the cells of frame that do not start Unassigned
    int frameSize = 0;
    int resultSlot = -1;
    bool hasRefParams = false;
    bool hasOpenArrays = false;
    int level = 1;                    // 1: a routine of the top level; a nested one is one deeper
    const Routine *parent = nullptr;  // the enclosing routine
    // The routine's names (upper case) as the resolver left them, so an expression typed while
    // the routine is paused (a watch) sees its parameters, Result, locals and constants.
    QHash<QString, int> cellNames;
    QHash<QString, int> refNames;
    QHash<QString, Value> constNames;
    QHash<QString, const Routine *> nestedNames;
};

struct Script {
    QString programName; // of "program Name;"
    Declarations decls;
    std::vector<VarDecl> &vars = decls.vars;
    std::vector<ConstDecl> &consts = decls.consts;
    std::vector<std::unique_ptr<Routine>> &routines = decls.routines;
    std::unique_ptr<CompoundStmt> main; // none when the script only declares
    int mainOffset = -1;                // where the main statements start in the source
};

} // namespace script::ast
