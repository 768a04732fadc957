/*
 * Registers the library's form classes in the core form registry, each under a string key that
 * spells its class name, and then installs the admin settings opener. registerStdForms must run
 * before anything creates one of these forms by name.
 */
#include "stdforms/stdforms.h"

#include "core/forms/formregistry.h"
#include "stdforms/admin/tfconfig.h"
#include "stdforms/admin/tfdilceviri.h"
#include "stdforms/admin/tflog.h"
#include "stdforms/admin/tfmanual.h"
#include "stdforms/admin/tfuser.h"
#include "stdforms/admin/tfusergrup.h"
#include "stdforms/admin/tfyetkit.h"
#include "stdforms/admin/tfyetkitdev.h"
#include "stdforms/formlist/tfformlist.h"
#include "stdforms/mesaj/tfmesaj.h"
#include "stdforms/rehber/tfrehber.h"
#include "stdforms/sms/tfsendsms.h"
#include "stdforms/stdado/tfstdado.h"
#include "stdforms/stddev/tfstddev.h"

namespace stdforms {

void registerStdForms()
{
    // Lookups go by the key string, not the C++ type, so renaming a class without changing its key
    // leaves the old name in force.
    core::RegisterFormClass<TFStdDev>(QStringLiteral("TFStdDev"));
    core::RegisterFormClass<TFStdAdo>(QStringLiteral("TFStdAdo"));
    core::RegisterFormClass<TFFormList>(QStringLiteral("TFFormList"));
    core::RegisterFormClass<TFRehber>(QStringLiteral("TFRehber"));
    core::RegisterFormClass<TFMesaj>(QStringLiteral("TFMesaj"));
    core::RegisterFormClass<TFSendSMS>(QStringLiteral("TFSendSMS"));
    core::RegisterFormClass<TFUser>(QStringLiteral("TFUser"));
    core::RegisterFormClass<TFUserGrup>(QStringLiteral("TFUserGrup"));
    core::RegisterFormClass<TFYetkiTDev>(QStringLiteral("TFYetkiTDev"));
    core::RegisterFormClass<TFYetkiT>(QStringLiteral("TFYetkiT"));
    core::RegisterFormClass<TFLog>(QStringLiteral("TFLog"));
    core::RegisterFormClass<TFConfig>(QStringLiteral("TFConfig"));
    core::RegisterFormClass<TFDilCeviri>(QStringLiteral("TFDilCeviri"));
    core::RegisterFormClass<TFManual>(QStringLiteral("TFManual"));
    // Runs after every form class above is registered.
    admin::InstallEditConfigOpener(); // the main menu's "Çalışma Paremetreleri"
}

} // namespace stdforms
