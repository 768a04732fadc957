/*
 * Puts the framework core together. TFLogin, TFSifreGir, TFHelp, TFYTLCevir, TFPrnSetup and
 * TFDYSec are registered under their class names, then the core's hooks are installed: database
 * choice, report runners, form design and user menus. The program block calls this before the data
 * modules are created.
 */
#include "core/boot/coreforms.h"

#include "core/dbchoice/dbchoice.h"
#include "core/dbchoice/tfdysec.h"
#include "core/dialogs/tfhelp.h"
#include "core/dialogs/tfsifregir.h"
#include "core/dialogs/tfytlcevir.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/messages.h"
#include "core/login/tflogin.h"
#include "core/reportrunners/installrunners.h"
#include "core/reportrunners/reportrunners.h"
#include "core/script/engine.h"
#include "core/textreport/viewer/tfprnsetup.h"
#include "core/usermenu/installusermenus.h"
#include "core/usermenu/scriptreports.h"

namespace core {

void registerCoreForms()
{
    RegisterFormClass<TFLogin>(QStringLiteral("TFLogin"));
    RegisterFormClass<TFSifreGir>(QStringLiteral("TFSifreGir"));
    RegisterFormClass<TFHelp>(QStringLiteral("TFHelp"));
    RegisterFormClass<TFYTLCevir>(QStringLiteral("TFYTLCevir"));
    RegisterFormClass<TFPrnSetup>(QStringLiteral("TFPrnSetup"));
    RegisterFormClass<TFDYSec>(QStringLiteral("TFDYSec"));
    InstallDatabaseChoice();
    InstallReportRunners();
    InstallFormDesignHooks();
    InstallUserMenus();
    // Query and fr3 reports started from scripts run through the framework's two runners.
    SetScriptReportRunners(RunQueryReport, RunFr3Report);
    // A script's ShowMessage is the framework's information box (translated like the others).
    script::setMessageHandler([](const QString &text) { ShowInfo(text); });
}

} // namespace core
