// The main menu of the touch main form and the published handlers no control is bound to. The
// set-up dialogs are opened by class name through the form registry, so each opens once its
// form is registered; until then the item says that the function is not open.
#include "pos/mainform/tfmain.h"

#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/reportrunners/reportrunners.h"
#include "platform/dialogs.h"

void TFMain::openModal(const QString &className)
{
    if (!core::IsFormClassRegistered(className)) {
        NotOpenClick();
        return;
    }
    ShowFormModal(className);
}

void TFMain::almaParemetreleri1Click()
{
    if (!EditConfigAvailable()) {
        NotOpenClick();
        return;
    }
    EditConfig(); // the settings editor behind the system password
    ClearParamCache();
}

void TFMain::YazcTanmlar1Click()
{
    openModal(QStringLiteral("TFYazici"));
    ClearParamCache();
}

void TFMain::anmlar1Click()
{
    openModal(QStringLiteral("TFUrunGiris"));
}

void TFMain::SalonMasaveGarsonBilgiGirii1Click()
{
    openModal(QStringLiteral("TFSalonMasa"));
}

void TFMain::BilgiGirii1Click()
{
    if (CheckSystemPassword())
        openModal(QStringLiteral("TFTableEdit"));
}

void TFMain::RaporTasarm1Click()
{
    if (CheckNamedPassword(QStringLiteral("Rapor Tasarıma Giriş Şifresi")))
        openModal(QStringLiteral("TFRaporTas"));
}

void TFMain::OdaSe1Click()
{
    openModal(QStringLiteral("TFOdaNo"));
}

void TFMain::Raporlar1Click()
{
    AskToClose(QStringLiteral("Kapansın mı ?"));
}

void TFMain::runReport(const QString &fileName)
{
    // The query reports open in the query form; a build without it says so.
    if (!core::IsFormClassRegistered(QStringLiteral("TFFilitre"))) {
        NotOpenClick();
        return;
    }
    nvx::guarded([&] { RunQueryReport(fileName); });
}

void TFMain::TPXRapClick()
{
    runReport(QStringLiteral("TPXRap.RPR"));
}

void TFMain::TPGarsonClick()
{
    runReport(QStringLiteral("TPGarson.RPR"));
}

void TFMain::TPXTahsClick()
{
    runReport(QStringLiteral("TPXTahs.RPR"));
}

void TFMain::TPXUrunSatClick()
{
    runReport(QStringLiteral("TPXUrunSat.RPR"));
}

void TFMain::TPXDeptClick()
{
    runReport(QStringLiteral("TPXDept.RPR"));
}

void TFMain::TPCariBAClick()
{
    runReport(QStringLiteral("TPCariBA.RPR"));
}

void TFMain::GenelTablolar1Click()
{
    // The table editor changes any table: always behind the system password, like the menu item.
    BilgiGirii1Click();
}

void TFMain::GenelTablolar2Click()
{
    // The table editor changes any table: always behind the system password, like the menu item.
    BilgiGirii1Click();
}

void TFMain::NotOpenClick()
{
    ShowInfo(QStringLiteral("Bu fonksiyon işleme açık değildir ! "));
}
