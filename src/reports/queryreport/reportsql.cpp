/*
 * Searches run on an ASCII upper-case copy so keywords match in any case, and the positions found
 * there are applied to the original text. ORDER BY is found by a small scan that skips quoted
 * literals and parenthesised subqueries. columnExpression reads back through the select list from
 * an "AS FIELD" alias.
 */
#include "reports/queryreport/reportsql.h"

#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/text/formats.h"

namespace reports {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The word must stand alone: a letter, digit or "_" on either side rejects it, so "REORDER" or
// "ORDERS" do not match.
bool wordAt(const QString &upper, qsizetype at, QLatin1String word)
{
    if (!QStringView(upper).sliced(at).startsWith(word))
        return false;
    const bool startOk = at == 0 || !isNameChar(upper.at(at - 1));
    const qsizetype end = at + word.size();
    return startOk && (end >= upper.size() || !isNameChar(upper.at(end)));
}

// "ORDER" followed by blanks and "BY" at this position; the position after "BY" or -1.
bool orderByAt(const QString &upper, qsizetype at)
{
    if (!wordAt(upper, at, QLatin1String("ORDER")))
        return false;
    // Just past "ORDER"; at least one blank must follow before "BY".
    qsizetype p = at + 5;
    while (p < upper.size() && upper.at(p).isSpace())
        ++p;
    return p > at + 5 && wordAt(upper, p, QLatin1String("BY"));
}

} // namespace

ReportSqlContext ReportSqlContext::current()
{
    ReportSqlContext ctx;
    ctx.server = SqlServerMode;
    ctx.businessDate = SqlProgramDate();
    ctx.sqlDate = [](const QDate &d) { return SqlDate(d); };
    // Without FSDM the rights check is asked with an empty user group.
    ctx.canList = [](const QString &caption) { return CanList(FSDM ? FSDM->UserGroup : QString(), caption); };
    return ctx;
}

QString withDateWords(const QString &sql, const QString &businessDate, bool server)
{
    QString s = sql;
    // Case-sensitive: only the upper-case BUGUN is replaced, wherever it appears.
    s.replace(QLatin1String("BUGUN"), businessDate);
    if (!server)
        s.replace(QLatin1String("DATEDIFF(d"), QLatin1String("DATEDIFF(\"d\""));
    return s;
}

QString NormalizeReportSql(const QString &sql, const ReportSqlContext &ctx)
{
    QString s = withDateWords(sql, ctx.businessDate, ctx.server);
    // Quotes become apostrophes first so the next step sees them: LIKE "AHMET*" turns into LIKE
    // 'AHMET*' and then LIKE 'AHMET%'.
    s.replace(u'"', u'\'');
    s.replace(QLatin1String("*'"), QLatin1String("%'"));
    return s;
}

bool isQueryStatement(const QString &sql)
{
    const QString up = nvx::asciiUpper(sql);
    const qsizetype select = up.indexOf(QLatin1String("SELECT"));
    const qsizetype transform = up.indexOf(QLatin1String("TRANSFORM"));
    // Only the first occurrence counts: "  SELECT" (index 2) is a query, while "WITH X AS (SELECT"
    // is not.
    return (select >= 0 && select <= 3) || (transform >= 0 && transform <= 8);
}

qsizetype orderByPosition(const QString &sql)
{
    const QString upper = nvx::asciiUpper(sql);
    qsizetype found = -1;
    int depth = 0;
    QChar quote;
    // Inside a literal every character is skipped until the same quote; a doubled '' closes and
    // reopens it, which leaves the state right. Each top-level match overwrites found, so the last
    // one wins.
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0 && c == u'O' && orderByAt(upper, i))
            found = i;
    }
    return found;
}

QString cutOrderBy(const QString &sql)
{
    const qsizetype at = orderByPosition(sql);
    // The blank before "ORDER" stays on the result.
    return at < 0 ? sql : sql.left(at);
}

QString columnExpression(const QString &reportSql, const QString &field)
{
    if (field.isEmpty())
        return field;
    const QString upper = nvx::asciiUpper(reportSql);
    const QString alias = QStringLiteral("AS ") + nvx::asciiUpper(field);
    qsizetype at = -1;
    // Each occurrence is tried until one stands as a whole alias.
    for (qsizetype p = upper.indexOf(alias); p >= 0; p = upper.indexOf(alias, p + 1)) {
        const qsizetype end = p + alias.size();
        // The whole alias: "AS KOD" is not the alias of KODU, nor part of "HAS KOD".
        if ((p == 0 || !isNameChar(upper.at(p - 1))) && (end >= upper.size() || !isNameChar(upper.at(end)))) {
            at = p;
            break;
        }
    }
    // A missing alias, or one at the very start with nothing before it, leaves the field itself.
    if (at <= 0)
        return field;
    const qsizetype comma = upper.lastIndexOf(u',', at - 1);
    const qsizetype select = upper.lastIndexOf(QLatin1String("SELECT"), at - 1);
    // The later of just after the last comma and just after "SELECT": in "SELECT KOD, SUM(TUTAR)
    // AS TOPLAM" the comma wins and the expression is "SUM(TUTAR)".
    const qsizetype from = std::max(comma >= 0 ? comma + 1 : 0, select >= 0 ? select + 6 : 0);
    QString expr = reportSql.mid(from, at - from);
    expr.remove(u' ');
    expr.remove(u'\t');
    return expr.isEmpty() ? field : expr;
}

bool isFieldName(const QString &name)
{
    if (name.isEmpty())
        return false;
    // "." lets a table-qualified name such as T.KOD through.
    for (const QChar c : name)
        if (!isNameChar(c) && c != u'.')
            return false;
    return true;
}

} // namespace reports
