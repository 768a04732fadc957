#pragma once
// Fixture of the point-of-sale data tests: the core test station with the framework data module
// on its file database, the point-of-sale data module, a hall "01" SALON with waiter G1 and a few
// products, and a fixed clock.
#include "../core/coretest.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "pos/fdm.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace postest {

struct PosStation : coretest::Station {
    PosStation()
        : fsdm(nullptr, false)
    {
        fsdm.DB->BeforeConnect = nullptr;
        fsdm.DB->setConnectionString(fileConnectionString());
        exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','SALON',1)");
        exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('02','BAR',1)");
        exec("INSERT INTO GARSON (GKODU,GADI) VALUES ('G1','Ali')");
        exec("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('01','Yemek')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,DOVIZ) VALUES ('K1','Kebap',20,'01','TL')");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,DOVIZ) VALUES ('S1','Salata',20,'1',NULL)");
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,DOVIZ) VALUES ('W1','Viski',20,'02','USD')");
        fdm = std::make_unique<TFDM>();
        fdm->DepartmentCode = QStringLiteral("01");
        fdm->DepartmentName = QStringLiteral("SALON");
        fdm->WaiterCode = QStringLiteral("G1");
        fdm->Clock = [this] { return now; };
    }
    ~PosStation() { fdm.reset(); }

    void exec(const QString &sql, const QVariantList &binds = {}) { fsdm.DB->ExecSQL(sql, binds); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QVariant scalar(const QString &sql) { return coretest::scalar(*fsdm.DB, sql); }
    void setting(const QString &section, const QString &key, const QString &value)
    {
        SetParam(section, key, value);
        ClearParamCache();
    }

    // Opens a bill on the table through the bills dataset and positions on it.
    void openBill(const QString &table = QStringLiteral("1"))
    {
        fdm->ReopenBills();
        fdm->tAdisyon->Insert();
        fdm->tAdisyon->FieldByName(QStringLiteral("MASANO"))->setAsString(table);
        fdm->tAdisyon->Post();
    }
    // Adds a line of the product with the quantity; returns its unit price.
    double addLine(const QString &product, double quantity = 1)
    {
        TDDSet *l = fdm->tAdsSatir;
        l->Append();
        l->FieldByName(QStringLiteral("URUNKODU"))->setAsString(product);
        l->FieldByName(QStringLiteral("ADET"))->setAsFloat(quantity);
        const double price = l->FieldByName(QStringLiteral("BIRIMFIYAT"))->AsFloat();
        l->Post();
        return price;
    }
    double billValue(const char *field) { return fdm->tAdisyon->FieldByName(QString::fromLatin1(field))->AsFloat(); }

    QDateTime now{QDate(2026, 3, 14), QTime(12, 0, 0)};
    TFSDM fsdm;
    std::unique_ptr<TFDM> fdm;
};

// The text of the refusal that fn raises; "<none>" when it raises none.
inline QString refusalOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QStringLiteral("<none>");
}

} // namespace postest
