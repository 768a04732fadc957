#pragma once
// What the text templates read from the running program. The framework data module fills the
// global instance at start; until then every value has a harmless default, so the engine runs
// in tests and in the command-line tool without a database.
#include <QDate>
#include <QString>

#include <functional>

namespace core {

class RecordSource;

struct TemplateContext {
    std::function<QString()> userCode;         // "PYETKILI": the logged-in user's code
    std::function<QString()> companyName;      // "UNVAN1": the company name the program holds
    std::function<QString()> reportSubtitle;   // "UNVAN2": the reports' second title line
    std::function<QDate()> programDate;        // "BUGUN": the business date (default: today)
    std::function<QString()> sqlProgramDate;   // the business date as an SQL literal (SQL line)
    std::function<QString()> queryFilter;      // filter text of the open query form, else ""
    std::function<bool()> sqlServer;           // the SQL line runs on SQL Server, else on the file engine
    std::function<QString()> databaseName;     // database name of the main connection
    std::function<QString()> reportConditions; // condition text of the current report
    std::function<void(const QString &)> setReportConditions;
    // Parameter store: (section, key, default) -> value; the default is what a missing key gives.
    std::function<QString(const QString &, const QString &, const QString &)> getParam;
    std::function<QString(const QString &, const QString &, const QString &)> getStationParam;
    // Runs the statement of an SQL line on the shared query and returns it; it stays owned by
    // the framework and open after the call. nullptr: no detail dataset.
    std::function<RecordSource *(const QString &sql)> runSql;
    std::function<QString(const QString &)> translate;
    int moduleNumber = 8;

    // Calls with the defaults filled in.
    QString tr(const QString &text) const { return translate ? translate(text) : text; }
    QString param(const QString &section, const QString &key, const QString &def) const
    {
        return getParam ? getParam(section, key, def) : def;
    }
    QString stationParam(const QString &section, const QString &key, const QString &def) const
    {
        return getStationParam ? getStationParam(section, key, def) : def;
    }
    QString user() const { return userCode ? userCode() : QString(); }
    QString company() const { return companyName ? companyName() : QString(); }
    QString subtitle() const { return reportSubtitle ? reportSubtitle() : QString(); }
    QDate businessDate() const { return programDate ? programDate() : QDate::currentDate(); }
    QString sqlBusinessDate() const;
    QString filter() const { return queryFilter ? queryFilter() : QString(); }
    bool server() const { return sqlServer && sqlServer(); }
    QString dbName() const { return databaseName ? databaseName() : QString(); }
    QString conditions() const { return reportConditions ? reportConditions() : QString(); }
    void storeConditions(const QString &c) const
    {
        if (setReportConditions)
            setReportConditions(c);
    }
};

// The program's context; the framework fills it, tests replace parts and restore it.
TemplateContext &templateContext();

} // namespace core
