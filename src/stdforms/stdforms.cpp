#include "stdforms/stdforms.h"

#include "core/forms/formregistry.h"
#include "stdforms/admin/tfconfig.h"
#include "stdforms/admin/tfdilceviri.h"
#include "stdforms/admin/tflog.h"
#include "stdforms/admin/tfmanual.h"
#include "stdforms/stdado/tfstdado.h"
#include "stdforms/stddev/tfstddev.h"

namespace stdforms {

void registerStdForms()
{
    core::RegisterFormClass<TFStdDev>(QStringLiteral("TFStdDev"));
    core::RegisterFormClass<TFStdAdo>(QStringLiteral("TFStdAdo"));
    core::RegisterFormClass<TFLog>(QStringLiteral("TFLog"));
    core::RegisterFormClass<TFConfig>(QStringLiteral("TFConfig"));
    core::RegisterFormClass<TFDilCeviri>(QStringLiteral("TFDilCeviri"));
    core::RegisterFormClass<TFManual>(QStringLiteral("TFManual"));
    admin::InstallEditConfigOpener(); // the main menu's "Çalışma Paremetreleri"
}

} // namespace stdforms
