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
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "pos/fdm.h"

#include <cmath>

namespace pos {

namespace {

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
    const QString guest = SqlQuote(fdm.bill("MUSTERIKODU")->AsString());
    const double balance = FSDM->SumDifference(QStringLiteral("FOLYOISL"), QStringLiteral("BORC"),
                                               QStringLiteral("WHERE KISINO<>'A' AND FOLYONO=") + guest)
        + fdm.bill("TOPLAM")->AsFloat();
    const double limit = SqlLookupFloat(QStringLiteral("SELECT MAX(HLIMITI) FROM CIN WHERE KNO=") + guest);
    if (Cents(limit) < Cents(balance))
        nvx::refuse(CreditLimitText(balance, limit));
}

QString FolioGroupsSql()
{
    return QStringLiteral(
        " SELECT URUN.GGRUP,ADISYON.DEPKODU, ADISYON.TARIH,  ADISYON.MUSTERIKODU,'1' AS KISINO,"
        " SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*(1-ISNULL(ADSSATIR.INDORAN,0))*(1-ADISYON.INDORAN/100.00)) AS BORC,"
        " ADISYON.FISCOUNTER,  ADISYON.KSAATI, ADISYON.GARSONKODU, ADISYON.YTOPLAM, ADISYON.ITOPLAM "
        " FROM ADISYON,ADSSATIR,GELIRGRUP,URUN "
        " WHERE ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER AND ADISYON.FISCOUNTER=?"
        " AND ADSSATIR.URUNKODU=URUN.KODU AND URUN.GGRUP=GELIRGRUP.KODU "
        " GROUP BY URUN.GGRUP,ADISYON.DEPKODU, ADISYON.TARIH, ADISYON.MUSTERIKODU,ADISYON.FISCOUNTER,"
        "ADISYON.KSAATI, ADISYON.GARSONKODU, ADISYON.YTOPLAM, ADISYON.ITOPLAM ORDER BY URUN.GGRUP");
}

QString FolioLineSql()
{
    return QStringLiteral(
        " INSERT INTO FOLYOISL ( GELIRGRUBU, DEPT, TARIH, FOLYONO, KISINO, BORC, ADISYON, SAAT, YETKILI, YIYECEK, ICECEK ) "
        " VALUES (?,?,?,?,?,?,?,?,?,?,?)");
}

QList<double> FolioShares(const QList<double> &debits, double onAccount, double total)
{
    // The whole bill on account posts the groups as they are.
    if (Cents(onAccount) == Cents(total) || Cents(total) == 0)
        return debits;
    const double ratio = onAccount / total;
    QList<qint64> shares;
    double all = 0;
    qsizetype largest = -1;
    for (qsizetype i = 0; i < debits.size(); ++i) {
        shares << Cents(debits.at(i) * ratio);
        all += debits.at(i) * ratio;
        if (largest < 0 || std::fabs(debits.at(i)) > std::fabs(debits.at(largest)))
            largest = i;
    }
    // The cents lost or gained by rounding each group go to the largest one.
    qint64 sum = 0;
    for (qint64 c : std::as_const(shares))
        sum += c;
    if (largest >= 0)
        shares[largest] += Cents(all) - sum;
    QList<double> out;
    for (qint64 c : std::as_const(shares))
        out << double(c) / 100.0;
    return out;
}

namespace {

// The folio lines of the bill by revenue group, each charged with its share of the on-account
// amount. They are made from the stored bill, so a change still being typed is posted first.
void postToFolio(TFDM &fdm, const QVariant &billNo, double onAccount)
{
    if (fdm.tAdisyon->State() != core::DataSetState::Browse)
        fdm.tAdisyon->Post();
    const core::ResultSet groups = FSDM->DB->OpenQuery(FolioGroupsSql(), {billNo});
    constexpr int debitColumn = 5;
    QList<double> debits;
    for (const core::Row &r : groups.rows)
        debits << r.value(debitColumn).toDouble();
    const QList<double> shares = FolioShares(debits, onAccount, fdm.bill("TOPLAM")->AsFloat());
    for (qsizetype i = 0; i < groups.rows.size(); ++i) {
        QVariantList values = groups.rows.at(i);
        values[debitColumn] = shares.at(i);
        FSDM->DB->ExecSQL(FolioLineSql(), values);
    }
}

const QString kAccountLineColumns = QStringLiteral(" INSERT INTO MUSTISL ( DEPT, TARIH, KODU, BORC, ACOUNTER)");

// The customer's account line, dated with the business date. The statement takes the date from
// PTARIH itself, inside the payment's write: no statement of its own at every payment, and
// nothing kept that another station's change of the date could leave stale. Only without a
// stored date does ProgramDate decide (and set one).
void postToCustomer(TFDM &fdm, const QString &account, double onAccount, const QVariant &billNo)
{
    const QString department = fdm.bill("DEPKODU")->AsString();
    if (ProgramDateIsStored()
        && FSDM->DB->ExecSQL(kAccountLineColumns
                                 + QStringLiteral(" SELECT TOP 1 ?,TARIH,?,?,? FROM PTARIH WHERE TARIH IS NOT NULL"),
                             {department, account, onAccount, billNo})
            > 0)
        return;
    FSDM->DB->ExecSQL(kAccountLineColumns + QStringLiteral(" VALUES (?,?,?,?,?)"),
                      {department, nvx::wallClock(ProgramDate()), account, onAccount, billNo});
}

} // namespace

void PostToAccount(TFDM &fdm)
{
    const double onAccount = fdm.bill("OACIK")->AsFloat();
    if (Cents(onAccount) == 0)
        return;
    const QString account = fdm.bill("MUSTERIKODU")->AsString();
    if (GetParam(keys::SecHesap, keys::KeyCashFolio, QStringLiteral("0")) == QLatin1String("1") && account == kNoAccount)
        return;
    const QVariant billNo = fdm.bill("FISCOUNTER")->Value();
    BusyCursorScope busy;
    if (PaymentHotelMode()) {
        postToFolio(fdm, billNo, onAccount);
        return;
    }
    postToCustomer(fdm, account, onAccount, billNo);
}

} // namespace pos
