/*
 * Registers each form class of the reports library with the framework's registry under its class
 * name, so that code which knows only the name can create it. Most entries use the default factory
 * of the template. TFRaporSec uses its own factory, so that a catalogue created by name sets
 * itself up. The two calls at the end put the library's designer opener and FR3 query design
 * routine into the framework's hook points. It is meant to run once, before anything opens these
 * forms by name.
 */
#include "reports/reportforms.h"

#include "core/forms/formregistry.h"
#include "core/reportrunners/querydesignhook.h"
#include "reports/banddesigner/querydesign.h"
#include "reports/banddesigner/tfraportasarimci.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/chart/tfgrafik.h"
#include "reports/dialogs/tflcturu.h"
#include "reports/dialogs/tfrpfsec.h"
#include "reports/dialogs/tfrsor.h"
#include "reports/hosts/tffastreport.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/lcsecim/tflcsecim.h"
#include "reports/preview/tfraporonizle.h"
#include "reports/querydesign/tfalansec.h"
#include "reports/querydesign/tfkolond.h"
#include "reports/querydesign/tfraportas.h"
#include "reports/queryreport/tffilitre.h"

namespace reports {

void registerReportForms()
{
    core::RegisterFormClass<TFGrafik>(QStringLiteral("TFGrafik"));
    core::RegisterFormClass<TFLCSecim>(QStringLiteral("TFLCSecim"));
    core::RegisterFormClass<TFFastReport>(QStringLiteral("TFFastReport"));
    core::RegisterFormClass<TFFastReport3>(QStringLiteral("TFFastReport3"));
    core::RegisterFormClass<TFRSor>(QStringLiteral("TFRSor"));
    core::RegisterFormClass<TFRaporOnizle>(QStringLiteral("TFRaporOnizle"));
    core::RegisterFormClass<TFFilitre>(QStringLiteral("TFFilitre"));
    // By class name the catalogue stands on its own; a list form sets up its own catalogue.
    core::RegisterFormClass(QStringLiteral("TFRaporSec"), [](QWidget *parent) -> QWidget * {
        auto *catalogue = new TFRaporSec(parent);
        catalogue->SetUpOnItsOwn();
        return catalogue;
    });
    core::RegisterFormClass<TFRaporTas>(QStringLiteral("TFRaporTas"));
    core::RegisterFormClass<TFAlanSec>(QStringLiteral("TFAlanSec"));
    core::RegisterFormClass<TFKolonD>(QStringLiteral("TFKolonD"));
    core::RegisterFormClass<TFLCTuru>(QStringLiteral("TFLCTuru"));
    core::RegisterFormClass<TFRPFSec>(QStringLiteral("TFRPFSec"));
    // With these hooks in place, BDizaynClick's core::DesignQueryReport call can reach
    // DesignFr3QueryReport without the core library depending on this one.
    SetDesignerOpener(OpenReportDesigner);
    core::SetQueryDesignHook(DesignFr3QueryReport);
}

} // namespace reports
