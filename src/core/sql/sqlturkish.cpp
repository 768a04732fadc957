// Turkish text on the file engine. The columns keep SQLite's NOCASE (ASCII only), which any tool
// knows; the statements carry the Turkish collation where it decides:
// - every ORDER BY term orders with COLLATE TURKCE (the alphabet), and so do <, >, BETWEEN with
//   a text literal;
// - = and <> with a text literal (and IN lists of them) match with COLLATE TURKCE_ARA (blind to
//   case, the four i's as one), unless the literal is such that NOCASE gives the same answer
//   (ASCII without I and i) and stands against a plain column, which keeps the column's index;
// - LIKE is the Turkish one registered on the handle, which SQLite cannot run on an index: a
//   LIKE on a column whose pattern starts with a letter gets the index's range of that start
//   beside it (one range per NOCASE spelling of the start: "şe%" is searched under "şe" and "Şe");
// - an equality on a column with a literal NOCASE cannot answer gets an IN of the literal's NOCASE
//   spellings beside it for the same reason ('CARI' under 'cari', 'carı' and 'carİ').
// Schema statements are left alone: a view or index written with the collation would close the
// file to tools that lack it.
#include "core/sql/sqltree.h"
#include "platform/text/formats.h"
#include "platform/text/turkishorder.h"

namespace core::sqltree {

namespace {

const QString kCollate = QStringLiteral(" COLLATE TURKCE");       // order
const QString kMatch = QStringLiteral(" COLLATE TURKCE_ARA");      // equality: the four i's as one
constexpr int kMostRanges = 4;    // spellings of a LIKE's start searched on the index
constexpr int kMostSpellings = 8; // spellings of an equality's literal

bool isComparison(const Node &n)
{
    for (const char *op : {"=", "==", "<>", "!=", "<", "<=", ">", ">="})
        if (n.isPunct(op))
            return true;
    return false;
}

bool isEquality(const Node &n)
{
    return n.isPunct("=") || n.isPunct("==");
}

bool isNotEqual(const Node &n)
{
    return n.isPunct("<>") || n.isPunct("!=");
}

bool isWordIn(const Node &n, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (n.isWord(w))
            return true;
    return false;
}

// What may stand before a column that is a whole operand of a comparison (-1: the list starts).
bool boundsBefore(const List &list, int i)
{
    if (i < 0)
        return true;
    const Node &n = list[i];
    return n.isPunct(",") || n.isPunct(";")
        || isWordIn(n, {"WHERE", "AND", "OR", "NOT", "ON", "HAVING", "WHEN", "THEN", "ELSE", "SELECT"});
}

// What may follow a literal or a column that is a whole operand of a comparison.
bool boundsAfter(const List &list, int i)
{
    if (i < 0)
        return true;
    const Node &n = list[i];
    return n.isPunct(",") || n.isPunct(";")
        || isWordIn(n, {"AND", "OR", "THEN", "WHEN", "ELSE", "END", "ORDER", "GROUP", "HAVING", "LIMIT",
                        "OFFSET", "UNION", "INTERSECT", "EXCEPT", "FROM", "AS", "WHERE"});
}

bool isKeyword(const Node &n)
{
    return isWordIn(n, {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "AS", "ON", "HAVING", "WHEN", "THEN",
                        "ELSE", "END", "CASE", "IS", "IN", "LIKE", "BETWEEN", "ESCAPE", "COLLATE", "EXISTS",
                        "NULL", "ORDER", "GROUP", "BY", "LIMIT", "OFFSET", "UNION", "ALL", "DISTINCT"});
}

bool isName(const Node &n)
{
    if (n.group || !n.pre.isEmpty() || !n.post.isEmpty())
        return false;
    return n.tok.kind == sqltok::Kind::Quoted || (n.tok.kind == sqltok::Kind::Word && !isKeyword(n));
}

bool isLiteral(const Node &n)
{
    return !n.group && n.tok.kind == sqltok::Kind::String && n.tok.text.size() >= 2
        && n.tok.text.endsWith(QLatin1Char('\''));
}

bool untouched(const Node &n)
{
    return n.pre.isEmpty() && n.post.isEmpty();
}

QString literalValue(const Node &n)
{
    return n.tok.text.mid(1, n.tok.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

QString quote(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// A column reference (name, table.name) ending at `last`; its first node, or -1.
int columnStart(const List &list, int last)
{
    if (last < 0 || !isName(list[last]))
        return -1;
    int first = last;
    for (int hops = 0; hops < 2; ++hops) {
        const int dot = prevSig(list, first);
        if (dot < 0 || !list[dot].isPunct("."))
            break;
        const int owner = prevSig(list, dot);
        if (owner < 0 || !isName(list[owner]))
            return -1;
        first = owner;
    }
    return first;
}

// A column reference starting at `first`; its last node, or -1.
int columnEnd(const List &list, int first)
{
    if (first < 0 || !isName(list[first]))
        return -1;
    int last = first;
    for (int hops = 0; hops < 2; ++hops) {
        const int dot = nextSig(list, last);
        if (dot < 0 || !list[dot].isPunct("."))
            break;
        const int name = nextSig(list, dot);
        if (name < 0 || !isName(list[name]))
            return -1;
        last = name;
    }
    return last;
}

// Whether NOCASE, which folds ASCII letters only, tells this character's case pair as the Turkish
// rules do: ASCII other than I and i.
bool noCaseAgrees(QChar c)
{
    return c.unicode() < 0x80 && c != QLatin1Char('I') && c != QLatin1Char('i');
}

bool noCaseAgrees(const QString &s)
{
    for (const QChar c : s)
        if (!noCaseAgrees(c))
            return false;
    return true;
}

// The characters NOCASE keeps apart among those the Turkish matching takes as this one: "ş" -> ş,
// Ş; any i -> i (NOCASE's I as well), ı, İ; "a" -> a.
QStringList noCaseSpellings(QChar c)
{
    if (noCaseAgrees(c))
        return {QString(c.unicode() < 0x80 ? c.toLower() : c)};
    if (nvx::turkishSameLetter(c.unicode(), U'i'))
        return {QStringLiteral("i"), QStringLiteral("ı"), QStringLiteral("İ")};
    QStringList out;
    const QString one(c);
    for (const QString &v : {one, nvx::turkishUpper(one), nvx::turkishLower(one)}) {
        if (v.size() != 1 || !nvx::turkishSameLetter(v.at(0).unicode(), c.unicode()))
            continue;
        const QString spelled = v.at(0).unicode() < 0x80 ? v.toLower() : v;
        if (!out.contains(spelled))
            out << spelled;
    }
    return out;
}

// How many characters from the start have at most `most` NOCASE spellings together.
qsizetype spelledLength(const QString &text, int most)
{
    qsizetype count = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype options = text.at(i).isSurrogate() ? 0 : noCaseSpellings(text.at(i)).size();
        if (options == 0 || (count *= options) > most)
            return i;
    }
    return text.size();
}

// Every NOCASE spelling of the text, or none when there would be more than `most`. Counted
// first, then each spelling grows in place: a typed text of any length costs its length.
QStringList spellings(const QString &text, int most)
{
    if (spelledLength(text, most) < text.size())
        return {};
    QStringList out{QString()};
    out.front().reserve(text.size());
    for (const QChar c : text) {
        const QStringList options = noCaseSpellings(c);
        if (options.size() == 1) {
            for (QString &head : out)
                head += options.front();
            continue;
        }
        QStringList next;
        for (const QString &head : std::as_const(out))
            for (const QString &o : options)
                next << head + o;
        out = next;
    }
    return out;
}

// The longest start of a LIKE pattern before its first wildcard whose spellings stay few.
QStringList patternStarts(const QString &pattern)
{
    QString start;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            break;
        start += c;
    }
    // A start that is no letter might read as a number against a numeric column.
    if (start.isEmpty() || !start.at(0).isLetter())
        return {};
    start.truncate(spelledLength(start, kMostRanges));
    return start.isEmpty() ? QStringList() : spellings(start, kMostRanges);
}

// The range of NOCASE texts that begin with `start`: from it up to its last character's successor
// in NOCASE's order, which folds A to Z onto a to z: after "@" comes "[", not "A" (read as "a").
QString range(const QString &column, const QString &start)
{
    QString end = start;
    QChar &last = end[end.size() - 1];
    const auto folded = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (last.unicode() == 0xFFFF || last.isSurrogate())
        return QString();
    last = QChar(char16_t((folded(last) ? last.toLower() : last).unicode() + 1));
    if (folded(last))
        last = QChar(char16_t(u'Z' + 1));
    return column + QStringLiteral(" COLLATE NOCASE >= ") + quote(start) + QStringLiteral(" AND ") + column
        + QStringLiteral(" COLLATE NOCASE < ") + quote(end);
}

// The name of a column reference, without brackets, in upper case.
QString bareName(const Node &n)
{
    QString name = n.tok.text;
    if (n.tok.kind == sqltok::Kind::Quoted && name.size() >= 2)
        name = name.mid(1, name.size() - 2);
    return name.toUpper();
}

class TurkishPass
{
public:
    TurkishPass(List &list, const QSet<QString> &nonText) : m_list(list), m_nonText(nonText) {}

    void run()
    {
        for (int i = nextSig(m_list, -1); i >= 0; i = nextSig(m_list, i)) {
            Node &n = m_list[i];
            // UPDATE ... SET a = 'x', b = 'y': assignments up to WHERE, not comparisons.
            if (n.isWord("SET"))
                m_assigning = true;
            else if (isWordIn(n, {"WHERE", "FROM", "RETURNING"}) || n.isPunct(";"))
                m_assigning = false;
            if (n.isWord("ORDER")) {
                const int by = nextSig(m_list, i);
                if (by >= 0 && m_list[by].isWord("BY"))
                    orderBy(by);
            } else if (n.isWord("LIKE")) {
                likeRange(i);
            } else if (n.isWord("BETWEEN")) {
                between(i);
            } else if (n.isWord("IN")) {
                inList(i);
            } else if (isLiteral(n)) {
                literal(i);
            } else if (n.isWord("UPPER") || n.isWord("LOWER")) {
                caseFunction(i);
            }
        }
    }

private:
    // Terms from after BY to the end of the clause; each gets the collation unless it has one.
    void orderBy(int by)
    {
        int termStart = nextSig(m_list, by);
        while (termStart >= 0) {
            int lastOfExpr = -1;
            bool hasCollate = false;
            int i = termStart;
            for (; i >= 0; i = nextSig(m_list, i)) {
                const Node &n = m_list[i];
                if (n.isPunct(",") || n.isPunct(";")
                    || isWordIn(n, {"LIMIT", "OFFSET", "ROWS", "RANGE", "GROUPS", "UNION", "INTERSECT", "EXCEPT"}))
                    break;
                if (n.isWord("COLLATE"))
                    hasCollate = true;
                if (!isWordIn(n, {"ASC", "DESC", "NULLS", "FIRST", "LAST"}))
                    lastOfExpr = i;
            }
            if (lastOfExpr >= 0 && !hasCollate && !holdsNoText(termStart, lastOfExpr))
                m_list[lastOfExpr].post += kCollate;
            if (i < 0 || !m_list[i].isPunct(","))
                return;
            termStart = nextSig(m_list, i);
        }
    }

    // A term that is a column known to hold no text.
    bool holdsNoText(int first, int last) const
    {
        return columnStart(m_list, last) == first && m_nonText.contains(bareName(m_list[last]));
    }

    void collate(Node &lit, const QString &collation = kCollate)
    {
        const int after = nextSig(m_list, int(&lit - m_list.data()));
        if (after >= 0 && m_list[after].isWord("COLLATE"))
            return;
        if (!lit.post.contains(QLatin1String(" COLLATE ")))
            lit.post += collation;
    }

    // Where a comparison's collation goes: on the other operand's node beside the operator (a
    // column's last name, a call's or a bracket's group), else on the literal. SQLite turns
    // "c = 'a' COLLATE x OR c = 'b' COLLATE x" into an IN on c's own collation, which a
    // collation on the column side keeps from happening.
    int collationTarget(int at, bool right, int op) const
    {
        if (right) {
            const int other = prevSig(m_list, op);
            return other >= 0 && (m_list[other].group || isName(m_list[other])) ? other : at;
        }
        const int other = nextSig(m_list, op);
        if (other < 0)
            return at;
        if (m_list[other].group)
            return other;
        if (!isName(m_list[other]))
            return at;
        const int last = columnEnd(m_list, other);
        const int next = nextSig(m_list, last < 0 ? other : last);
        if (last == other && next >= 0 && m_list[next].group)
            return next; // a call
        return last < 0 ? at : last;
    }

    // A text literal beside a comparison operator.
    void literal(int at)
    {
        Node &lit = m_list[at];
        const int before = prevSig(m_list, at);
        const int after = nextSig(m_list, at);
        const bool right = before >= 0 && isComparison(m_list[before]);
        const bool left = !right && after >= 0 && isComparison(m_list[after]);
        if (!right && !left)
            return;
        const int opAt = right ? before : after;
        const Node &op = m_list[opAt];
        const bool equality = isEquality(op) || isNotEqual(op);
        // The column on the other side, when it is a whole operand.
        int colFirst = -1, colLast = -1;
        if (right) {
            colLast = prevSig(m_list, before);
            colFirst = columnStart(m_list, colLast);
            if (colFirst < 0 || !boundsBefore(m_list, prevSig(m_list, colFirst)) || !boundsAfter(m_list, after))
                colFirst = -1;
        } else {
            colFirst = nextSig(m_list, after);
            colLast = columnEnd(m_list, colFirst);
            if (colLast < 0 || !boundsAfter(m_list, nextSig(m_list, colLast)) || !boundsBefore(m_list, before))
                colFirst = -1;
        }
        if (m_assigning && right && isEquality(op)) {
            const int lead = prevSig(m_list, columnStart(m_list, prevSig(m_list, before)));
            if (lead >= 0 && (m_list[lead].isWord("SET") || m_list[lead].isPunct(",")))
                return;
        }
        const QString value = literalValue(lit);
        if (colFirst >= 0 && equality && noCaseAgrees(value))
            return; // the column's NOCASE answers as the Turkish rules would, on its index
        // A collation of its own on either side stays.
        const int beyond = nextSig(m_list, right ? at : (colLast >= 0 ? colLast : after));
        const int ahead = right ? prevSig(m_list, prevSig(m_list, before)) : -1;
        if ((beyond >= 0 && m_list[beyond].isWord("COLLATE")) || (ahead >= 0 && m_list[ahead].isWord("COLLATE")))
            return;
        const bool bare = untouched(lit);
        const QString column = colFirst < 0 ? QString() : text(m_list, std::size_t(colFirst), std::size_t(colLast) + 1).trimmed();
        Node &target = m_list[collationTarget(at, right, opAt)];
        if (target.post.contains(QLatin1String(" COLLATE ")))
            return;
        target.post += equality ? kMatch : kCollate;
        if (colFirst < 0 || !isEquality(op) || !bare)
            return;
        const QStringList spelled = spellings(value, kMostSpellings);
        if (spelled.isEmpty())
            return;
        QStringList quoted;
        for (const QString &s : spelled)
            quoted << quote(s);
        const int first = right ? colFirst : at;
        const int last = right ? at : colLast;
        m_list[first].pre = QLatin1Char('(') + column + QStringLiteral(" COLLATE NOCASE IN (")
            + quoted.join(QLatin1Char(',')) + QStringLiteral(") AND ") + m_list[first].pre;
        m_list[last].post += QLatin1Char(')');
    }

    // UPPER( and LOWER( of the dialect fold the Turkish way: the registered UCASE and LCASE.
    void caseFunction(int at)
    {
        const int args = nextSig(m_list, at);
        const int before = prevSig(m_list, at);
        if (args < 0 || !m_list[args].group || (before >= 0 && m_list[before].isPunct(".")))
            return;
        m_list[at].tok.text = m_list[at].isWord("UPPER") ? QStringLiteral("UCASE") : QStringLiteral("LCASE");
    }

    // column LIKE 'pattern': the index's ranges of the pattern's start beside it; a pattern that
    // is a start NOCASE reads alike followed by "%" is that range alone.
    void likeRange(int like)
    {
        const int colLast = prevSig(m_list, like);
        const int colFirst = columnStart(m_list, colLast);
        const int pat = nextSig(m_list, like);
        if (colFirst < 0 || pat < 0 || !isLiteral(m_list[pat]) || !untouched(m_list[pat]))
            return;
        if (!boundsBefore(m_list, prevSig(m_list, colFirst)) || !boundsAfter(m_list, nextSig(m_list, pat)))
            return;
        const QString pattern = literalValue(m_list[pat]);
        const QStringList starts = patternStarts(pattern);
        if (starts.isEmpty())
            return;
        const QString column = text(m_list, std::size_t(colFirst), std::size_t(colLast) + 1).trimmed();
        if (starts.size() == 1 && pattern.size() > 1 && pattern.indexOf(QLatin1Char('%')) == pattern.size() - 1
            && !pattern.contains(QLatin1Char('_')) && noCaseAgrees(pattern.chopped(1))) {
            const QString r = range(column, starts.first());
            if (r.isEmpty())
                return;
            for (int i = colFirst; i <= pat; ++i)
                m_list[i].removed = true;
            m_list[colFirst].pre = QLatin1Char('(') + r + m_list[colFirst].pre;
            m_list[pat].post += QLatin1Char(')');
            return;
        }
        QStringList ranges;
        for (const QString &s : starts) {
            const QString r = range(column, s);
            if (r.isEmpty())
                return;
            ranges << (starts.size() == 1 ? r : QLatin1Char('(') + r + QLatin1Char(')'));
        }
        const QString either = ranges.size() == 1 ? ranges.first()
                                                  : QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        m_list[colFirst].pre = QLatin1Char('(') + either + QStringLiteral(" AND ") + m_list[colFirst].pre;
        m_list[pat].post += QLatin1Char(')');
    }

    // x BETWEEN 'a' AND 'b': both bounds compare in Turkish order; the collation goes on x when
    // it can, else on both literals.
    void between(int at)
    {
        const int low = nextSig(m_list, at);
        int i = low;
        while (i >= 0 && !m_list[i].isWord("AND"))
            i = nextSig(m_list, i);
        const int high = i < 0 ? -1 : nextSig(m_list, i);
        const bool lowText = low >= 0 && isLiteral(m_list[low]);
        const bool highText = high >= 0 && isLiteral(m_list[high]);
        if (!lowText && !highText)
            return;
        int operand = prevSig(m_list, at);
        if (operand >= 0 && m_list[operand].isWord("NOT"))
            operand = prevSig(m_list, operand);
        if (operand >= 0 && (m_list[operand].group || isName(m_list[operand]))) {
            m_list[operand].post += kCollate;
            return;
        }
        if (lowText)
            collate(m_list[low]);
        if (highText)
            collate(m_list[high]);
    }

    // column IN ('a', 'b'): the column compares in Turkish unless NOCASE answers the same.
    void inList(int at)
    {
        const int values = nextSig(m_list, at);
        if (values < 0 || !m_list[values].group)
            return;
        bool anyText = false, agrees = true;
        for (const Node &k : m_list[values].kids) {
            if (!k.significant() || k.isPunct(","))
                continue;
            if (!isLiteral(k))
                return;
            anyText = true;
            agrees = agrees && noCaseAgrees(literalValue(k));
        }
        if (!anyText || agrees)
            return;
        int colLast = prevSig(m_list, at);
        if (colLast >= 0 && m_list[colLast].isWord("NOT"))
            colLast = prevSig(m_list, colLast);
        const int colFirst = columnStart(m_list, colLast);
        if (colFirst < 0 || !boundsBefore(m_list, prevSig(m_list, colFirst)))
            return;
        m_list[colLast].post += kMatch;
    }

    List &m_list;
    const QSet<QString> &m_nonText;
    bool m_assigning = false;
};

} // namespace

void turkishText(List &list, const QSet<QString> &nonTextColumns)
{
    TurkishPass(list, nonTextColumns).run();
}

bool isSchemaStatement(const List &list)
{
    for (int i = nextSig(list, -1); i >= 0; i = nextSig(list, i)) {
        if (isWordIn(list[i], {"CREATE", "ALTER", "DROP"}))
            return true;
        // the next statement of a script
        while (i >= 0 && !list[i].isPunct(";"))
            i = nextSig(list, i);
        if (i < 0)
            break;
    }
    return false;
}

} // namespace core::sqltree
