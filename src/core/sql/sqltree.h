#pragma once
// The token list of one statement folded at its parentheses, for the translator's passes. Passes
// never move text: they change a token's text, blank it, or add text before or after a node.
#include "core/sql/sqltokens.h"

#include <QSet>
#include <QString>

#include <vector>

namespace core::sqltree {

struct Node {
    sqltok::Token tok;          // for a group: the "(" token
    bool group = false;
    bool closed = false;        // a group's ")" was found
    std::vector<Node> kids;
    QString pre;                // text written before the node
    QString post;               // text written after the node
    bool removed = false;
    // What the "+" pass learnt a group holds, once its inside is translated (sqlconcat.cpp):
    // every enclosing level asks again, so it is worked out once.
    mutable int valueType = -1;

    bool significant() const { return !removed && (group || tok.kind != sqltok::Kind::Space); }
    bool isWord(const char *upper) const { return !group && sqltok::isWord(tok, upper); }
    bool isPunct(const char *p) const
    {
        return !group && tok.kind == sqltok::Kind::Punct && tok.text == QLatin1String(p);
    }
};

using List = std::vector<Node>;

// Parentheses nested deeper than SQLite's own bound on an expression's depth: refused before
// any pass recurses into them.
constexpr int kMaxDepth = 1000;
struct TooDeep {
    qsizetype offset = 0; // of the first "(" past the bound, in characters from the start
};

// Throws TooDeep.
List build(const std::vector<sqltok::Token> &tokens);
QString text(const Node &n);
QString text(const List &list, std::size_t from = 0, std::size_t to = std::size_t(-1));

// Index of the next/previous significant node, or -1.
int nextSig(const List &list, int from);
int prevSig(const List &list, int from);
// Number of arguments of a group: significant top-level commas + 1, 0 when empty.
int argumentCount(const Node &group);

// The passes, each over one list (groups are handled by the caller, innermost first).
void renameFunctions(List &list);
void concatStrings(List &list);
void topToLimit(List &list);
// Turkish order and matching of texts (sqlturkish.cpp); never for schema statements.
void turkishText(List &list, const QSet<QString> &nonTextColumns);
bool isSchemaStatement(const List &list);

} // namespace core::sqltree
