#pragma once
// BuildReportWhere: the condition rows, the extra conditions, the group and the order of the
// query form turned into the SQL that runs. Typed values never change what the statement does:
// texts are quoted, numbers and dates parsed and written as literals of the dialect.
#include "reports/queryreport/reportsql.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

struct ConditionRow {
    QString field;
    QString first; // "İlk Değer"
    QString last;  // "Son Değer"
};

struct ReportWhereInput {
    QString reportSql;  // line 1 of the report file
    QString designText; // tells number (":N") and date (":D") fields
    QList<ConditionRow> rows;
    QString extraWhere; // "Ek Koşullar", SQL as typed
    QString orderBy;
    QString groupBy;
};

struct ReportWhere {
    QString conditionText;    // what the form publishes as ConditionText
    QString workingSql;       // the statement to run
    QString reportConditions; // " Koşullar : FIELD: first .. last, ..."
    QString orderBy;          // the order after the group rule
};

// Refuses (nvx::Refusal) a field name that is not one, a value that is not a number or date
// where one is needed, a statement naming tables no report may read or that the user may not
// list, and conditions that a statement without an upper-case WHERE could not take.
ReportWhere BuildReportWhere(const ReportWhereInput &in, const ReportSqlContext &ctx);

// Puts the group mark "^" in front of the group field's slot in the last detail line, after
// taking away the first "^" there; the line stays as it is when no slot starts with the field.
QStringList markGroupInDesign(QStringList design, const QString &groupField);

} // namespace reports
