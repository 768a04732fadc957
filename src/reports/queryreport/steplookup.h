#pragma once
// The Up/Down keys of a value edit step to the next smaller or larger value of the field in the
// report's own result. This builds that one-row statement.
#include "reports/queryreport/reportsql.h"

#include <QString>

namespace reports {

enum class Step { Smaller, Larger };

// "SELECT TOP 1 FIELD AS XYZALANI, * FROM (<report SQL without ORDER BY>) AS TBL1 WHERE FIELD < 'text'
// ORDER BY FIELD DESC" (Larger: ">" and ascending). The edit text is quoted; an empty result
// means the field is no field name and nothing is looked up.
QString stepLookupSql(const QString &reportSql, const QString &field, const QString &text, Step step,
                      const ReportSqlContext &ctx);

} // namespace reports
