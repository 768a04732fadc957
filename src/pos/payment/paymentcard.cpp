// Finding the customer or guest of a bill by card number.
#include "pos/payment/payment.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/fdm.h"

namespace pos {

namespace {

// The code written into MUSTERIKODU and the card slot written into FKISINO.
struct CardHolder {
    QString code;
    QString cardSlot; // "1" to "5"
};

QString firstRowValue(const char *field)
{
    // Reads the current row of FSDM->qRapor, so it is only called after OpenRapor succeeded.
    return FSDM->qRapor->FieldByName(QString::fromLatin1(field))->AsString();
}

bool findGuest(const QString &quotedCard, CardHolder &holder)
{
    // Slots are tried from 1 to 5, and the first slot whose query OpenRapor opens decides the
    // holder.
    for (int slot = 1; slot <= 5; ++slot) {
        const QString n = QString::number(slot);
        if (OpenRapor(QStringLiteral("SELECT * FROM CIN WHERE MKARTNO") + n + QStringLiteral(" =") + quotedCard)) {
            holder = {firstRowValue("KNO"), n};
            return true;
        }
    }
    return false;
}

bool findCustomer(const QString &quotedCard, CardHolder &holder)
{
    if (!OpenRapor(QStringLiteral("SELECT * FROM MUSTERI WHERE KARTNO =") + quotedCard))
        return false;
    // A customer card has a single slot, so it always reports "1".
    holder = {firstRowValue("KODU"), QStringLiteral("1")};
    return true;
}

} // namespace

void FindCard(TFDM &fdm, const QString &cardNo)
{
    if (cardNo.isEmpty())
        return;
    const QString quoted = SqlQuote(cardNo);
    CardHolder holder;
    const bool found = PaymentHotelMode() ? findGuest(quoted, holder) : findCustomer(quoted, holder);
    // With no holder the refusal is raised before the bill is touched, so MUSTERIKODU and FKISINO
    // keep their values.
    if (!found)
        nvx::refuse(kCardUnknownText);
    // A tender button has posted the bill; the card still names its account.
    EditBill(fdm);
    fdm.tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(holder.code);
    fdm.tAdisyon->FieldByName(QStringLiteral("FKISINO"))->setAsString(holder.cardSlot);
}

} // namespace pos
