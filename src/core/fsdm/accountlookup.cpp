/*
 * Wires the data module's two account datasets and their lookup combo items. SetupAccountLookups
 * gives the datasets their column lists and order and hooks BeforeOpen and OnInitPopup to the free
 * functions below. Those functions reach the module only through the global FSDM, so the hooks do
 * nothing while FSDM is null. They also act on FSDM, not on the module passed to setup.
 */
#include "core/fsdm/accountlookup.h"

#include "core/dataset/ddset.h"
#include "core/dataset/lookupcombo.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"

namespace {

void openIfClosed(TDDSet *ds)
{
    if (ds && !ds->Active())
        ds->Open();
}

TLookupComboProperties *lookupItem(TFSDM &module, const char *name, TDDSet *list,
                                   const QList<TLookupListColumn> &columns)
{
    auto *item = new TLookupComboProperties(&module);
    item->setObjectName(QString::fromLatin1(name));
    item->ListSource = list;
    // Both items key on HESAPID, which both column lists include.
    item->KeyFieldNames = QStringLiteral("HESAPID");
    item->ListColumns = columns;
    item->ClearKey = Qt::Key_Delete;
    item->DropDownAutoSize = true;
    return item;
}

} // namespace

void SetupAccountLookups(TFSDM &module)
{
    module.tHESAPKod->eOrder = QStringLiteral("KODU");
    // KODAD and ADKOD are columns computed by the query, joining code and name with a space.
    module.tHESAPKod->eColumns = QStringLiteral("HESAPID,KODU,KODU2,ACIKLAMA,KODU+' '+ACIKLAMA AS KODAD,DOVTURU");
    module.tHESAPAD->eOrder = QStringLiteral("ACIKLAMA");
    module.tHESAPAD->eColumns = QStringLiteral("HESAPID,KODU,ACIKLAMA,ACIKLAMA+' '+KODU AS ADKOD,DOVTURU");
    // Both lists choose their view, so whichever opens first shows the same accounts.
    module.tHESAPKod->BeforeOpen = [](core::DataSet &) { tHESAPKodBeforeOpen(); };
    module.tHESAPAD->BeforeOpen = module.tHESAPKod->BeforeOpen;

    module.LCBHesapKodAd = lookupItem(module, "LCBHesapKodAd", module.tHESAPKod,
                                      {{QStringLiteral("KODU"), 100}, {QStringLiteral("ACIKLAMA"), 200}});
    module.LCBHesapKodAd->OnInitPopup = [] { LCBHesapKodAdPropertiesInitPopup(); };
    module.LCBHesapAdKod = lookupItem(module, "LCBHesapAdKod", module.tHESAPAD,
                                      {{QStringLiteral("ACIKLAMA"), 200}, {QStringLiteral("KODU"), 100}});
    module.LCBHesapAdKod->OnInitPopup = [] { LCBHesapAdKodPropertiesInitPopup(); };
}

void tHESAPKodBeforeOpen()
{
    if (!FSDM)
        return;
    // Any value other than "1" shows every account; the parameter is read with "1" as its default.
    const bool leaves = GetParam(core::keys::SecFis, core::keys::KeyOnlyLeafAccounts, QStringLiteral("1"))
        == QLatin1String("1");
    const QString view = leaves ? QStringLiteral("QKVT_UCHESAP") : QStringLiteral("QKVT_HESAP");
    FSDM->tHESAPKod->eTableName = view;
    FSDM->tHESAPAD->eTableName = view;
}

void LCBHesapKodAdPropertiesInitPopup()
{
    if (FSDM)
        openIfClosed(FSDM->tHESAPKod);
}

void LCBHesapAdKodPropertiesInitPopup()
{
    if (FSDM)
        openIfClosed(FSDM->tHESAPAD);
}
