#include "stdforms/stdforms.h"

#include "core/forms/formregistry.h"
#include "stdforms/formlist/tfformlist.h"
#include "stdforms/mesaj/tfmesaj.h"
#include "stdforms/rehber/tfrehber.h"
#include "stdforms/sms/tfsendsms.h"
#include "stdforms/stdado/tfstdado.h"
#include "stdforms/stddev/tfstddev.h"

namespace stdforms {

void registerStdForms()
{
    core::RegisterFormClass<TFStdDev>(QStringLiteral("TFStdDev"));
    core::RegisterFormClass<TFStdAdo>(QStringLiteral("TFStdAdo"));
    core::RegisterFormClass<TFFormList>(QStringLiteral("TFFormList"));
    core::RegisterFormClass<TFRehber>(QStringLiteral("TFRehber"));
    core::RegisterFormClass<TFMesaj>(QStringLiteral("TFMesaj"));
    core::RegisterFormClass<TFSendSMS>(QStringLiteral("TFSendSMS"));
}

} // namespace stdforms
