#pragma once
// The SQL routines of the framework data module: statements run as text on its scratch
// datasets, the literal builders, lookups, the column adder and the two log writers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class TDDSet;
class TMoravinDB;

// "'" + text with apostrophes doubled + "'".
QString SqlQuote(const QString &text);
// True when "SELECT" begins at the first, second or third character: the text is opened, not executed.
bool IsSelectText(const QString &sql);

// The statement routines. A SELECT text (IsSelectText) is opened on the routine's scratch
// dataset and left open for the caller; any other text is executed on FSDM->DB.
//            dataset  time-out  SELECT errors             statement errors
// RunSQL      q        yes       HandleError               HandleError
// RunSQLL     qL       no        HandleError               HandleError
// RunSQLQuiet q        no        ignored                   status panel 0
// RunSQL2     q2       yes       ShowInfo                  thrown to the caller
// RunSQL3     q3       yes       ShowInfo                  thrown to the caller
// RunSQL5     q5       no        ShowInfo                  thrown to the caller
// A lost connection closes FSDM->DB, so the next access connects with freshly read settings.
// RunSQL tells whether the text ran (its errors have been reported when it did not).
bool RunSQL(const QString &sql);
void RunSQLQuiet(const QString &sql);
void RunSQLL(const QString &sql);
void RunSQL2(const QString &sql);
// RunSQL2 of a statement (not a SELECT) with values bound to its "?" marks: a text that stays the
// same from value to value is translated and prepared once.
void RunSQL2Bound(const QString &sql, const QVariantList &binds);
void RunSQL3(const QString &sql);
void RunSQL5(const QString &sql);
// Rows touched by the last statement RunSQL executed.
extern qint64 RecordsAffected;
// The command time-out in seconds: "Raporlar"/"Zaman Asimi Suresi", 300 when not a number.
int QueryTimeout();

// Open a SELECT on qRapor (parameter parsing off), qRapor2, qRaporTarih; true when the result
// has a row; errors give false.
bool OpenRapor(const QString &sql);
bool OpenRapor2(const QString &sql);
bool OpenRaporTarih(const QString &sql);
// A new dataset opened with the SQL on the connection (DB when null); the caller frees it.
// Returns true when it has a row.
bool OpenNewQuery(const QString &sql, TDDSet *&ds, TMoravinDB *connection = nullptr);
// Opens the SELECT on FSDM->qRapor; true when it has a row; errors give false (status panel 0).
bool RecordExists(const QString &sql);
// As RecordExists, for callers that must not take a failed query for a missing row.
enum class RecordCheck { Found, Missing, Failed };
RecordCheck CheckRecord(const QString &sql);

// Adds to the dataset's table the columns of its data fields that the table lacks, then opens it.
void AddMissingTableFields(TDDSet *ds);

// Literals of the current dialect (SqlServerMode).
QString SqlDate(const QDateTime &dateTime);
QString SqlDate(const QDate &date);
QString SqlProgramDate();
QString SqlTime(const QTime &time);
QString FloatToSql(double value);

// First column of the first row as text (empty when none) / as a number (0 when none or NULL).
QString SqlLookup(const QString &sql);
double SqlLookupFloat(const QString &sql);
// The same; false when the query failed (the error has been reported).
bool SqlLookup(const QString &sql, QString &text);
bool SqlLookupFloat(const QString &sql, double &value);

// The connection's catalog, else the file name part of its "Data Source=".
QString GetDatabaseName(TMoravinDB *connection);
void GetDatabaseName(TMoravinDB *connection, QString &name);
// One entry of an action log in Actions\ (section "Liste"); errors are ignored.
void WriteActionLog(const QString &fileName, const QString &text);
// One LOG row by the logged-in user on this station.
void WriteLog(const QString &table, const QString &recordNo, const QString &operation, const QString &text);

QDate FirstDayOfMonth(const QDate &d);
QDate FirstDayOfYear(const QDate &d);
QDate LastDayOfMonth(const QDate &d);
QDate LastDayOfYear(const QDate &d);

// The SQL wait cursor and back to the arrow.
void BusyCursor();
void NormalCursor();
// The wait cursor while it lives; nested scopes restore the arrow only at the outermost end.
class BusyCursorScope
{
public:
    BusyCursorScope();
    ~BusyCursorScope();
    BusyCursorScope(const BusyCursorScope &) = delete;
    BusyCursorScope &operator=(const BusyCursorScope &) = delete;
};
