#include "core/sql/sqltranslate.h"

#include "core/sql/sqltree.h"

namespace core {

using sqltree::List;
using sqltree::Node;

namespace {

const char *const kIntervals[] = {"YYYY", "YY", "YEAR", "Q", "QQ", "QUARTER", "M", "MM", "MONTH",
                                  "D", "DD", "DAY", "Y", "DY", "DAYOFYEAR", "H", "HH", "HOUR",
                                  "N", "MI", "MINUTE", "S", "SS", "SECOND", "W", "DW", "WEEKDAY",
                                  "WW", "WK", "WEEK"};

bool isInterval(const Node &n)
{
    for (const char *w : kIntervals)
        if (n.isWord(w))
            return true;
    return false;
}

// The first argument of DATEDIFF, DATEADD and DATEPART written bare (DATEDIFF(d, ...)) becomes a
// text.
void quoteInterval(Node &group)
{
    const int first = sqltree::nextSig(group.kids, -1);
    if (first < 0 || !isInterval(group.kids[first]))
        return;
    const int comma = sqltree::nextSig(group.kids, first);
    if (comma >= 0 && group.kids[comma].isPunct(","))
        group.kids[first].tok.text = QLatin1Char('\'') + group.kids[first].tok.text + QLatin1Char('\'');
}

// The first node of the column definitions of an ALTER TABLE ... ADD [COLUMN] that starts after
// `from`, or -1 when the statement is none.
int addedColumns(const List &list, int from)
{
    const int alter = sqltree::nextSig(list, from);
    if (alter < 0 || !list[alter].isWord("ALTER"))
        return -1;
    int i = sqltree::nextSig(list, alter);
    if (i < 0 || !list[i].isWord("TABLE"))
        return -1;
    while (i >= 0 && !list[i].isWord("ADD") && !list[i].isPunct(";"))
        i = sqltree::nextSig(list, i);
    if (i < 0 || !list[i].isWord("ADD"))
        return -1;
    i = sqltree::nextSig(list, i);
    if (i >= 0 && list[i].isWord("COLUMN"))
        i = sqltree::nextSig(list, i);
    return i;
}

// Where each statement of the text starts: -1, then every ";".
std::vector<int> statementStarts(const List &list)
{
    std::vector<int> starts{-1};
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].isPunct(";"))
            starts.push_back(i);
    return starts;
}

// Whether an ALTER TABLE adds a column that numbers itself; SQLite can add no such column.
bool addsAutoNumber(const List &list, int from)
{
    int i = addedColumns(list, from);
    bool name = true; // the first word of each column definition is its name
    for (; i >= 0; i = sqltree::nextSig(list, i)) {
        const Node &n = list[i];
        if (n.isPunct(";"))
            break;
        if (n.isPunct(",")) {
            name = true;
            continue;
        }
        if (!name && (n.isWord("COUNTER") || n.isWord("AUTOINCREMENT") || n.isWord("IDENTITY")))
            return true;
        name = false;
    }
    return false;
}

bool anyAddsAutoNumber(const List &list)
{
    for (const int start : statementStarts(list))
        if (addsAutoNumber(list, start))
            return true;
    return false;
}

// Whether a declared type (TEXT, Text(20), VARCHAR, [ntext], MEMO ...) holds text.
bool isTextType(const Node &n)
{
    if (n.group || (n.tok.kind != sqltok::Kind::Word && n.tok.kind != sqltok::Kind::Quoted))
        return false;
    QString type = n.tok.text.toUpper();
    if (n.tok.kind == sqltok::Kind::Quoted)
        type = type.mid(1, type.size() - 2);
    for (const char *t : {"CHAR", "TEXT", "STRING", "MEMO", "CLOB"})
        if (type.contains(QLatin1String(t)))
            return true;
    return false;
}

// A text column added at run time compares without regard to case, as the schema's text columns
// do (TEXT COLLATE NOCASE); a column that names its own collation keeps it.
void collateAddedText(List &list, int from)
{
    for (int name = addedColumns(list, from); name >= 0;) {
        const int type = sqltree::nextSig(list, name);
        bool collated = false;
        int last = name;
        int i = type;
        for (; i >= 0 && !list[i].isPunct(",") && !list[i].isPunct(";"); i = sqltree::nextSig(list, i)) {
            collated = collated || list[i].isWord("COLLATE");
            last = i;
        }
        const bool constraint = list[name].isWord("CONSTRAINT") || list[name].isWord("PRIMARY")
                                || list[name].isWord("UNIQUE") || list[name].isWord("CHECK")
                                || list[name].isWord("FOREIGN");
        if (!constraint && !collated && type >= 0 && isTextType(list[type]))
            list[last].post += QStringLiteral(" COLLATE NOCASE");
        if (i < 0 || !list[i].isPunct(","))
            return;
        name = sqltree::nextSig(list, i);
    }
}

void translateList(List &list, const QSet<QString> *nonText)
{
    for (Node &n : list)
        if (n.group)
            translateList(n.kids, nonText);
    sqltree::renameFunctions(list);
    sqltree::concatStrings(list);
    // Before the LIMIT is written after the last ORDER BY term.
    if (nonText)
        sqltree::turkishText(list, *nonText);
    sqltree::topToLimit(list);
}

} // namespace

namespace sqltree {

// ISNULL(a,b) -> IFNULL(a,b); ISNULL(a) (Jet's test) -> ((a) IS NULL); LEFT( and RIGHT( -> the
// registered JLEFT/JRIGHT (both words are join keywords to SQLite); the bare interval of the date
// functions.
void renameFunctions(List &list)
{
    for (int i = 0; i < int(list.size()); ++i) {
        Node &w = list[i];
        if (!w.significant() || w.group || w.tok.kind != sqltok::Kind::Word)
            continue;
        const int g = nextSig(list, i);
        if (g < 0 || !list[g].group)
            continue;
        const int before = prevSig(list, i);
        if (before >= 0 && list[before].isPunct("."))
            continue;
        Node &args = list[g];
        if (w.isWord("ISNULL")) {
            if (argumentCount(args) == 1) {
                w.tok.text.clear();
                args.pre = QStringLiteral("(") + args.pre;
                args.post += QStringLiteral(" IS NULL)");
            } else {
                w.tok.text = QStringLiteral("IFNULL");
            }
        } else if (w.isWord("LEFT")) {
            w.tok.text = QStringLiteral("JLEFT");
        } else if (w.isWord("RIGHT")) {
            w.tok.text = QStringLiteral("JRIGHT");
        } else if (w.isWord("DATEDIFF") || w.isWord("DATEADD") || w.isWord("DATEPART")) {
            quoteInterval(args);
        }
    }
}

} // namespace sqltree

TranslateResult translateFileSql(const QString &sql, const QSet<QString> &nonTextColumns)
{
    TranslateResult r;
    List list;
    try {
        list = sqltree::build(sqltok::tokenize(sql));
    } catch (const sqltree::TooDeep &deep) {
        r.ok = false;
        r.error = QStringLiteral("İç içe parantezler çok derin (en çok %1 düzey): %2. karakterde")
                      .arg(sqltree::kMaxDepth)
                      .arg(deep.offset + 1);
        r.sql = sql;
        return r;
    }
    if (anyAddsAutoNumber(list)) {
        r.ok = false;
        r.error = QStringLiteral("Dosya veritabanında sonradan otomatik sayı alanı eklenemez");
        r.sql = sql;
        return r;
    }
    for (const int start : statementStarts(list))
        collateAddedText(list, start);
    translateList(list, sqltree::isSchemaStatement(list) ? nullptr : &nonTextColumns);
    r.sql = sqltree::text(list);
    return r;
}

} // namespace core
