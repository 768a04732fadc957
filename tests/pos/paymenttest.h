#pragma once
// Fixture of the payment tests: the point-of-sale station with table 1 of hall 01, a business
// date, a customer and a guest, and a helper that opens a bill with a given total.
#include "postest.h"

#include "core/fsdm/globals.h"
#include "pos/fdm.h"
#include "pos/payment/payment.h"
#include "pos/settingkeys.h"

namespace paymenttest {

struct PaymentStation : postest::PosStation {
    PaymentStation()
    {
        UseProgramDate = true;
        storeBusinessDate(QDate(2026, 12, 11));
        exec("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES ('01','1',2)");
        exec("INSERT INTO MUSTERI (KODU,UNVAN,KARTNO) VALUES ('C001','Deniz Ltd','4444')");
        exec("INSERT INTO CIN (ODANO,MADI1,KNO,HLIMITI,MKARTNO1,MKARTNO3) VALUES ('101','Ayse',5001,100,'7777','8888')");
        exec("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('01','Yiyecek')");
        exec("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('02','Icecek')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,GGRUP) VALUES ('Y1','Pilav',20,'01','01')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,GGRUP) VALUES ('I1','Ayran',5.5,'01','02')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,GGRUP) VALUES ('N1','Ekmek',1,'01','99')");
        fdm->CurrentTable = QStringLiteral("1");
    }

    void restaurantMode() { setting(pos::keys::SecEntegrasyon, pos::keys::KeyHotelRestaurant, QStringLiteral("1")); }
    void hotelMode(const QString &value = QStringLiteral("0"))
    {
        setting(pos::keys::SecEntegrasyon, pos::keys::KeyHotelRestaurant, value);
    }

    // An open bill on table 1 whose TOPLAM is the total (one line of K1 at that price).
    void billOf(double total)
    {
        openBill(QStringLiteral("1"));
        TDDSet *l = fdm->tAdsSatir;
        l->Append();
        l->FieldByName(QStringLiteral("URUNKODU"))->setAsString(QStringLiteral("K1"));
        l->FieldByName(QStringLiteral("BIRIMFIYAT"))->setAsFloat(total);
        l->Post();
        fdm->RecalcBillIfChanged();
    }
    qint64 billNo() { return fdm->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsLargeInt(); }
    QString storedTable(qint64 no)
    {
        return scalar(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=") + QString::number(no)).toString();
    }
    int tableState() { return scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='1'")).toInt(); }
    int rows(const char *table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    void setCode(const QString &code)
    {
        pos::EditBill(*fdm);
        fdm->tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(code);
    }
};

} // namespace paymenttest
