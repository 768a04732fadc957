// The forms of the point of sale, registered by class name for the openers.
#include "core/forms/formregistry.h"
#include "pos/dialogs/tfmasat.h"
#include "pos/dialogs/tfodano.h"
#include "pos/dialogs/tfozellik.h"
#include "pos/dialogs/tfsalonmasa.h"
#include "pos/dialogs/tftableedit.h"
#include "pos/dialogs/tfurungiris.h"
#include "pos/dialogs/tfyazici.h"
#include "pos/mainform/tfmain.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"

namespace pos {

// Makes each form constructible from its class-name string, and each name is spelled exactly as
// its class. This must run before any opener asks for one of these names, or the lookup cannot
// find the class. It covers the login, room, table, feature, printer, table-edit, product-entry,
// hall, payment and table-operation forms.
void registerPosForms()
{
    core::RegisterFormClass<TFTSLogin>(QStringLiteral("TFTSLogin"));
    core::RegisterFormClass<TFOdaNo>(QStringLiteral("TFOdaNo"));
    core::RegisterFormClass<TFMasaT>(QStringLiteral("TFMasaT"));
    core::RegisterFormClass<TFOzellik>(QStringLiteral("TFOzellik"));
    core::RegisterFormClass<TFYazici>(QStringLiteral("TFYazici"));
    core::RegisterFormClass<TFTableEdit>(QStringLiteral("TFTableEdit"));
    core::RegisterFormClass<TFUrunGiris>(QStringLiteral("TFUrunGiris"));
    core::RegisterFormClass<TFSalonMasa>(QStringLiteral("TFSalonMasa"));
    core::RegisterFormClass<TFPosOdeme>(QStringLiteral("TFPosOdeme"));
    core::RegisterFormClass<TFMasaIslem>(QStringLiteral("TFMasaIslem"));
}

} // namespace pos
