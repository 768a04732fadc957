#pragma once
// The report expressions: what stands between [ and ] in a memo, group conditions, highlight
// conditions and check boxes. Parsed once into a tree; names are bound once per prepare
// (fields to slot and column, variables to their text, SUM and COUNT to accumulators); then
// evaluated per row without looking anything up by name.
//
// Terms: numbers, 'texts', frDB."FIELD" and <frDB."FIELD">, dictionary variables (by name, or
// "quoted" when the name has blanks), DATE, TIME, PAGE#, TOTALPAGES, LINE# (any case, also in
// <...>), COUNT(), COUNT(Band), SUM(expr), SUM(expr, Band). Operators: + - * / div mod,
// = <> < > <= >=, and or not, parentheses and [ ].
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace reports {

// A fault of an expression; the layout adds the memo and the expression to the reason.
class ExprError : public std::runtime_error
{
public:
    explicit ExprError(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

struct Expr {
    enum class Kind {
        Constant,   // value
        Field,      // slot."name" -> slot, field once bound
        Variable,   // name -> a constant once bound
        Date,
        Time,
        Page,
        TotalPages,
        Line,
        Count,      // band name (may be empty) -> aggregate
        Sum,        // a: the summed expression; band name -> aggregate
        Negate,
        Not,
        Binary,
    };
    enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

    Kind kind = Kind::Constant;
    Op op = Op::Add;
    QVariant value;
    QString slotName;
    QString name; // field, variable or band
    std::unique_ptr<Expr> a;
    std::unique_ptr<Expr> b;
    int slot = -1;
    int field = -1;
    int aggregate = -1;
    int height = 1; // of the tree below; the parser bounds it (binding and evaluating recurse)
};

// Brackets, signs and "not" nested in one another, and the height of the tree (a long chain of
// operators too): a file that goes deeper is refused before anything recurses that far.
constexpr int kMaxExprNesting = 128;
constexpr int kMaxExprHeight = 512;

// Parses a whole expression; throws ExprError.
std::unique_ptr<Expr> parseExpression(const QString &text);

// Walks the tree depth first (children before the node).
template <typename Fn>
void visitExpr(const Expr &e, Fn &&fn)
{
    if (e.a)
        visitExpr(*e.a, fn);
    if (e.b)
        visitExpr(*e.b, fn);
    fn(e);
}

// What an expression reads while it is evaluated.
class EvalEnv
{
public:
    virtual ~EvalEnv() = default;
    virtual QVariant fieldValue(int slot, int field) const = 0;
    virtual QVariant aggregateValue(int aggregate) const = 0;
    virtual int page() const = 0;
    virtual int totalPages() const = 0;
    virtual int line() const = 0;
    virtual QDate date() const = 0;
    virtual QTime time() const = 0;
};

QVariant evaluate(const Expr &e, const EvalEnv &env);

// Value helpers of the evaluator.
bool isNumberValue(const QVariant &v);
double toNumber(const QVariant &v); // throws ExprError for a text that is no number
bool isTrue(const QVariant &v);     // true, or a non-zero number, or "True"

} // namespace reports
