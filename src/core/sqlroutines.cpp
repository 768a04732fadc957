#include "core/sqlroutines.h"

#include "core/ddset.h"
#include "core/errorlog.h"
#include "core/fsdm.h"
#include "core/moravindb.h"

QString SqlQuote(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

bool IsSelectText(const QString &sql)
{
    const int at = sql.indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

namespace {

void run(const QString &sql, bool quiet)
{
    if (!FSDM)
        return;
    try {
        FSDM->q->Close();
        if (IsSelectText(sql)) {
            FSDM->q->setConnection(FSDM->DB);
            FSDM->q->CommandText = sql;
            FSDM->q->Open();
        } else {
            FSDM->DB->ExecSQL(sql);
        }
    } catch (const core::DbError &e) {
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
    if (!FSDM)
        return false;
    try {
        FSDM->qRapor->Close();
        FSDM->qRapor->ParamCheck = false;
        FSDM->qRapor->CommandText = sql;
        FSDM->qRapor->Open();
        return !FSDM->qRapor->Eof();
    } catch (const core::DbError &) {
        return false;
    }
}

bool OpenNewQuery(const QString &sql, TDDSet *&ds, TMoravinDB *connection)
{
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
