/*
 * Opens a list form's report catalogue modally on a fresh TFFastReport3 host published through
 * FFastReport3, and returns the dialog's result.
 */
#include "reports/catalogue/catalogueopen.h"

#include "core/forms/formopen.h"
#include "core/reportrunners/reporthost.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/hosts/tffastreport3.h"

#include <memory>

namespace reports {

namespace {

// The host of one catalogue run, freed with its global cleared whatever happens.
struct CatalogueHost {
    CatalogueHost()
    {
        // Any host left behind in FFastReport3 is deleted before the new one takes its place.
        delete FFastReport3.data();
        form = std::make_unique<TFFastReport3>();
        form->setObjectName(QStringLiteral("FFastReport3"));
        FFastReport3 = form.get();
    }
    // The destructor body runs before form is destroyed, so the global is cleared before the host
    // is freed, also during unwinding.
    ~CatalogueHost() { FFastReport3 = nullptr; }
    std::unique_ptr<TFFastReport3> form;
};

} // namespace

int OpenReportCatalogue(const QString &formName, QAbstractItemView *rowsView,
                        const std::function<void(TFFastReport3 &host)> &bindDataSets)
{
    const QString folder = CatalogueFolder(formName);
    CatalogueHost host;
    if (bindDataSets)
        bindDataSets(*host.form);
    TFRaporSec catalogue;
    catalogue.SetUp(*host.form, folder, rowsView);
    return core::RunModal(&catalogue);
}

} // namespace reports
