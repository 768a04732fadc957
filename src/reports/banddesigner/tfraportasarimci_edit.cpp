// TFRaporTasarimci: bands added from the palette and the page setup.
#include "reports/banddesigner/tfraportasarimci.h"

#include "core/forms/formopen.h"
#include "platform/dialogs.h"
#include "reports/banddesigner/expressioncheck.h"
#include "reports/hosts/reporthostform.h"
#include "reports/preview/tfsayfayapisi.h"

using namespace reports;
using namespace reports::design;

// Data bands ask for their dataset slot, group headers for their condition.
void TFRaporTasarimci::AddBand(BandKind kind)
{
    // Only data bands get a slot and only group headers get a condition; every other kind is
    // inserted with both empty.
    QString slot;
    QString condition;
    if (kind == BandKind::MasterData || kind == BandKind::DetailData) {
        const QStringList names = m_host.SlotNames();
        const int chosen = nvx::dialogs().chooseItem(QStringLiteral("Veri Kaynağı"), names, 0);
        // chooseItem gives an index into names, starting on the first; any index outside the list,
        // such as -1, adds no band.
        if (chosen < 0 || chosen >= names.size())
            return;
        slot = names.at(chosen);
    } else if (kind == BandKind::GroupHeader) {
        if (!nvx::dialogs().inputText(QStringLiteral("Grup Koşulu"), QStringLiteral("Koşul"), condition))
            return;
        // The condition is trimmed before it is checked and stored, so " a>1 " is kept as "a>1".
        condition = condition.trimmed();
        const QString error = expressionError(bandKindName(kind), condition);
        if (!error.isEmpty())
            nvx::refuse(error);
    }
    Document->insertBand(kind, slot, condition);
}

void TFRaporTasarimci::SayfaYapisiClick()
{
    const PageSettings now = Document->pageSettings();
    TFSayfaYapisi dialog(this);
    dialog.allowCustomPaper(now.widthMm, now.heightMm);
    PageSettings known;
    // A fresh PageSettings tests whether the current paper name is known without changing now; an
    // unknown one is offered as "Özel", with its size preset by allowCustomPaper.
    dialog.setValues(known.setPaper(now.paper) ? now.paper : QStringLiteral("Özel"), now.landscape, now.marginsMm);
    if (core::RunModal(&dialog) != QDialog::Accepted)
        return;
    // Starting from now keeps the fields the dialog does not set; a paper name that setPaper
    // rejects becomes Custom with the dialog's custom width and height in mm.
    PageSettings chosen = now;
    chosen.landscape = dialog.landscape();
    chosen.marginsMm = dialog.margins();
    if (!chosen.setPaper(dialog.paper())) {
        chosen.paper = QStringLiteral("Custom");
        chosen.widthMm = dialog.customSize().width();
        chosen.heightMm = dialog.customSize().height();
    }
    Document->setPageSettings(chosen);
}
