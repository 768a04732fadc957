#include "reports/engine/reportexpr.h"

#include "platform/text/formats.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace reports {

namespace {

// ---- tokens ----

struct Token {
    enum Type { End, Number, Text, Quoted, Ident, Symbol };
    Type type = End;
    QString text;
    QVariant number;
    int pos = 0;
};

class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}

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
            while (m_i < m_s.size()
                   && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_') || m_s.at(m_i) == QLatin1Char('#')))
                ++m_i;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        t.type = Token::Symbol;
        const QString two = m_s.mid(m_i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
            t.text = two;
            m_i += 2;
            return t;
        }
        if (QStringLiteral("+-*/=<>()[],.").contains(c)) {
            t.text = c;
            ++m_i;
            return t;
        }
        throw ExprError(QStringLiteral("beklenmeyen karakter '%1'").arg(c));
    }

private:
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
        ++m_i;
        QString out;
        for (;;) {
            if (m_i >= m_s.size())
                throw ExprError(QStringLiteral("kapanmayan tırnak"));
            const QChar c = m_s.at(m_i++);
            if (c == q) {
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

    const QString &m_s;
    int m_i = 0;
};

// ---- parser ----

using ExprPtr = std::unique_ptr<Expr>;

ExprPtr make(Expr::Kind kind)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
}

ExprPtr binary(Expr::Op op, ExprPtr a, ExprPtr b)
{
    auto e = make(Expr::Kind::Binary);
    e->op = op;
    e->a = std::move(a);
    e->b = std::move(b);
    return e;
}

bool keyword(const Token &t, const char *word)
{
    return t.type == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool symbol(const Token &t, const char *s)
{
    return t.type == Token::Symbol && t.text == QLatin1String(s);
}

class Parser
{
public:
    explicit Parser(const QString &s) : m_lex(s) { advance(); }

    ExprPtr parseAll()
    {
        ExprPtr e = orExpr();
        if (m_t.type != Token::End)
            throw ExprError(QStringLiteral("fazladan '%1'").arg(m_t.text));
        return e;
    }

private:
    void advance() { m_t = m_lex.next(); }
    void expect(const char *s)
    {
        if (!symbol(m_t, s))
            throw ExprError(QStringLiteral("'%1' bekleniyor").arg(QLatin1String(s)));
        advance();
    }

    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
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
            advance();
            auto e = make(Expr::Kind::Not);
            e->a = notExpr();
            return e;
        }
        return comparison();
    }
    ExprPtr comparison()
    {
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
        if (symbol(m_t, "-")) {
            advance();
            auto e = make(Expr::Kind::Negate);
            e->a = unary();
            return e;
        }
        if (symbol(m_t, "+")) {
            advance();
            return unary();
        }
        return primary();
    }

    ExprPtr primary()
    {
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
            e->value = t.text;
            return e;
        }
        case Token::Quoted: {
            advance();
            auto e = make(Expr::Kind::Variable);
            e->name = t.text;
            return e;
        }
        case Token::Ident:
            advance();
            return identifier(t.text);
        case Token::Symbol:
            break;
        }
        if (symbol(t, "(") || symbol(t, "[")) {
            const char *close = symbol(t, "(") ? ")" : "]";
            advance();
            ExprPtr e = orExpr();
            expect(close);
            return e;
        }
        if (symbol(t, "<")) {
            // <frDB."FIELD">, <Line#>, <Variable>
            advance();
            if (m_t.type != Token::Ident && m_t.type != Token::Quoted)
                throw ExprError(QStringLiteral("'<' sonrası ad bekleniyor"));
            const Token name = m_t;
            advance();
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
        return variable(name);
    }

    ExprPtr identifier(const QString &name)
    {
        if (!symbol(m_t, "("))
            return reference(name);
        const QString up = nvx::asciiUpper(name);
        advance();
        if (up == QLatin1String("COUNT")) {
            auto e = make(Expr::Kind::Count);
            if (m_t.type == Token::Ident) {
                e->name = m_t.text;
                advance();
            }
            expect(")");
            return e;
        }
        if (up == QLatin1String("SUM")) {
            auto e = make(Expr::Kind::Sum);
            e->a = orExpr();
            if (symbol(m_t, ",")) {
                advance();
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
    Token m_t;
};

// ---- evaluation ----

bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    if ((isNumberValue(a) || a.isNull()) && (isNumberValue(b) || b.isNull())) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : (a.toDateTime() > b.toDateTime() ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

QVariant arithmetic(Expr::Op op, const QVariant &a, const QVariant &b)
{
    if (op == Expr::Op::Add && (isText(a) || isText(b)) && !(isNumberValue(a) && isNumberValue(b)))
        return a.toString() + b.toString();
    const bool ints = (isIntegral(a) || a.isNull()) && (isIntegral(b) || b.isNull());
    const double x = toNumber(a), y = toNumber(b);
    switch (op) {
    case Expr::Op::Add:
        return ints ? QVariant(qint64(x) + qint64(y)) : QVariant(x + y);
    case Expr::Op::Sub:
        return ints ? QVariant(qint64(x) - qint64(y)) : QVariant(x - y);
    case Expr::Op::Mul:
        return ints ? QVariant(qint64(x) * qint64(y)) : QVariant(x * y);
    case Expr::Op::Div:
        // Nothing to print rather than a fault in the middle of a report.
        return y == 0 ? QVariant() : QVariant(x / y);
    case Expr::Op::IntDiv:
        return qint64(std::trunc(y)) == 0 ? QVariant() : QVariant(qint64(std::trunc(x)) / qint64(std::trunc(y)));
    case Expr::Op::Mod:
        return qint64(std::trunc(y)) == 0 ? QVariant() : QVariant(qint64(std::trunc(x)) % qint64(std::trunc(y)));
    default:
        return QVariant();
    }
}

QVariant binaryValue(const Expr &e, const EvalEnv &env)
{
    switch (e.op) {
    case Expr::Op::And:
        return isTrue(evaluate(*e.a, env)) && isTrue(evaluate(*e.b, env));
    case Expr::Op::Or:
        return isTrue(evaluate(*e.a, env)) || isTrue(evaluate(*e.b, env));
    default:
        break;
    }
    const QVariant a = evaluate(*e.a, env);
    const QVariant b = evaluate(*e.b, env);
    switch (e.op) {
    case Expr::Op::Eq:
        return compareValues(a, b) == 0;
    case Expr::Op::Ne:
        return compareValues(a, b) != 0;
    case Expr::Op::Lt:
        return compareValues(a, b) < 0;
    case Expr::Op::Gt:
        return compareValues(a, b) > 0;
    case Expr::Op::Le:
        return compareValues(a, b) <= 0;
    case Expr::Op::Ge:
        return compareValues(a, b) >= 0;
    default:
        return arithmetic(e.op, a, b);
    }
}

} // namespace

std::unique_ptr<Expr> parseExpression(const QString &text)
{
    return Parser(text).parseAll();
}

bool isNumberValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double toNumber(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (isNumberValue(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        double d = s.toDouble(&ok); // variables hold numbers as "1111" or "2.5"
        if (!ok)
            d = nvx::parseNumber(s, &ok);
        if (ok)
            return d;
    }
    throw ExprError(QStringLiteral("'%1' bir sayı değil").arg(v.toString()));
}

bool isTrue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumberValue(v))
        return v.toDouble() != 0;
    if (isText(v))
        return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return true;
}

QVariant evaluate(const Expr &e, const EvalEnv &env)
{
    switch (e.kind) {
    case Expr::Kind::Constant:
    case Expr::Kind::Variable:
        return e.value;
    case Expr::Kind::Field:
        return env.fieldValue(e.slot, e.field);
    case Expr::Kind::Date:
        return env.date();
    case Expr::Kind::Time:
        return env.time();
    case Expr::Kind::Page:
        return qint64(env.page());
    case Expr::Kind::TotalPages:
        return qint64(env.totalPages());
    case Expr::Kind::Line:
        return qint64(env.line());
    case Expr::Kind::Count:
    case Expr::Kind::Sum:
        return env.aggregateValue(e.aggregate);
    case Expr::Kind::Negate: {
        const QVariant v = evaluate(*e.a, env);
        return isIntegral(v) ? QVariant(-v.toLongLong()) : QVariant(-toNumber(v));
    }
    case Expr::Kind::Not:
        return !isTrue(evaluate(*e.a, env));
    case Expr::Kind::Binary:
        return binaryValue(e, env);
    }
    return QVariant();
}

} // namespace reports
