#pragma once
// Laying the columns of a text template out on the bands of a base report: the group bands,
// the page orientation, the named memos and one memo per column on the header, data, footer
// and group footer bands. Only the model is edited.
#include "reports/converter/templatecolumns.h"
#include "reports/engine/reportmodel.h"

namespace reports {

// Texts of the running program that go into the report.
struct ReportBuildTexts {
    QString userCode;   // "Yetkili:" + this
    QString conditions; // "Kosullar" when not empty
    QString hotelName;  // second line of "Unvan1"
};

// Characters to pixels: (base - 3 x last column index) / sum of the named widths, with base
// 718 below 140 characters (portrait) and 1060 from 140 on (landscape). 0 without named width.
double ColumnScale(const TemplateScan &scan);
// The sum of the widths of the columns that name a field.
int NamedWidth(const TemplateScan &scan);

void BuildReport(Report &report, const TemplateScan &scan, const QList<TemplateField> &fields,
                 const ReportBuildTexts &texts);

} // namespace reports
