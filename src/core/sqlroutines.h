#pragma once
// The SQL routines of the framework data module: statements run as text on its scratch
// datasets, the literal builders and the column adder.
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
// Opens a SELECT on FSDM->q (left open for the caller) or executes anything else on FSDM->DB;
// errors go to HandleError.
void RunSQL(const QString &sql);
// As RunSQL; errors are ignored.
void RunSQLQuiet(const QString &sql);
// Opens the SELECT on FSDM->qRapor; true when it has a row; errors give false.
bool RecordExists(const QString &sql);
// A new dataset opened with the SQL on the connection (DB when null); the caller frees it.
// Returns true when it has a row.
bool OpenNewQuery(const QString &sql, TDDSet *&ds, TMoravinDB *connection = nullptr);
// Adds to the dataset's table the columns of its persistent fields that the table lacks.
void AddMissingTableFields(TDDSet *ds);

// The other statement routines, each on its own scratch dataset (q, qL, q2, q3, q5).
void RunSQLL(const QString &sql);
void RunSQL2(const QString &sql);
void RunSQL3(const QString &sql);
void RunSQL5(const QString &sql);
// Open a SELECT on qRapor, qRapor2, qRaporTarih; true when the result has a row.
bool OpenRapor(const QString &sql);
bool OpenRapor2(const QString &sql);
bool OpenRaporTarih(const QString &sql);

// Literals of the current dialect.
QString SqlDate(const QDateTime &dateTime);
QString SqlDate(const QDate &date);
QString SqlProgramDate();
QString SqlTime(const QTime &time);
QString FloatToSql(double value);

// First column of the first row as text (empty when none) / as a number (0 when none or NULL).
QString SqlLookup(const QString &sql);
double SqlLookupFloat(const QString &sql);

QString GetDatabaseName(TMoravinDB *connection);
void WriteActionLog(const QString &fileName, const QString &text);
void WriteLog(const QString &table, const QString &recordNo, const QString &operation, const QString &text);

QDate FirstDayOfMonth(const QDate &d);
QDate FirstDayOfYear(const QDate &d);
QDate LastDayOfMonth(const QDate &d);
QDate LastDayOfYear(const QDate &d);
void BusyCursor();
void NormalCursor();
