// Posting the on-account part: one customer-account row in restaurant mode, folio rows by revenue
// group in hotel mode, nothing for 0 or a cash guest; a failed posting or closing leaves the bill
// open and nothing posted.
#include "paymenttest.h"
#include "testregistry.h"

#include <QTest>

using paymenttest::PaymentStation;
using pos::PaymentOutcome;

namespace {

// Forwards a Latin-1 product code to PaymentStation::addLine, so it only suits plain ASCII codes
// such as "Y1".
void addLine(PaymentStation &st, const char *product, double quantity)
{
    st.addLine(QString::fromLatin1(product), quantity);
}

// Whole bill on account for the code.
void onAccount(PaymentStation &st, const QString &code)
{
    // The bill is recalculated before TOPLAM is read, so the amount put on account covers every
    // line added so far.
    st.fdm->RecalcBillIfChanged();
    st.setCode(code);
    const double total = st.fdm->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->AsFloat();
    // The cash amount comes first and the on-account amount fourth (partOnAccountPostsThatPart
    // pays {12.5,0,0,17.5} and expects 17.5 posted). For a bill of 30 this gives {0,0,0,30}, so
    // the whole bill goes on account.
    pos::SetBillAmounts(*st.fdm, {0, 0, 0, total});
}

} // namespace

// Each test builds its own PaymentStation, so no posted rows, triggers or settings carry from one
// data row to the next.
class TestFolio : public QObject
{
    Q_OBJECT

private slots:
    // One plain code and one with an apostrophe. The second checks that the code reaches
    // MUSTISL.KODU unchanged and does not break the SQL that posts it.
    void restaurantPostsOneCustomerRow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("C001") << QStringLiteral("C001");
        QTest::newRow("apostrophe in the code") << QStringLiteral("O'NEIL");
    }
    void restaurantPostsOneCustomerRow()
    {
        QFETCH(QString, code);
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        // The bill number is taken before ConfirmPayment closes the bill, so it can be matched
        // against ACOUNTER afterwards.
        const qint64 no = st.billNo();
        onAccount(st, code);
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        QCOMPARE(st.rows("MUSTISL"), 1);
        const core::ResultSet rs = st.fsdm.DB->OpenQuery(QStringLiteral("SELECT KODU,BORC,ACOUNTER,DEPT,TARIH FROM MUSTISL"));
        const QVariantList r = rs.rows.first();
        QCOMPARE(r.at(0).toString(), code);
        QCOMPARE(r.at(1).toDouble(), 30.0);
        QCOMPARE(r.at(2).toLongLong(), no);
        QCOMPARE(r.at(3).toString(), QStringLiteral("01"));
        // TARIH is matched through a parameter at midnight. A stored value carrying a time of day
        // would give a count of 0 here.
        QCOMPARE(st.fsdm.DB->OpenQuery(QStringLiteral("SELECT COUNT(*) FROM MUSTISL WHERE TARIH=?"),
                                       {QDateTime(QDate(2026, 12, 11), QTime(0, 0))})
                     .rows.first()
                     .value(0)
                     .toInt(),
                 1);
        // Restaurant mode posts to the customer account only, never to the folio table.
        QCOMPARE(st.rows("FOLYOISL"), 0);
    }

    // The account line carries the business date PTARIH holds when the payment runs: another
    // station's change since this one last read it counts, a missing date is set to today (with
    // the business date's messages), and without the business date it is today.
    void accountLineTakesTheBusinessDateOfThePayment_data()
    {
        QTest::addColumn<QString>("meanwhile"); // what happens to PTARIH after the bill was opened
        QTest::addColumn<bool>("useProgramDate");
        QTest::addColumn<QDate>("dated");
        QTest::addColumn<bool>("set"); // the business date set and announced
        // No SQL runs in between, so the date PTARIH held when the bill was opened is the one
        // expected.
        QTest::newRow("as stored") << "" << true << QDate(2026, 12, 11) << false;
        // PTARIH is changed after the bill was opened. The expected later date shows that the
        // payment reads PTARIH again instead of reusing the value from bill opening.
        QTest::newRow("changed by another station") << "UPDATE PTARIH SET TARIH=DATEVALUE('12.12.2026')" << true
                                                    << QDate(2026, 12, 12) << false;
        QTest::newRow("missing") << "DELETE FROM PTARIH" << true << QDate::currentDate() << true;
        // With UseProgramDate false, PTARIH is not consulted and the line is dated today, with no
        // message.
        QTest::newRow("no business date") << "" << false << QDate::currentDate() << false;
    }
    void accountLineTakesTheBusinessDateOfThePayment()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, useProgramDate);
        QFETCH(QDate, dated);
        QFETCH(bool, set);
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30); // dated with the business date as it stood then
        // An empty statement means nothing happens to PTARIH between bill opening and payment.
        if (!meanwhile.isEmpty())
            st.fileDb()->ExecSQL(meanwhile);
        // UseProgramDate is set only after billOf, so it affects the payment step alone.
        UseProgramDate = useProgramDate;
        onAccount(st, QStringLiteral("C001"));
        st.dialogs->clear();
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        QCOMPARE(st.rows("MUSTISL"), 1);
        // TARIH*1.0 forces a numeric read of the stored date. It is compared with the day count
        // from the fixed epoch to the expected date, so a date one day off gives a difference of
        // 1.0 and fails.
        QCOMPARE(st.scalar(QStringLiteral("SELECT TARIH*1.0 FROM MUSTISL")).toDouble(),
                 double(QDate(1899, 12, 30).daysTo(dated)));
        // All messages are joined with '|' and searched for the phrase. Only the "missing" row
        // expects it.
        QCOMPARE(st.dialogs->texts().join(QLatin1Char('|')).contains(QStringLiteral("Olarak Ayarlandı")), set);
        // Every row ends with exactly one PTARIH row: the deleted one is recreated and the others
        // are not duplicated.
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
    }

    void partOnAccountPostsThatPart()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        st.setCode(QStringLiteral("C001"));
        // Of the bill of 30, 12.5 is cash and 17.5 is on account. Summing BORC checks that only
        // the on-account part is posted, however many rows it takes.
        pos::SetBillAmounts(*st.fdm, {12.5, 0, 0, 17.5});
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        QCOMPARE(st.scalar(QStringLiteral("SELECT SUM(BORC) FROM MUSTISL")).toDouble(), 17.5);
    }

    void hotelPostsByRevenueGroup_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("discount"); // bill discount in percent
        QTest::addColumn<double>("group01");
        QTest::addColumn<double>("group02");
        // Y1×2 gives 40 in group 01 and I1×2 gives 11 in group 02.
        QTest::newRow("hotel") << "0" << 0.0 << 40.0 << 11.0;
        // The mode string "2" posts by revenue group just like "0".
        QTest::newRow("mode 2 is hotel") << "2" << 0.0 << 40.0 << 11.0;
        // A 10 % bill discount scales each group: 40×0.9=36 and 11×0.9=9.9.
        QTest::newRow("bill discount 10 %") << "0" << 10.0 << 36.0 << 9.9;
    }
    void hotelPostsByRevenueGroup()
    {
        QFETCH(QString, mode);
        QFETCH(double, discount);
        QFETCH(double, group01);
        QFETCH(double, group02);
        PaymentStation st;
        st.hotelMode(mode);
        st.openBill(QStringLiteral("1"));
        const qint64 no = st.billNo();
        addLine(st, "Y1", 2);
        addLine(st, "I1", 2);
        addLine(st, "N1", 3); // revenue group without a GELIRGRUP row: left out
        // The discount is written only inside EditBill and Post, and onAccount's recalculation
        // then brings it into TOPLAM before the amount is set.
        if (discount != 0) {
            pos::EditBill(*st.fdm);
            st.fdm->tAdisyon->FieldByName(QStringLiteral("INDORAN"))->setAsFloat(discount);
            st.fdm->tAdisyon->Post();
        }
        onAccount(st, QStringLiteral("5001"));
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QStringLiteral("101")), PaymentOutcome::Paid);

        // Ordering by GELIRGRUBU lines the rows up with expected[] as "01" and then "02".
        const core::ResultSet rs = st.fsdm.DB->OpenQuery(
            QStringLiteral("SELECT GELIRGRUBU,BORC,FOLYONO,KISINO,ADISYON,DEPT,YETKILI FROM FOLYOISL ORDER BY GELIRGRUBU"));
        // Only two rows: N1's group has no GELIRGRUP row, so its 3 units are not posted anywhere.
        QCOMPARE(rs.rows.size(), 2);
        const double expected[] = {group01, group02};
        for (int i = 0; i < 2; ++i) {
            const QVariantList &r = rs.rows.at(i);
            QCOMPARE(r.at(0).toString(), QStringLiteral("0%1").arg(i + 1));
            // Debits are compared in cents, so a floating result such as 9.9000000001 still
            // matches.
            QCOMPARE(pos::Cents(r.at(1).toDouble()), pos::Cents(expected[i]));
            QCOMPARE(r.at(2).toLongLong(), 5001);
            QCOMPARE(r.at(3).toString(), QStringLiteral("1"));
            QCOMPARE(r.at(4).toLongLong(), no);
            QCOMPARE(r.at(5).toString(), QStringLiteral("01"));
            QCOMPARE(r.at(6).toString(), QStringLiteral("G1"));
        }
        // Hotel mode posts to the folio only, never to MUSTISL.
        QCOMPARE(st.rows("MUSTISL"), 0);
    }

    // Only the on-account part reaches the folio: each group's debit times OACIK / TOPLAM in
    // cents, the cents lost to rounding on the largest group; the service is never posted.
    void hotelPostsTheOnAccountShare_data()
    {
        QTest::addColumn<QString>("lines"); // product:quantity
        QTest::addColumn<double>("service");
        QTest::addColumn<double>("cash");
        QTest::addColumn<QStringList>("posted"); // group:cents
        // Groups are 40 and 11 (total 51), with 21 cash and 30 on account. 40×30/51=23.529→2353
        // cents and 11×30/51=6.470→647 cents, summing to 3000.
        QTest::newRow("mixed split") << "Y1:2 I1:2" << 0.0 << 21.0 << QStringList{"01:2353", "02:647"};
        // With 10 % service everything is on account, so each group keeps its own debit (4000,
        // 1100) and the service amount does not appear in any row.
        QTest::newRow("full credit with service") << "Y1:2 I1:2" << 10.0 << 0.0 << QStringList{"01:4000", "02:1100"};
        // The debits are Y1×0.5=10, I1×2=11 and T1=10, so 31 in all, with 10 on account.
        // 323+355+323 comes to 1001 cents, so the extra cent is taken off the largest group 02,
        // giving 354.
        QTest::newRow("rounding on the largest group") << "Y1:0.5 I1:2 T1:1" << 0.0 << 21.0
                                                       << QStringList{"01:323", "02:354", "03:323"};
    }
    void hotelPostsTheOnAccountShare()
    {
        QFETCH(QString, lines);
        QFETCH(double, service);
        QFETCH(double, cash);
        QFETCH(QStringList, posted);
        PaymentStation st;
        st.hotelMode();
        // A third revenue group and the product T1 priced 10 in it, which the rounding row needs.
        st.exec("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('03','Tatli')");
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,GGRUP) VALUES ('T1','Baklava',10,'01','03')");
        st.openBill(QStringLiteral("1"));
        // Each space-separated "product:quantity" item is split at the colon, e.g. "Y1:0.5" adds
        // 0.5 of Y1.
        for (const QString &l : lines.split(QLatin1Char(' ')))
            st.addLine(l.section(QLatin1Char(':'), 0, 0), l.section(QLatin1Char(':'), 1).toDouble());
        pos::EditBill(*st.fdm);
        st.fdm->tAdisyon->FieldByName(QStringLiteral("SERVISORAN"))->setAsFloat(service);
        st.fdm->tAdisyon->Post();
        st.fdm->RecalcBill();
        st.setCode(QStringLiteral("5001"));
        const double total = st.fdm->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->AsFloat();
        // Whatever cash leaves of TOPLAM goes on account: 51−21=30 in the mixed split.
        pos::SetBillAmounts(*st.fdm, {cash, 0, 0, total - cash});
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QStringLiteral("101")), PaymentOutcome::Paid);

        const core::ResultSet rs =
            st.fsdm.DB->OpenQuery(QStringLiteral("SELECT GELIRGRUBU,BORC FROM FOLYOISL ORDER BY GELIRGRUBU"));
        QStringList got;
        // Rows become "group:cents" strings, so one list comparison shows every mismatch at once.
        for (const QVariantList &r : rs.rows)
            got << r.at(0).toString() + QLatin1Char(':') + QString::number(pos::Cents(r.at(1).toDouble()));
        QCOMPARE(got, posted);
    }

    void folioShares_data()
    {
        QTest::addColumn<QList<double>>("debits");
        QTest::addColumn<double>("account");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("shares");
        // When the account equals the total, debits come back unchanged, unrounded 20.025
        // included.
        QTest::newRow("whole bill: debits as they are") << QList<double>{20.025, 9.9} << 29.925 << 29.925
                                                        << QList<double>{20.025, 9.9};
        // Negative debits share the same way: −40×−30/−51=−23.53 and −11×−30/−51=−6.47, which sum
        // to −30.
        QTest::newRow("refund partly on account") << QList<double>{-40, -11} << -30.0 << -51.0
                                                  << QList<double>{-23.53, -6.47};
        // No debits give no shares, whatever the amounts.
        QTest::newRow("nothing left to share") << QList<double>{} << 10.0 << 20.0 << QList<double>{};
    }
    void folioShares()
    {
        QFETCH(QList<double>, debits);
        QFETCH(double, account);
        QFETCH(double, total);
        QFETCH(QList<double>, shares);
        // QList<double> is compared value by value with QCOMPARE, so the shares must already be
        // rounded to cents.
        QCOMPARE(pos::FolioShares(debits, account, total), shares);
    }

    void nothingPosted_data()
    {
        QTest::addColumn<QString>("cashFolio");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("account");
        // An on-account amount of 0 posts nothing, even with a valid folio code.
        QTest::newRow("on account 0") << "0" << "5001" << 0.0;
        // With KeyCashFolio set to "1" and the code T9999, nothing is posted although 30 is on
        // account.
        QTest::newRow("cash guest") << "1" << "T9999" << 30.0;
    }
    void nothingPosted()
    {
        QFETCH(QString, cashFolio);
        QFETCH(QString, code);
        QFETCH(double, account);
        PaymentStation st;
        st.hotelMode();
        st.setting(pos::keys::SecHesap, pos::keys::KeyCashFolio, cashFolio);
        st.openBill(QStringLiteral("1"));
        addLine(st, "Y1", 1);
        st.setCode(code);
        // Cash and account are set to add up to 20, the price of one Y1.
        pos::SetBillAmounts(*st.fdm, {20 - account, 0, 0, account});
        // PostToAccount is called directly, so only the posting step is checked and the bill is
        // neither confirmed nor closed.
        pos::PostToAccount(*st.fdm);
        QCOMPARE(st.rows("FOLYOISL"), 0);
        QCOMPARE(st.rows("MUSTISL"), 0);
    }

    // A failing step rolls the whole payment back: the bill stays open, the table unpaid, nothing posted.
    void failureLeavesBillOpen_data()
    {
        QTest::addColumn<QString>("trigger");
        // The insert into MUSTISL itself fails.
        QTest::newRow("posting fails") << QStringLiteral(
            "CREATE TRIGGER FAILPOST BEFORE INSERT ON MUSTISL BEGIN SELECT RAISE(ABORT,'disk full'); END");
        QTest::newRow("closing fails after the posting") << QStringLiteral(
            "CREATE TRIGGER FAILCLOSE BEFORE UPDATE OF MASANO ON ADISYON WHEN NEW.MASANO LIKE 'Z%' "
            "BEGIN SELECT RAISE(ABORT,'disk full'); END");
        // Any update of MASALAR fails, so the table-state step after posting aborts.
        QTest::newRow("table state fails") << QStringLiteral(
            "CREATE TRIGGER FAILTABLE BEFORE UPDATE ON MASALAR BEGIN SELECT RAISE(ABORT,'disk full'); END");
    }
    void failureLeavesBillOpen()
    {
        QFETCH(QString, trigger);
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        const qint64 no = st.billNo();
        onAccount(st, QStringLiteral("C001"));
        // The trigger is created only after onAccount, so preparing the amounts is not affected by
        // it.
        st.exec(trigger);
        st.dialogs->clear();

        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::PostingFailed);
        // The stored table number is still "1", not "Z1", so the closing was undone.
        QCOMPARE(st.storedTable(no), QStringLiteral("1"));
        QCOMPARE(st.tableState(), 2);
        QCOMPARE(st.rows("MUSTISL"), 0);
        // The database's own error text is among the messages shown.
        QVERIFY(st.dialogs->texts().join(QLatin1Char('|')).contains(QStringLiteral("disk full")));
        // The fixed failure text comes last, after the database error.
        QCOMPARE(st.dialogs->lastText(), pos::kPostingFailedText);
        // the bill is shown as stored: open, current, with the payment's amounts typed again
        TDDSet *b = st.fdm->tAdisyon;
        QCOMPARE(b->State(), core::DataSetState::Edit);
        QCOMPARE(b->FieldByName(QStringLiteral("FISCOUNTER"))->AsLargeInt(), no);
        QCOMPARE(b->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("1"));
        QCOMPARE(b->FieldByName(QStringLiteral("OACIK"))->AsFloat(), 30.0);
        QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(), QStringLiteral("C001"));
        QVERIFY(b->FieldByName(QStringLiteral("KSAATI"))->IsNull()); // not closed, so no closing time
        // and confirmed once more when the fault has gone
        st.exec(QStringLiteral("DROP TRIGGER ") + trigger.section(QLatin1Char(' '), 2, 2));
        // The same in-memory bill is confirmed again with no new setup, so the failed attempt must
        // have left it ready to pay.
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
        QCOMPARE(st.rows("MUSTISL"), 1);
    }
};

NUVREX_TEST(TestFolio)
#include "tst_folio.moc"
