#pragma once
// The SQL routines of the framework data module: statements run as text on its scratch
// datasets, the literal builders and the column adder.
#include <QString>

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
