#pragma once
// A small SQL tokenizer for the file-engine translator. Every character of the input lands in exactly
// one token, so joining the texts gives the input back (a #date# literal excepted: its token holds
// the day serial). Strings, quoted identifiers and comments are single tokens, never looked into.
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

struct Token {
    Kind kind = Kind::Space;
    QString text;
};

std::vector<Token> tokenize(const QString &sql);

bool isWord(const Token &t, const char *upperWord); // ASCII, case-insensitive

} // namespace core::sqltok
