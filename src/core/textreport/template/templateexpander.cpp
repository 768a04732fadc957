/*
 * Turns template lines into report lines in one pass. Expander walks the lines: a marker line
 * makes the following line an SQL statement whose result replaces the detail dataset, a line
 * holding both braces is a detail line handed to DetailExpansion with the shared DetailGroups, and
 * any other line has its printer codes decoded and its header slots filled from the header
 * dataset. All output collects in one ExpandedReport, whose page header lines are taken from the
 * lines already written when a detail line is reached.
 */
#include "core/textreport/template/templateexpander.h"

#include "core/textreport/template/detailexpansion.h"
#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/headerslots.h"
#include "core/textreport/template/printercodes.h"
#include "core/textreport/template/recordsource.h"
#include "core/textreport/template/slottext.h"
#include "core/sql/typedsql.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/text/formats.h"

namespace core {

bool isSqlMarkerLine(const QString &line)
{
    // Fifteen '>' in a row anywhere in the line mark it; longer runs match too.
    return line.contains(QLatin1String(">>>>>>>>>>>>>>>"));
}

bool isDetailLine(const QString &line)
{
    // Both braces anywhere in the line, in either order, make it a detail line.
    return line.contains(u'{') && line.contains(u'}');
}

QString prepareTemplateSql(const QString &statement, const TemplateContext &ctx)
{
    QString sql = statement;
    // Every occurrence is replaced, including ones inside longer words or string literals.
    sql.replace(QLatin1String("BUGUN"), ctx.sqlBusinessDate());
    return joinTypedCondition(sql, ctx.filter(), sqltok::dialectFor(ctx.server()));
}

namespace {

class Expander
{
public:
    Expander(const QString &name, RecordSource *header, RecordSource *detail, const TemplateContext &ctx,
             DetailGroups &groups)
        : m_name(name)
        , m_upperName(nvx::asciiUpper(name))
        , m_header(header)
        , m_detail(detail)
        , m_ctx(ctx)
        , m_groups(groups)
    {
    }

    ExpandedReport run(const QStringList &lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Narrowed before it is classified and expanded; the statement taken below is read
            // from lines as it is, not narrowed.
            const QString line = cp1254Text(lines.at(i));
            if (isSqlMarkerLine(line)) {
                // A marker on the last line has no statement: nothing to run.
                if (i + 1 < lines.size())
                    runSql(lines.at(++i));
            } else if (isDetailLine(line)) {
                expandDetail(line);
            } else {
                // Printer codes are decoded before the header slots are filled.
                m_report.lines.append(fillHeaderSlots(decodePrinterCodes(line, m_ctx), m_header, m_ctx));
            }
        }
        return m_report;
    }

private:
    void runSql(const QString &statement)
    {
        const QString sql = prepareTemplateSql(statement, m_ctx);
        // Without a runSql hook the detail becomes null, so later detail lines write only their
        // blank line.
        m_detail = m_ctx.runSql ? m_ctx.runSql(sql) : nullptr;
    }

    void expandDetail(const QString &line)
    {
        QStringList &out = m_report.lines;
        // The two lines written just before the detail line become the page header; each later
        // detail line overwrites them.
        m_report.pageHeaderLine1 = out.size() >= 2 ? out.at(out.size() - 2) : QString();
        m_report.pageHeaderLine2 = out.isEmpty() ? QString() : out.constLast();
        const QString conditions = m_ctx.conditions();
        // Only templates whose name holds .RPR or .LST, in any case, get the condition line.
        if ((m_upperName.contains(QLatin1String(".RPR")) || m_upperName.contains(QLatin1String(".LST")))
            && !conditions.isEmpty()) {
            const int w = int(prepareDetailLine(line).size());
            // Cut to one less than the prepared detail line's width: width 40 and conditions "A=1"
            // give " A=1", never more than 39 characters.
            const QString c = (u' ' + conditions.trimmed()).left(qMax(0, w - 1));
            m_ctx.storeConditions(c);
            // Inserted above the two page-header lines, or at the top when fewer lines exist: the
            // condition first, then a blank line; the page header copies were already taken above.
            const qsizetype at = out.size() - qMin<qsizetype>(2, out.size());
            out.insert(at, QString());
            out.insert(at, c);
        }
        // This blank line is where DetailExpansion starts; its index is passed below.
        out.append(QStringLiteral(" "));
        if (!m_detail)
            return;
        DetailExpansion e(out, out.size() - 1, line, m_name, *m_detail, m_ctx, m_groups);
        e.run();
    }

    QString m_name;
    QString m_upperName;
    RecordSource *m_header;
    RecordSource *m_detail;
    const TemplateContext &m_ctx;
    DetailGroups &m_groups;
    ExpandedReport m_report;
};

} // namespace

ExpandedReport expandTemplate(const QStringList &templateLines, const QString &templateName,
                              RecordSource *header, RecordSource *detail, const TemplateContext &ctx,
                              DetailGroups &groups)
{
    // A new Expander for each call; only the groups object carries over between calls.
    return Expander(templateName, header, detail, ctx, groups).run(templateLines);
}

ExpandedReport expandTemplate(const QStringList &templateLines, const QString &templateName,
                              RecordSource *header, RecordSource *detail)
{
    return expandTemplate(templateLines, templateName, header, detail, templateContext(),
                          defaultDetailGroups());
}

} // namespace core
