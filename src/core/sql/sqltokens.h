#pragma once
// A small SQL tokenizer for the file-engine translator and the check of typed conditions. Every
// character of the input lands in exactly one token, so joining the texts gives the input back (a
// #date# literal excepted: its token holds the day serial). Strings, quoted identifiers and
// comments are single tokens, never looked into. A text is read the way the engine that will run
// it reads it: what differs between the engines stands in one table (Lexicon).
#include <QString>

#include <vector>

namespace core::sqltok {

enum class Kind {
    Space,      // blanks and comments
    Word,       // identifier or keyword
    String,     // '...' with '' inside
    Quoted,     // [name], "name", `name`
    Number,
    DateLit,    // #...# that reads as a date or time; text holds its day serial
    Punct,      // operators, commas, parentheses, ';'
};

// The engines a statement can go to.
enum class Dialect {
    File,   // SQLite, with the Jet forms the translation reads (#date#)
    Server, // SQL Server
};

inline Dialect dialectFor(bool server)
{
    return server ? Dialect::Server : Dialect::File;
}

// How an engine reads quotes and literals; one row per engine. Both double a quote inside
// '...' and "..." to stand for itself.
struct Lexicon {
    bool bracketEscape;  // "]]" inside [...] is one "]" (SQL Server); SQLite ends the name at the first "]"
    bool backquoteNames; // `name` is a quoted name (SQLite); SQL Server has no such quote
    bool nationalText;   // N'...' is one literal (SQL Server)
    bool dateLiterals;   // #12/31/2026# is a date (the Jet form the file engine's translation reads)
};

const Lexicon &lexiconOf(Dialect dialect);

struct Token {
    Kind kind = Kind::Space;
    QString text;
    bool unclosed = false; // a literal or quoted name the text ends inside
    qsizetype at = 0;      // where it starts in the text
};

std::vector<Token> tokenize(const QString &sql, Dialect dialect = Dialect::File);

bool isWord(const Token &t, const char *upperWord); // ASCII, case-insensitive

} // namespace core::sqltok
