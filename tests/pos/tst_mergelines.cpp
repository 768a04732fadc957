// Merging identical lines of a bill: same product, price, waiter, seat and printed flag become
// one line with the summed quantity; the merge is all or nothing.
#include "billingtest.h"
#include "testregistry.h"

#include <QTest>

using billingtest::BillingStation;

// Each slot builds its own BillingStation with a freshly opened bill, so no slot depends on rows
// left behind by another.
class TestMergeLines : public QObject
{
    Q_OBJECT

private slots:
    void equalLinesBecomeOne()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        st.addLine(QStringLiteral("CAY"), 1);
        st.addLine(QStringLiteral("KOFTE"), 2);
        // Only the second KOFTE line has ADET=2, so only it gets the remark. The expected rows
        // show that a differing ACIKLAMA does not keep lines apart, and that the merged line
        // carries the remark.
        st.exec("UPDATE ADSSATIR SET ACIKLAMA=' +Acılı' WHERE ADET=2");
        // These two identical KOFTE lines belong to bill 999, not to the open bill. The expected
        // list keeps both, so the merge touches only the open bill's lines.
        st.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,GARSONKODU,YAZ) VALUES (999,'KOFTE',1,10,'G1',0)");
        st.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,GARSONKODU,YAZ) VALUES (999,'KOFTE',1,10,'G1',0)");
        st.fdm->MergeSameLines();
        // Worked sum: KOFTE 1 plus KOFTE 2 gives one KOFTE line of 3. CAY has no partner and keeps
        // its quantity of 1.
        QCOMPARE(st.lines(QStringLiteral(",ACIKLAMA,FISCOUNTER")),
                 QStringList({"KOFTE 1 0 0  999", "KOFTE 1 0 0  999", // another bill stays as it was
                              QStringLiteral("CAY 1 0 0  %1").arg(st.billValue("FISCOUNTER")),
                              QStringLiteral("KOFTE 3 0 0  +Acılı %1").arg(st.billValue("FISCOUNTER"))}));
        // After the merge, the bill's line dataset must be open again, hold just the two merged
        // lines and have its controls enabled.
        QVERIFY(st.fdm->tAdsSatir->Active());
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 2);
        QVERIFY(!st.fdm->tAdsSatir->ControlsDisabled());
    }

    void linesThatDifferStayApart_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("printed") << "YAZ=1";
        QTest::newRow("price") << "BIRIMFIYAT=11";
        QTest::newRow("seat") << "H=2";
        QTest::newRow("waiter") << "GARSONKODU='G2'";
        QTest::newRow("sent while the other ticket failed") << "SIP=1";
    }
    void linesThatDifferStayApart()
    {
        QFETCH(QString, change);
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        st.addLine(QStringLiteral("KOFTE"), 2);
        // The change goes only to the line of quantity 1, so it differs from the line of 2 in that
        // one column.
        st.exec(QStringLiteral("UPDATE ADSSATIR SET ") + change + QStringLiteral(" WHERE ADET=1"));
        st.fdm->MergeSameLines();
        // Both lines survive and no quantity is lost: 1 + 2 stays 3 in the table.
        QCOMPARE(st.lines().size(), 2);
        QCOMPARE(st.scalar(QStringLiteral("SELECT SUM(ADET) FROM ADSSATIR")).toDouble(), 3.0);
    }

    void withTicketsOffTheMergeMarksLinesSent()
    {
        BillingStation st;
        st.setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        st.addLine(QStringLiteral("CAY"), 1);
        // CAY and KOFTE differ in product, so nothing merges. The expected rows show the field
        // after the quantity set to 1 on both.
        st.fdm->SendOrders();
        st.fdm->MergeSameLines();
        QCOMPARE(st.lines(), QStringList({"CAY 1 1 0", "KOFTE 1 1 0"}));
    }

    void mergingSwitchedOffChangesNothing()
    {
        BillingStation st;
        st.setting(pos::keys::SecAdisyon, pos::keys::KeyMergeSameLines, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.fdm->MergeSameLines();
        // The COUNTER column shows rows 1 and 2 untouched, not one row of 3.
        QCOMPARE(st.lines(QStringLiteral(",COUNTER")), QStringList({"KOFTE 1 0 0 1", "KOFTE 2 0 0 2"}));
    }

    void failedStepLeavesTheLinesAsTheyWere_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("insert") << "INSERT";
        QTest::newRow("delete") << "DELETE";
    }
    void failedStepLeavesTheLinesAsTheyWere()
    {
        QFETCH(QString, step);
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.addLine(QStringLiteral("CAY"), 1);
        const QStringList before = st.lines(QStringLiteral(",COUNTER"));
        // The trigger aborts every INSERT or DELETE on ADSSATIR with its own message, so the
        // chosen step of the merge fails partway through.
        st.exec(QStringLiteral("CREATE TRIGGER LOCKED BEFORE ") + step
                + QStringLiteral(" ON ADSSATIR BEGIN SELECT RAISE(ABORT,'satir kilitli'); END"));
        // Clearing earlier dialogs makes lastText the failure message that the merge shows.
        st.dialogs->clear();
        st.fdm->MergeSameLines();
        // The rows and their COUNTER values are the same as before, so the failed merge left
        // neither its inserted nor its deleted part behind.
        QCOMPARE(st.lines(QStringLiteral(",COUNTER")), before);
        QVERIFY(st.dialogs->lastText().contains(QStringLiteral("satir kilitli")));
        QVERIFY(st.fdm->tAdsSatir->Active());
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 3);
        QVERIFY(!st.fdm->tAdsSatir->ControlsDisabled());
        // No transaction may stay open after the failure.
        QVERIFY(!FSDM->DB->InTransaction());
    }
};

NUVREX_TEST(TestMergeLines)
#include "tst_mergelines.moc"
