// Bills and their lines: the defaults of a new bill and its number, the posting checks, the
// totals with discount and service, the guard of printed lines, and the bills of a department
// with their lookups.
#include "postest.h"
#include "testregistry.h"

#include "core/fsdm/counters.h"
#include "pos/billing/billingsql.h"
#include "pos/settingkeys.h"

#include <QTest>

using postest::PosStation;
using postest::refusalOf;

class TestBills : public QObject
{
    Q_OBJECT

private slots:
    // The counter row says 1000. Opening a bill takes 1000 and leaves 1001 for the next bill.
    void newBillDefaults()
    {
        PosStation st;
        st.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',1000)");
        st.now = QDateTime(QDate(2026, 3, 14), QTime(19, 45, 12));
        st.fdm->WaiterCode = QStringLiteral("G1");
        st.openBill(QStringLiteral("12"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'")).toInt(), 1001);
        TDDSet *b = st.fdm->tAdisyon;
        auto f = [b](const char *n) { return b->FieldByName(QString::fromLatin1(n)); };
        QCOMPARE(f("FISCOUNTER")->AsInteger(), 1000);
        QCOMPARE(f("DEPKODU")->AsString(), QStringLiteral("01"));
        // The bill date is the program date at midnight, not the clock's date.
        QCOMPARE(f("TARIH")->AsDateTime(), QDateTime(ProgramDate(), QTime(0, 0)));
        QCOMPARE(f("ASAATI")->AsDateTime().time(), QTime(19, 45, 12));
        // Seconds are kept in the stored time but not shown.
        QCOMPARE(f("ASAATI")->DisplayText(), QStringLiteral("19:45"));
        QCOMPARE(f("GARSONKODU")->AsString(), QStringLiteral("G1"));
        QCOMPARE(f("YETKILIKODU")->AsString(), QStringLiteral("G1"));
        QCOMPARE(f("TUR")->AsString(), QStringLiteral("SATIS"));
        QCOMPARE(f("KISI")->AsInteger(), 1);
        QCOMPARE(f("FISLI")->AsBoolean(), true);
        // With no default room set, both the room and the customer get T9999.
        QCOMPARE(f("MODANO")->AsString(), QStringLiteral("T9999"));
        QCOMPARE(f("MUSTERIKODU")->AsString(), QStringLiteral("T9999"));
        for (const char *n : {"ONAKIT", "OACIK", "OKK", "OTICKET", "TOPLAM", "INDORAN", "SERVISORAN", "STOPLAM"})
            QCOMPARE(f(n)->AsFloat(), 0.0);
        // The department and waiter names come from the DEPART and GARSON rows the fixture
        // inserted.
        QCOMPARE(f("DEPADI")->AsString(), QStringLiteral("SALON"));
        QCOMPARE(f("GADI")->AsString(), QStringLiteral("Ali"));
        // stored as shown
        QCOMPARE(st.scalar(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=1000")).toString(), QStringLiteral("12"));
    }

    // The cancelled insert already took number 50, so the next bill gets 51.
    void cancelledBillUsesUpItsNumber()
    {
        PosStation st;
        st.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',50)");
        st.fdm->ReopenBills();
        st.fdm->tAdisyon->Insert();
        st.fdm->tAdisyon->Cancel();
        st.openBill();
        QCOMPARE(st.billValue("FISCOUNTER"), 51.0);
    }

    void defaultRoomNumberFromTheSettings()
    {
        PosStation st;
        // The setting replaces the T9999 room default; compare newBillDefaults.
        st.setting(pos::keys::SecAdisyon, pos::keys::KeyDefaultRoomNo, QStringLiteral("999"));
        st.openBill();
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("MODANO"))->AsString(), QStringLiteral("999"));
    }

    // Only whole numbers are taken. "7,5" and "7.5" both give 0, and so does an empty rate.
    void standardRates_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("service");
        QTest::addColumn<double>("indoran");
        QTest::addColumn<double>("servisoran");
        QTest::newRow("whole numbers") << "10" << "5" << 10.0 << 5.0;
        QTest::newRow("fraction taken as 0") << "7,5" << "7.5" << 0.0 << 0.0;
        QTest::newRow("empty") << "" << "" << 0.0 << 0.0;
    }
    void standardRates()
    {
        QFETCH(QString, discount);
        QFETCH(QString, service);
        QFETCH(double, indoran);
        QFETCH(double, servisoran);
        PosStation st;
        st.fdm->StdDiscountRate = discount;
        st.fdm->StdServiceRate = service;
        st.openBill();
        QCOMPARE(st.billValue("INDORAN"), indoran);
        QCOMPARE(st.billValue("SERVISORAN"), servisoran);
    }

    // Worked case: 5 x K1 at 20 makes 100. A 10 % discount is 10, service of 10 % on the remaining
    // 90 is 9, so the total is 99. With a full discount nothing is left to take service on.
    void totalsWithDiscountAndService_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("service");
        QTest::addColumn<double>("indtoplam");
        QTest::addColumn<double>("servistutar");
        QTest::addColumn<double>("toplam");
        QTest::newRow("10 and 10") << "10" << "10" << 10.0 << 9.0 << 99.0;
        QTest::newRow("none") << "0" << "0" << 0.0 << 0.0 << 100.0;
        QTest::newRow("service only") << "0" << "15" << 0.0 << 15.0 << 115.0;
        QTest::newRow("full discount") << "100" << "10" << 100.0 << 0.0 << 0.0;
    }
    void totalsWithDiscountAndService()
    {
        QFETCH(QString, discount);
        QFETCH(QString, service);
        QFETCH(double, indtoplam);
        QFETCH(double, servistutar);
        QFETCH(double, toplam);
        // through the lines: each post recalculates the bill
        {
            PosStation st;
            st.fdm->StdDiscountRate = discount;
            st.fdm->StdServiceRate = service;
            st.openBill();
            st.addLine(QStringLiteral("K1"), 2);
            st.addLine(QStringLiteral("K1"), 3);
            QCOMPARE(st.billValue("STOPLAM"), 100.0);
            QCOMPARE(st.billValue("INDTOPLAM"), indtoplam);
            QCOMPARE(st.billValue("SERVISTUTAR"), servistutar);
            QCOMPARE(st.billValue("TOPLAM"), toplam);
            QCOMPARE(st.scalar(QStringLiteral("SELECT TOPLAM FROM ADISYON")).toDouble(), toplam);
        }
        // through the rate lists of an existing bill
        {
            PosStation st;
            st.openBill();
            st.addLine(QStringLiteral("K1"), 5);
            TDDSet *b = st.fdm->tAdisyon;
            b->Edit();
            b->FieldByName(QStringLiteral("INDORAN"))->setAsString(discount);
            b->FieldByName(QStringLiteral("SERVISORAN"))->setAsString(service);
            b->Post();
            QCOMPARE(st.billValue("INDTOPLAM"), indtoplam);
            QCOMPARE(st.billValue("SERVISTUTAR"), servistutar);
            QCOMPARE(st.billValue("TOPLAM"), toplam);
        }
    }

    void linesKeepTheBillInStep()
    {
        PosStation st;
        st.openBill();
        st.addLine(QStringLiteral("K1"), 2);
        // 2 - 1 = 1 x 20 gives 20. Deleting the return brings the bill back to 2 x 20 = 40.
        st.addLine(QStringLiteral("K1"), -1); // a return
        QCOMPARE(st.billValue("TOPLAM"), 20.0);
        TDDSet *l = st.fdm->tAdsSatir;
        QCOMPARE(l->FieldByName(QStringLiteral("ADET"))->AsFloat(), -1.0); // the new line stays current
        l->Delete();
        QCOMPARE(st.billValue("TOPLAM"), 40.0);
        // while orders are sent the bill is left alone
        st.fdm->SendingOrders = true;
        st.addLine(QStringLiteral("K1"));
        QCOMPARE(st.billValue("TOPLAM"), 40.0);
        st.fdm->SendingOrders = false;
        st.fdm->RecalcBillIfChanged();
        QCOMPARE(st.billValue("TOPLAM"), 60.0);
        // the stored line amount is left to the merge; the dataset shows its own
        QCOMPARE(st.scalar(QStringLiteral("SELECT SUM(TUTAR) FROM ADSSATIR")).toDouble(), 0.0);
    }

    // The ticket step's own scope of the flag ends inside the order's: the bill is still left
    // alone until the order's scope ends.
    void nestedSendingScopeKeepsTheBillAlone()
    {
        // The line added while the outer scope is still open leaves the total at 40. Only after it
        // ends and RecalcBillIfChanged runs does the total become 60.
        PosStation st;
        st.openBill();
        st.addLine(QStringLiteral("K1"), 2);
        {
            pos::billing::FlagScope order(st.fdm->SendingOrders);
            {
                pos::billing::FlagScope tickets(st.fdm->SendingOrders);
            }
            st.addLine(QStringLiteral("K1"));
            QCOMPARE(st.billValue("TOPLAM"), 40.0);
        }
        QVERIFY(!st.fdm->SendingOrders);
        st.fdm->RecalcBillIfChanged();
        QCOMPARE(st.billValue("TOPLAM"), 60.0);
    }

    // A new line takes the current bill's number, the waiter, a quantity of 1, a zero price and is
    // unprinted. SIP is stored as 0.
    void newLineDefaults()
    {
        PosStation st;
        st.openBill();
        TDDSet *l = st.fdm->tAdsSatir;
        l->Append();
        QCOMPARE(l->FieldByName(QStringLiteral("FISCOUNTER"))->AsFloat(), st.billValue("FISCOUNTER"));
        QCOMPARE(l->FieldByName(QStringLiteral("GARSONKODU"))->AsString(), QStringLiteral("G1"));
        QCOMPARE(l->FieldByName(QStringLiteral("ADET"))->AsFloat(), 1.0);
        QCOMPARE(l->FieldByName(QStringLiteral("BIRIMFIYAT"))->AsFloat(), 0.0);
        QCOMPARE(l->FieldByName(QStringLiteral("YAZ"))->AsBoolean(), false);
        l->FieldByName(QStringLiteral("URUNKODU"))->setAsString(QStringLiteral("K1"));
        l->Post();
        QCOMPARE(st.scalar(QStringLiteral("SELECT SIP FROM ADSSATIR")).toInt(), 0);
    }

    // With no table the refusal leaves the bill in insert, so the table can still be filled in.
    // With no waiter the insert is cancelled back to browse. Either way nothing is stored. Both
    // texts end with a space.
    void postingChecks_data()
    {
        QTest::addColumn<QString>("waiter");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("no table") << "G1" << "" << "Masa Nosu Girilmemiş, Lütfen Önce Masayı Seçiniz. " << false;
        QTest::newRow("no waiter") << "" << "5" << "Garson Kodu Girilmemiş, Lütfen Önce Garson Girişi Yapınız. " << true;
    }
    void postingChecks()
    {
        QFETCH(QString, waiter);
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        QFETCH(bool, cancelled);
        PosStation st;
        st.fdm->WaiterCode = waiter;
        st.fdm->ReopenBills();
        TDDSet *b = st.fdm->tAdisyon;
        b->Insert();
        b->FieldByName(QStringLiteral("MASANO"))->setAsString(table);
        QCOMPARE(refusalOf([b] { b->Post(); }), refusal);
        QCOMPARE(b->State() == core::DataSetState::Browse, cancelled);
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);
    }

    void printedLinesAreGuarded_data()
    {
        QTest::addColumn<bool>("seat");
        QTest::addColumn<bool>("treat");
        QTest::addColumn<bool>("editable");
        QTest::newRow("plain edit") << false << false << false;
        QTest::newRow("seat change") << true << false << true;
        QTest::newRow("treat") << false << true << false;
        QTest::newRow("seat change during a treat") << true << true << false;
    }
    void printedLinesAreGuarded()
    {
        QFETCH(bool, seat);
        QFETCH(bool, treat);
        QFETCH(bool, editable);
        PosStation st;
        st.openBill();
        st.addLine(QStringLiteral("K1"));
        st.addLine(QStringLiteral("S1"));
        // Marks K1 printed straight in the database, then reopens so the dataset picks the flag
        // up.
        st.exec("UPDATE ADSSATIR SET YAZ=1 WHERE URUNKODU='K1'");
        st.fdm->ReopenBills();
        TDDSet *l = st.fdm->tAdsSatir;
        QVERIFY(l->Locate(QStringLiteral("URUNKODU"), QStringLiteral("K1")));
        st.fdm->SeatEditing = seat;
        st.fdm->TreatInProgress = treat;
        // A printed line can be edited only while seats are being changed and no treat is in
        // progress.
        QCOMPARE(refusalOf([l] { l->Edit(); }),
                 editable ? QStringLiteral("<none>") : QStringLiteral("Sipariş verilen ürün değiştirilemez."));
        QCOMPARE(l->State() == core::DataSetState::Edit, editable);
        l->Cancel();
        // an unprinted line is always editable
        QVERIFY(l->Locate(QStringLiteral("URUNKODU"), QStringLiteral("S1")));
        st.fdm->SeatEditing = false;
        l->Edit();
        QCOMPARE(l->State(), core::DataSetState::Edit);
    }

    void reopenShowsTheDepartmentsOpenBillsAndTheirLines()
    {
        PosStation st;
        st.openBill(QStringLiteral("1"));
        st.addLine(QStringLiteral("S1"));
        st.openBill(QStringLiteral("2"));
        // Bill 900 belongs to department 02, so it is left out of the two bills shown.
        st.exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU) VALUES (900,'02','1','G1')");
        // Both lines go to FISCOUNTER 1, the bill opened on table 1, which then shows three lines.
        st.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,H) VALUES (1,'K1',1,20,3)");
        st.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,H) VALUES (1,'K1',2,20,0)");
        st.fdm->ReopenBills();
        TDDSet *b = st.fdm->tAdisyon;
        TDDSet *l = st.fdm->tAdsSatir;
        QCOMPARE(b->RecordCount(), 2);
        QVERIFY(b->Locate(QStringLiteral("MASANO"), QStringLiteral("1")));
        QCOMPARE(l->RecordCount(), 3);
        QStringList seats;
        for (l->First(); !l->Eof(); l->Next())
            seats << l->FieldByName(QStringLiteral("H"))->AsString() + l->FieldByName(QStringLiteral("URUNADI"))->AsString();
        // The expected order: seat 0 lines first, with Salata before Kebap, then the seat 3 line.
        QCOMPARE(seats, (QStringList{"0Salata", "0Kebap", "3Kebap"}));
        QVERIFY(b->Locate(QStringLiteral("MASANO"), QStringLiteral("2")));
        QCOMPARE(l->RecordCount(), 0);
        // the waiter's name survives the closing of the waiter list (the touch login closes it)
        st.fdm->tGarson->Close();
        st.fdm->ReopenBills();
        b->Edit();
        b->FieldByName(QStringLiteral("KISI"))->setAsInteger(3);
        QCOMPARE(b->FieldByName(QStringLiteral("GADI"))->AsString(), QStringLiteral("Ali"));
        b->Post();
    }
};

NUVREX_TEST(TestBills)
#include "tst_bills.moc"
