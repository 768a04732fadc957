/*
 * Checks typed conditions for faults and joins a typed condition into a statement's WHEREs. Reader
 * makes one pass over the condition's tokens while keeping a parenthesis depth, and stops at the
 * first fault it finds. WhereJoiner tokenizes the statement and copies the original text between
 * token offsets. At each capital WHERE it wraps that WHERE's own condition and appends the typed
 * one, recursing into that condition one depth deeper so sub-queries inside it are joined as well.
 */
#include "core/sql/typedsql.h"

#include "core/sql/sqltree.h"
#include "platform/dialogs.h"

namespace core {

namespace {

using sqltok::Kind;
using sqltok::Token;

// A query of its own, or the rows of one joined to the statement's.
const char *const kQueryWords[] = {"SELECT", "UNION", "INTERSECT", "EXCEPT"};

// Words that begin or steer a statement of their own. SQL Server runs a batch without any ";"
// between its statements; none of these has a place in a condition on rows.
const char *const kStatementWords[] = {
    "INSERT", "UPDATE", "DELETE", "MERGE", "DROP", "CREATE", "ALTER", "TRUNCATE", "EXEC", "EXECUTE",
    "DECLARE", "SET", "GRANT", "REVOKE", "DENY", "BACKUP", "RESTORE", "SHUTDOWN", "KILL", "DBCC", "USE",
    "WAITFOR", "WHILE", "IF", "BEGIN", "COMMIT", "ROLLBACK", "SAVE", "PRINT", "RAISERROR", "THROW", "GOTO",
    "RETURN", "BREAK", "CONTINUE", "OPEN", "CLOSE", "FETCH", "DEALLOCATE", "RECONFIGURE", "CHECKPOINT",
    "BULK", "INTO", "OPENROWSET", "OPENQUERY", "OPENDATASOURCE", "OPENXML", "SETUSER", "REVERT",
    "READTEXT", "WRITETEXT", "UPDATETEXT", "ATTACH", "DETACH", "PRAGMA", "VACUUM", "REINDEX", "ANALYZE"};

template <std::size_t N>
bool isOneOf(const Token &t, const char *const (&words)[N])
{
    for (const char *w : words)
        if (sqltok::isWord(t, w))
            return true;
    return false;
}

bool isComment(const Token &t)
{
    // Comments come from the tokenizer as Space tokens, told apart only by their opening
    // characters; significant() therefore skips them like whitespace.
    return t.kind == Kind::Space && (t.text.startsWith(QLatin1String("--")) || t.text.startsWith(QLatin1String("/*")));
}

bool significant(const Token &t)
{
    return t.kind != Kind::Space;
}

// Gives the Turkish message shown for each fault; None gets an empty string, as it is never
// refused.
QString reason(TypedConditionFault fault)
{
    switch (fault) {
    case TypedConditionFault::Separator: return QStringLiteral("koşulda komut ayırıcı (;) olamaz");
    case TypedConditionFault::Comment: return QStringLiteral("koşulda açıklama (-- ya da /* */) olamaz");
    case TypedConditionFault::Parenthesis: return QStringLiteral("koşulun parantezleri kendi içinde kapanmalıdır");
    case TypedConditionFault::OpenLiteral: return QStringLiteral("koşulda kapanmamış bir tırnak var");
    case TypedConditionFault::Nul: return QStringLiteral("koşulda NUL karakteri (kod 0) var");
    case TypedConditionFault::Query:
        return QStringLiteral("koşul yalnızca listelenen satırlara bakar; alt sorgu (SELECT), küme işleci (UNION, "
                              "INTERSECT, EXCEPT) ya da komut sözcüğü olamaz");
    case TypedConditionFault::Statement:
        return QStringLiteral("koşul kendi başına bir komut başlatamaz (parantez dışında SELECT, UNION ya da bir "
                              "komut sözcüğü)");
    case TypedConditionFault::None: break;
    }
    return QString();
}

class Reader
{
public:
    Reader(const std::vector<Token> &tokens, ConditionWriter writer)
        : m_tokens(tokens)
        , m_user(writer == ConditionWriter::User)
    {
    }

    // Returns the first fault in token order. If every token passes but a parenthesis is still
    // open, the fault is Parenthesis: "(a = 1" ends at depth 1.
    TypedConditionFault fault()
    {
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            const TypedConditionFault f = at(i);
            if (f != TypedConditionFault::None)
                return f;
        }
        return m_depth == 0 ? TypedConditionFault::None : TypedConditionFault::Parenthesis;
    }

private:
    // An unclosed literal or quoted name is reported before its kind is looked at; kinds other
    // than Word and Punct pass as they are.
    TypedConditionFault at(std::size_t i)
    {
        const Token &t = m_tokens[i];
        if (isComment(t))
            return TypedConditionFault::Comment;
        if (t.unclosed)
            return TypedConditionFault::OpenLiteral;
        if (t.kind == Kind::Word)
            return word(i);
        if (t.kind != Kind::Punct)
            return TypedConditionFault::None;
        if (t.text == u";")
            return TypedConditionFault::Separator;
        if (t.text == u"(")
            ++m_depth;
        else if (t.text == u")" && --m_depth < 0)
            return TypedConditionFault::Parenthesis;
        return TypedConditionFault::None;
    }

    // Users get Query and designers get Statement for the same words. Set operators and SELECT
    // fail anywhere for a user, but only at depth 0 for a designer: "x IN (SELECT b FROM u)"
    // passes for a designer and fails for a user.
    TypedConditionFault word(std::size_t i) const
    {
        const Token &t = m_tokens[i];
        const TypedConditionFault own = m_user ? TypedConditionFault::Query : TypedConditionFault::Statement;
        if (isOneOf(t, kStatementWords))
            return own;
        // A designer's sub-query stands in parentheses; bare, it is a statement of its own.
        if (isOneOf(t, kQueryWords) && (m_user || m_depth == 0))
            return own;
        // SQLite reads "x IN table" and "x IN function(...)" as a sub-query.
        if (m_user && sqltok::isWord(t, "IN")) {
            const Token *next = nextSignificant(i);
            if (next && !(next->kind == Kind::Punct && next->text == u"("))
                return TypedConditionFault::Query;
        }
        return TypedConditionFault::None;
    }

    // Skips whitespace and comments alike and returns null at the end of the tokens.
    const Token *nextSignificant(std::size_t i) const
    {
        for (++i; i < m_tokens.size(); ++i)
            if (significant(m_tokens[i]))
                return &m_tokens[i];
        return nullptr;
    }

    const std::vector<Token> &m_tokens;
    const bool m_user;
    int m_depth = 0;
};

// Only the exact word WHERE counts, so "where" and "Where" are left alone; literals and quoted
// names are not Word tokens and never match.
bool isCapitalWhere(const Token &t)
{
    return t.kind == Kind::Word && t.text == QLatin1String("WHERE");
}

bool isPunct(const Token &t, char16_t c)
{
    return t.kind == Kind::Punct && t.text.size() == 1 && t.text.front() == c;
}

// Words after which a WHERE's condition has ended (a WHERE at the same depth begins a clause of
// its own, so a run of them is never read one inside the other).
const char *const kAfterCondition[] = {"GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "EXCEPT",
                                       "LIMIT", "WINDOW", "FOR", "OPTION", "RETURNING", "WHERE"};

// Holds the statement by reference, so the statement must outlive the joiner; token offsets index
// into that same text.
class WhereJoiner
{
public:
    WhereJoiner(const QString &sql, const QString &typed, sqltok::Dialect dialect)
        : m_sql(sql)
        , m_tokens(sqltok::tokenize(sql, dialect))
        , m_typed(QLatin1Char('(') + typed.trimmed() + QLatin1Char(')'))
    {
    }

    QString run() { return joined(0, m_tokens.size(), 0); }

private:
    // Past the last token the offset is the text's length, so a slice that ends at the token count
    // reaches the end of the statement.
    qsizetype offset(std::size_t i) const { return i < m_tokens.size() ? m_tokens[i].at : m_sql.size(); }

    QString slice(std::size_t from, std::size_t to) const
    {
        return m_sql.mid(offset(from), offset(to) - offset(from));
    }

    // The tokens [from, to) with the typed condition beside each WHERE's own.
    QString joined(std::size_t from, std::size_t to, int depth) const
    {
        // A WHERE inside a condition belongs to a sub-query one parenthesis deeper.
        if (depth > sqltree::kMaxDepth)
            nvx::refuse(QStringLiteral("İç içe alt sorgular çok derin (en çok %1 düzey)").arg(sqltree::kMaxDepth));
        QString out;
        std::size_t copied = from;
        // Example: "SELECT * FROM t WHERE a = 1 ORDER BY b" with typed "x > 2" gives "SELECT *
        // FROM t WHERE (a = 1) AND (x > 2) ORDER BY b". Spaces around the own condition stay
        // outside the brackets.
        for (std::size_t i = from; i < to; ++i) {
            if (!isCapitalWhere(m_tokens[i]))
                continue;
            const std::size_t end = conditionEnd(i + 1, to);
            std::size_t first = i + 1;
            while (first < end && !significant(m_tokens[first]))
                ++first;
            std::size_t last = end;
            while (last > first && !significant(m_tokens[last - 1]))
                --last;
            out += slice(copied, first);
            // A WHERE with no condition of its own (e.g. followed directly by ORDER) gets the
            // typed condition alone, spaced from what comes before and after it.
            if (first == last) { // nothing of its own
                if (!out.isEmpty() && !out.back().isSpace())
                    out += QLatin1Char(' ');
                out += m_typed;
                if (end < m_tokens.size())
                    out += QLatin1Char(' ');
            } else
                out += QLatin1Char('(') + joined(first, last, depth + 1) + QStringLiteral(") AND ") + m_typed;
            out += slice(last, end);
            copied = end;
            // The loop resumes at the token that ended the condition, so a WHERE that follows at
            // the same depth is joined on its own.
            i = end - 1;
        }
        return out + slice(copied, to);
    }

    // Where the condition that starts at `from` ends: a clause word or ";" at its own depth, or
    // the parenthesis that closes around it.
    std::size_t conditionEnd(std::size_t from, std::size_t to) const
    {
        // Only parentheses opened inside the condition count. A ")" at depth 0 is the one that
        // encloses the sub-query, and clause words inside nested parentheses do not end the
        // condition.
        int depth = 0;
        for (std::size_t j = from; j < to; ++j) {
            const Token &t = m_tokens[j];
            if (isPunct(t, u'('))
                ++depth;
            else if (isPunct(t, u')') && depth-- == 0)
                return j;
            else if (depth == 0 && (isPunct(t, u';') || isOneOf(t, kAfterCondition)))
                return j;
        }
        return to;
    }

    const QString &m_sql;
    const std::vector<Token> m_tokens;
    // The typed text is trimmed and wrapped in parentheses, so an OR inside it cannot escape the
    // AND it is joined with.
    const QString m_typed;
};

} // namespace

QString joinTypedCondition(const QString &sql, const QString &typed, sqltok::Dialect dialect)
{
    // Blank typed text returns the statement untouched, without tokenizing it.
    if (typed.trimmed().isEmpty())
        return sql;
    return WhereJoiner(sql, typed, dialect).run();
}

// Applies the same token test the joiner uses; false means the join has no WHERE to place the
// typed condition beside.
bool hasCapitalWhere(const QString &sql, sqltok::Dialect dialect)
{
    for (const Token &t : sqltok::tokenize(sql, dialect))
        if (isCapitalWhere(t))
            return true;
    return false;
}

TypedConditionFault typedConditionFault(const QString &text, sqltok::Dialect dialect, ConditionWriter writer)
{
    // NUL is checked on the raw text before tokenizing, so it is refused wherever it stands, even
    // inside a literal.
    if (text.contains(QChar(0)))
        return TypedConditionFault::Nul;
    const std::vector<Token> tokens = sqltok::tokenize(text, dialect);
    return Reader(tokens, writer).fault();
}

// Does nothing on None; otherwise refuses with the field's name and the fault's reason in one
// message.
void CheckTypedCondition(const QString &field, const QString &text, sqltok::Dialect dialect, ConditionWriter writer)
{
    const TypedConditionFault fault = typedConditionFault(text, dialect, writer);
    if (fault != TypedConditionFault::None)
        nvx::refuse(field + QStringLiteral(" alanına yazılan koşul kullanılamaz: ") + reason(fault) + QLatin1Char('.'));
}

void CheckTypedValue(const QString &field, const QString &value)
{
    if (value.contains(QChar(0)))
        nvx::refuse(field + QStringLiteral(" alanına yazılan değer kullanılamaz: değerde NUL karakteri (kod 0) var."));
}

} // namespace core
