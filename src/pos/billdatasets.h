#pragma once
// The datasets of the bills and their lines. Several stations work on one bill: its totals are
// the database's, stored from the stored lines in the same write as every change of a line or a
// rate (TFDM::StoreBillTotals), never from what one station has read.
#include "core/dataset/ddset.h"

#include <functional>

class TFDM;

namespace pos {

// The bill headers. The totals are never posted; a post that changes the discount or service
// rate stores them anew in its own write and then shows them as stored.
class BillDataSet : public TDDSet
{
    Q_OBJECT
public:
    explicit BillDataSet(TFDM *owner);

protected:
    void InternalUpdate() override;
    void DoAfterPost() override;

private:
    bool rateChanged() const;

    TFDM *m_owner;
    bool m_totalsStored = false;
};

// The bill lines: each insert, change and delete stores its bill's totals in the same write.
class BillLineDataSet : public TDDSet
{
    Q_OBJECT
public:
    explicit BillLineDataSet(TFDM *owner);

protected:
    void InternalInsert() override;
    void InternalUpdate() override;
    void InternalDelete() override;

private:
    void withBillTotals(const std::function<void()> &write);

    TFDM *m_owner;
};

} // namespace pos
