// The statement and opening routines on the scratch datasets of the framework data module.
#include "core/fsdm/sqlroutines.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines_p.h"
#include "platform/dialogs.h"

#include <QCoreApplication>

// Set only on RunSQL's statement path. RunSQLQuiet uses the same dataset q but reports its errors
// to the status panel, so it never updates this count.
qint64 RecordsAffected = 0;

namespace {

enum class SelectErrors { Handle, Ignore, Inform };
enum class StatementErrors { Handle, Status, Throw };

// One row of the routine table. dataset is a pointer to a member of TFSDM, so each call picks that
// scratch dataset on whatever FSDM is current at the time.
struct Routine {
    TDDSet *TFSDM::*dataset;
    bool timeout;
    SelectErrors onSelect;
    StatementErrors onStatement;
};

// These six rows are the only routines; the public entry points differ only in which row they pass
// to run.
const Routine kRunSQL{&TFSDM::q, true, SelectErrors::Handle, StatementErrors::Handle};
const Routine kRunSQLL{&TFSDM::qL, false, SelectErrors::Handle, StatementErrors::Handle};
const Routine kRunSQLQuiet{&TFSDM::q, false, SelectErrors::Ignore, StatementErrors::Status};
const Routine kRunSQL2{&TFSDM::q2, true, SelectErrors::Inform, StatementErrors::Throw};
const Routine kRunSQL3{&TFSDM::q3, true, SelectErrors::Inform, StatementErrors::Throw};
const Routine kRunSQL5{&TFSDM::q5, false, SelectErrors::Inform, StatementErrors::Throw};

QString queryFailed(const QString &message)
{
    return Translate(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + message;
}

void selectFailed(SelectErrors how, const std::exception &e)
{
    const QString message = core::errorText(e);
    // The lost-connection check runs first, so DB is already closed before the error is routed.
    const bool lost = core::resetIfLost(FSDM->DB, e);
    switch (how) {
    case SelectErrors::Handle:
        if (!lost)
            HandleError(queryFailed(message));
        HandleError(message);
        break;
    case SelectErrors::Inform:
        ShowInfo(queryFailed(message));
        break;
    case SelectErrors::Ignore:
        break;
    }
}

// The action log of the statements run while the query form is open.
void logStatement(const QString &sql)
{
    static bool logging = false; // the business date may itself run a statement
    if (logging)
        return;
    // The flag is set before writing, so a statement run while writing this log returns at the
    // check above instead of logging again.
    logging = true;
    try {
        WriteActionLog(core::statementLogName(),
                       QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath()
                           + QStringLiteral(" Kullanıcı : ") + FSDM->UserCode + QStringLiteral(" \"") + sql
                           + QStringLiteral(" \""));
    } catch (...) {
    }
    logging = false;
}

// True when the text ran; errors are routed as the routine says (or thrown).
bool run(const Routine &r, const QString &sql, const QVariantList &binds = {})
{
    if (!FSDM)
        return false;
    BusyCursorScope busy;
    // The time-out is read once per call. Routines without a time-out leave both the dataset's and
    // the connection's current time-outs unchanged.
    const int timeout = r.timeout ? QueryTimeout() : 0;
    TDDSet *ds = FSDM->*r.dataset;
    // The dataset is closed before the SELECT/statement split, so even a statement call drops that
    // dataset's earlier result.
    ds->Close();
    if (IsSelectText(sql)) {
        try {
            ds->setConnection(FSDM->DB);
            ds->CommandText = sql;
            if (r.timeout) {
                ds->CommandTimeout = timeout;
                FSDM->DB->CommandTimeout = timeout;
            }
            // Left open on purpose; callers read the rows from the scratch dataset afterwards.
            ds->Open();
            return true;
        } catch (const nvx::Abort &) {
            throw;
        } catch (const std::exception &e) {
            selectFailed(r.onSelect, e);
            return false;
        }
    }
    // Only statements are logged, and only while the query form is open; SELECTs return before
    // this point.
    if (QueryFormActive)
        logStatement(sql);
    if (r.timeout)
        FSDM->DB->CommandTimeout = timeout;
    try {
        const qint64 n = FSDM->DB->ExecSQL(sql, binds);
        // Compares member pointers, so only the row that uses q with HandleError (RunSQL) updates
        // the count.
        if (r.dataset == kRunSQL.dataset && r.onStatement == StatementErrors::Handle)
            RecordsAffected = n;
        return true;
    } catch (const core::DbError &e) {
        core::resetIfLost(FSDM->DB, e);
        switch (r.onStatement) {
        case StatementErrors::Handle:
            HandleError(e.message() + QLatin1Char(' ') + sql);
            break;
        case StatementErrors::Status:
            RecordStatus(0, e.message());
            break;
        case StatementErrors::Throw:
            throw;
        }
        return false;
    }
}

// Opens the text on the dataset; true when it has a row. A lost connection is closed silently,
// other errors are reported.
bool openOn(TDDSet *ds, TMoravinDB *db, const QString &sql, bool report, bool *failed = nullptr)
{
    // Reset first, so a successful open after an earlier failure reports false.
    if (failed)
        *failed = false;
    BusyCursorScope busy;
    try {
        ds->Close();
        ds->setConnection(db);
        ds->CommandText = sql;
        ds->Open();
        return !ds->Eof();
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        if (failed)
            *failed = true;
        // Example: with report on and a lost connection, nothing is shown and DB is just closed.
        // With report on and any other error, HandleError is called. With report off, the message
        // always goes to status panel 0.
        const bool lost = core::resetIfLost(db, e);
        if (report && !lost)
            HandleError(queryFailed(core::errorText(e)));
        else if (!report)
            RecordStatus(0, core::errorText(e));
        return false;
    }
}

} // namespace

namespace core {

bool resetIfLost(TMoravinDB *db, const std::exception &e)
{
    // An exception that is not a DbError never closes the connection.
    const auto *dbe = dynamic_cast<const core::DbError *>(&e);
    if (!dbe || !TMoravinDB::isLostConnection(*dbe))
        return false;
    // An error from Close is swallowed so the caller can still route the original error.
    try {
        if (db)
            db->Close();
    } catch (...) {
    }
    return true;
}

} // namespace core

bool IsSelectText(const QString &sql)
{
    // The match is case-sensitive and takes the first occurrence. "  SELECT ..." finds index 2 and
    // is opened, while "UPDATE t SET a=(SELECT ...)" finds it later and is executed.
    const int at = sql.indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

int QueryTimeout()
{
    using namespace core::keys;
    bool ok = false;
    const int seconds = GetParam(SecRaporlar, KeyQueryTimeout, DefQueryTimeout).trimmed().toInt(&ok);
    // Negative or non-numeric values fall back to 300, while 0 is passed through unchanged.
    return ok && seconds >= 0 ? seconds : DefQueryTimeout.toInt();
}

bool RunSQL(const QString &sql) { return run(kRunSQL, sql); }
void RunSQLL(const QString &sql) { run(kRunSQLL, sql); }
void RunSQLQuiet(const QString &sql) { run(kRunSQLQuiet, sql); }
void RunSQL2(const QString &sql) { run(kRunSQL2, sql); }
void RunSQL2Bound(const QString &sql, const QVariantList &binds)
{
    // Q_ASSERT checks only in debug builds; a SELECT passed in a release build would be opened on
    // q2 and the binds would not be used.
    Q_ASSERT(!IsSelectText(sql));
    run(kRunSQL2, sql, binds);
}
void RunSQL3(const QString &sql) { run(kRunSQL3, sql); }
void RunSQL5(const QString &sql) { run(kRunSQL5, sql); }

bool core::runLookup(const QString &sql)
{
    return run(kRunSQLL, sql);
}

bool OpenRapor(const QString &sql)
{
    if (!FSDM)
        return false;
    // Parameter parsing is turned off on qRapor only, before each open.
    FSDM->qRapor->ParamCheck = false;
    return openOn(FSDM->qRapor, FSDM->DB, sql, true);
}

bool OpenRapor2(const QString &sql)
{
    return FSDM && openOn(FSDM->qRapor2, FSDM->DB, sql, true);
}

bool OpenRaporTarih(const QString &sql)
{
    return FSDM && openOn(FSDM->qRaporTarih, FSDM->DB, sql, true);
}

bool OpenNewQuery(const QString &sql, TDDSet *&ds, TMoravinDB *connection)
{
    // A new dataset is allocated even when the open fails, so the caller must free it in every
    // case. With no connection argument and no FSDM, it opens on a null connection.
    ds = new TDDSet();
    TMoravinDB *db = connection ? connection : (FSDM ? FSDM->DB : nullptr);
    return openOn(ds, db, sql, true);
}

RecordCheck CheckRecord(const QString &sql)
{
    if (!FSDM)
        return RecordCheck::Failed;
    FSDM->qRapor->ParamCheck = false;
    bool failed = false;
    // Opens without reporting, so errors only reach status panel 0. The separate failed flag is
    // what tells an error apart from an empty result.
    const bool found = openOn(FSDM->qRapor, FSDM->DB, sql, false, &failed);
    if (failed)
        return RecordCheck::Failed;
    return found ? RecordCheck::Found : RecordCheck::Missing;
}

bool RecordExists(const QString &sql)
{
    return CheckRecord(sql) == RecordCheck::Found;
}
