#include "reports/reportforms.h"

#include "core/forms/formregistry.h"
#include "reports/chart/tfgrafik.h"
#include "reports/lcsecim/tflcsecim.h"
#include "reports/queryreport/tffilitre.h"

namespace reports {

void registerReportForms()
{
    core::RegisterFormClass<TFGrafik>(QStringLiteral("TFGrafik"));
    core::RegisterFormClass<TFLCSecim>(QStringLiteral("TFLCSecim"));
    core::RegisterFormClass<TFFilitre>(QStringLiteral("TFFilitre"));
}

} // namespace reports
