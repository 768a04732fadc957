/*
 * Runs SQL text on the framework data module's shared datasets and builds literals for the current
 * dialect. Each statement routine first closes its dataset. It then opens the text on that dataset
 * when it starts with SELECT, or executes it on FSDM->DB otherwise, so a result stays open until
 * the next call on the same dataset. The lookup routines run on qL, read the first column of the
 * first row and close qL again. Date and time literals depend on SqlServerMode: quoted text for
 * SQL Server, DATEVALUE/TIMEVALUE calls for the file engine.
 */
#include "core/sqlroutines.h"

#include "core/counters.h"
#include "core/globals.h"
#include "platform/formats.h"

#include <QRegularExpression>

#include "core/ddset.h"
#include "core/errorlog.h"
#include "core/fsdm.h"
#include "core/moravindb.h"

QString SqlQuote(const QString &text)
{
    // The copy is needed because replace changes the string in place; for example O'Neil becomes
    // 'O''Neil'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

bool IsSelectText(const QString &sql)
{
    const int at = sql.indexOf(QLatin1String("SELECT"));
    // The test is case-sensitive and allows at most two leading characters: "  SELECT" (found at
    // 2) is opened, while "   SELECT" (found at 3) or "select" is executed as a statement.
    return at >= 0 && at <= 2;
}

namespace {

void run(const QString &sql, bool quiet)
{
    // With no data module nothing runs and nothing is reported.
    if (!FSDM)
        return;
    try {
        // Closing first releases the previous result; an opened SELECT stays open on q for the
        // caller to read.
        FSDM->q->Close();
        if (IsSelectText(sql)) {
            FSDM->q->setConnection(FSDM->DB);
            FSDM->q->CommandText = sql;
            FSDM->q->Open();
        } else {
            FSDM->DB->ExecSQL(sql);
        }
    } catch (const core::DbError &e) {
        // The reported text carries the failing statement after the error message.
        if (!quiet)
            HandleError(e.message() + QLatin1Char(' ') + sql);
    }
}

} // namespace

void RunSQL(const QString &sql)
{
    run(sql, false);
}

void RunSQLQuiet(const QString &sql)
{
    run(sql, true);
}

bool RecordExists(const QString &sql)
{
    // Without a data module there is nothing to query, so the answer is false.
    if (!FSDM)
        return false;
    try {
        FSDM->qRapor->Close();
        FSDM->qRapor->ParamCheck = false;
        FSDM->qRapor->CommandText = sql;
        FSDM->qRapor->Open();
        // Eof is true on an empty result, so true means at least one row; qRapor is left open on
        // that row.
        return !FSDM->qRapor->Eof();
    } catch (const core::DbError &) {
        return false;
    }
}

bool OpenNewQuery(const QString &sql, TDDSet *&ds, TMoravinDB *connection)
{
    // The dataset is created before anything can fail, so the caller owns and must free it even
    // when false is returned. The connection is null when none is given and there is no data
    // module.
    ds = new TDDSet();
    ds->setConnection(connection ? connection : (FSDM ? FSDM->DB : nullptr));
    ds->CommandText = sql;
    try {
        ds->Open();
        return !ds->Eof();
    } catch (const core::DbError &e) {
        HandleError(QStringLiteral("Query Calismadi : ") + e.message());
        return false;
    }
}

void AddMissingTableFields(TDDSet *ds)
{
    AddMissingFields(ds);
}

// Minimal forms; the SQL routine work completes them.
namespace {

void runOn(TDDSet *ds, const QString &sql)
{
    // Unlike RunSQL there is no catch here, so database errors reach the caller. FSDM is
    // dereferenced, so the data module must exist.
    ds->Close();
    if (IsSelectText(sql)) {
        ds->setConnection(FSDM->DB);
        ds->CommandText = sql;
        ds->Open();
    } else {
        FSDM->DB->ExecSQL(sql);
    }
}

// This always opens, even text that is not a SELECT. Errors are reported and give false, so a
// false return does not tell an error from an empty result.
bool openOn(TDDSet *ds, const QString &sql)
{
    try {
        ds->Close();
        ds->setConnection(FSDM->DB);
        ds->CommandText = sql;
        ds->Open();
        return !ds->Eof();
    } catch (const core::DbError &e) {
        HandleError(QStringLiteral("Query Calismadi : ") + e.message());
        return false;
    }
}

} // namespace

// Each routine works on its own dataset, so a result left open on one survives statements run
// through another.
void RunSQLL(const QString &sql) { runOn(FSDM->qL, sql); }
void RunSQL2(const QString &sql) { runOn(FSDM->q2, sql); }
void RunSQL3(const QString &sql) { runOn(FSDM->q3, sql); }
void RunSQL5(const QString &sql) { runOn(FSDM->q5, sql); }
bool OpenRapor(const QString &sql) { return openOn(FSDM->qRapor, sql); }
bool OpenRapor2(const QString &sql) { return openOn(FSDM->qRapor2, sql); }
bool OpenRaporTarih(const QString &sql) { return openOn(FSDM->qRaporTarih, sql); }

QString SqlDate(const QDateTime &dateTime) { return SqlDate(dateTime.date()); }

QString SqlDate(const QDate &date)
{
    if (SqlServerMode)
        return QLatin1Char('\'') + date.toString(QStringLiteral("MM.dd.yyyy")) + QLatin1Char('\'');
    // DATEVALUE is one of the functions registered on the SQLite connection, which turns the
    // formatted text into a day serial.
    return QStringLiteral("DATEVALUE('") + nvx::formatDate(date) + QStringLiteral("')");
}

QString SqlProgramDate() { return SqlDate(ProgramDate()); }

QString SqlTime(const QTime &time)
{
    if (SqlServerMode)
        return QLatin1Char('\'') + time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    return QStringLiteral("TIMEVALUE('") + nvx::formatTime(time) + QStringLiteral("')");
}

QString FloatToSql(double value)
{
    // The value is written with ten decimals and then trailing zeros and a bare point are cut: 2.5
    // gives "2.5000000000", then "2.5"; 100 gives "100". Anything below 1e-10 becomes "0".
    return QString::number(value, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString SqlLookup(const QString &sql)
{
    try {
        RunSQLL(sql);
        // The value is taken only when qL was opened and has a row; a statement that is not a
        // SELECT leaves qL closed and gives an empty string. qL is closed afterwards so no result
        // stays open on it.
        QString v = FSDM->qL->Active() && !FSDM->qL->Eof() ? FSDM->qL->Fields(0)->AsString() : QString();
        FSDM->qL->Close();
        return v;
    } catch (const core::DbError &e) {
        HandleError(QStringLiteral("SQLLookup: ") + sql + QLatin1Char(' ') + e.message());
        return QString();
    }
}

double SqlLookupFloat(const QString &sql)
{
    try {
        RunSQLL(sql);
        // No row gives 0.0, as does a failing query after its message is reported.
        double v = FSDM->qL->Active() && !FSDM->qL->Eof() ? FSDM->qL->Fields(0)->AsFloat() : 0.0;
        FSDM->qL->Close();
        return v;
    } catch (const core::DbError &e) {
        HandleError(e.message());
        return 0.0;
    }
}

QString GetDatabaseName(TMoravinDB *connection)
{
    // A null connection gives an empty name.
    return connection ? connection->DefaultDatabase() : QString();
}

// The two log routines have empty bodies, so calls to them have no effect.
void WriteActionLog(const QString &, const QString &) {}

void WriteLog(const QString &, const QString &, const QString &, const QString &) {}

QDate FirstDayOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1); }
QDate FirstDayOfYear(const QDate &d) { return QDate(d.year(), 1, 1); }
// daysInMonth handles leap years: any date in February 2024 gives 2024-02-29.
QDate LastDayOfMonth(const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
QDate LastDayOfYear(const QDate &d) { return QDate(d.year(), 12, 31); }
void BusyCursor() {}
void NormalCursor() {}
