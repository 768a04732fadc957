// "+" of the file dialect joins texts and adds numbers (a number and a number text add); SQLite's
// "+" only adds. Where both sides are known in advance (literals, products, joined texts) the
// translator writes "+" or "||"; otherwise the registered JPLUS decides on the values at run time.
// "&" always joins, binds looser than "+" and reads NULL as an empty text; SQLite's "&" is a
// bitwise AND, so a chain of them becomes the registered JAMP(a, b, ...).
#include "core/sql/numbertext.h"
#include "core/sql/sqltree.h"

namespace core::sqltree {

namespace {

// Words that end an expression; any other word is a name or a function.
const char *const kBoundaryWords[] = {
    "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "AS", "ON", "JOIN", "INNER", "LEFT", "RIGHT",
    "OUTER", "FULL", "CROSS", "GROUP", "ORDER", "BY", "HAVING", "UNION", "ALL", "DISTINCT",
    "INTERSECT", "EXCEPT", "LIKE", "IN", "IS", "BETWEEN", "CASE", "WHEN", "THEN", "ELSE", "END",
    "SET", "VALUES", "INTO", "INSERT", "UPDATE", "DELETE", "ASC", "DESC", "LIMIT", "TOP", "EXISTS",
    "ESCAPE", "COLLATE", "GLOB", "REGEXP", "MATCH", "USING", "OFFSET", "PERCENT", "DISTINCTROW"};

bool isBoundaryWord(const Node &n)
{
    for (const char *w : kBoundaryWords)
        if (n.isWord(w))
            return true;
    return false;
}

bool isTerm(const Node &n)
{
    if (n.group)
        return true;
    switch (n.tok.kind) {
    case sqltok::Kind::Word:
        return !isBoundaryWord(n);
    case sqltok::Kind::String:
    case sqltok::Kind::Quoted:
    case sqltok::Kind::Number:
    case sqltok::Kind::DateLit:
        return true;
    default:
        return n.isPunct(".") || n.isPunct(":") || n.isPunct("?");
    }
}

// Operators binding tighter than "+" in the file dialect but looser than "||" in SQLite.
bool isMulOp(const Node &n)
{
    return n.isPunct("*") || n.isPunct("/") || n.isPunct("%");
}

// What is known of a value before the statement runs.
enum class Type {
    Number,     // a number or date literal, a product, a difference, a negation
    NumberText, // a text literal that reads as a number ('12')
    Word,       // a text that can never read as a number ('Z', ' ', or anything joined with one)
    Text,       // another text ('', a join of unknown texts)
    Unknown,    // columns, parameters, calls, sub-queries, CASE
};

bool isText(Type t)
{
    return t == Type::NumberText || t == Type::Word || t == Type::Text;
}

Type literalType(const QString &quoted)
{
    if (quoted.size() < 2 || !quoted.endsWith(QLatin1Char('\'')))
        return Type::Unknown; // unclosed: SQLite reports it
    const QString s = quoted.mid(1, quoted.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    if (numbertext::read(s))
        return Type::NumberText;
    return numbertext::neverNumber(s) ? Type::Word : Type::Text;
}

Type termType(const Node &n);

// A group holding one value: (12), ('a'), or texts joined by "||" (what an inner "+" became).
Type groupType(const Node &g)
{
    std::vector<const Node *> sig;
    for (const Node &k : g.kids)
        if (k.significant())
            sig.push_back(&k);
    if (sig.size() == 1)
        return termType(*sig.front());
    if (sig.size() < 3 || sig.size() % 2 == 0)
        return Type::Unknown;
    bool word = false;
    for (std::size_t i = 0; i < sig.size(); ++i) {
        if (i % 2 == 1) {
            if (!sig[i]->isPunct("||"))
                return Type::Unknown;
        } else if (!isTerm(*sig[i]) || sig[i]->isPunct(".") || sig[i]->isPunct(":")) {
            return Type::Unknown;
        } else {
            word = word || termType(*sig[i]) == Type::Word;
        }
    }
    return word ? Type::Word : Type::Text;
}

Type termType(const Node &n)
{
    if (n.group) {
        // Its inside is translated before the level that holds it is.
        if (n.valueType < 0)
            n.valueType = int(groupType(n));
        return Type(n.valueType);
    }
    switch (n.tok.kind) {
    case sqltok::Kind::String:
        return literalType(n.tok.text);
    case sqltok::Kind::Number:
    case sqltok::Kind::DateLit:
        return Type::Number;
    default:
        return Type::Unknown;
    }
}

enum class Plus { Add, Join, Decide };

Plus plusOf(Type left, Type right)
{
    if (left == Type::Word || right == Type::Word || (isText(left) && isText(right)))
        return Plus::Join;
    const bool numberLeft = left == Type::Number || left == Type::NumberText;
    const bool numberRight = right == Type::Number || right == Type::NumberText;
    return numberLeft && numberRight ? Plus::Add : Plus::Decide;
}

struct Operand {
    int first = -1;
    int last = -1;
    int terms = 0;
    Type firstType = Type::Unknown;
    bool hasMul = false;
    bool hasJoin = false;  // "||" written in the operand
    bool hasWord = false;  // a Word term among its terms
    bool negated = false;  // a "-" sign before its first term

    Type type() const
    {
        if (hasMul || negated)
            return Type::Number;
        if (hasJoin)
            return hasWord ? Type::Word : Type::Text;
        return terms == 1 ? firstType : Type::Unknown;
    }
};

class Chain
{
public:
    explicit Chain(List &list) : m_list(list) {}

    void feed(int i)
    {
        const Node &n = m_list[i];
        if (n.isPunct("&") && !m_expect) {
            joinOperand(i);
        } else if ((n.isPunct("+") || n.isPunct("-")) && !m_expect) {
            closeOperand();
            m_ops.push_back(i);
            m_expect = true;
        } else if ((n.isPunct("+") || n.isPunct("-")) && m_expect) {
            if (n.isPunct("-") && m_cur.terms == 0)
                m_cur.negated = !m_cur.negated;
            add(i, i, false, Type::Unknown); // sign
        } else if ((isMulOp(n) || n.isPunct("||")) && !m_expect) {
            m_cur.hasMul = m_cur.hasMul || isMulOp(n);
            m_cur.hasJoin = m_cur.hasJoin || n.isPunct("||");
            add(i, i, false, Type::Unknown);
            m_expect = true;
        } else if (isTerm(n) || n.isPunct("*")) {
            feedTerm(i, i, termType(n));
        } else {
            finish();
        }
    }

    // A term spanning first..last (a CASE expression is one).
    void feedTerm(int first, int last, Type type)
    {
        const Node &n = m_list[first];
        const int prev = prevSig(m_list, first);
        const bool afterJoiner = prev >= 0 && (m_list[prev].isPunct(".") || m_list[prev].isPunct(":"));
        const bool call = n.group && prev >= 0 && m_list[prev].tok.kind == sqltok::Kind::Word && !m_list[prev].group;
        if (!(m_expect || n.isPunct(".") || afterJoiner || call))
            finish(); // "expr alias": the alias starts over
        add(first, last, true, type);
        m_expect = false;
    }

    void finish()
    {
        closeOperand();
        const int last = m_operands.empty() ? -1 : m_operands.back().last;
        rewrite();
        if (!m_amps.empty() && last >= 0)
            rewriteAmps(last);
        m_operands.clear();
        m_ops.clear();
        m_cur = Operand();
        m_amps.clear();
        m_ampFirst = -1;
        m_expect = true;
    }

private:
    void add(int first, int last, bool term, Type type)
    {
        if (m_cur.first < 0)
            m_cur.first = first;
        m_cur.last = last;
        if (term) {
            if (++m_cur.terms == 1)
                m_cur.firstType = type;
            m_cur.hasWord = m_cur.hasWord || type == Type::Word;
        }
    }

    // An "&": the "+" chain before it is one operand of the join (its "+" are rewritten first, so
    // the join's call encloses them).
    void joinOperand(int amp)
    {
        closeOperand();
        if (m_amps.empty())
            m_ampFirst = m_operands.front().first;
        rewrite();
        m_operands.clear();
        m_ops.clear();
        m_amps.push_back(amp);
        m_expect = true;
    }

    void rewriteAmps(int last)
    {
        m_list[m_ampFirst].pre = QStringLiteral("JAMP(") + m_list[m_ampFirst].pre;
        m_list[last].post += QStringLiteral(")");
        for (int amp : m_amps)
            toArgumentSeparator(amp);
    }

    void closeOperand()
    {
        if (m_cur.first >= 0)
            m_operands.push_back(m_cur);
        m_cur = Operand();
    }

    void wrap(int first, int last, const QString &open = QStringLiteral("("))
    {
        m_list[first].pre = open + m_list[first].pre;
        m_list[last].post += QStringLiteral(")");
    }

    // The "+" (or "&") becomes the comma between JPLUS's (JAMP's) arguments. It is blanked rather
    // than turned into a comma so the argument count of an enclosing call (ISNULL(a + b)) stays as
    // written.
    void toArgumentSeparator(int op)
    {
        Node &n = m_list[op];
        n.tok.text.clear();
        n.pre += QLatin1Char(',');
        if (op > 0) {
            Node &before = m_list[op - 1];
            if (!before.group && before.tok.kind == sqltok::Kind::Space && before.tok.text.trimmed().isEmpty())
                before.removed = true;
        }
    }

    // Left to right, as the file dialect evaluates. Operands are bracketed where SQLite's tighter
    // "||" would regroup them.
    void rewrite()
    {
        if (m_ops.empty() || m_operands.size() != m_ops.size() + 1)
            return;
        enum { Single, Joined, Sum, Call } shape = Single;
        Type acc = m_operands[0].type();
        for (std::size_t k = 0; k < m_ops.size(); ++k) {
            const Operand &right = m_operands[k + 1];
            const int op = m_ops[k];
            if (m_list[op].isPunct("-")) {
                acc = Type::Number;
                shape = Sum;
                continue;
            }
            switch (plusOf(acc, right.type())) {
            case Plus::Add:
                acc = Type::Number;
                shape = Sum;
                break;
            case Plus::Join:
                if (shape == Sum || (shape == Single && m_operands[0].hasMul))
                    wrap(m_operands[0].first, m_operands[k].last);
                if (right.hasMul)
                    wrap(right.first, right.last);
                m_list[op].tok.text = QStringLiteral("||");
                acc = (acc == Type::Word || right.type() == Type::Word) ? Type::Word : Type::Text;
                shape = Joined;
                break;
            case Plus::Decide:
                wrap(m_operands[0].first, right.last, QStringLiteral("JPLUS("));
                toArgumentSeparator(op);
                acc = Type::Unknown;
                shape = Call;
                break;
            }
        }
    }

    List &m_list;
    std::vector<Operand> m_operands;
    std::vector<int> m_ops;
    Operand m_cur;
    bool m_expect = true;
    std::vector<int> m_amps; // the "&" of the running join
    int m_ampFirst = -1;     // first node of its first operand
};

// The END that closes the CASE at `caseAt`, or -1.
int caseEnd(const List &list, int caseAt, int to)
{
    int depth = 0;
    for (int i = caseAt; i >= 0 && i < to; i = nextSig(list, i)) {
        if (list[i].isWord("CASE"))
            ++depth;
        else if (list[i].isWord("END") && --depth == 0)
            return i;
    }
    return -1;
}

void concatRange(List &list, int from, int to)
{
    Chain chain(list);
    for (int i = from; i < to; ++i) {
        if (!list[i].significant())
            continue;
        if (list[i].isWord("CASE")) {
            const int end = caseEnd(list, i, to);
            if (end > i) {
                concatRange(list, i + 1, end);
                chain.feedTerm(i, end, Type::Unknown);
                i = end;
                continue;
            }
        }
        chain.feed(i);
    }
    chain.finish();
}

} // namespace

void concatStrings(List &list)
{
    concatRange(list, 0, int(list.size()));
}

} // namespace core::sqltree
