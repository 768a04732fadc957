// Handlers of the order and bill pages: they call the order entry, the order sending and bill
// printing, the payment, the room choice and the table transfer. The table-action dialog opens by
// class name.
#include "pos/mainform/tfmain.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "platform/dialogs.h"
#include "pos/billing/billbuttons.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/productlist.h"
#include "pos/orderentry/quantitykeypad.h"
#include "pos/payment/tfposodeme.h"
#include "pos/widgets/pagebar.h"

void TFMain::ShowTableActions()
{
    if (!core::IsFormClassRegistered(QStringLiteral("TFMasaIslem")))
        return;
    const int result = ShowFormModal(QStringLiteral("TFMasaIslem"));
    if (result == TFMasaIslem::NewBillOpened)
        ShowProducts();
    else if (result == TFMasaIslem::TableStateSet)
        RefreshTables();
}

// Order entry (pos/orderentry)
void TFMain::ShowProducts()
{
    // Selecting the page lists the products through MRChange.
    if (MR->currentIndex() != PageMenu && MR->setCurrentIndex(PageMenu))
        return;
    pos::OpenProducts(FDM->tMenu, tUGrup, FDM->DepartmentCode);
}
void TFMain::AskOptions()
{
    pos::AskOptions();
}
void TFMain::CheckLineEditable()
{
    pos::CheckLineEditable();
}
void TFMain::DBCUGrupClick(int row)
{
    if (!tUGrup->Active() || row < 0 || row >= tUGrup->RecordCount())
        return;
    tUGrup->setRecNo(row + 1);
    ShowProducts();
    PCMenu->setCurrentIndex(1);
}
void TFMain::DBCUrunClick(int row)
{
    TDDSet *products = FDM->tMenu;
    if (!products->Active() || row < 0 || row >= products->RecordCount())
        return;
    products->setRecNo(row + 1);
    pos::QuantityKeypad keypad(TAdet, CBIade);
    pos::AddProduct(products->FieldByName(QStringLiteral("KODU"))->AsString(), keypad, qMax(0, HTab->currentIndex()));
}
void TFMain::TabAdetChange(int index)
{
    pos::QuantityKeypad(TAdet, CBIade).KeyTouched(TabAdetCaptions().value(index));
}
void TFMain::Button1Click()
{
    pos::QuantityKeypad(TAdet, CBIade).Clear();
}
void TFMain::CBIadeClick()
{
    pos::QuantityKeypad(TAdet, CBIade).SignTouched();
}
void TFMain::DBText2Click()
{
    pos::AskOptions();
}
void TFMain::SBSilClick()
{
    pos::DeleteLine();
}
void TFMain::SBArtirClick()
{
    pos::IncreaseLine();
}
void TFMain::SBAzaltClick()
{
    pos::DecreaseLine();
}
void TFMain::SBIkramClick()
{
    pos::TreatLine();
}
void TFMain::RDBDDblClick()
{
    pos::ChangeSeat(qMax(0, HTab->currentIndex()));
}

// Order sending and bill printing (pos/billing)
namespace {

pos::BillingScreen billingScreen(TFMain *form)
{
    return {[form] { form->SelectTablesPage(); }, [form] { form->RefreshTables(); },
            [form] { form->BtnOdemeAlClick(); }};
}

} // namespace

void TFMain::SendOrdersOnPageLeave()
{
    pos::TouchWrites writes;
    FDM->RecalcBillIfChanged();
    FDM->SendOrders(&writes);
    FDM->MergeSameLines();
}
void TFMain::BtnSiparisEtClick()
{
    BtnSiparisClick();
}
void TFMain::BtnSiparisClick()
{
    pos::OrderButtonClick(*FDM, billingScreen(this));
}
void TFMain::BtnAdisyonClick()
{
    pos::BillButtonClick(*FDM, billingScreen(this));
}

// Payment: the dialog is built once and shown again for every payment.
void TFMain::BtnOdemeAlClick()
{
    {
        pos::TouchWrites writes;
        pos::RefuseUnlessBillAsShown(*FDM, billingScreen(this));
        FDM->RecalcCheckedBill();
    }
    const QVariant billNo = FDM->tAdisyon->Active() && !FDM->tAdisyon->IsEmpty()
        ? FDM->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value()
        : QVariant();
    if (!m_payment) {
        m_payment = qobject_cast<TFPosOdeme *>(core::CreateFormByClass(QStringLiteral("TFPosOdeme"), this));
        if (!m_payment)
            nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFPosOdeme"));
    }
    m_payment->Reset();
    core::RunModal(m_payment);
    // Another station closed or moved the bill while its payment was open: the tables are shown.
    const TDDSet *bills = FDM->tAdisyon;
    if (m_payment->result() != QDialog::Accepted && billNo.isValid()
        && (!bills->Active() || bills->IsEmpty() || bills->FieldByName(QStringLiteral("FISCOUNTER"))->Value() != billNo)) {
        SelectTablesPage();
        RefreshTables();
    }
}

// Room choice and table transfer
void TFMain::DBMODANOClick()
{
    ShowFormModal(QStringLiteral("TFOdaNo"));
}

// The dialog moves the bill, then reopens the bills and refreshes the tables itself.
void TFMain::BakaSalonaTransfer1Click()
{
    ShowFormModal(QStringLiteral("TFMasaT"));
}
