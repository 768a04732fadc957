// The forms of the point of sale, registered by class name for the openers.
#include "core/formregistry.h"
#include "pos/mainform/tfmain.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"

namespace pos {

void registerPosForms()
{
    core::RegisterFormClass<TFTSLogin>(QStringLiteral("TFTSLogin"));
    core::RegisterFormClass<TFPosOdeme>(QStringLiteral("TFPosOdeme"));
}

} // namespace pos
