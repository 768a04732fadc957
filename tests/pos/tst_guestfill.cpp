// Hotel mode: choosing a guest's stay number for a bill fills the room, the name and the folio
// balance from the guest list.
#include "postest.h"
#include "testregistry.h"

#include "pos/settingkeys.h"

#include <QTest>

using postest::PosStation;
namespace keys = pos::keys;

// Each test fills a fresh PosStation with the same guest list through guests().
class TestGuestFill : public QObject
{
    Q_OBJECT

private:
    // Two guests: stay 5 in room 101 and stay 7 in room 102. Stay 5 has folio rows under two
    // KISINO values, 30 and 20.5; stay 7 has one row of 100.
    static void guests(PosStation &st)
    {
        st.exec("INSERT INTO CIN (ODANO,MADI1,KNO) VALUES ('101','Ayşe Kaya',5)");
        st.exec("INSERT INTO CIN (ODANO,MADI1,KNO) VALUES ('102','Can Er',7)");
        st.exec("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES (5,30,'1')");
        st.exec("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES (5,20.5,'A')");
        st.exec("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES (7,100,'1')");
    }

private slots:
    void guestFill_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("showBalance");
        QTest::addColumn<QString>("stay");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("balance");
        // The expected balance of 50.5 is 30+20.5, so rows under both KISINO values are summed.
        QTest::newRow("hotel") << "0" << "1" << "5" << "101" << "Ayşe Kaya" << 50.5;
        // With showBalance "0" the balance stays 0 although stay 7 has 100 on its folio.
        QTest::newRow("hotel without balance") << "0" << "0" << "7" << "102" << "Can Er" << 0.0;
        // An unknown stay leaves the room at T9999 and the name empty.
        QTest::newRow("unknown stay") << "0" << "1" << "8" << "T9999" << "" << 0.0;
        QTest::newRow("stay number with an apostrophe") << "0" << "1" << "5'" << "T9999" << "" << 0.0;
        // Mode "1" and mode "2" leave the bill unfilled.
        QTest::newRow("restaurant") << "1" << "1" << "5" << "T9999" << "" << 0.0;
        QTest::newRow("other mode value") << "2" << "1" << "5" << "T9999" << "" << 0.0;
    }
    void guestFill()
    {
        QFETCH(QString, mode);
        QFETCH(QString, showBalance);
        QFETCH(QString, stay);
        QFETCH(QString, room);
        QFETCH(QString, name);
        QFETCH(double, balance);
        PosStation st;
        guests(st);
        st.setting(keys::SecEntegrasyon, keys::KeyHotelRestaurant, mode);
        st.setting(keys::SecAdisyon, keys::KeyShowFolioBalance, showBalance);
        st.openBill();
        TDDSet *b = st.fdm->tAdisyon;
        // The code is set inside Edit and Post, the only state in which filling happens;
        // newBillIsNotFilled covers Insert.
        b->Edit();
        b->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(stay);
        b->Post();
        QCOMPARE(b->FieldByName(QStringLiteral("MODANO"))->AsString(), room);
        QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIADI"))->AsString(), name);
        QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIBAKIYE"))->AsFloat(), balance);
        // The room must reach the stored ADISYON row too, not only the dataset's fields.
        QCOMPARE(st.scalar(QStringLiteral("SELECT MODANO FROM ADISYON")).toString(), room);
        // No row, the failing lookups included, may show a message.
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void stayNumberIsKept()
    {
        PosStation st;
        guests(st);
        st.setting(keys::SecEntegrasyon, keys::KeyHotelRestaurant, QStringLiteral("0"));
        st.openBill();
        TDDSet *b = st.fdm->tAdisyon;
        b->Edit();
        b->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(QStringLiteral("7"));
        b->Post();
        // MKNO keeps the chosen stay number as a number.
        QCOMPARE(st.scalar(QStringLiteral("SELECT MKNO FROM ADISYON")).toDouble(), 7.0);
    }

    // A new bill is not filled: only a bill being edited takes the guest's fields.
    void newBillIsNotFilled()
    {
        PosStation st;
        guests(st);
        st.setting(keys::SecEntegrasyon, keys::KeyHotelRestaurant, QStringLiteral("0"));
        // Insert is used instead of openBill, so the record is new and the guest lookup must not
        // run.
        st.fdm->ReopenBills();
        TDDSet *b = st.fdm->tAdisyon;
        b->Insert();
        b->FieldByName(QStringLiteral("MASANO"))->setAsString(QStringLiteral("1"));
        b->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(QStringLiteral("5"));
        b->Post();
        // T9999 is the room a bill keeps when no guest is filled in.
        QCOMPARE(b->FieldByName(QStringLiteral("MODANO"))->AsString(), QStringLiteral("T9999"));
        QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIADI"))->AsString(), QString());
    }

    void mainFormGuestListIsUsed()
    {
        PosStation st;
        guests(st);
        st.setting(keys::SecEntegrasyon, keys::KeyHotelRestaurant, QStringLiteral("0"));
        TDDSet list;
        // This list holds only stay 7, so stay 5, though present in CIN, cannot be found through
        // it.
        list.CommandText = QStringLiteral("SELECT MADI1,ODANO,KNO FROM CIN WHERE KNO=7");
        list.eNotClrCT = true;
        st.fdm->setGuestList(&list);
        // GuestList returns exactly the pointer that was handed over.
        QCOMPARE(st.fdm->GuestList(), &list);
        st.openBill();
        TDDSet *b = st.fdm->tAdisyon;
        b->Edit();
        b->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(QStringLiteral("5")); // not in this list
        QCOMPARE(b->FieldByName(QStringLiteral("MODANO"))->AsString(), QStringLiteral("T9999"));
        b->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(QStringLiteral("7"));
        QCOMPARE(b->FieldByName(QStringLiteral("MODANO"))->AsString(), QStringLiteral("102"));
        // The lookup opened the handed-over list itself.
        QVERIFY(list.Active());
        b->Cancel();
        // The list is local, so it is detached before it is destroyed. Passing nullptr makes
        // GuestList fall back to DefaultGuestList.
        st.fdm->setGuestList(nullptr);
        QCOMPARE(st.fdm->GuestList(), st.fdm->DefaultGuestList());
    }
};

NUVREX_TEST(TestGuestFill)
#include "tst_guestfill.moc"
