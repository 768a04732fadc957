#include "core/sql/sqltokens.h"

#include "core/sql/filedates.h"

namespace core::sqltok {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('$');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('@');
}

constexpr Lexicon kFile{.bracketEscape = false, .backquoteNames = true, .nationalText = false, .dateLiterals = true};
constexpr Lexicon kServer{.bracketEscape = true, .backquoteNames = false, .nationalText = true, .dateLiterals = false};

// Index one past the closing quote, or -1 when the quote is not closed in the text. A doubled
// closing quote stands for itself when the engine reads it so.
qsizetype quotedEnd(const QString &s, qsizetype from, QChar close, bool doubled)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (doubled && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

qsizetype numberEnd(const QString &s, qsizetype i)
{
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        if (j < s.size() && s[j].isDigit()) {
            i = j;
            while (i < s.size() && s[i].isDigit())
                ++i;
        }
    }
    return i;
}

// A Jet date literal: #12/31/2026#, #2026-12-31 10:30#, #10:30#; month first as Jet reads them.
bool dateLiteral(const QString &s, qsizetype from, qsizetype *end, QString *serial)
{
    const qsizetype close = s.indexOf(QLatin1Char('#'), from + 1);
    if (close < 0 || close - from > 40)
        return false;
    const auto dt = filedates::parse(s.mid(from + 1, close - from - 1), filedates::DayOrder::MonthFirst);
    if (!dt)
        return false;
    *end = close + 1;
    *serial = filedates::serialText(filedates::toSerial(dt->date, dt->msOfDay));
    return true;
}

const char *const kTwoCharOps[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};

} // namespace

const Lexicon &lexiconOf(Dialect dialect)
{
    return dialect == Dialect::Server ? kServer : kFile;
}

std::vector<Token> tokenize(const QString &s, Dialect dialect)
{
    const Lexicon &lex = lexiconOf(dialect);
    std::vector<Token> out;
    qsizetype i = 0;
    auto push = [&](Kind k, qsizetype end) {
        out.push_back({k, s.mid(i, end - i), false, i});
        i = end;
    };
    // A literal or quoted name opening at `open`; an unclosed one runs to the end of the text.
    auto quoted = [&](Kind k, qsizetype open, QChar close, bool doubled) {
        const qsizetype end = quotedEnd(s, open, close, doubled);
        push(k, end < 0 ? s.size() : end);
        out.back().unclosed = end < 0;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            push(Kind::Space, j);
        } else if (c == QLatin1Char('-') && n == QLatin1Char('-')) {
            const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
            push(Kind::Space, nl < 0 ? s.size() : nl);
        } else if (c == QLatin1Char('/') && n == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            push(Kind::Space, e < 0 ? s.size() : e + 2);
        } else if (c == QLatin1Char('\'')) {
            quoted(Kind::String, i, c, true);
        } else if (lex.nationalText && (c == QLatin1Char('N') || c == QLatin1Char('n')) && n == QLatin1Char('\'')) {
            quoted(Kind::String, i + 1, n, true);
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('`') && lex.backquoteNames)) {
            quoted(Kind::Quoted, i, c, true);
        } else if (c == QLatin1Char('[')) {
            quoted(Kind::Quoted, i, QLatin1Char(']'), lex.bracketEscape);
        } else if (c.isDigit() || (c == QLatin1Char('.') && n.isDigit())) {
            push(Kind::Number, numberEnd(s, i));
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < s.size() && isWordPart(s[j]))
                ++j;
            push(Kind::Word, j);
        } else if (qsizetype e = 0; c == QLatin1Char('#') && lex.dateLiterals) {
            QString serial;
            if (dateLiteral(s, i, &e, &serial)) {
                out.push_back({Kind::DateLit, serial, false, i});
                i = e;
            } else {
                push(Kind::Punct, i + 1);
            }
        } else {
            qsizetype len = 1;
            for (const char *op : kTwoCharOps)
                if (s.mid(i, 2) == QLatin1String(op))
                    len = 2;
            push(Kind::Punct, i + len);
        }
    }
    return out;
}

bool isWord(const Token &t, const char *upperWord)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

} // namespace core::sqltok
