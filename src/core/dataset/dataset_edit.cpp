// Changing records: edit, insert, post, cancel and delete with their events.
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"

namespace core {

void DataSet::checkCanModifyState() const
{
    checkActive();
    if (!CanModify())
        throw DbError(QStringLiteral("Bu veri kümesi değiştirilemez") + (objectName().isEmpty() ? QString() : QStringLiteral(": ") + objectName()));
}

void DataSet::CheckBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void DataSet::Edit()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    checkActive();
    if (m_rows.isEmpty()) {
        Insert();
        return;
    }
    checkCanModifyState();
    DoBeforeEdit();
    m_oldValues = m_rows.at(m_cur).values;
    m_modified = false;
    m_state = DataSetState::Edit;
    emit stateChanged();
    DoAfterEdit();
}

void DataSet::Insert()
{
    newRecord(false);
}

void DataSet::Append()
{
    newRecord(true);
}

// A new record at the current row (Insert) or after the last one (Append).
void DataSet::newRecord(bool atEnd)
{
    checkActive();
    CheckBrowseMode();
    checkCanModifyState();
    DoBeforeInsert();
    DoBeforeScroll();
    const int at = atEnd ? int(m_rows.size()) : (m_cur < 0 ? 0 : m_cur);
    Record r;
    r.id = m_nextId++;
    r.values.resize(FieldCount());
    m_rows.insert(at, r);
    rowsChanged();
    m_cur = at;
    m_state = DataSetState::Insert;
    m_modified = false;
    m_oldValues.clear();
    if (!ControlsDisabled())
        emit rowInserted(at);
    try {
        DoOnNewRecord();
    } catch (...) {
        finishInsertFailure(at);
        throw;
    }
    if (hasCalcFields())
        calcRow(m_cur);
    m_modified = false;
    m_bof = m_eof = false;
    emit stateChanged();
    emitCurrent();
    DoAfterInsert();
    DoAfterScroll();
}

void DataSet::finishInsertFailure(int row)
{
    m_rows.removeAt(row);
    rowsChanged();
    // Back in browse state before the views hear of it (see Cancel).
    m_state = DataSetState::Browse;
    m_cur = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    m_modified = false;
    if (!ControlsDisabled())
        emit rowRemoved(row);
    emit stateChanged();
    emitCurrent();
}

void DataSet::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(QStringLiteral("Veri kümesi düzenleme ya da ekleme durumunda değil."));
    UpdateRecord();
    DoBeforePost();
    for (const auto &f : m_fields)
        if (f->isDataField() && f->Required && !f->AutoInc && f->IsNull())
            throw DbError(QStringLiteral("'") + f->DisplayName() + QStringLiteral("' alanına değer girilmelidir."));
    // A batch-optimistic dataset keeps the change until UpdateBatch.
    if (m_lockType != LockType::BatchOptimistic) {
        if (m_state == DataSetState::Insert)
            InternalInsert();
        else
            InternalUpdate();
    }
    m_state = DataSetState::Browse;
    m_modified = false;
    m_oldValues.clear();
    if (hasCalcFields())
        calcRow(m_cur);
    emitRecord(m_cur);
    emit stateChanged();
    DoAfterPost();
}

void DataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    DoBeforeCancel();
    const bool inserting = m_state == DataSetState::Insert;
    const Row old = m_oldValues;
    // Browse state comes first: a view that moves the record while it hears of the change must
    // not find the dataset still inserting, or its move would cancel (and remove a row) again.
    m_state = DataSetState::Browse;
    m_modified = false;
    m_oldValues.clear();
    if (inserting) {
        const int row = m_cur;
        m_rows.removeAt(row);
        rowsChanged();
        m_cur = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
        m_eof = m_rows.isEmpty();
        if (!ControlsDisabled())
            emit rowRemoved(row);
        emitCurrent();
    } else {
        m_rows[m_cur].values = old;
        rowsChanged();
        emitRecord(m_cur);
    }
    emit stateChanged();
    DoAfterCancel();
}

void DataSet::Delete()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_rows.isEmpty())
        throw DbError(QStringLiteral("Boş veri kümesinde bu işlem yapılamaz."));
    if (m_state == DataSetState::Edit)
        Cancel();
    checkCanModifyState();
    DoBeforeDelete();
    DoBeforeScroll();
    // A batch-optimistic dataset deletes the row at UpdateBatch.
    if (m_lockType != LockType::BatchOptimistic)
        InternalDelete();
    const int row = m_cur;
    m_rows.removeAt(row);
    rowsChanged();
    m_cur = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_rows.isEmpty();
    if (!ControlsDisabled())
        emit rowRemoved(row);
    emitCurrent();
    DoAfterDelete();
    DoAfterScroll();
}

} // namespace core
