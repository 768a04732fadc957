/*
 * Wraps the report statement, with its ORDER BY removed and then normalized, as a derived table
 * and asks for the single nearest row beyond the typed text in the chosen direction. The field
 * name is checked before it is spliced in, and the edit text is quoted.
 */
#include "reports/queryreport/steplookup.h"

#include "core/fsdm/sqlroutines.h"

namespace reports {

QString stepLookupSql(const QString &reportSql, const QString &field, const QString &text, Step step,
                      const ReportSqlContext &ctx)
{
    if (!isFieldName(field))
        return {};
    const bool larger = step == Step::Larger;
    QString cut = cutOrderBy(reportSql);
    // cutOrderBy keeps the blank before "ORDER"; it is dropped only when something was cut.
    if (cut.size() < reportSql.size() && cut.endsWith(u' '))
        cut.chop(1); // cut before " ORDER BY"
    const QString base = NormalizeReportSql(cut, ctx);
    return QStringLiteral("SELECT TOP 1 ") + field + QStringLiteral(" AS XYZALANI, * FROM (") + base
           + QStringLiteral(") AS TBL1 WHERE ") + field + (larger ? QStringLiteral(" > ") : QStringLiteral(" < "))
           + SqlQuote(text) + QStringLiteral(" ORDER BY ") + field + (larger ? QString() : QStringLiteral(" DESC"));
}

} // namespace reports
