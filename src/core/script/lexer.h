#pragma once
// Tokens of the script language. Names and keywords are matched without regard to case; every
// token keeps where it starts so errors can point at it.
#include <QString>

#include <vector>

namespace script {

// A token holds no text of its own but a name's (a long source of numbers and operators makes
// no text per token).
struct Token {
    enum class Type { EndOfFile, Identifier, Keyword, Integer, Real, String, Symbol };
    Type type = Type::EndOfFile;
    QString text;  // a name or keyword as written
    QString key;   // upper-cased name, keyword or symbol
    qint64 integer = 0;
    double real = 0;
    QString string; // the value of a string literal
    int line = 1;
    int column = 1;
    int offset = 0; // character offset in the source
    int length = 0;

    bool is(Type t, const char *k) const { return type == t && key == QLatin1String(k); }
    bool isKeyword(const char *k) const { return is(Type::Keyword, k); }
    bool isSymbol(const char *k) const { return is(Type::Symbol, k); }
    // How an error message names the token of that source: 'x', or "end of file".
    QString describe(const QString &source) const;
};

// Reads the source one token at a time (a parser refuses a fault before the rest is read); after
// the last token it gives EndOfFile. Raises ScriptError for an unterminated string or comment and
// for characters the language does not have.
class Lexer
{
public:
    explicit Lexer(const QString &source); // kept by reference
    Token next();
    const QString &source() const { return s; }

private:
    int col() const { return pos - lineStart + 1; }
    QChar at(int i) const { return i < s.size() ? s.at(i) : QChar(); }
    void advance();
    [[noreturn]] void error(const QString &message, int l, int c) const;
    void skipBlanksAndComments();
    void skipComment(const QString &close, int openLength);
    void name(Token &t);
    void number(Token &t);
    void string(Token &t);
    void symbol(Token &t);

    const QString &s;
    int pos = 0;
    int line = 1;
    int lineStart = 0;
};

// Every token of the source, the last one EndOfFile.
std::vector<Token> tokenize(const QString &source);

// The reserved words of the language (upper case).
bool isKeyword(const QString &upper);

} // namespace script
