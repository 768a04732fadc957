#pragma once
// The line expansion of the text-report engine: a template's lines against a header dataset and
// a detail dataset, giving the lines that go to the viewer, the raw printer or a file.
#include <QString>
#include <QStringList>

namespace core {

class RecordSource;
struct TemplateContext;
class DetailGroups;

struct ExpandedReport {
    QStringList lines;
    // The two lines above the last detail line, repeated on each page of a raw printout.
    QString pageHeaderLine1;
    QString pageHeaderLine2;
};

// Expands every line in order. header and detail may be null; an SQL line replaces detail by the
// query that ctx.runSql returns. Throws nvx::Refusal for the errors that stop a printout (a
// missing field answered No, a conversion error); detail is back on its first record either way.
ExpandedReport expandTemplate(const QStringList &templateLines, const QString &templateName,
                              RecordSource *header, RecordSource *detail, const TemplateContext &ctx,
                              DetailGroups &groups);
ExpandedReport expandTemplate(const QStringList &templateLines, const QString &templateName,
                              RecordSource *header, RecordSource *detail);

// The statement of an SQL line: "BUGUN" becomes the business date literal and the query form's
// filter stands beside the own condition of every "WHERE" (joinTypedCondition).
QString prepareTemplateSql(const QString &statement, const TemplateContext &ctx);

// True for the marker line that announces an SQL line.
bool isSqlMarkerLine(const QString &line);
bool isDetailLine(const QString &line);

} // namespace core
