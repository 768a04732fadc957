/*
 * Dataset subclasses that, when FSDM tests true, run a bill's database write inside inSavepoint,
 * locking the bill through the owning TFDM first and storing its totals after. BillDataSet does so
 * only when INDORAN or SERVISORAN changed, and flags it so that DoAfterPost has the owner
 * recalculate the bill; BillLineDataSet does so for every insert, update and delete of a line.
 */
#include "pos/billdatasets.h"

#include "core/fsdm/fsdm.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"

#include <utility>

namespace pos {

BillDataSet::BillDataSet(TFDM *owner)
    : TDDSet(owner)
    , m_owner(owner)
{
}

bool BillDataSet::rateChanged() const
{
    for (const char *name : {"INDORAN", "SERVISORAN"}) {
        const core::Field *f = FindField(QString::fromLatin1(name));
        if (f && f->Value() != f->OldValue())
            return true;
    }
    return false;
}

void BillDataSet::InternalUpdate()
{
    if (!FSDM || !rateChanged()) {
        TDDSet::InternalUpdate();
        return;
    }
    // The old bill number is used, so the lock and the totals go to the bill the row held before
    // this edit.
    const QVariant billNo = FieldByName(QStringLiteral("FISCOUNTER"))->OldValue();
    inSavepoint(QStringLiteral("NVXBILL"), [&] {
        m_owner->LockBill(billNo);
        TDDSet::InternalUpdate();
        m_owner->StoreBillTotals(billNo);
    });
    m_totalsStored = true;
}

void BillDataSet::DoAfterPost()
{
    // The flag is cleared before the base post runs, so it never carries over to a later post.
    const bool stored = std::exchange(m_totalsStored, false);
    TDDSet::DoAfterPost();
    if (stored)
        m_owner->RecalcBillIfChanged(); // shows the totals as stored
}

BillLineDataSet::BillLineDataSet(TFDM *owner)
    : TDDSet(owner)
    , m_owner(owner)
{
}

void BillLineDataSet::withBillTotals(const std::function<void()> &write)
{
    const core::Field *billField = FindField(QStringLiteral("FISCOUNTER"));
    const QVariant billNo = billField ? billField->Value() : QVariant();
    // A line without a bill number has no totals to keep and is written plainly.
    if (!FSDM || billNo.isNull() || !billNo.isValid()) {
        write();
        return;
    }
    // A line moved to another bill changes the totals of both.
    const QVariant before = billField->OldValue();
    inSavepoint(QStringLiteral("NVXLINE"), [&] {
        m_owner->LockBill(billNo);
        write();
        m_owner->StoreBillTotals(billNo);
        if (!before.isNull() && before.isValid() && before != billNo)
            m_owner->StoreBillTotals(before);
    });
}

void BillLineDataSet::InternalInsert()
{
    withBillTotals([this] { TDDSet::InternalInsert(); });
}

void BillLineDataSet::InternalUpdate()
{
    withBillTotals([this] { TDDSet::InternalUpdate(); });
}

void BillLineDataSet::InternalDelete()
{
    withBillTotals([this] { TDDSet::InternalDelete(); });
}

} // namespace pos
