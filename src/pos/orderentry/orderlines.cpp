#include "pos/orderentry/orderlines.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/orderentry/orderentrykeys.h"
#include "pos/orderentry/quantitykeypad.h"

using core::DataSetState;

namespace pos {

namespace {

TDDSet *lines()
{
    return FDM->tAdsSatir;
}

core::Field *line(const char *name)
{
    return lines()->FieldByName(QString::fromLatin1(name));
}

bool hasLine()
{
    return FDM && lines()->Active() && !lines()->IsEmpty();
}

// The current line as stored now, inside the touch's transaction: another station may have sent,
// printed or changed it meanwhile, or merged it into a line of its own. A line no longer there
// shows the bill as it now is and asks the waiter to check it.
void readCurrentLineAgain()
{
    TDDSet *l = lines();
    if (l->State() != DataSetState::Browse || l->RefreshRecord())
        return;
    l->Refresh();
    FDM->RecalcBillIfChanged();
    nvx::refuse(kBillChangedText);
}

// Edits the current line as stored; a change that fails is cancelled, so the line stays as it
// was. The line and the bill's totals are written in one commit. `editable`: the line must be
// neither sent nor printed.
template <typename Fn>
void editCurrentLine(bool editable, Fn &&change)
{
    TDDSet *l = lines();
    TouchWrites writes;
    readCurrentLineAgain();
    if (editable)
        CheckLineEditable();
    l->Edit();
    try {
        change();
        l->Post();
    } catch (...) {
        if (l->State() == DataSetState::Edit)
            l->Cancel();
        throw;
    }
}

} // namespace

bool HasCurrentBill()
{
    if (!FDM || !FDM->tAdisyon->Active() || FDM->tAdisyon->IsEmpty())
        return false;
    if (FDM->tAdisyon->State() == DataSetState::Insert)
        return false;
    return !FDM->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value().isNull();
}

void CheckCurrentBill()
{
    // A line without a bill would be stored with no bill number and never reach a bill.
    if (!HasCurrentBill())
        nvx::refuse(orderentrytext::NoBill);
}

void AddProduct(const QString &productCode, QuantityKeypad &keypad, int seat)
{
    CheckCurrentBill();
    const double quantity = keypad.TakeQuantity();
    TDDSet *l = lines();
    if (!l->Active())
        l->Open();
    {
        TouchWrites writes; // the line and the bill's totals: one commit
        l->Insert();
        try {
            line("H")->setAsInteger(seat);
            line("URUNKODU")->setAsString(productCode); // prices the line
            line("ADET")->setAsFloat(quantity);
            l->Post();
        } catch (...) {
            if (l->State() == DataSetState::Insert)
                l->Cancel();
            throw;
        }
    }
    // The line is stored: the keypad is reset even when the options prompt fails.
    struct Finish {
        QuantityKeypad &keypad;
        ~Finish()
        {
            FDM->OrderChanged = true;
            keypad.Reset();
        }
    } finish{keypad};
    if (GetParam(orderkeys::SecSiparis, orderkeys::KeyAskOptions, orderkeys::DefAskOptions) == QStringLiteral("1"))
        AskOptions();
}

void GoToLastLine()
{
    if (!hasLine())
        return;
    TDDSet *l = lines();
    const int counter = line("COUNTER")->Index();
    int last = 0;
    for (int r = 1; r < l->rowCount(); ++r)
        if (l->valueAt(r, counter).toLongLong() > l->valueAt(last, counter).toLongLong())
            last = r;
    l->setRecNo(last + 1);
}

void AskOptions()
{
    if (!hasLine())
        return;
    const QString code = line("URUNKODU")->AsString();
    if (code.isEmpty())
        return;
    if (!RecordExists(QStringLiteral("SELECT OZELLIKID FROM OZELLIK WHERE KODU=") + SqlQuote(code)))
        return;
    ShowFormModal(QStringLiteral("TFOzellik"));
}

void CheckLineEditable()
{
    if (!hasLine())
        return;
    if (line("YAZ")->AsBoolean() || line("SIP")->AsBoolean())
        nvx::refuse(orderentrytext::LineSent);
}

bool DeleteLine()
{
    if (!hasLine())
        return false;
    CheckLineEditable();
    const QString question = line("URUNADI")->AsString() + QStringLiteral(" x ") + line("ADET")->AsString()
        + orderentrytext::DeleteSuffix;
    if (!AskYesNo(question))
        return false;
    TouchWrites writes;
    readCurrentLineAgain();
    CheckLineEditable();
    lines()->Delete();
    return true;
}

void IncreaseLine()
{
    if (!hasLine())
        return;
    CheckLineEditable();
    editCurrentLine(true, [] { line("ADET")->setAsFloat(line("ADET")->AsFloat() + 1); });
}

void DecreaseLine()
{
    if (!hasLine())
        return;
    CheckLineEditable();
    editCurrentLine(true, [] { line("ADET")->setAsFloat(line("ADET")->AsFloat() - 1); });
}

bool TreatLine()
{
    if (!hasLine())
        return false;
    const QString window = GetParam(orderkeys::SecHappyHour, FDM->DepartmentName + orderkeys::KeyTreatWindow,
                                    orderkeys::DefTreatWindow);
    const QString start = window.mid(0, 5);
    const QString end = window.mid(6, 5);
    const QString now = FDM->NowText();
    if (now < start || now > end) {
        ShowInfo(orderentrytext::NotTreatTime);
        return false;
    }
    if (!AskYesNo(orderentrytext::TreatQuestion))
        return false;
    billing::FlagScope treating(FDM->TreatInProgress, FDM->TreatAfterOrder);
    editCurrentLine(false, [] {
        line("BIRIMFIYAT")->setAsFloat(0);
        line("ACIKLAMA")->setAsString(orderentrytext::TreatText);
    });
    return true;
}

void ChangeSeat(int seat)
{
    if (!hasLine())
        return;
    billing::FlagScope seatEditing(FDM->SeatEditing);
    editCurrentLine(false, [seat] { line("H")->setAsInteger(seat); });
}

} // namespace pos
