// The tender split of the current bill, the mode of the payment, closing the bill and confirming
// a payment.
#include "pos/payment/payment.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/settingkeys.h"

using core::DataSetState;

namespace pos {

namespace {

// The values the payment typed into the bill (amounts, customer, closing time) and not yet
// posted: they are posted with the closing.
QList<QPair<QString, QVariant>> typedValues(TDDSet *bill)
{
    QList<QPair<QString, QVariant>> typed;
    if (bill->State() != DataSetState::Edit)
        return typed;
    for (int i = 0; i < bill->FieldCount(); ++i) {
        const core::Field *f = bill->Fields(i);
        if (f->isDataField() && f->Value() != f->OldValue())
            typed.append({f->FieldName, f->Value()});
    }
    return typed;
}

// After a rolled-back payment the bill is shown as the database holds it, open, with what the
// payment typed typed again: the waiter can confirm once more.
void showBillAsStored(TFDM &fdm, const QVariant &billNo, const QList<QPair<QString, QVariant>> &typed)
{
    try {
        if (fdm.tAdisyon->State() != DataSetState::Browse && fdm.tAdisyon->State() != DataSetState::Inactive)
            fdm.tAdisyon->Cancel();
        fdm.ReopenBills();
        if (!fdm.tAdisyon->Locate(QStringLiteral("FISCOUNTER"), billNo) || typed.isEmpty())
            return;
        EditBill(fdm);
        for (const auto &[name, value] : typed)
            fdm.tAdisyon->FieldByName(name)->setValue(value);
    } catch (const std::exception &e) {
        HandleError(core::errorText(e));
    }
}

} // namespace

QString PaymentModeValue()
{
    return GetParam(keys::SecEntegrasyon, keys::KeyHotelRestaurant, keys::DefHotelRestaurant);
}

bool PaymentHotelMode()
{
    return PaymentModeValue() != QLatin1String("1");
}

qint64 Cents(double amount)
{
    return nvx::toCents(amount);
}

bool PaymentAmounts::signDiffersFrom(double total) const
{
    const bool refund = Cents(total) < 0;
    for (double a : {cash, card, ticket, account})
        if (refund ? Cents(a) > 0 : Cents(a) < 0)
            return true;
    return false;
}

bool PaymentAmounts::equalsTotal(double total) const
{
    return Cents(cash) + Cents(card) + Cents(ticket) + Cents(account) == Cents(total);
}

void EditBill(TFDM &fdm)
{
    if (fdm.tAdisyon->State() == DataSetState::Browse)
        fdm.tAdisyon->Edit();
}

PaymentAmounts BillAmounts(TFDM &fdm)
{
    return {fdm.bill("ONAKIT")->AsFloat(), fdm.bill("OKK")->AsFloat(),
            fdm.bill("OTICKET")->AsFloat(), fdm.bill("OACIK")->AsFloat()};
}

void SetBillAmounts(TFDM &fdm, const PaymentAmounts &a)
{
    EditBill(fdm);
    fdm.bill("ONAKIT")->setAsFloat(a.cash);
    fdm.bill("OKK")->setAsFloat(a.card);
    fdm.bill("OTICKET")->setAsFloat(a.ticket);
    fdm.bill("OACIK")->setAsFloat(a.account);
}

void ApplyTender(TFDM &fdm, Tender tender)
{
    EditBill(fdm);
    const double total = fdm.bill("TOPLAM")->AsFloat();
    PaymentAmounts a;
    switch (tender) {
    case Tender::Cash: a.cash = total; break;
    case Tender::Card: a.card = total; break;
    case Tender::Ticket: a.ticket = total; break;
    case Tender::Account: a.account = total; break;
    }
    SetBillAmounts(fdm, a);
    fdm.tAdisyon->Post();
}

void CloseBill(TFDM &fdm)
{
    fdm.CloseCheckedBill();
}

PaymentOutcome ConfirmPayment(TFDM &fdm, const QString &guestRoom, const PaymentSteps &steps)
{
    TDDSet *bill = fdm.tAdisyon;
    // Settings first: a default written back belongs outside the payment's transaction.
    const bool creditCheck = CreditCheckApplies(guestRoom);
    PaymentModeValue();
    GetParam(keys::SecHesap, keys::KeyCashFolio, QStringLiteral("0"));

    // One commit for the touch: the bill's amounts, the posting, the closing, the paid table and
    // the table refresh. It opens before the bill is read again, so the bill checked is the bill
    // closed: no station changes it in between.
    TouchWrites writes;
    if (fdm.CheckShownBill() != TFDM::ShownBill::AsStored) {
        ShowWarning(kBillChangedText);
        return PaymentOutcome::BillChanged;
    }
    if (creditCheck)
        CheckCreditLimit(fdm);

    const PaymentAmounts amounts = BillAmounts(fdm);
    const double total = fdm.bill("TOPLAM")->AsFloat();
    // A refund bill (negative total) is paid back with negative amounts; a sale with positive ones.
    if (amounts.signDiffersFrom(total)) {
        ShowWarning(Cents(total) < 0 ? kPositiveRefundText : kNegativeAmountText);
        return PaymentOutcome::SignMismatch;
    }
    if (!amounts.equalsTotal(total)) {
        ShowWarning(kSplitMismatchText);
        return PaymentOutcome::SplitMismatch;
    }
    const QString account = fdm.bill("MUSTERIKODU")->AsString();
    // A refund put on account needs the account as much as a charge does.
    if (Cents(amounts.account) != 0 && (account.trimmed().isEmpty() || account == kNoAccount)) {
        ShowWarning(kAccountMissingText);
        return PaymentOutcome::AccountMissing;
    }

    // What the waiter typed, shown again should the payment fail: not the closing time below.
    const QList<QPair<QString, QVariant>> typed = typedValues(bill);
    // The closing time; the amounts and the customer typed are posted with the closing, in one
    // UPDATE (the folio posting, which reads the stored bill, posts them before it).
    if (bill->State() == DataSetState::Edit || bill->State() == DataSetState::Insert)
        fdm.bill("KSAATI")->setAsDateTime(fdm.NowTimeOfDay());

    // The posting, the closing of the bill and the paid table stand or fall together.
    const QVariant billNo = fdm.bill("FISCOUNTER")->Value();
    try {
        inSavepoint(QStringLiteral("NVXPAYMENT"), [&] {
            PostToAccount(fdm);
            if (steps.closeBill)
                steps.closeBill();
            else
                CloseBill(fdm);
            FSDM->DB->ExecSQL(fdm.TableStateSql(TFDM::tsPaid));
        });
    } catch (const nvx::Abort &) {
        showBillAsStored(fdm, billNo, typed);
        throw;
    } catch (const std::exception &e) {
        const QString text = core::errorText(e);
        showBillAsStored(fdm, billNo, typed);
        HandleError(text);
        ShowError(kPostingFailedText);
        return PaymentOutcome::PostingFailed;
    }

    if (steps.refreshTables)
        steps.refreshTables();
    else
        fdm.RefreshTableStates();
    writes.commit();
    fdm.ReopenBills();
    return PaymentOutcome::Paid;
}

} // namespace pos
