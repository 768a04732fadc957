/*
 * Turns the text of a report expression into an Expr tree by recursive descent. Lexer hands out
 * one Token at a time from a string it only references. Parser keeps one token of lookahead in m_t
 * and calls advance() once it has consumed that token. Precedence rises from orExpr through
 * andExpr, notExpr, comparison, additive, multiplicative and unary to primary, and each level
 * calls the next one down. Two limits bound the work: Depth counts nested brackets, sign chains
 * and "not", and over() refuses any node whose height passes kMaxExprHeight. Every fault is thrown
 * as ExprError.
 */
#include "reports/engine/reportexpr.h"

#include "platform/text/formats.h"

#include <algorithm>

namespace reports {

namespace {

// ---- tokens ----

struct Token {
    // End is also the default, so a Token returned untouched at the end of input needs nothing
    // more set.
    enum Type { End, Number, Text, Quoted, Ident, Symbol };
    Type type = End;
    QString text;
    // A qint64 for a whole literal that fits, otherwise a double; text keeps the digits as
    // written.
    QVariant number;
    // Offset of the token's first character, taken after blanks are skipped.
    int pos = 0;
};

class Lexer
{
public:
    // Keeps a reference to s, not a copy, so the string must stay alive as long as the Lexer does.
    explicit Lexer(const QString &s) : m_s(s) {}

    // Skips blanks, then picks the kind from the first character: a digit, a single quote (literal
    // text), a double quote (quoted name), a letter or underscore (identifier), else a symbol.
    Token next()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
        Token t;
        t.pos = m_i;
        if (m_i >= m_s.size())
            return t;
        const QChar c = m_s.at(m_i);
        if (c.isDigit())
            return number(t);
        if (c == QLatin1Char('\''))
            return quoted(t, QLatin1Char('\''), Token::Text);
        if (c == QLatin1Char('"'))
            return quoted(t, QLatin1Char('"'), Token::Quoted);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            // '#' is allowed after the first character, so PAGE# and LINE# come out as one
            // identifier.
            while (m_i < m_s.size()
                   && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_') || m_s.at(m_i) == QLatin1Char('#')))
                ++m_i;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        t.type = Token::Symbol;
        // Two-character operators are tried first so "<=" is not read as "<" then "="; at the last
        // character mid() returns one character, which fails these tests.
        const QString two = m_s.mid(m_i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
            t.text = two;
            m_i += 2;
            return t;
        }
        // Any other character stops the lexing with an error instead of being skipped.
        if (QStringLiteral("+-*/=<>()[],.").contains(c)) {
            t.text = c;
            ++m_i;
            return t;
        }
        throw ExprError(QStringLiteral("beklenmeyen karakter '%1'").arg(c));
    }

private:
    // Reads digits, and a fraction only when '.' is followed by a digit. "12.5" gives the double
    // 12.5, while "12." gives the integer 12 followed by a "." symbol. A minus sign is never part
    // of a number; unary handles it.
    Token number(Token &t)
    {
        const int start = m_i;
        while (m_i < m_s.size() && m_s.at(m_i).isDigit())
            ++m_i;
        bool isFloat = false;
        if (m_i + 1 < m_s.size() && m_s.at(m_i) == QLatin1Char('.') && m_s.at(m_i + 1).isDigit()) {
            isFloat = true;
            ++m_i;
            while (m_i < m_s.size() && m_s.at(m_i).isDigit())
                ++m_i;
        }
        const QString digits = m_s.mid(start, m_i - start);
        t.type = Token::Number;
        t.text = digits;
        bool ok = false;
        if (!isFloat) {
            const qint64 v = digits.toLongLong(&ok);
            if (ok) {
                t.number = v;
                return t;
            }
        }
        t.number = digits.toDouble();
        return t;
    }

    // 'It''s' and "a ""b""": a doubled quote stands for itself.
    Token quoted(Token &t, QChar q, Token::Type type)
    {
        // Steps past the opening quote; the loop consumes the closing one.
        ++m_i;
        QString out;
        for (;;) {
            // Input that ends before the closing quote is an error.
            if (m_i >= m_s.size())
                throw ExprError(QStringLiteral("kapanmayan tırnak"));
            const QChar c = m_s.at(m_i++);
            if (c == q) {
                // A quote right after the closing one is an escaped quote: 'It''s' gives It's, and
                // the loop goes on.
                if (m_i < m_s.size() && m_s.at(m_i) == q) {
                    out += q;
                    ++m_i;
                    continue;
                }
                break;
            }
            out += c;
        }
        t.type = type;
        t.text = out;
        return t;
    }

    // The source text; m_i is the read position and only moves forward.
    const QString &m_s;
    int m_i = 0;
};

// ---- parser ----

using ExprPtr = std::unique_ptr<Expr>;

// A new node of the given kind with height 1 and no operands.
ExprPtr make(Expr::Kind kind)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
}

[[noreturn]] void tooDeep()
{
    // Shared by the nesting limit and the height limit, so both faults give the same message.
    throw ExprError(QStringLiteral("iç içe ifade çok derin (en çok %1 düzey)").arg(kMaxExprNesting));
}

// A node over its operands, its height checked.
ExprPtr over(ExprPtr e, ExprPtr a, ExprPtr b = nullptr)
{
    // Height is one more than the taller child, so a node over children of heights 1 and 3 gets 4.
    // A flat chain like 1+1+...+1 is built in a loop with no recursion, but it still grows by one
    // per operator, so this check catches it. The check runs before the operands are attached; if
    // it throws, the unique_ptrs free them.
    e->height = 1 + std::max(a->height, b ? b->height : 0);
    if (e->height > kMaxExprHeight)
        tooDeep();
    e->a = std::move(a);
    e->b = std::move(b);
    return e;
}

ExprPtr binary(Expr::Op op, ExprPtr a, ExprPtr b)
{
    auto e = make(Expr::Kind::Binary);
    e->op = op;
    return over(std::move(e), std::move(a), std::move(b));
}

bool keyword(const Token &t, const char *word)
{
    // Keywords are Ident tokens compared without case, so OR, Or and or all match.
    return t.type == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool symbol(const Token &t, const char *s)
{
    // An exact match on the symbol text; a Text or Quoted token with the same characters never
    // matches.
    return t.type == Token::Symbol && t.text == QLatin1String(s);
}

class Parser
{
public:
    // Reads the first token at once, so m_t always holds the current token not yet consumed.
    explicit Parser(const QString &s) : m_lex(s) { advance(); }

    // After a whole expression, anything left other than End is an error, so "1 2" is refused
    // rather than read as 1.
    ExprPtr parseAll()
    {
        ExprPtr e = orExpr();
        if (m_t.type != Token::End)
            throw ExprError(QStringLiteral("fazladan '%1'").arg(m_t.text));
        return e;
    }

private:
    // Counts the parser's own recursion: brackets, SUM( and chains of signs or "not".
    struct Depth {
        // Raises m_depth and throws once it passes kMaxExprNesting; the destructor lowers it
        // again, also while an exception unwinds.
        explicit Depth(Parser &p) : p(p)
        {
            if (++p.m_depth > kMaxExprNesting)
                tooDeep();
        }
        ~Depth() { --p.m_depth; }
        Parser &p;
    };

    void advance() { m_t = m_lex.next(); }
    // Consumes the current token only if it is exactly the symbol s, otherwise throws.
    void expect(const char *s)
    {
        if (!symbol(m_t, s))
            throw ExprError(QStringLiteral("'%1' bekleniyor").arg(QLatin1String(s)));
        advance();
    }

    ExprPtr orExpr()
    {
        // Brackets and SUM( both come back in here, so this guard counts each such nesting; the
        // levels below add no depth of their own.
        const Depth guard(*this);
        ExprPtr e = andExpr();
        // Left associative: a or b or c builds ((a or b) or c).
        while (keyword(m_t, "or")) {
            advance();
            e = binary(Expr::Op::Or, std::move(e), andExpr());
        }
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (keyword(m_t, "and")) {
            advance();
            e = binary(Expr::Op::And, std::move(e), notExpr());
        }
        return e;
    }
    ExprPtr notExpr()
    {
        if (keyword(m_t, "not")) {
            // Each "not" takes one more level, so "not not x" builds Not(Not(x)) with two levels
            // beyond the enclosing orExpr's.
            const Depth guard(*this);
            advance();
            return over(make(Expr::Kind::Not), notExpr());
        }
        return comparison();
    }
    ExprPtr comparison()
    {
        // At most one comparison: after one operator it returns. In "a = b = c" the trailing "= c"
        // is left over, and parseAll or the closing bracket refuses it.
        ExprPtr e = additive();
        static const struct {
            const char *s;
            Expr::Op op;
        } ops[] = {{"=", Expr::Op::Eq}, {"<>", Expr::Op::Ne}, {"<", Expr::Op::Lt},
                   {">", Expr::Op::Gt}, {"<=", Expr::Op::Le}, {">=", Expr::Op::Ge}};
        for (const auto &o : ops)
            if (symbol(m_t, o.s)) {
                advance();
                return binary(o.op, std::move(e), additive());
            }
        return e;
    }
    ExprPtr additive()
    {
        // Left associative, so 5 - 2 - 1 builds ((5 - 2) - 1) = 2.
        ExprPtr e = multiplicative();
        for (;;) {
            if (symbol(m_t, "+")) {
                advance();
                e = binary(Expr::Op::Add, std::move(e), multiplicative());
            } else if (symbol(m_t, "-")) {
                advance();
                e = binary(Expr::Op::Sub, std::move(e), multiplicative());
            } else
                return e;
        }
    }
    ExprPtr multiplicative()
    {
        // The keywords div and mod share the precedence of * and /.
        ExprPtr e = unary();
        for (;;) {
            Expr::Op op;
            if (symbol(m_t, "*"))
                op = Expr::Op::Mul;
            else if (symbol(m_t, "/"))
                op = Expr::Op::Div;
            else if (keyword(m_t, "div"))
                op = Expr::Op::IntDiv;
            else if (keyword(m_t, "mod"))
                op = Expr::Op::Mod;
            else
                return e;
            advance();
            e = binary(op, std::move(e), unary());
        }
    }
    ExprPtr unary()
    {
        // A leading + leaves no node, and - wraps its operand in Negate. Unary binds tighter than
        // *, so -a*b is (-a)*b. Each sign in a chain like "- - x" takes one Depth level.
        if (symbol(m_t, "-") || symbol(m_t, "+")) {
            const Depth guard(*this);
            const bool negate = symbol(m_t, "-");
            advance();
            return negate ? over(make(Expr::Kind::Negate), unary()) : unary();
        }
        return primary();
    }

    ExprPtr primary()
    {
        // Copied because advance() overwrites m_t.
        const Token t = m_t;
        switch (t.type) {
        case Token::End:
            throw ExprError(QStringLiteral("ifade eksik"));
        case Token::Number: {
            advance();
            auto e = make(Expr::Kind::Constant);
            e->value = t.number;
            return e;
        }
        case Token::Text: {
            advance();
            auto e = make(Expr::Kind::Constant);
            // Single-quoted text is a constant; double-quoted text names a variable.
            e->value = t.text;
            return e;
        }
        case Token::Quoted: {
            advance();
            auto e = make(Expr::Kind::Variable);
            e->name = t.text;
            return e;
        }
        // identifier decides between a function call, a field, a built-in and a variable.
        case Token::Ident:
            advance();
            return identifier(t.text);
        case Token::Symbol:
            break;
        }
        // ( and [ both group, but each must close with its own kind, so "(1]" is refused.
        if (symbol(t, "(") || symbol(t, "[")) {
            const char *close = symbol(t, "(") ? ")" : "]";
            advance();
            // Back to the lowest level, so the orExpr guard counts this nesting.
            ExprPtr e = orExpr();
            expect(close);
            return e;
        }
        // A '<' only reaches primary where an operand is expected; as an operator it is seen in
        // comparison instead.
        if (symbol(t, "<")) {
            // <frDB."FIELD">, <Line#>, <Variable>
            advance();
            if (m_t.type != Token::Ident && m_t.type != Token::Quoted)
                throw ExprError(QStringLiteral("'<' sonrası ad bekleniyor"));
            const Token name = m_t;
            advance();
            // A quoted name inside <> is always a variable, and an identifier goes through
            // reference(). A call is not accepted here: in <SUM(x)>, expect(">") meets "(" and
            // throws.
            ExprPtr e = name.type == Token::Quoted ? variable(name.text) : reference(name.text);
            expect(">");
            return e;
        }
        throw ExprError(QStringLiteral("beklenmeyen '%1'").arg(t.text));
    }

    ExprPtr variable(const QString &name)
    {
        auto e = make(Expr::Kind::Variable);
        e->name = name;
        return e;
    }

    // A name: slot."FIELD", a built-in value or a variable.
    ExprPtr reference(const QString &name)
    {
        // Only a '.' right after the name makes a field; the field name may be quoted or a bare
        // identifier.
        if (symbol(m_t, ".")) {
            advance();
            if (m_t.type != Token::Quoted && m_t.type != Token::Ident)
                throw ExprError(QStringLiteral("alan adı bekleniyor"));
            auto e = make(Expr::Kind::Field);
            e->slotName = name;
            e->name = m_t.text;
            advance();
            return e;
        }
        // Compared on an ASCII upper-cased copy, so page#, Page# and PAGE# are the same;
        // TOTALPAGES and TOTALPAGES# both give TotalPages.
        const QString up = nvx::asciiUpper(name);
        static const struct {
            const char *name;
            Expr::Kind kind;
        } builtins[] = {{"DATE", Expr::Kind::Date},           {"TIME", Expr::Kind::Time},
                        {"PAGE#", Expr::Kind::Page},          {"TOTALPAGES", Expr::Kind::TotalPages},
                        {"TOTALPAGES#", Expr::Kind::TotalPages}, {"LINE#", Expr::Kind::Line}};
        for (const auto &b : builtins)
            if (up == QLatin1String(b.name))
                return make(b.kind);
        // Any other name is a variable, kept as written.
        return variable(name);
    }

    ExprPtr identifier(const QString &name)
    {
        // Only a '(' right after the name makes a call, and only COUNT and SUM are known.
        if (!symbol(m_t, "("))
            return reference(name);
        const QString up = nvx::asciiUpper(name);
        advance();
        if (up == QLatin1String("COUNT")) {
            auto e = make(Expr::Kind::Count);
            // The band name is optional and must be a bare identifier; for COUNT() the name stays
            // empty.
            if (m_t.type == Token::Ident) {
                e->name = m_t.text;
                advance();
            }
            expect(")");
            return e;
        }
        if (up == QLatin1String("SUM")) {
            // The summed expression goes through orExpr, so it may be any expression and its
            // nesting counts; over() gives the Sum node its operand's height plus one.
            auto e = over(make(Expr::Kind::Sum), orExpr());
            if (symbol(m_t, ",")) {
                advance();
                // After a comma, the band name must be a bare identifier.
                if (m_t.type != Token::Ident)
                    throw ExprError(QStringLiteral("bant adı bekleniyor"));
                e->name = m_t.text;
                advance();
            }
            expect(")");
            return e;
        }
        throw ExprError(QStringLiteral("bilinmeyen işlev %1").arg(name));
    }

    Lexer m_lex;
    // The current lookahead token.
    Token m_t;
    // How many nestings are open; Depth guards raise and lower it.
    int m_depth = 0;
};

} // namespace

std::unique_ptr<Expr> parseExpression(const QString &text)
{
    // The Parser is a temporary that references text only during this call; names stored in the
    // tree are QString values of their own.
    return Parser(text).parseAll();
}

} // namespace reports
