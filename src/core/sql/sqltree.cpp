/*
 * Folds the token list into nodes, where each '(' owns the nodes up to its matching ')' as kids,
 * recursing once per nesting level, and writes the tree back to text. The writer emits each node's
 * pre, its token, its kids and a ')' when one was found, then its post. Passes therefore change
 * the output only through those fields, the token text and removed.
 */
#include "core/sql/sqltree.h"

namespace core::sqltree {

namespace {

struct Reader {
    const std::vector<sqltok::Token> &tokens;
    std::size_t i = 0;

    List group(int depth, Node *owner)
    {
        List list;
        while (i < tokens.size()) {
            const sqltok::Token &t = tokens[i++];
            // A ')' closes only a group; at top level (owner null) a stray ')' stays an ordinary
            // Punct node.
            if (t.kind == sqltok::Kind::Punct && t.text == QLatin1String(")") && owner) {
                owner->closed = true;
                return list;
            }
            Node n;
            n.tok = t;
            if (t.kind == sqltok::Kind::Punct && t.text == QLatin1String("(")) {
                // Checked before recursing, so the recursion never goes past kMaxDepth levels.
                if (depth >= kMaxDepth)
                    throw TooDeep{t.at};
                n.group = true;
                n.kids = group(depth + 1, &n);
            }
            list.push_back(std::move(n));
        }
        return list;
    }
};

// Into one text, so a deep statement is not copied once per level.
void appendText(const Node &n, QString &out)
{
    out += n.pre;
    // A removed node drops its token and kids but still writes its pre and post.
    if (!n.removed) {
        out += n.tok.text;
        if (n.group) {
            for (const Node &k : n.kids)
                appendText(k, out);
            // An unclosed group at the end of the input gets no ')', so the text matches the
            // input.
            if (n.closed)
                out += QLatin1Char(')');
        }
    }
    out += n.post;
}

} // namespace

List build(const std::vector<sqltok::Token> &tokens)
{
    return Reader{tokens}.group(0, nullptr);
}

QString text(const Node &n)
{
    QString out;
    appendText(n, out);
    return out;
}

QString text(const List &list, std::size_t from, std::size_t to)
{
    QString out;
    // Bounded by both to and the list size, so the default to reads to the end.
    for (std::size_t i = from; i < list.size() && i < to; ++i)
        appendText(list[i], out);
    return out;
}

int nextSig(const List &list, int from)
{
    // Starting from -1 finds the first significant node; spaces, comments and removed nodes are
    // skipped.
    for (int i = from + 1; i < int(list.size()); ++i)
        if (list[i].significant())
            return i;
    return -1;
}

int prevSig(const List &list, int from)
{
    for (int i = from - 1; i >= 0; --i)
        if (list[i].significant())
            return i;
    return -1;
}

int argumentCount(const Node &group)
{
    int args = 0;
    for (const Node &k : group.kids) {
        if (!k.significant())
            continue;
        // Counts commas among direct kids only, so f(a, g(b, c)) has 2 arguments; an empty or
        // blank group returns 0.
        if (args == 0)
            args = 1;
        if (k.isPunct(","))
            ++args;
    }
    return args;
}

} // namespace core::sqltree
