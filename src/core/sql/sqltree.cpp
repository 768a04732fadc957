#include "core/sql/sqltree.h"

namespace core::sqltree {

namespace {

List buildFrom(const std::vector<sqltok::Token> &tokens, std::size_t &i, bool inGroup, Node *owner)
{
    List list;
    while (i < tokens.size()) {
        const sqltok::Token &t = tokens[i++];
        if (t.kind == sqltok::Kind::Punct && t.text == QLatin1String(")") && inGroup) {
            owner->closed = true;
            return list;
        }
        Node n;
        n.tok = t;
        if (t.kind == sqltok::Kind::Punct && t.text == QLatin1String("(")) {
            n.group = true;
            n.kids = buildFrom(tokens, i, true, &n);
        }
        list.push_back(std::move(n));
    }
    return list;
}

} // namespace

List build(const std::vector<sqltok::Token> &tokens)
{
    std::size_t i = 0;
    return buildFrom(tokens, i, false, nullptr);
}

QString text(const Node &n)
{
    QString out = n.pre;
    if (!n.removed) {
        out += n.tok.text;
        if (n.group) {
            out += text(n.kids);
            if (n.closed)
                out += QLatin1Char(')');
        }
    }
    out += n.post;
    return out;
}

QString text(const List &list, std::size_t from, std::size_t to)
{
    QString out;
    for (std::size_t i = from; i < list.size() && i < to; ++i)
        out += text(list[i]);
    return out;
}

int nextSig(const List &list, int from)
{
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
        if (args == 0)
            args = 1;
        if (k.isPunct(","))
            ++args;
    }
    return args;
}

} // namespace core::sqltree
