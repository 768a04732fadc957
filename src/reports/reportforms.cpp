#include "reports/reportforms.h"

#include "core/forms/formregistry.h"
#include "reports/chart/tfgrafik.h"
#include "reports/designer/querydesign.h"
#include "reports/designer/tfraportasarimci.h"
#include "reports/dialogs/tfrsor.h"
#include "reports/hosts/tffastreport.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/lcsecim/tflcsecim.h"
#include "reports/preview/tfraporonizle.h"

// The query form's design hook is the core's; where the tree has it, the designer fills it.
#if __has_include("core/reportrunners/querydesignhook.h")
#include "core/reportrunners/querydesignhook.h"
#define NUVREX_QUERY_DESIGN_HOOK 1
#endif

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
#ifdef NUVREX_QUERY_DESIGN_HOOK
    core::SetQueryDesignHook(DesignFr3QueryReport);
#endif
}

} // namespace reports
