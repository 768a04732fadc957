/*
 * Turns script source text into tokens on demand. Lexer::next skips blanks and the three comment
 * forms and records where the token starts. It then picks name, number, string or symbol by the
 * first character, and each of these moves pos forward through advance and fills the token's
 * fields. advance is the only step that moves pos, so it alone keeps line and lineStart current,
 * and every token's line and column come from them. Malformed input throws ScriptError at once;
 * tokenize drains a Lexer into a vector that ends with EndOfFile.
 */
#include "core/script/lexer.h"

#include "core/script/scripterror.h"

#include <QSet>

namespace script {

namespace {

// Accepts the digits and the letters a to f in either case, so "$1aF" reads as a hex constant.
bool isHex(QChar c)
{
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

} // namespace

Lexer::Lexer(const QString &source) : s(source) {}

Token Lexer::next()
{
    // Blanks and comments go first, so a token's line and column point at its own first character,
    // not at the space before it.
    skipBlanksAndComments();
    Token t;
    t.line = line;
    t.column = col();
    t.offset = pos;
    // At the end of the source the token keeps the default type EndOfFile with length 0; calling
    // next again gives another such token.
    if (pos >= s.size())
        return t;
    const QChar c = s.at(pos);
    // A '$' counts as a number only when a hex digit follows it; a lone '$' falls to symbol, which
    // raises "Illegal character" since '$' is not in its list.
    if (c.isLetter() || c == QLatin1Char('_'))
        name(t);
    else if (c.isDigit() || (c == QLatin1Char('$') && pos + 1 < s.size() && isHex(s.at(pos + 1))))
        number(t);
    else if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
        string(t);
    else
        symbol(t);
    // Each reader leaves pos just past the token, so the length covers the whole spelling, e.g. 4
    // for "12.5".
    t.length = pos - t.offset;
    return t;
}

void Lexer::advance()
{
    // The newline is checked before stepping, so lineStart becomes the index of the next line's
    // first character: in "ab\ncd", at 'c' pos is 3 and lineStart is 3, giving column 1.
    if (s.at(pos) == QLatin1Char('\n')) {
        ++line;
        lineStart = pos + 1;
    }
    ++pos;
}

void Lexer::error(const QString &message, int l, int c) const
{
    throw ScriptError(message, l, c);
}

void Lexer::skipBlanksAndComments()
{
    // Loops until a character that starts a token, so blanks and comments may follow one another
    // in any order.
    while (pos < s.size()) {
        const QChar c = s.at(pos);
        if (c.isSpace()) {
            advance();
        } else if (c == QLatin1Char('/') && at(pos + 1) == QLatin1Char('/')) {
            // Stops before the newline; the next pass of the outer loop consumes it as a blank,
            // and that step also counts the line.
            while (pos < s.size() && s.at(pos) != QLatin1Char('\n'))
                advance();
        } else if (c == QLatin1Char('{')) {
            // Brace comments do not nest: "{ a { b } c }" ends at the first '}', leaving "c }" to
            // be read as tokens.
            skipComment(QStringLiteral("}"), 1);
        } else if (c == QLatin1Char('(') && at(pos + 1) == QLatin1Char('*')) {
            skipComment(QStringLiteral("*)"), 2);
        } else {
            return;
        }
    }
}

void Lexer::skipComment(const QString &close, int openLength)
{
    // The opener's position is kept so an unterminated comment is reported where it began, not at
    // the end of the text.
    const int l = line, c = col();
    for (int i = 0; i < openLength; ++i)
        advance();
    while (pos < s.size()) {
        // Near the end, mid gives a shorter view, which can never equal close, so the search runs
        // out and reaches the error.
        if (QStringView(s).mid(pos, close.size()) == close) {
            for (int i = 0; i < close.size(); ++i)
                advance();
            return;
        }
        advance();
    }
    error(QStringLiteral("Unterminated comment"), l, c);
}

void Lexer::name(Token &t)
{
    // Digits and underscores may follow the first letter, so "x2_y" is one name.
    while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == QLatin1Char('_')))
        advance();
    t.text = s.mid(t.offset, pos - t.offset);
    // Because the keyword test uses the upper-cased key, "Begin", "begin" and "BEGIN" all match
    // BEGIN, while text keeps the spelling for messages and declarations.
    t.key = t.text.toUpper();
    t.type = isKeyword(t.key) ? Token::Type::Keyword : Token::Type::Identifier;
}

void Lexer::number(Token &t)
{
    // next only sends '$' here when a hex digit follows, so the digit run read below is never
    // empty.
    if (s.at(pos) == QLatin1Char('$')) {
        advance();
        const int start = pos;
        while (pos < s.size() && isHex(s.at(pos)))
            advance();
        bool ok = false;
        t.integer = QStringView(s).mid(start, pos - start).toLongLong(&ok, 16);
        // The conversion fails when the value does not fit in a signed 64-bit integer, e.g.
        // "$FFFFFFFFFFFFFFFF".
        if (!ok)
            error(QStringLiteral("Integer constant too large"), t.line, t.column);
        t.type = Token::Type::Integer;
        return;
    }
    while (pos < s.size() && s.at(pos).isDigit())
        advance();
    bool real = false;
    // "1..3" is a range, not the real "1.".
    if (at(pos) == QLatin1Char('.') && at(pos + 1).isDigit()) {
        real = true;
        advance();
        while (pos < s.size() && s.at(pos).isDigit())
            advance();
    }
    // An exponent is taken only when a digit, or a sign and then a digit, follows the 'e': "1e5"
    // and "3e+2" are reals, while "2east" is the integer 2 followed by the name "east".
    if (at(pos).toLower() == QLatin1Char('e')
        && (at(pos + 1).isDigit()
            || ((at(pos + 1) == QLatin1Char('+') || at(pos + 1) == QLatin1Char('-')) && at(pos + 2).isDigit()))) {
        real = true;
        // These two steps consume the 'e' and then either the first digit or the sign; the loop
        // takes the remaining digits.
        advance();
        advance();
        while (pos < s.size() && s.at(pos).isDigit())
            advance();
    }
    const QStringView text = QStringView(s).mid(t.offset, pos - t.offset);
    bool ok = false;
    if (!real) {
        t.integer = text.toLongLong(&ok);
        if (ok) {
            t.type = Token::Type::Integer;
            return;
        }
    }
    t.real = text.toDouble(&ok);
    if (!ok)
        error(QStringLiteral("Invalid number '%1'").arg(text.toString()), t.line, t.column);
    t.type = Token::Type::Real;
}

// 'It''s'#13#10'ok' is one literal: quoted parts and character codes side by side.
void Lexer::string(Token &t)
{
    // Parts are joined into value as long as the next one follows with no gap; a blank after a
    // closing quote ends the literal.
    QString value;
    for (;;) {
        if (at(pos) == QLatin1Char('\'')) {
            const int l = line, c = col();
            advance();
            for (;;) {
                // A quoted part may not cross a line end, and the error points at its opening
                // quote.
                if (pos >= s.size() || s.at(pos) == QLatin1Char('\n'))
                    error(QStringLiteral("Unterminated string"), l, c);
                if (s.at(pos) == QLatin1Char('\'')) {
                    // Two quotes in a row inside a part stand for one quote character and do not
                    // close the part.
                    if (at(pos + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        advance();
                        advance();
                        continue;
                    }
                    advance();
                    break;
                }
                value += s.at(pos);
                advance();
            }
        } else if (at(pos) == QLatin1Char('#')) {
            const int l = line, c = col();
            advance();
            bool ok = false;
            uint code = 0;
            const int start = pos;
            // A "#$" code is hex, otherwise decimal; start marks the first character after '#',
            // hence start + 1 to skip the '$'.
            if (at(pos) == QLatin1Char('$')) {
                advance();
                while (pos < s.size() && isHex(s.at(pos)))
                    advance();
                code = QStringView(s).mid(start + 1, pos - start - 1).toUInt(&ok, 16);
            } else {
                while (pos < s.size() && s.at(pos).isDigit())
                    advance();
                code = QStringView(s).mid(start, pos - start).toUInt(&ok, 10);
            }
            // An empty digit run fails conversion, so '#' or "#$" with no digits is refused, as is
            // any code above 0xFFFF, the largest that fits one UTF-16 unit.
            if (!ok || code > 0xFFFF)
                error(QStringLiteral("Invalid character code"), l, c);
            value += QChar(char16_t(code));
        } else {
            break;
        }
    }
    // An empty quoted part such as '' still yields a String token, with an empty value.
    t.type = Token::Type::String;
    t.string = value;
}

// The keys are shared texts made once.
void Lexer::symbol(Token &t)
{
    // The two-character symbols are tried first so ":=" is not read as ':' followed by '='.
    static const QString two[] = {QStringLiteral(":="), QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                  QStringLiteral("..")};
    for (const QString &sym : two)
        if (QStringView(s).mid(pos, 2) == sym) {
            advance();
            advance();
            t.type = Token::Type::Symbol;
            t.key = sym;
            return;
        }
    static const QString one = QStringLiteral("+-*/=<>()[],;:.^@");
    static const QStringList keys = [] {
        QStringList k;
        for (const QChar c : one)
            k << QString(c);
        return k;
    }();
    // The index into one is also the index into keys, which were built from it in the same order.
    const qsizetype k = one.indexOf(s.at(pos));
    if (k < 0)
        error(QStringLiteral("Illegal character '%1'").arg(s.at(pos)), t.line, t.column);
    advance();
    t.type = Token::Type::Symbol;
    t.key = keys.at(k);
}

QString Token::describe(const QString &source) const
{
    if (type == Type::EndOfFile)
        return QStringLiteral("end of file");
    // The source slice is quoted as written, so a name spelled "Foo" shows as 'Foo' rather than as
    // its key.
    return QLatin1Char('\'') + source.mid(offset, length) + QLatin1Char('\'');
}

bool isKeyword(const QString &upper)
{
    // The set holds only upper-case words, so callers pass a token's key rather than its text.
    static const QSet<QString> words = {
        QStringLiteral("AND"),       QStringLiteral("ARRAY"),     QStringLiteral("AS"),
        QStringLiteral("ASM"),       QStringLiteral("BEGIN"),     QStringLiteral("CASE"),
        QStringLiteral("CLASS"),     QStringLiteral("CONST"),     QStringLiteral("CONSTRUCTOR"),
        QStringLiteral("DESTRUCTOR"), QStringLiteral("DIV"),      QStringLiteral("DO"),
        QStringLiteral("DOWNTO"),    QStringLiteral("ELSE"),      QStringLiteral("END"),
        QStringLiteral("EXCEPT"),    QStringLiteral("FILE"),      QStringLiteral("FINALIZATION"),
        QStringLiteral("FINALLY"),   QStringLiteral("FOR"),       QStringLiteral("FUNCTION"),
        QStringLiteral("GOTO"),      QStringLiteral("IF"),        QStringLiteral("IMPLEMENTATION"),
        QStringLiteral("IN"),        QStringLiteral("INITIALIZATION"), QStringLiteral("INLINE"),
        QStringLiteral("INTERFACE"), QStringLiteral("IS"),        QStringLiteral("LABEL"),
        QStringLiteral("LIBRARY"),   QStringLiteral("MOD"),       QStringLiteral("NIL"),
        QStringLiteral("NOT"),       QStringLiteral("OBJECT"),    QStringLiteral("OF"),
        QStringLiteral("OR"),        QStringLiteral("PACKED"),    QStringLiteral("PROCEDURE"),
        QStringLiteral("PROGRAM"),   QStringLiteral("PROPERTY"),  QStringLiteral("RAISE"),
        QStringLiteral("RECORD"),    QStringLiteral("REPEAT"),    QStringLiteral("RESOURCESTRING"),
        QStringLiteral("SET"),       QStringLiteral("SHL"),       QStringLiteral("SHR"),
        QStringLiteral("STRING"),    QStringLiteral("THEN"),      QStringLiteral("THREADVAR"),
        QStringLiteral("TO"),        QStringLiteral("TRY"),       QStringLiteral("TYPE"),
        QStringLiteral("UNIT"),      QStringLiteral("UNTIL"),     QStringLiteral("USES"),
        QStringLiteral("VAR"),       QStringLiteral("WHILE"),     QStringLiteral("WITH"),
        QStringLiteral("XOR"),
    };
    return words.contains(upper);
}

std::vector<Token> tokenize(const QString &source)
{
    Lexer lexer(source);
    std::vector<Token> out;
    // The EndOfFile token is stored before the test, so even an empty source gives a vector of one
    // token.
    do
        out.push_back(lexer.next());
    while (out.back().type != Token::Type::EndOfFile);
    return out;
}

} // namespace script
