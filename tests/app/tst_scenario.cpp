// The main road end to end through the real program block: a waiter logs in, opens table 01 for
// two, enters a kebab x2 and two drinks, sends the order (kitchen and bar tickets), prints the
// bill, takes 21.00 cash and 30.00 on account, and clears the table. After each step the rows of
// the bill, its lines, the table, the postings and the counter are checked, and the bytes each
// printer queue received. The hotel variant charges the guest's folio instead of a customer.
#include "scenariostation.h"
#include "testregistry.h"
#include "touchroad.h"

#include "app/program.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace scenario;
using namespace touchroad;

namespace {

QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

template <typename T>
T *part(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("%s has no %s", qPrintable(form->objectName()), name);
    return w;
}

} // namespace

class TestScenario : public QObject
{
    Q_OBJECT

public:
    ScenarioStation *st = nullptr;
    bool hotel = false;
    QString tableAction; // the button touched in the table-action dialog
    QString bill;        // number of the scenario's bill

    QStringList rows(const QString &sql) const { return st->rows(sql); }
    QString billRow(const QString &columns) const
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ADISYON")).join(QLatin1Char('/'));
    }
    int tableState() const { return rows(QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='01'")).value(0).toInt(); }

    // Modal forms the scenario meets, answered by touching their components.
    int answer(QWidget *form)
    {
        form->show();
        if (auto *login = qobject_cast<TFTSLogin *>(form)) {
            part<QLineEdit>(login, "EDepKodu")->setText(QStringLiteral("01"));
            part<QLineEdit>(login, "EGarsonKodu")->setText(QStringLiteral("1"));
            part<QLineEdit>(login, "ESifre")->setText(QStringLiteral("1234"));
            part<QPushButton>(login, "BtnOk")->click();
            return login->result();
        }
        if (auto *dialog = qobject_cast<TFMasaIslem *>(form)) {
            if (tableAction == u"BtnYeniAdisyon")
                touchKey(dialog, QStringLiteral("2")); // persons
            part<QPushButton>(dialog, qPrintable(tableAction))->click();
            return dialog->result();
        }
        if (auto *payment = qobject_cast<TFPosOdeme *>(form)) {
            typeAmount(part<QLineEdit>(payment, "DBEONAKIT"), QStringLiteral("21"));
            typeAmount(part<QLineEdit>(payment, "DBEOACIK"), QStringLiteral("30"));
            if (hotel)
                chooseItem(part<QListWidget>(payment, "DBLMF"), QStringLiteral("5001"));
            else
                chooseItem(part<QListWidget>(payment, "DBLM"), QStringLiteral("M001"));
            part<QPushButton>(payment, "BtnOk")->click();
            return payment->result();
        }
        return 0;
    }

    void walk()
    {
        // logged in: the hall's twelve tables
        QCOMPARE(FDM->WaiterName, QStringLiteral("AHMET"));
        QCOMPARE(FMain->tMasa->RecordCount(), 12);

        // table 01 for two
        tableAction = QStringLiteral("BtnYeniAdisyon");
        touchTable(QStringLiteral("01"));
        bill = rows(QStringLiteral("SELECT FISCOUNTER FROM ADISYON")).value(0);
        QVERIFY(!bill.isEmpty());
        // the counter keeps the next number
        const QStringList nextBill{QString::number(bill.toInt() + 1)};
        QCOMPARE(rows(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'")), nextBill);
        QCOMPARE(billRow(QStringLiteral("DEPKODU,MASANO,KISI,GARSONKODU,YETKILIKODU,TUR,MUSTERIKODU,TOPLAM")),
                 QStringLiteral("01|01|2|1|1|SATIS|T9999|0"));
        QCOMPARE(FMain->MR->currentIndex(), int(TFMain::PageMenu));

        // a kebab x2 and two drinks
        enterProduct(QStringLiteral("01"), QStringLiteral("301"), QStringLiteral("2"));
        enterProduct(QStringLiteral("02"), QStringLiteral("302"));
        enterProduct(QStringLiteral("02"), QStringLiteral("303"));
        QCOMPARE(FDM->tAdsSatir->FieldByName(QStringLiteral("URUNADI"))->AsString(), QStringLiteral("SODA"));
        QCOMPARE(rows(QStringLiteral("SELECT URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,GARSONKODU FROM ADSSATIR ORDER BY COUNTER")),
                 (QStringList{"301|2|18|0|0|1", "302|1|7.5|0|0|1", "303|1|7.5|0|0|1"}));
        QCOMPARE(billRow(QStringLiteral("STOPLAM,TOPLAM")), QStringLiteral("51|51"));

        // the order: a kitchen ticket with the kebab only, a bar ticket with the two drinks only
        FMain->BtnSiparis->click();
        const QByteArray kitchen = m_spooler->waitForBytes(kKitchen);
        const QByteArray bar = m_spooler->waitForBytes(kBar);
        QVERIFY(kitchen.contains(cp857(QStringLiteral("2,00   ŞİŞ KEBAP"))));
        QVERIFY(!kitchen.contains("SALGAM") && !kitchen.contains(cp857(QStringLiteral("ŞALGAM"))) && !kitchen.contains("SODA"));
        QVERIFY(bar.contains(cp857(QStringLiteral("1,00   ŞALGAM"))));
        QVERIFY(bar.contains(cp857(QStringLiteral("1,00   SODA"))));
        QVERIFY(!bar.contains(cp857(QStringLiteral("KEBAP"))));
        QVERIFY(!kitchen.contains(QStringLiteral("Ş").toUtf8()) && !bar.contains(QStringLiteral("Ş").toUtf8()));
        QCOMPARE(m_spooler->capturedJobs(kTill), 0);
        QCOMPARE(rows(QStringLiteral("SELECT URUNKODU,ADET,SIP,YAZ FROM ADSSATIR ORDER BY URUNKODU")),
                 (QStringList{"301|2|1|0", "302|1|1|0", "303|1|1|0"}));
        QCOMPARE(tableState(), 1);
        QCOMPARE(FMain->MR->currentIndex(), int(TFMain::PageMasa));

        // the bill on the till printer, with all lines and the total
        touchTable(QStringLiteral("01"));
        FMain->BtnAdisyon->click();
        const QByteArray till = m_spooler->waitForBytes(kTill);
        for (const QString &name : {QStringLiteral("ŞİŞ KEBAP"), QStringLiteral("ŞALGAM"), QStringLiteral("SODA")})
            QVERIFY2(till.contains(cp857(name)), qPrintable(name));
        QVERIFY(till.contains("51,00"));
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 1);
        QCOMPARE(m_spooler->capturedJobs(kBar), 1);
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT SIP,YAZ FROM ADSSATIR")), QStringList{"1|1"});
        QCOMPARE(billRow(QStringLiteral("YTOPLAM,ITOPLAM,TOPLAM")), QStringLiteral("36|15|51"));
        QCOMPARE(billRow(QStringLiteral("KSAATI IS NOT NULL")), QStringLiteral("1"));
        QCOMPARE(tableState(), 2);

        // payment: 21 cash, 30 on account
        touchTable(QStringLiteral("01"));
        FMain->BtnOdemeAl->click();
        const QString account = hotel ? QStringLiteral("5001") : QStringLiteral("M001");
        QCOMPARE(billRow(QStringLiteral("MASANO,ONAKIT,OKK,OTICKET,OACIK,MUSTERIKODU")),
                 QStringLiteral("Z01|21|0|0|30|") + account);
        QCOMPARE(tableState(), 3);
        if (hotel) {
            QCOMPARE(rows(QStringLiteral("SELECT * FROM MUSTISL")), QStringList());
            QCOMPARE(rows(QStringLiteral("SELECT GELIRGRUBU,DEPT,FOLYONO,KISINO,BORC,ADISYON,YETKILI,YIYECEK,ICECEK,"
                                         "TARIH=(SELECT TARIH FROM PTARIH) FROM FOLYOISL ORDER BY GELIRGRUBU")),
                     // the folio gets the on-account share of each group: 15 and 36 times 30 / 51
                     (QStringList{"ICE|01|5001|1|8.82|" + bill + "|1|36|15|1", "YIY|01|5001|1|21.18|" + bill + "|1|36|15|1"}));
        } else {
            QCOMPARE(rows(QStringLiteral("SELECT * FROM FOLYOISL")), QStringList());
            QCOMPARE(rows(QStringLiteral("SELECT KODU,DEPT,BORC,ALACAK,ACOUNTER,TARIH=(SELECT TARIH FROM PTARIH) FROM MUSTISL")),
                     QStringList{"M001|01|30|0|" + bill + "|1"});
        }
        QCOMPARE(FDM->tAdisyon->RecordCount(), 0);

        // the table cleared; nothing else changes
        tableAction = QStringLiteral("BtnMasaTemizle");
        touchTable(QStringLiteral("01"));
        QCOMPARE(tableState(), 0);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), QStringList{"1"});
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")), QStringList{"3"});
        QCOMPARE(rows(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'")), nextBill);
        QCOMPARE(m_spooler->capturedJobs(kTill), 1);
    }

private slots:
    void initTestCase()
    {
        m_spooler = startSpooler();
    }

    void cleanup()
    {
        core::SetModalRunner({});
        core::ClearTerminateRequest();
    }

    void mainRoad_data()
    {
        QTest::addColumn<bool>("hotelMode");
        QTest::newRow("restaurant: customer account") << false;
        QTest::newRow("hotel: guest folio") << true;
    }

    void mainRoad()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        QFETCH(bool, hotelMode);
        ScenarioStation station;
        QVERIFY(station.prepare(hotelMode));
        st = &station;
        hotel = hotelMode;
        for (const QString &q : {kKitchen, kBar, kTill})
            m_spooler->clearCaptured(q);
        core::SetModalRunner([this](QWidget *form) { return answer(form); });
        bool walked = false;
        program::run(application(), {}, [&] {
            walked = true;
            walk();
            return 0;
        });
        QVERIFY(walked);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(station.dialogs->shown.isEmpty(), qPrintable(station.dialogs->texts().join(QLatin1Char('|'))));
    }

private:
    std::unique_ptr<testsupport::TestSpooler> m_spooler;
};

NUVREX_TEST(TestScenario)
#include "tst_scenario.moc"
