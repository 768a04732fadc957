// Changing records: edit, insert, post, cancel and delete with their events.
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"
#include "platform/text/turkishorder.h"

#include <algorithm>

namespace core {

namespace {

// The order of two values as the database sorts them: nulls first, text in Turkish order
// without regard to case.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return nvx::turkishCompare(a.toString(), b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
}

struct OrderPart {
    int field;
    bool descending;
};

} // namespace

void DataSet::placePostedRow()
{
    if (KeepOrder.isEmpty() || m_cur < 0)
        return;
    fetchAll();
    if (m_rows.size() < 2)
        return;
    QList<OrderPart> parts;
    for (const QString &item : KeepOrder.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = item.simplified().split(QLatin1Char(' '));
        const Field *f = FindField(words.value(0));
        if (!f)
            return; // an order the dataset cannot follow leaves the row where it is
        parts.append({f->Index(), words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    auto less = [&parts](const Record &a, const Record &b) {
        for (const OrderPart &p : std::as_const(parts)) {
            const int c = compareValues(a.values.value(p.field), b.values.value(p.field));
            if (c != 0)
                return p.descending ? c > 0 : c < 0;
        }
        return false;
    };
    const int from = m_cur;
    Record row = m_rows.takeAt(from);
    const int to = int(std::upper_bound(m_rows.begin(), m_rows.end(), row, less) - m_rows.begin());
    m_rows.insert(to, std::move(row));
    if (to == from)
        return;
    rowsChanged();
    m_cur = to;
    if (!ControlsDisabled())
        emit rangeChanged(qMin(from, to), qMax(from, to));
    emitCurrent();
}

void DataSet::checkCanModifyState() const
{
    checkActive();
    if (!CanModify())
        throw namedError(QStringLiteral("Bu veri kümesi değiştirilemez"));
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
    if (atEnd) // after the last row of the query, not the last one read
        fetchAll();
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
    placePostedRow();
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
    // The row after the deleted one becomes current, also when it was not read yet.
    if (canFetchMore() && row >= m_rows.size()) {
        fetchMore(1);
        if (row < m_rows.size()) {
            m_cur = row;
            m_bof = m_eof = false;
        }
    }
    emitCurrent();
    DoAfterDelete();
    DoAfterScroll();
}

} // namespace core
