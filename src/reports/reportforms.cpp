#include "reports/reportforms.h"

#include "core/forms/formregistry.h"
#include "reports/chart/tfgrafik.h"
#include "reports/lcsecim/tflcsecim.h"

namespace reports {

void registerReportForms()
{
    core::RegisterFormClass<TFGrafik>(QStringLiteral("TFGrafik"));
    core::RegisterFormClass<TFLCSecim>(QStringLiteral("TFLCSecim"));
}

} // namespace reports
