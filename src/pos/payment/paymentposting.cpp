// The on-account part of a payment: the guest's credit limit and the posting to the customer's
// account (MUSTISL) or to the guest's folio (FOLYOISL). Codes go to the database bound or quoted.
#include "pos/payment/payment.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "pos/fdm.h"

namespace pos {

namespace {

core::Field *billField(TFDM &fdm, const char *name)
{
    return fdm.tAdisyon->FieldByName(QString::fromLatin1(name));
}

} // namespace

bool CreditCheckApplies(const QString &guestRoom)
{
    return PaymentModeValue() == QLatin1String("0")
        && GetParam(keys::SecOtel, keys::KeyCreditLimitCheck, QStringLiteral("0")) == QLatin1String("1")
        && guestRoom != kNoAccount;
}

QString CreditLimitText(double balance, double limit)
{
    return QStringLiteral("DİKKAT Borç Limiti Aşılmıştır  :") + QLatin1Char('\r') + QStringLiteral(" Bakiye= ")
        + nvx::formatNumber(balance, 2) + QStringLiteral(" Limit= ") + nvx::formatNumber(limit, 2);
}

void CheckCreditLimit(TFDM &fdm)
{
    const QString guest = SqlQuote(billField(fdm, "MUSTERIKODU")->AsString());
    const double balance = FSDM->SumDifference(QStringLiteral("FOLYOISL"), QStringLiteral("BORC"),
                                               QStringLiteral("WHERE KISINO<>'A' AND FOLYONO=") + guest)
        + billField(fdm, "TOPLAM")->AsFloat();
    const double limit = SqlLookupFloat(QStringLiteral("SELECT MAX(HLIMITI) FROM CIN WHERE KNO=") + guest);
    if (Cents(limit) < Cents(balance))
        nvx::refuse(CreditLimitText(balance, limit));
}

QString FolioPostingSql()
{
    return QStringLiteral(
        " INSERT INTO FOLYOISL ( GELIRGRUBU, DEPT, TARIH, FOLYONO, KISINO, BORC, ADISYON, SAAT, YETKILI, YIYECEK, ICECEK ) "
        " SELECT URUN.GGRUP,ADISYON.DEPKODU, ADISYON.TARIH,  ADISYON.MUSTERIKODU,'1' AS KISINO,"
        " SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*(1-ISNULL(ADSSATIR.INDORAN,0))*(1-ADISYON.INDORAN/100.00)) ,"
        " ADISYON.FISCOUNTER,  ADISYON.KSAATI, ADISYON.GARSONKODU, ADISYON.YTOPLAM, ADISYON.ITOPLAM "
        " FROM ADISYON,ADSSATIR,GELIRGRUP,URUN "
        " WHERE ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER AND ADISYON.FISCOUNTER=?"
        " AND ADSSATIR.URUNKODU=URUN.KODU AND URUN.GGRUP=GELIRGRUP.KODU "
        " GROUP BY URUN.GGRUP,ADISYON.DEPKODU, ADISYON.TARIH, ADISYON.MUSTERIKODU,ADISYON.FISCOUNTER,"
        "ADISYON.KSAATI, ADISYON.GARSONKODU, ADISYON.YTOPLAM, ADISYON.ITOPLAM");
}

void PostToAccount(TFDM &fdm)
{
    const double onAccount = billField(fdm, "OACIK")->AsFloat();
    if (Cents(onAccount) == 0)
        return;
    const QString account = billField(fdm, "MUSTERIKODU")->AsString();
    if (GetParam(keys::SecHesap, keys::KeyCashFolio, QStringLiteral("0")) == QLatin1String("1") && account == kNoAccount)
        return;
    const QVariant billNo = billField(fdm, "FISCOUNTER")->Value();
    BusyCursorScope busy;
    if (PaymentHotelMode()) {
        // The whole bill without service, by revenue group.
        FSDM->DB->ExecSQL(FolioPostingSql(), {billNo});
        return;
    }
    FSDM->DB->ExecSQL(QStringLiteral(" INSERT INTO MUSTISL ( DEPT, TARIH, KODU, BORC, ACOUNTER) VALUES (?,?,?,?,?)"),
                      {billField(fdm, "DEPKODU")->AsString(), QDateTime(ProgramDate(), QTime(0, 0)), account,
                       onAccount, billNo});
}

} // namespace pos
