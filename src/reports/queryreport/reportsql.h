#pragma once
// Pieces of the query report's SQL: the dialect facts it needs, the rewriting of stored report
// SQL (NormalizeReportSql), the cut before ORDER BY, column expressions behind "AS" aliases and
// the rule for field names typed into the form.
#include <QDate>
#include <QString>

#include <functional>

namespace reports {

struct ReportSqlContext {
    bool server = false;                                 // SQL Server, else the file dialect
    QString businessDate;                                // what BUGUN stands for (SqlProgramDate)
    std::function<QString(const QDate &)> sqlDate;       // a date literal of the dialect (SqlDate)
    std::function<bool(const QString &caption)> canList; // the user's group may list this report

    // The running framework's dialect, business date and rights.
    static ReportSqlContext current();
};

// BUGUN becomes the business date; on the file dialect DATEDIFF(d gets its interval quoted.
// The report design front end runs its line 1 so.
QString withDateWords(const QString &sql, const QString &businessDate, bool server);

// The stored SQL made runnable: withDateWords, then double quotes become apostrophes and "*'"
// becomes "%'".
QString NormalizeReportSql(const QString &sql, const ReportSqlContext &ctx);

// A query, to be opened: "SELECT" at characters 1 to 4 or "TRANSFORM" at 1 to 9 (upper case);
// anything else is run as a statement.
bool isQueryStatement(const QString &sql);

// Where the statement's own ORDER BY starts (the last one outside parentheses and literals), or -1.
qsizetype orderByPosition(const QString &sql);
// The statement without its ORDER BY (everything from "ORDER" on is cut).
QString cutOrderBy(const QString &sql);

// The expression a report column stands for: with "... expr AS FIELD" in the statement, expr
// from the nearest comma or SELECT before the alias, blanks removed; otherwise the field itself.
QString columnExpression(const QString &reportSql, const QString &field);

// Letters, digits, "_" and "." only: a typed field name can never carry SQL.
bool isFieldName(const QString &name);

} // namespace reports
