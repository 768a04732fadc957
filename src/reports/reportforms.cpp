#include "reports/reportforms.h"

#include "core/forms/formregistry.h"
#include "reports/chart/tfgrafik.h"
#include "reports/designer/tfraportasarimci.h"
#include "reports/dialogs/tfrsor.h"
#include "reports/hosts/tffastreport.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/lcsecim/tflcsecim.h"
#include "reports/preview/tfraporonizle.h"

namespace reports {

void registerReportForms()
{
    core::RegisterFormClass<TFGrafik>(QStringLiteral("TFGrafik"));
    core::RegisterFormClass<TFLCSecim>(QStringLiteral("TFLCSecim"));
    core::RegisterFormClass<TFFastReport>(QStringLiteral("TFFastReport"));
    core::RegisterFormClass<TFFastReport3>(QStringLiteral("TFFastReport3"));
    core::RegisterFormClass<TFRSor>(QStringLiteral("TFRSor"));
    core::RegisterFormClass<TFRaporOnizle>(QStringLiteral("TFRaporOnizle"));
    SetDesignerOpener(OpenReportDesigner);
}

} // namespace reports
