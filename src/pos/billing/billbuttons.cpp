/*
 * Runs the order and bill buttons of the main form over the data module. Each flow recalculates
 * the shown bill, sends pending tickets and merges lines, and the bill flow also prints; a screen
 * step is called only when it is set. Writes go through pos::TouchWrites scopes, which the sending
 * and printing calls commit before the spooler and resume after. RefuseUnlessBillAsShown checks
 * the shown bill against the stored one and refuses, going back to the tables when the bill is
 * gone.
 */
#include "pos/billing/billbuttons.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/mainform/settingvalues.h"
#include "pos/settingkeys.h"

namespace pos {

namespace {

void call(const std::function<void()> &step)
{
    // An unset step is skipped, so a form may supply only some of them.
    if (step)
        step();
}

void showTables(const BillingScreen &screen)
{
    call(screen.selectTablesPage);
    call(screen.refreshTables);
}

} // namespace

void RefuseUnlessBillAsShown(TFDM &fdm, const BillingScreen &screen)
{
    const TFDM::ShownBill shown = fdm.CheckShownBill();
    if (shown == TFDM::ShownBill::AsStored)
        return;
    // Only a bill that is gone takes the screen back to the tables; a bill that merely changed
    // stays on screen before the refusal.
    if (shown == TFDM::ShownBill::Gone)
        showTables(screen);
    nvx::refuse(kBillChangedText);
}

// Each step's writes go in one transaction (pos::TouchWrites), committed before the spooler is
// waited for or a form is shown.
void OrderButtonClick(TFDM &fdm, const BillingScreen &screen)
{
    TDDSet *bills = fdm.tAdisyon;
    {
        pos::TouchWrites writes;
        fdm.RecalcBillIfChanged();
        // No table chosen means the dataset is closed, or it is empty in Browse; an empty dataset
        // being inserted into goes on.
        if (!bills->Active() || (bills->IsEmpty() && bills->State() == core::DataSetState::Browse))
            nvx::refuse(QStringLiteral("Masa Nosu Girilmemiş, Lütfen Önce Masayı Seçiniz. "));
        // Insert or Edit state is posted as it is; only Browse needs Edit before the waiter code
        // is stamped.
        if (bills->State() == core::DataSetState::Browse)
            bills->Edit();
        fdm.bill("GARSONKODU")->setAsString(fdm.WaiterCode);
        bills->Post();

        // Given the scope, the sending can commit before tickets reach the spooler and resume
        // afterwards, so the merge runs in the resumed transaction.
        fdm.SendOrders(&writes);
        fdm.MergeSameLines();
    }
    // The first scope has ended by here, so its writes are committed and its held messages shown
    // before the page switch and any follow-up flow.
    call(screen.selectTablesPage);
    // Both settings default to off ("0"); the bill flow opens its own scopes.
    if (switchOn(keys::SecOtel, keys::KeyBillAfterOrder, QStringLiteral("0")))
        BillButtonClick(fdm, screen);
    if (switchOn(keys::SecOtel, keys::KeyPaymentAfterOrder, QStringLiteral("0")))
        call(screen.takePayment);
    {
        pos::TouchWrites writes;
        // Closing the bill and freeing the table go into one write scope of their own.
        if (switchOn(keys::SecSBR, keys::KeyCloseAfterOrder, QStringLiteral("0"))) {
            fdm.CloseBill();
            fdm.SetTableState(TFDM::tsFree);
        }
        call(screen.refreshTables);
    }
    if (bills->Active())
        bills->First();
}

void BillButtonClick(TFDM &fdm, const BillingScreen &screen)
{
    if (TFDM::IsClosedTableNo(fdm.bill("MASANO")->AsString()))
        nvx::refuse(QStringLiteral("Kapanmış Adisyon Tekrar Yazdırılamaz"));
    if (fdm.bill("MKNO")->AsString().isEmpty())
        nvx::refuse(QStringLiteral("Lütfen Bir Hesap Seçiniz"));
    pos::TouchWrites writes;
    RefuseUnlessBillAsShown(fdm, screen);
    // The total is kept as nvx::toCents gives it, so a change by another station shows as a
    // different whole number, e.g. 12.30 as 1230.
    const qint64 checked = nvx::toCents(fdm.bill("STOPLAM")->AsFloat());
    try {
        fdm.SplitFoodDrink();
    } catch (const std::exception &e) {
        // The split only feeds the bill's shares; the bill is printed all the same.
        HandleError(core::errorText(e));
        // Only an open dataset left mid-edit by the failed split is cancelled, so the later posts
        // start from Browse.
        if (fdm.tAdisyon->State() != core::DataSetState::Browse && fdm.tAdisyon->Active())
            fdm.tAdisyon->Cancel();
    }
    fdm.RecalcBillIfChanged();
    fdm.SendOrders(&writes);
    fdm.MergeSameLines();
    // The tickets went out outside the transaction: what another station wrote meanwhile is
    // shown, and checked, before the bill prints.
    fdm.RecalcBillIfChanged();
    // The bill was closed meanwhile, so the open bills are read again and the tables are shown
    // before the refusal.
    if (TFDM::IsClosedTableNo(fdm.bill("MASANO")->AsString())) {
        fdm.ReopenBills();
        showTables(screen);
        nvx::refuse(kBillChangedText);
    }
    // Any change of the total since the check, e.g. 1230 against 1450, refuses the print so the
    // waiter sees the new bill first.
    if (nvx::toCents(fdm.bill("STOPLAM")->AsFloat()) != checked)
        nvx::refuse(kBillChangedText);
    // PrintCurrentBill commits the scope before the spooler and resumes it only on success, so
    // this resume reopens it after a failed print.
    const bool printed = fdm.PrintCurrentBill(&writes);
    writes.resume();
    call(screen.selectTablesPage);
    // Only a print that went out marks the table printed; the mark is written in the resumed
    // transaction.
    if (printed)
        fdm.SetTableState(TFDM::tsBillPrinted);
    call(screen.refreshTables);
}

} // namespace pos
