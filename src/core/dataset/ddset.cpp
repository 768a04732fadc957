// TDDSet: the SELECT builder, the command-text rules, allowed changes and the fallback connection.
#include "core/dataset/ddset.h"

#include "core/dataset/frameworkconnection.h"
#include "core/db/moravindb.h"
#include "platform/dialogs.h"

#include <utility>

TDDSet::TDDSet(QObject *parent)
    : core::DataSet(parent)
{
    // All three kinds of change are allowed until eAllowedUpdateKinds is narrowed.
    eAllowedUpdateKinds = {ukModify, ukInsert, ukDelete};
}

TDDSet::~TDDSet() = default;

QString TDDSet::BuildSelect() const
{
    // The order is DISTINCT, then TOP eTop, then the columns or *, then the table: eTop "10" with
    // eDistinct gives SELECT DISTINCT TOP 10.
    QString sql = eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    if (!eTop.isEmpty())
        sql += QStringLiteral("TOP ") + eTop + QLatin1Char(' ');
    // A name of up to 30 characters is bracketed; a longer one goes in as written.
    const QString table = eTableName.size() <= 30 ? QLatin1Char('[') + eTableName + QLatin1Char(']') : eTableName;
    if (!eColumns.isEmpty())
        sql += eColumns + QStringLiteral(" FROM ") + table;
    else
        sql += QStringLiteral(" * FROM ") + table;
    QStringList parts;
    const struct {
        const QString &text;
        TEFilterOptions off;
    } filters[] = {{eFilter, foNotUseFilter}, {eFilterUser, foNotUseUserFilter}, {eFilterSube, foNotUseSubeFilter}};
    // A filter joins only when it is not blank and its off option is absent from eFilterOptions.
    // Each joined filter is parenthesized, and they are joined with AND. eFilter A=1 and
    // eFilterUser U=2 with foNotUseUserFilter give WHERE ( (A=1) ).
    for (const auto &f : filters)
        if (!f.text.trimmed().isEmpty() && !eFilterOptions.contains(f.off))
            parts << QStringLiteral(" (") + f.text + QStringLiteral(") ");
    const QString where = parts.join(QStringLiteral(" AND "));
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (") + where + QLatin1Char(')');
    if (!eOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + eOrder + QLatin1Char(' ');
    return sql;
}

QString TDDSet::TableNameFind() const
{
    if (!eTableName.isEmpty())
        return eTableName;
    // At most 1000 characters after FROM are looked at, and the word ends at the first space,
    // brackets kept. "SELECT * FROM STOK WHERE" gives STOK; with no space after the name, the
    // whole rest is returned.
    const int at = CommandText.toUpper().indexOf(QLatin1String("FROM "));
    if (at < 0)
        return QString();
    const QString rest = CommandText.mid(at + 5, 1000);
    const int blank = rest.indexOf(QLatin1Char(' '));
    return blank < 0 ? rest : rest.left(blank);
}

QString TDDSet::UpdateTableName() const
{
    // Posts target eTableName when it is set, otherwise this reading of the command text.
    return TableNameFind();
}

TMoravinDB *TDDSet::FallbackConnection() const
{
    return core::FrameworkConnection();
}

void TDDSet::DoBeforeOpen()
{
    core::DataSet::DoBeforeOpen();
    // After the base hook, an unset connection is filled from the fallback; without one an error
    // is shown and opening goes on.
    if (!Connection()) {
        if (TMoravinDB *db = FallbackConnection())
            setConnection(db);
        else
            nvx::dialogs().message(nvx::MsgKind::Error,
                                   QStringLiteral("Ana bağlantı bulunamadı (FSDM.DB); veri kümesi: ") + objectName());
    }
    // A command text set by hand, or kept from an earlier open, is used as is; only an empty one
    // is built from the properties.
    if (!CommandText.isEmpty())
        return;
    CommandText = BuildSelect();
}

void TDDSet::DoAfterClose()
{
    m_batchAudits.clear(); // the changes they describe were never sent
    // The text is cleared so that the next open builds the SELECT from the properties as they are
    // then; eNotClrCT keeps it.
    if (!eNotClrCT)
        CommandText.clear();
    core::DataSet::DoAfterClose();
}

void TDDSet::DoBeforeEdit()
{
    // The check runs before the base hook, so a kind of change that is not allowed is stopped
    // before the base does anything.
    if (!eAllowedUpdateKinds.contains(ukModify))
        nvx::abortSilently();
    core::DataSet::DoBeforeEdit();
}

void TDDSet::DoBeforeInsert()
{
    if (!eAllowedUpdateKinds.contains(ukInsert))
        nvx::abortSilently();
    core::DataSet::DoBeforeInsert();
}

void TDDSet::DoBeforeDelete()
{
    if (!eAllowedUpdateKinds.contains(ukDelete))
        nvx::abortSilently();
    core::DataSet::DoBeforeDelete();
    // The connection is ensured before auditConnection is asked whether a user code is set.
    if (!Connection())
        if (TMoravinDB *db = FallbackConnection())
            setConnection(db);
    // A delete's audit row is taken now, while the record's values are still there; a row left
    // over from an earlier failed delete is dropped first.
    m_pendingAudit.reset();
    if (TMoravinDB *db = auditConnection(); db && !db->eUserCode.isEmpty())
        m_pendingAudit = auditOfDelete();
}

void TDDSet::DoAfterDelete()
{
    // This is reached only after the delete succeeded. The row is cleared before it is written, so
    // it is written once.
    if (m_pendingAudit) {
        const AuditRow row = *m_pendingAudit;
        m_pendingAudit.reset();
        auditChange(row);
    }
    core::DataSet::DoAfterDelete();
}

void TDDSet::auditChange(const AuditRow &row)
{
    // Under BatchOptimistic the row waits until the batch is sent: DoAfterUpdateBatch writes it,
    // and DoAfterCancelBatch drops it.
    if (lockType() == core::LockType::BatchOptimistic)
        m_batchAudits.append(row);
    else
        writeAudit(row);
}

void TDDSet::DoAfterUpdateBatch()
{
    // The list is emptied before writing, so each queued row is written once.
    const QList<AuditRow> rows = std::exchange(m_batchAudits, {});
    for (const AuditRow &row : rows)
        writeAudit(row);
    core::DataSet::DoAfterUpdateBatch();
}

void TDDSet::DoAfterCancelBatch()
{
    m_batchAudits.clear();
    core::DataSet::DoAfterCancelBatch();
}

void Reopen(TDDSet *ds)
{
    ds->Close();
    if (!ds->eTableName.isEmpty() && !ds->eFilter.isEmpty() && !ds->eNotClrCT)
        ds->CommandText.clear();
    ds->Open();
}
