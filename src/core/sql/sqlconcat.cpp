// "+" beside a text is concatenation in the file dialect; SQLite's "+" only adds numbers.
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

// A group holding a text: ('a') or (x || 'a').
bool groupIsText(const Node &g)
{
    int sig = 0;
    bool text = false;
    for (const Node &k : g.kids) {
        if (!k.significant())
            continue;
        ++sig;
        if (k.isPunct("||"))
            return true;
        text = !k.group && k.tok.kind == sqltok::Kind::String;
    }
    return sig == 1 && text;
}

struct Operand {
    int first = -1;
    int last = -1;
    int terms = 0;
    bool hasMul = false;
    bool text = false;   // a text literal alone (or a group holding text)
};

class Chain
{
public:
    explicit Chain(List &list) : m_list(list) {}

    void feed(int i)
    {
        const Node &n = m_list[i];
        if ((n.isPunct("+") || n.isPunct("-")) && !m_expect) {
            closeOperand();
            m_ops.push_back(i);
            m_expect = true;
        } else if ((n.isPunct("+") || n.isPunct("-")) && m_expect) {
            add(i, false); // sign
        } else if ((isMulOp(n) || n.isPunct("||")) && !m_expect) {
            m_cur.hasMul = m_cur.hasMul || isMulOp(n);
            add(i, false);
            m_expect = true;
        } else if (isTerm(n) || n.isPunct("*")) {
            const int prev = prevSig(m_list, i);
            const bool joined = m_expect || n.isPunct(".") || (prev >= 0 && m_list[prev].isPunct("."))
                                || (n.group && prev >= 0 && m_list[prev].tok.kind == sqltok::Kind::Word
                                    && !m_list[prev].group);
            if (!joined) { // "expr alias": the alias starts over
                finish();
            }
            add(i, true);
            m_expect = false;
        } else {
            finish();
        }
    }

    void finish()
    {
        closeOperand();
        rewrite();
        m_operands.clear();
        m_ops.clear();
        m_cur = Operand();
        m_expect = true;
    }

private:
    void add(int i, bool term)
    {
        if (m_cur.first < 0)
            m_cur.first = i;
        m_cur.last = i;
        if (term) {
            ++m_cur.terms;
            const Node &n = m_list[i];
            m_cur.text = m_cur.terms == 1
                         && (n.group ? groupIsText(n) : n.tok.kind == sqltok::Kind::String);
        }
    }

    void closeOperand()
    {
        if (m_cur.first >= 0)
            m_operands.push_back(m_cur);
        m_cur = Operand();
    }

    void wrap(int first, int last)
    {
        m_list[first].pre = QStringLiteral("(") + m_list[first].pre;
        m_list[last].post += QStringLiteral(")");
    }

    // Left to right, as the file dialect evaluates: once the left side is a text, each further "+"
    // joins texts. Operands are bracketed where SQLite's tighter "||" would regroup them.
    void rewrite()
    {
        if (m_ops.empty() || m_operands.size() != m_ops.size() + 1)
            return;
        enum { Single, Joined, Sum } acc = Single;
        bool accText = m_operands[0].text;
        for (std::size_t k = 0; k < m_ops.size(); ++k) {
            const Operand &right = m_operands[k + 1];
            Node &op = m_list[m_ops[k]];
            const bool join = op.isPunct("+") && (accText || right.text);
            if (!join) {
                acc = Sum;
                accText = false;
                continue;
            }
            if (acc == Sum || (acc == Single && m_operands[0].hasMul))
                wrap(m_operands[0].first, m_operands[k].last);
            if (right.hasMul)
                wrap(right.first, right.last);
            op.tok.text = QStringLiteral("||");
            acc = Joined;
            accText = true;
        }
    }

    List &m_list;
    std::vector<Operand> m_operands;
    std::vector<int> m_ops;
    Operand m_cur;
    bool m_expect = true;
};

} // namespace

void concatStrings(List &list)
{
    Chain chain(list);
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].significant())
            chain.feed(i);
    chain.finish();
}

} // namespace core::sqltree
