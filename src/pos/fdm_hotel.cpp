// Hotel mode: a bill's customer code is a guest's stay number; the guest's room, name and folio
// balance are filled from the guest list and FOLYOISL.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "pos/settingkeys.h"

bool TFDM::HotelMode() const
{
    return GetParam(pos::keys::SecEntegrasyon, pos::keys::KeyHotelRestaurant, pos::keys::DefHotelRestaurant)
        == QLatin1String("0");
}

void TFDM::tAdisyonMUSTERIKODUChange()
{
    if (!HotelMode())
        return;
    TDDSet *guests = GuestList();
    if (!guests->Active())
        guests->Open();
    const QString stay = bill("MUSTERIKODU")->AsString();
    if (!guests->Locate(QStringLiteral("KNO"), stay))
        return;
    // The stay number is kept with the bill: the bill button asks for it.
    bill("MKNO")->setValue(guests->FieldByName(QStringLiteral("KNO"))->Value());
    if (tAdisyon->State() != core::DataSetState::Edit)
        return;
    bill("MODANO")->setAsString(guests->FieldByName(QStringLiteral("ODANO"))->AsString());
    bill("MUSTERIADI")->setAsString(guests->FieldByName(QStringLiteral("MADI1"))->AsString());
    if (GetParam(pos::keys::SecAdisyon, pos::keys::KeyShowFolioBalance, QStringLiteral("1")) == QLatin1String("1"))
        bill("MUSTERIBAKIYE")->setAsFloat(
            FSDM->SumDifference(QStringLiteral("FOLYOISL"), QStringLiteral("BORC"), QStringLiteral(" WHERE FOLYONO=") + SqlQuote(stay)));
}
