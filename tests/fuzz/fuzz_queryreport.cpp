// Query report files (.RPR) as the query form reads them: line 1 the SQL, an output line, the
// text design; its fields, title and the kinds the design gives them; the conditions of the
// form built on them and the statement that would run, through the file dialect.
#include "fuzzdriver.h"

#include "core/sql/sqltranslate.h"
#include "platform/dialogs.h"
#include "reports/queryreport/queryreportfile.h"
#include "reports/queryreport/reportwhere.h"


using namespace reports;

// Each input goes through the query form's steps in order: it is written to FUZZ.RPR and read
// back, split into SQL, output kind and design, then normalised, checked and built into a WHERE.
// Most answers on the way are dropped, since only their running matters. The returned text caps
// counts at 3, so few distinct outcomes arise.
fuzz::Driver fuzz::driver()
{
    return {"queryreport",
            [](const QByteArray &input) {
                const ReportLines lines = readReportLines(fuzz::asFile(input, QStringLiteral("FUZZ.RPR")));
                const QueryReportText text = splitReport(lines.lines);
                ReportSqlContext ctx;
                ctx.businessDate = QStringLiteral("46022");
                // Dates become whole-day counts from 30 Dec 1899: 1 Jan 1900 gives "2" and 30 Dec
                // 1899 gives "0".
                ctx.sqlDate = [](const QDate &d) { return QString::number(QDate(1899, 12, 30).daysTo(d)); };
                ctx.canList = [](const QString &) { return true; };
                const QString sql = NormalizeReportSql(text.sql, ctx);
                isQueryStatement(sql);
                cutOrderBy(sql);
                // Whether the input's length is odd picks the second argument, so both settings
                // are reached without spending a byte of the input on the choice.
                const DesignFields design = readDesign(text.design, input.size() % 2 == 1);
                reportTitle(text.design);
                effectiveOutputKind(text.outputKind.value_or(0), false);
                ReportWhereInput in;
                in.reportSql = sql;
                in.designText = design.designText;
                // Only the first four design fields are used, which bounds the work on designs
                // with many fields. Each one isFieldName accepts becomes a condition row with the
                // same fixed bounds.
                for (const QString &field : design.fieldNames.mid(0, 4)) {
                    columnExpression(sql, field);
                    fieldValueKind(design.designText, field);
                    if (isFieldName(field))
                        in.rows << ConditionRow{field, QStringLiteral("1"), QStringLiteral("31.12.2026")};
                }
                // The order is set only under the same check as the rows, so BuildReportWhere
                // never gets an orderBy the rows would have left out.
                if (!design.fieldNames.isEmpty() && isFieldName(design.fieldNames.first()))
                    in.orderBy = design.fieldNames.first();
                // A refusal from the build is an expected outcome, reported through outcomeOf with
                // digits and quoted parts dropped. Any other exception escapes to the driver loop,
                // which records it as a fault.
                try {
                    const ReportWhere where = BuildReportWhere(in, ctx);
                    const core::TranslateResult run = core::translateFileSql(where.workingSql);
                    return QStringLiteral("built %1 %2").arg(run.ok).arg(qMin<qsizetype>(design.fieldNames.size(), 3));
                } catch (const nvx::Refusal &e) {
                    return QStringLiteral("refused: ") + fuzz::outcomeOf(e.message());
                }
            },
            {"SELECT ", " FROM ", " WHERE ", " ORDER BY ", " GROUP BY ", " AS ", "BUGUN", "DATEDIFF(d", "\"", "*'", "\r\n",
             "\n", "0\n", "6\n", "7\n", "{", "}", "[", "]", ":N", ":D", "^", "_", "#", "|2", "~3", "$", "LİSTESİ", "RAPORU",
             "TRANSFORM ", "(", ")", "'", ","}};
}
