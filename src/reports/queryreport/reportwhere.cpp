/*
 * Turns the query form's condition rows, extra conditions, group and order into the statement to
 * run. BuildReportWhere feeds every row to a Builder and then calls finish once. Each piece is
 * written twice, into the running text and into a shape where every typed value is a "?", and both
 * are cut and joined the same way. All refusals go through nvx::refuse. The first bad value is
 * only recorded while rows are added; it is raised in finish, after the table checks.
 */
#include "reports/queryreport/reportwhere.h"

#include "core/fsdm/sqlroutines.h"
#include "core/sql/typedsql.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "reports/queryreport/queryreportfile.h"

#include <optional>

namespace reports {

namespace {

// The statement as it runs, and its shape with every typed value left out: the table checks
// read the shape, so a value can neither trip nor dodge them.
struct Sql {
    QString text;
    QString shape;
    void add(const QString &s)
    {
        text += s;
        shape += s;
    }
    void value(const QString &literal)
    {
        text += literal;
        // Whatever the literal is, the shape gets a single "?".
        shape += QLatin1Char('?');
    }
    bool isEmpty() const { return text.isEmpty(); }
};

void checkFieldName(const QString &name)
{
    if (!isFieldName(name))
        nvx::refuse(name + QStringLiteral(" geçersiz alan adı"));
}

void checkOrderNames(const QString &order)
{
    // Each comma-separated part must be a bare field name, so "KOD DESC" is refused because of its
    // blank.
    const QStringList parts = order.split(u',');
    for (const QString &part : parts)
        checkFieldName(part.trimmed());
}

// A typed value as a literal of its kind; nullopt when it is not a number or a date.
std::optional<QString> literalOf(ValueKind kind, const QString &value, const ReportSqlContext &ctx)
{
    const QString v = value.trimmed();
    switch (kind) {
    case ValueKind::Number: {
        bool ok = false;
        const double n = nvx::parseNumber(v, &ok);
        if (!ok)
            return std::nullopt;
        return FloatToSql(n);
    }
    case ValueKind::Date: {
        // BUGUN in any case stands for the business date, which is used as given.
        if (v.compare(QLatin1String("BUGUN"), Qt::CaseInsensitive) == 0)
            return ctx.businessDate;
        const QDate d = nvx::parseDate(v);
        if (!d.isValid())
            return std::nullopt;
        // Without a dialect callback the framework's SqlDate writes the literal.
        return ctx.sqlDate ? ctx.sqlDate(d) : SqlDate(d);
    }
    case ValueKind::Text:
        break;
    }
    QString text = value;
    // Only a trailing star is turned into "%", and the untrimmed value is quoted: "AHMET*" becomes
    // the quoted AHMET%, while "*AHMET" keeps its star.
    if (text.endsWith(u'*')) // "AHMET*" still matches like AHMET%
        text.back() = u'%';
    return SqlQuote(text);
}

class Builder
{
public:
    Builder(const ReportWhereInput &in, const ReportSqlContext &ctx)
        : m_in(in)
        , m_ctx(ctx)
        , m_dialect(core::sqltok::dialectFor(ctx.server))
    {
    }

    void addRow(const ConditionRow &row)
    {
        const bool hasFirst = !row.first.isEmpty();
        const bool hasLast = !row.last.isEmpty();
        // A row without a field, or without either value, adds nothing and is not checked.
        if (row.field.isEmpty() || (!hasFirst && !hasLast))
            return;
        checkFieldName(row.field);
        core::CheckTypedValue(row.field, row.first);
        core::CheckTypedValue(row.field, row.last);
        // Both values give "X BETWEEN a AND b", only the first "X >= a", only the last "X <= b".
        const QString op = hasFirst && hasLast ? QStringLiteral(" BETWEEN ")
                         : hasFirst            ? QStringLiteral(" >= ")
                                               : QStringLiteral(" <= ");
        if (!m_cond.isEmpty())
            m_cond.add(QStringLiteral("  AND  "));
        if (m_conditions.isEmpty())
            m_conditions = QStringLiteral(" Koşullar : ");
        // Trace for field KOD, first A, last C: the text gains " Koşullar : KOD: A .. C, " and the
        // shape of the condition is "KOD  BETWEEN ? AND ?  ".
        m_conditions += row.field + QStringLiteral(": ") + row.first + QStringLiteral(" .. ") + row.last
                        + QStringLiteral(", ");
        // The alias is replaced by the expression behind it, since a WHERE clause cannot refer to
        // a select-list alias.
        m_cond.add(NormalizeReportSql(columnExpression(m_in.reportSql, row.field), m_ctx) + QStringLiteral("  ") + op);
        const ValueKind kind = fieldValueKind(m_in.designText, row.field);
        if (hasFirst)
            addValue(kind, row.field, row.first);
        if (hasFirst && hasLast)
            m_cond.add(QStringLiteral(" AND "));
        if (hasLast)
            addValue(kind, row.field, row.last);
        m_cond.add(QStringLiteral("  "));
    }

    ReportWhere finish()
    {
        // Checked as it will run: the rewriting turns double quotes into apostrophes.
        const QString extra = NormalizeReportSql(m_in.extraWhere, m_ctx);
        core::CheckTypedCondition(QStringLiteral("Ek Koşullar"), extra, m_dialect);
        // The extra text is appended with no joining AND, so it carries its own leading AND, as
        // the EkWhere tooltip shows.
        m_cond.add(extra);
        Sql sql;
        sql.add(NormalizeReportSql(m_in.reportSql, m_ctx));
        // Decided on the normalized report SQL before anything is joined to it.
        const bool hasWhere = core::hasCapitalWhere(sql.text, m_dialect);
        if (!m_cond.isEmpty())
            joinToWhere(sql);
        ReportWhere r;
        r.orderBy = orderWithGroup();
        if (!r.orderBy.isEmpty()) {
            checkOrderNames(r.orderBy);
            // Text and shape are cut separately so that both keep the same form.
            const QString cut = cutOrderBy(sql.text);
            sql.text = cut;
            sql.shape = cutOrderBy(sql.shape);
            sql.add(QStringLiteral(" ORDER BY ") + NormalizeReportSql(columnExpression(m_in.reportSql, r.orderBy), m_ctx));
        }
        // Run on the shape after the order is added, so a typed value such as 'USER' cannot
        // trigger a refusal or hide a table.
        checkTables(sql.shape);
        if (!m_badValue.isEmpty())
            nvx::refuse(m_badValue);
        // Conditions with nowhere to stand are refused only after every other check.
        if (!m_cond.isEmpty() && !hasWhere)
            nvx::refuse(QStringLiteral("Koşullar uygulanamadı: rapor SQL'inde WHERE yok"));
        r.conditionText = m_cond.text;
        r.workingSql = sql.text;
        r.reportConditions = m_conditions;
        return r;
    }

private:
    void addValue(ValueKind kind, const QString &field, const QString &value)
    {
        const std::optional<QString> literal = literalOf(kind, value, m_ctx);
        // Only the first bad value is kept; an empty literal is written so building can go on.
        if (!literal && m_badValue.isEmpty())
            m_badValue = field + QStringLiteral(": ") + value + QStringLiteral(" geçersiz değer");
        m_cond.value(literal.value_or(QString()));
    }

    // The conditions stand beside the own condition of each upper-case WHERE; what was joined is
    // not searched again.
    void joinToWhere(Sql &sql) const
    {
        sql.text = core::joinTypedCondition(sql.text, m_cond.text, m_dialect);
        sql.shape = core::joinTypedCondition(sql.shape, m_cond.shape, m_dialect);
    }

    QString orderWithGroup() const
    {
        // The group field leads the order unless the order already holds it: group KOD and order
        // AD give "KOD,AD". The test is a case-insensitive substring, so "KODU" already counts as
        // holding KOD.
        const QString group = m_in.groupBy.trimmed();
        QString order = m_in.orderBy.trimmed();
        if (group.isEmpty())
            return order;
        checkFieldName(group);
        if (order.isEmpty())
            return group;
        if (!order.contains(group, Qt::CaseInsensitive))
            return group + QLatin1Char(',') + order;
        return order;
    }

    void checkTables(const QString &shape) const
    {
        const QString up = nvx::asciiUpper(shape);
        const auto mayList = [this](const char *caption) {
            // With no rights callback every report may be listed.
            return !m_ctx.canList || m_ctx.canList(QString::fromUtf8(caption));
        };
        // Substring tests on the whole upper-case shape: any name containing USER or CONFIG, such
        // as USERID, is refused.
        if (up.contains(QLatin1String("USER")) || up.contains(QLatin1String("CONFIG")))
            nvx::refuse(QStringLiteral("Bu tablolarla rapor alinamaz"));
        if (up.contains(QLatin1String("FOLYO")) && !mayList("Folyo Islem Listesi"))
            nvx::refuse(QStringLiteral("Folyo Islem Listesini Görme Yetkiniz Yok"));
        if (up.contains(QLatin1String("GYR")) && !mayList("Gunluk Yonetim Raporu"))
            nvx::refuse(QStringLiteral("Gunluk Yonetim Raporunu Görme Yetkiniz Yok"));
        if (up.contains(QLatin1String("DEPISL")) && !mayList("Folyo Islem Listesi"))
            nvx::refuse(QStringLiteral("Folyo Islem Listesini Görme Yetkiniz Yok"));
    }

    const ReportWhereInput &m_in;
    const ReportSqlContext &m_ctx;
    const core::sqltok::Dialect m_dialect;
    Sql m_cond;
    QString m_conditions;
    QString m_badValue;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

ReportWhere BuildReportWhere(const ReportWhereInput &in, const ReportSqlContext &ctx)
{
    Builder b(in, ctx);
    for (const ConditionRow &row : in.rows)
        b.addRow(row);
    return b.finish();
}

QStringList markGroupInDesign(QStringList design, const QString &groupField)
{
    // The detail line is the last line holding both "{" and "}".
    qsizetype last = -1;
    for (qsizetype i = 0; i < design.size(); ++i)
        if (design.at(i).contains(u'{') && design.at(i).contains(u'}'))
            last = i;
    if (last < 0 || groupField.isEmpty())
        return design;
    QString line = design.at(last);
    const qsizetype mark = line.indexOf(u'^');
    // Only the first "^" is removed, and it is removed even when no slot matches below.
    if (mark >= 0)
        line.remove(mark, 1);
    const QString wanted = QLatin1Char('[') + groupField;
    // With KOD in "{[KODU] [KOD:10]}", "[KODU" is skipped and the mark goes after the bracket of
    // the next slot: "[^KOD:10]".
    for (qsizetype p = line.indexOf(wanted, 0, Qt::CaseInsensitive); p >= 0;
         p = line.indexOf(wanted, p + 1, Qt::CaseInsensitive)) {
        const qsizetype end = p + wanted.size();
        if (end < line.size() && isNameChar(line.at(end)))
            continue; // "[KODU" is not the slot of KOD
        line.insert(p + 1, u'^');
        break;
    }
    design[last] = line;
    return design;
}

} // namespace reports
