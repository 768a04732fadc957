// SELECT TOP n -> LIMIT n at the end of the same SELECT. A member of a compound SELECT keeps its own
// limit by being wrapped as SELECT * FROM (...) LIMIT n; an ORDER BY after the last member orders
// the whole compound, as in the file dialect, and stays outside the wrap.
#include "core/sql/sqltree.h"

namespace core::sqltree {

namespace {

struct Range {
    int first; // first significant node
    int last;  // last significant node
};

bool isCompoundWord(const Node &n)
{
    return n.isWord("UNION") || n.isWord("INTERSECT") || n.isWord("EXCEPT");
}

// Members of the SELECT that starts at `select`, up to `end` (exclusive).
std::vector<Range> members(const List &list, int select, int end)
{
    std::vector<Range> out;
    Range cur{select, select};
    for (int i = select; i >= 0 && i < end; i = nextSig(list, i)) {
        if (isCompoundWord(list[i])) {
            out.push_back(cur);
            int next = nextSig(list, i);
            if (next >= 0 && next < end && (list[next].isWord("ALL") || list[next].isWord("DISTINCT")))
                next = nextSig(list, next);
            if (next < 0 || next >= end)
                return out;
            cur = Range{next, next};
            i = next;
        }
        cur.last = i;
    }
    out.push_back(cur);
    return out;
}

// The last node before a trailing ORDER BY of the member, or its last node.
int beforeOrderBy(const List &list, const Range &m)
{
    for (int i = m.first; i >= 0 && i <= m.last; i = nextSig(list, i)) {
        const int by = nextSig(list, i);
        if (list[i].isWord("ORDER") && by >= 0 && list[by].isWord("BY")) {
            const int p = prevSig(list, i);
            return p >= m.first ? p : m.last;
        }
    }
    return m.last;
}

// The row count of TOP n PERCENT: n per cent of the member's rows, rounded up.
QString percentLimit(const QString &n, const QString &body)
{
    return QStringLiteral("(SELECT CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) FROM (SELECT COUNT(*) * ")
           + n + QStringLiteral(" / 100.0 AS c FROM (") + body + QStringLiteral(")))");
}

void limitMember(List &list, const Range &m, bool compound, bool lastMember)
{
    if (!list[m.first].isWord("SELECT"))
        return;
    int top = nextSig(list, m.first);
    if (top >= 0 && (list[top].isWord("DISTINCT") || list[top].isWord("ALL") || list[top].isWord("DISTINCTROW")))
        top = nextSig(list, top);
    if (top < 0 || top > m.last || !list[top].isWord("TOP"))
        return;
    const int count = nextSig(list, top);
    if (count < 0 || count > m.last
        || !(list[count].group || list[count].tok.kind == sqltok::Kind::Number))
        return;
    int lastRemoved = count;
    const int percent = nextSig(list, count);
    const bool isPercent = percent >= 0 && percent <= m.last && list[percent].isWord("PERCENT");
    if (isPercent)
        lastRemoved = percent;
    const QString n = text(list[count]).trimmed();
    const int resume = nextSig(list, lastRemoved);
    const int removeTo = resume < 0 ? int(list.size()) : resume;
    for (int i = top; i < removeTo; ++i)
        list[i].removed = true;

    const int bodyEnd = compound && lastMember ? beforeOrderBy(list, m) : m.last;
    const QString limit = isPercent
                              ? percentLimit(n, text(list, std::size_t(m.first), std::size_t(bodyEnd) + 1))
                              : n;
    if (compound) {
        list[m.first].pre = QStringLiteral("SELECT * FROM (") + list[m.first].pre;
        list[bodyEnd].post += QStringLiteral(" LIMIT ") + limit + QStringLiteral(")");
    } else {
        list[bodyEnd].post += QStringLiteral(" LIMIT ") + limit;
    }
}

void limitStatement(List &list, int first, int end)
{
    int select = first;
    while (select >= 0 && select < end && !list[select].isWord("SELECT"))
        select = nextSig(list, select);
    if (select < 0 || select >= end)
        return;
    const std::vector<Range> ms = members(list, select, end);
    for (std::size_t k = 0; k < ms.size(); ++k)
        limitMember(list, ms[k], ms.size() > 1, k + 1 == ms.size());
}

} // namespace

void topToLimit(List &list)
{
    int start = nextSig(list, -1);
    while (start >= 0) {
        int end = start;
        while (end >= 0 && !list[end].isPunct(";"))
            end = nextSig(list, end);
        const int stop = end < 0 ? int(list.size()) : end;
        if (!list[start].isPunct(";"))
            limitStatement(list, start, stop);
        start = end < 0 ? -1 : nextSig(list, end);
    }
}

} // namespace core::sqltree
