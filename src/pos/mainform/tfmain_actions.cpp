// Handlers of the order and bill pages. The order entry, the order sending and bill printing,
// the payment, the room choice and the table transfer fill these in; until then a touch on
// their controls does nothing. The table-action dialog opens by class name once registered.
#include "pos/mainform/tfmain.h"

#include "core/formopen.h"
#include "core/formregistry.h"
#include "pos/billing/billbuttons.h"
#include "pos/widgets/pagebar.h"
#include "pos/fdm.h"

void TFMain::ShowTableActions()
{
    if (core::IsFormClassRegistered(QStringLiteral("TFMasaIslem")))
        ShowFormModal(QStringLiteral("TFMasaIslem"));
}

// Order entry
void TFMain::ShowProducts() {}
void TFMain::AskOptions() {}
void TFMain::CheckLineEditable() {}
void TFMain::DBCUGrupClick(int) {}
void TFMain::DBCUrunClick(int) {}
void TFMain::TabAdetChange(int) {}
void TFMain::Button1Click() {}
void TFMain::CBIadeClick() {}
void TFMain::DBText2Click() {}
void TFMain::SBSilClick() {}
void TFMain::SBArtirClick() {}
void TFMain::SBAzaltClick() {}
void TFMain::SBIkramClick() {}
void TFMain::RDBDDblClick() {}

// Order sending and bill printing (pos/billing)
namespace {

pos::BillingScreen billingScreen(TFMain *form)
{
    return {[form] { form->MR->setCurrentIndex(TFMain::PageMasa); }, [form] { form->RefreshTables(); },
            [form] { form->BtnOdemeAlClick(); }};
}

} // namespace

void TFMain::SendOrdersOnPageLeave()
{
    FDM->RecalcBillIfChanged();
    FDM->SendOrders();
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

// Payment
void TFMain::BtnOdemeAlClick()
{
    FDM->RecalcBillIfChanged();
    ShowFormModal(QStringLiteral("TFPosOdeme"));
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
