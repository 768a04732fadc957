// Page changes of the touch main form and the small handlers of its bill page.
#include "pos/mainform/tfmain.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddset.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "pos/fdm.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/widgets/pagebar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QMenuBar>

using namespace pos::mainkeys;

// Runs before the page bar leaves page `from`; returning false keeps the waiter on it. The check
// is narrow: the auto-send setting must be anything but "0" (its default is "0"), the page being
// left must be the order page, and the order must have unsent changes. Every other change passes,
// and `to` is not consulted.
bool TFMain::MRChanging(int from, int to)
{
    if (GetParam(SecSiparis, KeyAutoSendOnPageChange, QStringLiteral("0")) != QLatin1String("0") && from == PageMenu
        && FDM->OrderChanged) {
        // A failed send keeps the waiter on the order page with the message shown.
        return nvx::guarded([this] { SendOrdersOnPageLeave(); });
    }
    return true;
}

void TFMain::MRChange(int from, int to)
{
    switch (to) {
    case PageMasa:
        // m_refreshing is set while RefreshTables and SelectTablesPage switch to this page, so a
        // switch they make does not load the table list a second time here.
        if (!m_refreshing)
            RefreshTables();
        break;
    case PageMenu:
        ShowProducts();
        break;
    case PageCik:
        // The exit page asks first: a no sends the bar back to the tables page, while a yes closes
        // the form through AskToClose.
        if (!AskToClose(QStringLiteral("Program Kapanacaktır ? ")))
            MR->setCurrentIndex(PageMasa);
        break;
    default:
        break;
    }
}

void TFMain::LMasaClick()
{
    MM->setVisible(!MM->isVisible());
}

void TFMain::BtnPKapatClick()
{
    AskToClose(QStringLiteral("Program Kapanacaktır ? "));
}

void TFMain::DBTOPLAMClick()
{
    // The rate panel works only while the rates setting is "1", which is also its default.
    if (GetParam(SecAdisyon, KeyRatesActive, QStringLiteral("1")) != QLatin1String("1"))
        return;
    Panel1->setVisible(!Panel1->isVisible());
    TDDSet *bills = FDM->tAdisyon;
    // Each click, whether it shows or hides the panel, moves a browsed bill into edit, so the rate
    // boxes can write into it.
    if (bills->Active() && !bills->IsEmpty() && bills->State() == core::DataSetState::Browse)
        bills->Edit();
    // The boxes are loaded with the bill's discount and service rates only when the panel has just
    // become visible.
    if (Panel1->isVisible() && bills->Active() && !bills->IsEmpty()) {
        DBINDORAN->setCurrentText(bills->FieldByName(QStringLiteral("INDORAN"))->AsString());
        DBSERVISORAN->setCurrentText(bills->FieldByName(QStringLiteral("SERVISORAN"))->AsString());
    }
}

// Writes a rate box's text into the named field of the current bill. No active bill, an empty bill
// or text that does not parse as a number leaves the bill untouched. A browsed bill is put into
// edit first.
void TFMain::rateEdited(QComboBox *box, const QString &field)
{
    TDDSet *bills = FDM->tAdisyon;
    if (!bills->Active() || bills->IsEmpty())
        return;
    bool ok = false;
    const double rate = nvx::parseNumber(box->currentText(), &ok);
    if (!ok)
        return;
    if (bills->State() == core::DataSetState::Browse)
        bills->Edit();
    bills->FieldByName(field)->setAsFloat(rate);
}

void TFMain::showFisli()
{
    const TDDSet *bills = FDM->tAdisyon;
    // A closed or empty bill, or a bill without a FISLI field, shows the box unchecked.
    const core::Field *f = bills->Active() && !bills->IsEmpty() ? bills->FindField(QStringLiteral("FISLI")) : nullptr;
    DBFISLI->setChecked(f && f->AsBoolean());
}

void TFMain::DBFISLIClick()
{
    // The bill's data source does not start editing by itself: the receipt mark changes only
    // while the bill is being edited.
    TDDSet *bills = FDM->tAdisyon;
    const bool editing = bills->State() == core::DataSetState::Edit || bills->State() == core::DataSetState::Insert;
    if (editing)
        bills->FieldByName(QStringLiteral("FISLI"))->setAsBoolean(DBFISLI->isChecked());
    // The box is redrawn from the bill in every case, so a click while the bill is not being
    // edited springs it back to the stored value.
    showFisli();
}
