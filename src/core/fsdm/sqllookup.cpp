// Single-value lookups through qL and the database name of a connection.
#include "core/fsdm/sqlroutines.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines_p.h"
#include "platform/dialogs.h"

namespace {

// The first field of the first row of qL, when there is one.
core::Field *firstValue()
{
    // Returns null when qL is closed, has no row or has no columns; callers then keep their
    // cleared value.
    TDDSet *qL = FSDM->qL;
    if (!qL->Active() || qL->Eof() || qL->FieldCount() == 0)
        return nullptr;
    return qL->Fields(0);
}

} // namespace

bool SqlLookup(const QString &sql, QString &text)
{
    // Cleared before anything else, so a missing module, a failed query or an empty result all
    // leave the text empty.
    text.clear();
    if (!FSDM)
        return false;
    try {
        // Closing qL before and after the run means no earlier result is read as this one's, and
        // qL is not left open.
        FSDM->qL->Close();
        const bool ran = core::runLookup(sql);
        if (core::Field *f = firstValue())
            text = f->AsString();
        FSDM->qL->Close();
        // ran only tells whether the text ran. A query with no rows still gives true with empty
        // text.
        return ran;
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        HandleError(QStringLiteral("SQLLookup: ") + sql + QLatin1Char(' ') + core::errorText(e));
        return false;
    }
}

QString SqlLookup(const QString &sql)
{
    QString text;
    SqlLookup(sql, text);
    return text;
}

bool SqlLookupFloat(const QString &sql, double &value)
{
    value = 0.0;
    if (!FSDM)
        return false;
    try {
        FSDM->qL->Close();
        const bool ran = core::runLookup(sql);
        // A NULL in the first column keeps the value at 0.
        if (core::Field *f = firstValue(); f && !f->IsNull())
            value = f->AsFloat();
        FSDM->qL->Close();
        return ran;
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        value = 0.0;
        // Failures outside runLookup's own handling are shown as information here, while the text
        // lookup sends them to HandleError.
        ShowInfo(core::errorText(e));
        return false;
    }
}

double SqlLookupFloat(const QString &sql)
{
    double value = 0.0;
    SqlLookupFloat(sql, value);
    return value;
}

void GetDatabaseName(TMoravinDB *connection, QString &name)
{
    name.clear();
    if (!connection || connection->ConnectionString().isEmpty())
        return;
    // Only a server connection has a catalog; a file database is named by its file.
    if (connection->isSqlServer()) {
        name = connection->DefaultDatabase();
        if (!name.isEmpty())
            return;
    }
    const QString cs = connection->ConnectionString();
    const QLatin1String marker("Data Source=");
    // Parses the connection string. "Data Source=DB\MORAVIN.MDB;..." gives "MORAVIN.MDB". The
    // marker is found in any case, and without a following ';' the rest of the string is taken.
    // Both slash kinds split the path, and with no slash at all (max gives -1) the whole source is
    // the name.
    const int at = cs.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const int from = at + marker.size();
    const int end = cs.indexOf(QLatin1Char(';'), from);
    const QString source = cs.mid(from, end < 0 ? -1 : end - from).trimmed();
    const int slash = std::max(source.lastIndexOf(QLatin1Char('\\')), source.lastIndexOf(QLatin1Char('/')));
    name = source.mid(slash + 1);
}

QString GetDatabaseName(TMoravinDB *connection)
{
    QString name;
    GetDatabaseName(connection, name);
    return name;
}
