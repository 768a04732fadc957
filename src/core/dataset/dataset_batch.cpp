// Lock types: read-only datasets refuse changes; batch-optimistic ones keep their posts and
// deletions client-side until UpdateBatch sends them in one transaction. And the hand-over of
// values that controls hold before a post.
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"

#include <QSet>

namespace core {

void DataSet::setLockType(LockType type)
{
    if (type == m_lockType)
        return;
    if (Active())
        throw namedError(QStringLiteral("Kilit türü yalnız kapalı veri kümesinde değiştirilebilir"));
    m_lockType = type;
}

bool DataSet::CanModify() const
{
    return Active() && m_lockType != LockType::ReadOnly && !UpdateTableName().isEmpty();
}

bool DataSet::UpdatesPending() const
{
    if (m_lockType != LockType::BatchOptimistic || !Active())
        return false;
    if (m_rows.size() != m_batchRows.size())
        return true;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id != m_batchRows.at(i).id || m_rows.at(i).values != m_batchRows.at(i).values)
            return true;
    return false;
}

// Deletions first, then changes, then new rows, each in row order: a key freed by a deletion can
// be taken by a new row of the same batch.
void DataSet::sendBatch()
{
    QSet<qint64> kept;
    for (const Record &r : std::as_const(m_rows))
        kept.insert(r.id);
    QHash<qint64, int> original;
    for (int i = 0; i < m_batchRows.size(); ++i)
        original.insert(m_batchRows.at(i).id, i);
    for (const Record &r : std::as_const(m_batchRows))
        if (!kept.contains(r.id))
            deleteRow(r.values);
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto it = original.constFind(m_rows.at(i).id);
        if (it != original.constEnd())
            updateRow(i, m_batchRows.at(*it).values);
    }
    for (int i = 0; i < m_rows.size(); ++i)
        if (!original.contains(m_rows.at(i).id))
            insertRow(i);
}

void DataSet::UpdateBatch()
{
    checkActive();
    if (m_lockType != LockType::BatchOptimistic)
        return;
    CheckBrowseMode();
    if (!UpdatesPending())
        return;
    TMoravinDB *db = statementConnection();
    if (!db)
        throw namedError(QStringLiteral("Veri kümesinin bağlantısı yok"));
    // New rows take their keys while the batch runs; a rollback takes them away again.
    const QList<Record> before = m_rows;
    try {
        db->inTransaction([this] { sendBatch(); });
    } catch (...) {
        m_rows = before;
        rowsChanged();
        throw;
    }
    m_batchRows = m_rows;
    if (hasCalcFields())
        calcAll();
    for (int i = 0; i < m_rows.size(); ++i)
        emitRecord(i);
    DoAfterUpdateBatch();
}

TMoravinDB *DataSet::WriteConnection() const
{
    return statementConnection();
}

DataSet::Snapshot DataSet::TakeSnapshot() const
{
    return Snapshot{m_rows, m_batchRows, m_oldValues, m_cur, m_state, m_modified, m_bof, m_eof};
}

void DataSet::RestoreSnapshot(const Snapshot &s)
{
    if (!Active() || s.state == DataSetState::Inactive)
        return;
    m_rows = s.rows;
    m_batchRows = s.batchRows;
    m_oldValues = s.oldValues;
    m_cur = s.cur;
    m_state = s.state;
    m_modified = s.modified;
    m_bof = s.bof;
    m_eof = s.eof;
    rowsChanged();
    if (hasCalcFields())
        calcAll();
    emitReset();
    emitCurrent();
    emit stateChanged();
}

void DataSet::CancelBatch()
{
    checkActive();
    if (m_lockType != LockType::BatchOptimistic)
        return;
    Cancel();
    const qint64 current = GetBookmark();
    m_rows = m_batchRows;
    rowsChanged();
    m_cur = m_rows.isEmpty() ? -1 : qMin(qMax(m_cur, 0), int(m_rows.size()) - 1);
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == current)
            m_cur = i;
    m_bof = m_cur <= 0;
    m_eof = m_rows.isEmpty();
    calcAll();
    emitReset();
    emitCurrent();
    DoAfterCancelBatch();
}

// ---- values held by controls

void DataSet::UpdateRecord()
{
    // A copy: an updater may add or remove updaters.
    const auto updaters = m_updaters;
    for (const auto &u : updaters)
        if (u.first)
            u.second();
}

void DataSet::addRecordUpdater(QObject *owner, std::function<void()> update)
{
    removeRecordUpdater(owner);
    m_updaters.append({QPointer<QObject>(owner), std::move(update)});
}

void DataSet::removeRecordUpdater(QObject *owner)
{
    m_updaters.removeIf([owner](const auto &u) { return !u.first || u.first == owner; });
}

} // namespace core
