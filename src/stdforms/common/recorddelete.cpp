/*
 * Deletes the selected rows of a list and rewords the database's refusal. DeleteRows removes rows
 * from the highest number down and sends a batch when the dataset is batch-optimistic. On a
 * database error it passes the message through DeleteErrorText, which uses conflictTable to find
 * the related table in SQL Server's reference-conflict text.
 */
#include "stdforms/common/recorddelete.h"

#include "core/dataset/ddset.h"
#include "core/dataset/frameworkconnection.h"
#include "core/db/moravindb.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"

#include <algorithm>

namespace stdforms {

namespace {

// The table named in a reference conflict: "table 'X', column" (older wording) or
// "table "dbo.X", column" (current wording).
QString conflictTable(const QString &message)
{
    // The single-quote form is tried first, then the double quote. E.g. '..., table "dbo.X",
    // column ...' gives dbo.X, schema prefix included.
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        const QString open = QStringLiteral(", table ") + quote;
        const QString close = quote + QStringLiteral(", column ");
        const int from = message.indexOf(open);
        if (from < 0)
            continue;
        const int start = from + int(open.size());
        const int end = message.indexOf(close, start);
        // A missing or empty closing part falls through to the next quote form, and finally to an
        // empty name.
        if (end > start)
            return message.mid(start, end - start);
    }
    return QString();
}

} // namespace

QString DeleteQuestion(int count)
{
    return QString::number(count) + QLatin1Char(' ')
           + Translate(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
}

QString DeleteErrorText(const QString &message, bool sqlServer)
{
    // Messages from other engines are never reworded.
    if (!sqlServer)
        return message;
    const bool older = message.contains(QLatin1String("DELETE statement conflicted with COLUMN REFERENCE constraint"));
    const bool current = message.contains(QLatin1String("The DELETE statement conflicted with the REFERENCE constraint"));
    if (!older && !current)
        return message;
    const QString table = conflictTable(message);
    // When no table name can be found, the message stays as the database wrote it.
    return table.isEmpty() ? message : kRelatedRowsText + table;
}

bool OnSqlServer(const TDDSet *ds)
{
    // Falls back to the framework connection when the dataset has none.
    TMoravinDB *db = ds && ds->Connection() ? ds->Connection() : core::FrameworkConnection();
    return db && db->isSqlServer();
}

void DeleteRows(TDDSet *ds, QList<int> rows, bool translateErrors)
{
    // Sorted descending and deduplicated, so rows 2, 5, 2 become 5, 2. Deleting record 6 then
    // leaves record 3 where it was, and no row is deleted twice.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    try {
        for (int row : std::as_const(rows)) {
            // setRecNo counts from 1, hence row + 1.
            ds->setRecNo(row + 1);
            ds->Delete();
        }
        // The batch goes out once, after all deletes; an error from it is reworded too.
        if (ds->lockType() == core::LockType::BatchOptimistic)
            ds->UpdateBatch();
    } catch (const core::DbError &e) {
        if (!translateErrors)
            throw;
        nvx::refuse(DeleteErrorText(e.message(), OnSqlServer(ds)));
    }
}

} // namespace stdforms
