#include "stdforms/stdforms.h"

#include "core/forms/formregistry.h"
#include "stdforms/stdado/tfstdado.h"
#include "stdforms/stddev/tfstddev.h"

namespace stdforms {

void registerStdForms()
{
    core::RegisterFormClass<TFStdDev>(QStringLiteral("TFStdDev"));
    core::RegisterFormClass<TFStdAdo>(QStringLiteral("TFStdAdo"));
}

} // namespace stdforms
