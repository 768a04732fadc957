// Confirming a payment: the split against the total in cents, negative amounts, the account of
// an on-account amount, the closing of the bill and the paid table; tender buttons; card search;
// the guest's credit limit.
#include "paymenttest.h"
#include "testregistry.h"

#include <QTest>

using paymenttest::PaymentStation;
using pos::PaymentOutcome;

Q_DECLARE_METATYPE(pos::PaymentOutcome)
Q_DECLARE_METATYPE(pos::Tender)

class TestPayment : public QObject
{
    Q_OBJECT

private slots:
    void confirm_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("ticket");
        QTest::addColumn<double>("account");
        QTest::addColumn<QString>("code");
        QTest::addColumn<PaymentOutcome>("outcome");
        QTest::addColumn<QString>("message");
        const QString none = pos::kNoAccount;
        QTest::newRow("10 cash + 20 card") << 30.0 << 10.0 << 20.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid << QString();
        QTest::newRow("10 + 19.99") << 30.0 << 10.0 << 19.99 << 0.0 << 0.0 << none << PaymentOutcome::SplitMismatch
                                    << pos::kSplitMismatchText;
        QTest::newRow("cents add up") << 0.3 << 0.1 << 0.2 << 0.0 << 0.0 << none << PaymentOutcome::Paid << QString();
        QTest::newRow("four tenders") << 30.7 << 10.1 << 10.2 << 10.4 << 0.0 << none << PaymentOutcome::Paid << QString();
        QTest::newRow("negative cash") << 30.0 << -10.0 << 40.0 << 0.0 << 0.0 << none << PaymentOutcome::NegativeAmount
                                       << pos::kNegativeAmountText;
        QTest::newRow("account without customer") << 30.0 << 0.0 << 0.0 << 0.0 << 30.0 << none
                                                  << PaymentOutcome::AccountMissing << pos::kAccountMissingText;
        QTest::newRow("account with empty code") << 30.0 << 0.0 << 0.0 << 0.0 << 30.0 << QString()
                                                 << PaymentOutcome::AccountMissing << pos::kAccountMissingText;
        QTest::newRow("account 0 with no customer") << 30.0 << 30.0 << 0.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid
                                                    << QString();
    }
    void confirm()
    {
        QFETCH(double, total);
        QFETCH(double, cash);
        QFETCH(double, card);
        QFETCH(double, ticket);
        QFETCH(double, account);
        QFETCH(QString, code);
        QFETCH(PaymentOutcome, outcome);
        QFETCH(QString, message);
        PaymentStation st;
        st.restaurantMode();
        st.billOf(total);
        const qint64 no = st.billNo();
        st.setCode(code);
        pos::SetBillAmounts(*st.fdm, {cash, card, ticket, account});
        st.dialogs->clear();

        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), outcome);
        if (outcome == PaymentOutcome::Paid) {
            QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
            QCOMPARE(st.tableState(), 3);
            QVERIFY(!st.fdm->tAdisyon->Locate(QStringLiteral("FISCOUNTER"), no)); // no longer among the open bills
            QVERIFY(st.dialogs->shown.isEmpty());
            QCOMPARE(st.scalar(QStringLiteral("SELECT ONAKIT+OKK+OTICKET+OACIK FROM ADISYON")).toDouble(), total);
        } else {
            QCOMPARE(st.dialogs->lastText(), message);
            QCOMPARE(st.storedTable(no), QStringLiteral("1"));
            QCOMPARE(st.tableState(), 2);
            QCOMPARE(st.rows("MUSTISL"), 0);
            // the dialog stays open with the values kept
            QVERIFY(st.fdm->tAdisyon->State() != core::DataSetState::Browse);
            QCOMPARE(pos::BillAmounts(*st.fdm).card, card);
        }
    }

    void paidBillTakesClosingWaiterAndTime()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        const qint64 no = st.billNo();
        st.fdm->WaiterCode = QStringLiteral("G2");
        st.now = QDateTime(QDate(2026, 3, 14), QTime(23, 10, 5));
        pos::ApplyTender(*st.fdm, pos::Tender::Cash);
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        const QString where = QStringLiteral(" FROM ADISYON WHERE FISCOUNTER=") + QString::number(no);
        QCOMPARE(st.scalar(QStringLiteral("SELECT GARSONKODU") + where).toString(), QStringLiteral("G2"));
        st.fdm->tAdisyon->Close();
        st.fdm->tAdisyon->CommandText = QStringLiteral("SELECT * FROM ADISYON");
        st.fdm->tAdisyon->Open();
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("KSAATI"))->AsDateTime().time(), QTime(23, 10, 5));
    }

    void tenderButton_data()
    {
        QTest::addColumn<pos::Tender>("tender");
        QTest::addColumn<QString>("field");
        QTest::newRow("Nakit") << pos::Tender::Cash << QStringLiteral("ONAKIT");
        QTest::newRow("K.Kartı") << pos::Tender::Card << QStringLiteral("OKK");
        QTest::newRow("Bilet") << pos::Tender::Ticket << QStringLiteral("OTICKET");
        QTest::newRow("Kredi") << pos::Tender::Account << QStringLiteral("OACIK");
    }
    void tenderButton()
    {
        QFETCH(pos::Tender, tender);
        QFETCH(QString, field);
        PaymentStation st;
        st.billOf(42.5);
        pos::SetBillAmounts(*st.fdm, {1, 2, 3, 4});
        pos::ApplyTender(*st.fdm, tender);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
        for (const char *f : {"ONAKIT", "OKK", "OTICKET", "OACIK"}) {
            const double stored = st.scalar(QStringLiteral("SELECT ") + QLatin1String(f) + QStringLiteral(" FROM ADISYON")).toDouble();
            QCOMPARE(stored, field == QLatin1String(f) ? 42.5 : 0.0);
        }
    }

    void cardSearch_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slot");
        QTest::newRow("hotel, third card") << "0" << "8888" << "5001" << "3";
        QTest::newRow("hotel, first card") << "0" << "7777" << "5001" << "1";
        QTest::newRow("mode 2 is hotel") << "2" << "8888" << "5001" << "3";
        QTest::newRow("hotel, customer card unknown") << "0" << "4444" << QString() << QString();
        QTest::newRow("restaurant") << "1" << "4444" << "C001" << "1";
        QTest::newRow("restaurant, guest card unknown") << "1" << "8888" << QString() << QString();
        QTest::newRow("apostrophe is a character") << "1" << "x' OR '1'='1" << QString() << QString();
    }
    void cardSearch()
    {
        QFETCH(QString, mode);
        QFETCH(QString, card);
        QFETCH(QString, code);
        QFETCH(QString, slot);
        PaymentStation st;
        st.hotelMode(mode);
        st.billOf(30);
        // after a tender button the bill is browsing; the card still sets the account
        pos::ApplyTender(*st.fdm, pos::Tender::Account);
        const QString refusal = postest::refusalOf([&] { pos::FindCard(*st.fdm, card); });
        TDDSet *b = st.fdm->tAdisyon;
        if (code.isEmpty()) {
            QCOMPARE(refusal, QStringLiteral("Kart No Tanımlı Değil"));
            QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(), pos::kNoAccount);
            return;
        }
        QCOMPARE(refusal, QStringLiteral("<none>"));
        QCOMPARE(b->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(), code);
        QCOMPARE(b->FieldByName(QStringLiteral("FKISINO"))->AsString(), slot);
    }

    void emptyCardDoesNothing()
    {
        PaymentStation st;
        st.billOf(30);
        QCOMPARE(postest::refusalOf([&] { pos::FindCard(*st.fdm, QString()); }), QStringLiteral("<none>"));
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
    }

    void creditLimit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("person");   // KISINO of the earlier folio line of 80
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<QString>("refusal");
        const QString over = QStringLiteral("DİKKAT Borç Limiti Aşılmıştır  :\r Bakiye= 110,00 Limit= 100,00");
        QTest::newRow("over the limit") << "0" << "1" << "101" << "1" << QVariant(100) << over;
        QTest::newRow("exactly the limit") << "0" << "1" << "101" << "1" << QVariant(110) << QString();
        QTest::newRow("A lines left out") << "0" << "1" << "101" << "A" << QVariant(100) << QString();
        QTest::newRow("check off") << "0" << "0" << "101" << "1" << QVariant(100) << QString();
        QTest::newRow("mode 2 skips it") << "2" << "1" << "101" << "1" << QVariant(100) << QString();
        QTest::newRow("no guest chosen") << "0" << "1" << "T9999" << "1" << QVariant(100) << QString();
        QTest::newRow("empty limit") << "0" << "1" << "101" << "A" << QVariant()
                                     << QStringLiteral("DİKKAT Borç Limiti Aşılmıştır  :\r Bakiye= 30,00 Limit= 0,00");
    }
    void creditLimit()
    {
        QFETCH(QString, mode);
        QFETCH(QString, check);
        QFETCH(QString, room);
        QFETCH(QString, person);
        QFETCH(QVariant, limit);
        QFETCH(QString, refusal);
        PaymentStation st;
        st.hotelMode(mode);
        st.setting(pos::keys::SecOtel, pos::keys::KeyCreditLimitCheck, check);
        st.exec(QStringLiteral("UPDATE CIN SET HLIMITI=? WHERE KNO=5001"), {limit});
        st.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO,KISINO,BORC) VALUES (5001,?,80)"), {person});
        st.billOf(30);
        const qint64 no = st.billNo();
        st.setCode(QStringLiteral("5001"));
        pos::SetBillAmounts(*st.fdm, {0, 0, 0, 30});
        const QString got = postest::refusalOf([&] { pos::ConfirmPayment(*st.fdm, room); });
        if (refusal.isEmpty()) {
            QCOMPARE(got, QStringLiteral("<none>"));
            QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
        } else {
            QCOMPARE(got, refusal);
            QCOMPARE(st.storedTable(no), QStringLiteral("1"));
            QCOMPARE(st.tableState(), 2);
        }
    }
};

NUVREX_TEST(TestPayment)
#include "tst_payment.moc"
