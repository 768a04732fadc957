// The payment dialog and confirming a payment: the split against the total in cents, negative amounts, the account of
// an on-account amount, the closing of the bill and the paid table; tender buttons; card search;
// the guest's credit limit.
#include "paymenttest.h"
#include "testregistry.h"

#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "platform/text/formats.h"
#include "pos/mainform/tfmain.h"
#include "pos/payment/tfposodeme.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using paymenttest::PaymentStation;
using pos::PaymentOutcome;

// Declaring both enums as metatypes lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(pos::PaymentOutcome)
Q_DECLARE_METATYPE(pos::Tender)

class TestPayment : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the bill total, the cash, card, ticket and account amounts, the customer code
    // set on the bill, and the outcome and message ConfirmPayment must give.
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
        // none is the code of a bill with no customer account; an empty code is refused the same
        // way, as the row with QString() shows.
        const QString none = pos::kNoAccount;
        QTest::newRow("10 cash + 20 card") << 30.0 << 10.0 << 20.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid << QString();
        QTest::newRow("10 + 19.99") << 30.0 << 10.0 << 19.99 << 0.0 << 0.0 << none << PaymentOutcome::SplitMismatch
                                    << pos::kSplitMismatchText;
        // 0.1 + 0.2 is not exactly 0.3 as doubles, so this row passes only if the split is
        // compared in cents; the next row likewise needs 10.1 + 10.2 + 10.4 to equal 30.7.
        QTest::newRow("cents add up") << 0.3 << 0.1 << 0.2 << 0.0 << 0.0 << none << PaymentOutcome::Paid << QString();
        QTest::newRow("four tenders") << 30.7 << 10.1 << 10.2 << 10.4 << 0.0 << none << PaymentOutcome::Paid << QString();
        // Negative amounts on a bill with a positive total are refused with their own message even
        // when the sum matches: -10 + 40 = 30.
        QTest::newRow("negative cash") << 30.0 << -10.0 << 40.0 << 0.0 << 0.0 << none << PaymentOutcome::SignMismatch
                                       << pos::kNegativeAmountText;
        QTest::newRow("account without customer") << 30.0 << 0.0 << 0.0 << 0.0 << 30.0 << none
                                                  << PaymentOutcome::AccountMissing << pos::kAccountMissingText;
        QTest::newRow("account with empty code") << 30.0 << 0.0 << 0.0 << 0.0 << 30.0 << QString()
                                                 << PaymentOutcome::AccountMissing << pos::kAccountMissingText;
        // A customer is needed only when some amount is on account.
        QTest::newRow("account 0 with no customer") << 30.0 << 30.0 << 0.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid
                                                    << QString();
        // A total on a half cent is paid with the amount it shows.
        QTest::newRow("20,025 paid as 20,03") << 22.25 - 10 * 22.25 / 100 << 20.03 << 0.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid
                                              << QString();
        // 22.25 less 10 % is 20.025, shown as 20,03; typing 20.02 is one cent short of the shown
        // amount and is refused.
        QTest::newRow("20,025 paid as 20,02") << 22.25 - 10 * 22.25 / 100 << 20.02 << 0.0 << 0.0 << 0.0 << none
                                              << PaymentOutcome::SplitMismatch << pos::kSplitMismatchText;
        // A refund bill (only returns) is paid back with negative amounts.
        QTest::newRow("refund paid back in cash") << -20.0 << -20.0 << 0.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid
                                                  << QString();
        // A refund may be split over tenders as long as every amount is negative: -5 + -15 = -20.
        QTest::newRow("refund split") << -20.0 << -5.0 << -15.0 << 0.0 << 0.0 << none << PaymentOutcome::Paid << QString();
        // Here -30 + 10 = -20 matches, but the positive 10 is refused.
        QTest::newRow("refund with a positive amount") << -20.0 << -30.0 << 10.0 << 0.0 << 0.0 << none
                                                       << PaymentOutcome::SignMismatch << pos::kPositiveRefundText;
        QTest::newRow("refund on account needs the customer") << -20.0 << 0.0 << 0.0 << 0.0 << -20.0 << none
                                                              << PaymentOutcome::AccountMissing << pos::kAccountMissingText;
        // With customer C001 the negative account amount is accepted, and its -20 is written as
        // BORC.
        QTest::newRow("refund on account of a customer") << -20.0 << 0.0 << 0.0 << 0.0 << -20.0 << "C001"
                                                         << PaymentOutcome::Paid << QString();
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
        // The bill is opened in restaurant mode for the row's total, its customer code set and the
        // four amounts written in before confirming with no room.
        st.restaurantMode();
        st.billOf(total);
        const qint64 no = st.billNo();
        st.setCode(code);
        pos::SetBillAmounts(*st.fdm, {cash, card, ticket, account});
        // Cleared so the checks below see only the messages of the confirmation.
        st.dialogs->clear();

        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), outcome);
        if (outcome == PaymentOutcome::Paid) {
            // A paid bill gets table Z1 and table state 3 and shows no message.
            QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
            QCOMPARE(st.tableState(), 3);
            QVERIFY(!st.fdm->tAdisyon->Locate(QStringLiteral("FISCOUNTER"), no)); // no longer among the open bills
            QVERIFY(st.dialogs->shown.isEmpty());
            // Stored amounts go through pos::Cents so that a sum such as 0.1 + 0.2 matches 0.3.
            QCOMPARE(pos::Cents(st.scalar(QStringLiteral("SELECT ONAKIT+OKK+OTICKET+OACIK FROM ADISYON")).toDouble()),
                     pos::Cents(total));
            QCOMPARE(st.scalar(QStringLiteral("SELECT SUM(BORC) FROM MUSTISL")).toDouble(), account);
        } else {
            QCOMPARE(st.dialogs->lastText(), message);
            // A refused payment leaves the bill on table 1 with state 2 and writes no
            // customer-account line.
            QCOMPARE(st.storedTable(no), QStringLiteral("1"));
            QCOMPARE(st.tableState(), 2);
            QCOMPARE(st.rows("MUSTISL"), 0);
            // the dialog stays open with the values kept
            QVERIFY(st.fdm->tAdisyon->State() != core::DataSetState::Browse);
            // The unposted bill still holds the card amount of the row.
            QCOMPARE(pos::BillAmounts(*st.fdm).card, card);
        }
    }

    // Every total the bill can reach from a subtotal and the usual rates is accepted when the
    // amount typed is the amount shown.
    void everyShownTotalIsAccepted()
    {
        // Subtotals 0.01 to 150.00 are paired with every discount and service rate below, 960000
        // totals in all; each is formatted to two decimals, parsed back and must pass equalsTotal.
        const double rates[] = {0, 5, 10, 12.5, 15, 20, 25, 50};
        QStringList refused;
        // New subtotals stop once five refusals are collected, keeping the failure message short;
        // a single subtotal can still add more than one.
        for (int cents = 1; cents <= 15000 && refused.size() < 5; ++cents) {
            for (double discount : rates) {
                for (double service : rates) {
                    const double total = TFDM::ComputeTotals(cents / 100.0, discount, service).total;
                    const QString shown = nvx::formatNumber(total, 2, false);
                    if (!pos::PaymentAmounts{nvx::parseNumber(shown), 0, 0, 0}.equalsTotal(total))
                        refused << QStringLiteral("%1 -%2% +%3% shows %4").arg(cents / 100.0).arg(discount).arg(service).arg(shown);
                }
            }
        }
        // The message lists each refused subtotal with its rates and shown amount.
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral("; "))));
    }

    // Totals on a half cent after discount or service: the main form's total, the dialog after
    // "Nakit" and the amount typed by hand all say the same cents, and the typed amount pays.
    void halfCentTotalPaidAsShown_data()
    {
        QTest::addColumn<double>("lines");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("service");
        QTest::addColumn<QString>("shown");
        // 22.25 less 10 % is 20.025, 20.45 plus 10 % is 22.495, half of 2.01 is 1.005 and half of
        // 0.25 is 0.125: each is shown at the cent above.
        QTest::newRow("22,25 less 10 %") << 22.25 << 10.0 << 0.0 << "20,03";
        QTest::newRow("20,45 plus 10 % service") << 20.45 << 0.0 << 10.0 << "22,50";
        QTest::newRow("2,01 less 50 %") << 2.01 << 50.0 << 0.0 << "1,01";
        QTest::newRow("0,25 less 50 %") << 0.25 << 50.0 << 0.0 << "0,13";
        // 20,30 matches 20.5 less 10 % = 18.45, then plus 10 % service = 20.295.
        QTest::newRow("less 10 % plus 10 % service") << 20.5 << 10.0 << 10.0 << "20,30";
    }
    void halfCentTotalPaidAsShown()
    {
        QFETCH(double, lines);
        QFETCH(double, discount);
        QFETCH(double, service);
        QFETCH(QString, shown);
        PaymentStation st;
        st.restaurantMode();
        st.billOf(lines);
        const qint64 no = st.billNo();
        // The rates are written to the bill and posted, then RecalcBill recomputes TOPLAM before
        // its display text is checked.
        pos::EditBill(*st.fdm);
        st.fdm->tAdisyon->FieldByName(QStringLiteral("INDORAN"))->setAsFloat(discount);
        st.fdm->tAdisyon->FieldByName(QStringLiteral("SERVISORAN"))->setAsFloat(service);
        st.fdm->tAdisyon->Post();
        st.fdm->RecalcBill();
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->DisplayText(), shown);

        TFPosOdeme form;
        form.show();
        // Nakit fills the cash field with the whole total, which must read as the same cents.
        QTest::mouseClick(form.BtnNakit, Qt::LeftButton);
        QCOMPARE(form.DBEONAKIT->text(), shown);
        form.DBEONAKIT->setFocus();
        // Selecting all first makes the typed text replace the value Nakit put in.
        form.DBEONAKIT->selectAll();
        QTest::keyClicks(form.DBEONAKIT, shown);
        st.dialogs->clear();
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        // On failure the message lists the texts of any dialogs shown.
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
    }

    void paidBillTakesClosingWaiterAndTime()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        const qint64 no = st.billNo();
        // The waiter and clock are changed after the bill was opened, so the stored values prove
        // they are taken at closing.
        st.fdm->WaiterCode = QStringLiteral("G2");
        st.now = QDateTime(QDate(2026, 3, 14), QTime(23, 10, 5));
        pos::ApplyTender(*st.fdm, pos::Tender::Cash);
        QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), PaymentOutcome::Paid);
        const QString where = QStringLiteral(" FROM ADISYON WHERE FISCOUNTER=") + QString::number(no);
        QCOMPARE(st.scalar(QStringLiteral("SELECT GARSONKODU") + where).toString(), QStringLiteral("G2"));
        // The paid bill no longer belongs to the open-bills query, so the dataset is reopened over
        // every ADISYON row to read its closing time.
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
        // Amounts 1 to 4 are already in place; a tender button puts the whole 42.5 into its own
        // field, zeros the other three and posts the bill.
        pos::SetBillAmounts(*st.fdm, {1, 2, 3, 4});
        pos::ApplyTender(*st.fdm, tender);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
        for (const char *f : {"ONAKIT", "OKK", "OTICKET", "OACIK"}) {
            // The stored row, not the dataset, is checked, so the values must have been saved.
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
        // Modes 0 and 2 look up hotel guest cards, giving guest code 5001 and the card's slot;
        // mode 1 looks up customer cards, giving C001.
        QTest::newRow("hotel, third card") << "0" << "8888" << "5001" << "3";
        QTest::newRow("hotel, first card") << "0" << "7777" << "5001" << "1";
        QTest::newRow("mode 2 is hotel") << "2" << "8888" << "5001" << "3";
        QTest::newRow("hotel, customer card unknown") << "0" << "4444" << QString() << QString();
        QTest::newRow("restaurant") << "1" << "4444" << "C001" << "1";
        QTest::newRow("restaurant, guest card unknown") << "1" << "8888" << QString() << QString();
        // The apostrophe text must find no card, so it is matched as a plain value.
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
            // An unknown card leaves the bill without an account.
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
        // An empty card number neither refuses nor puts the bill into edit.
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
        // The earlier folio line of 80 plus this bill's 30 gives the balance 110, above the limit
        // 100.
        const QString over = QStringLiteral("DİKKAT Borç Limiti Aşılmıştır  :\r Bakiye= 110,00 Limit= 100,00");
        QTest::newRow("over the limit") << "0" << "1" << "101" << "1" << QVariant(100) << over;
        // A balance equal to the limit passes.
        QTest::newRow("exactly the limit") << "0" << "1" << "101" << "1" << QVariant(110) << QString();
        // With the folio line's KISINO set to A it is not counted, so the balance is 30.
        QTest::newRow("A lines left out") << "0" << "1" << "101" << "A" << QVariant(100) << QString();
        QTest::newRow("check off") << "0" << "0" << "101" << "1" << QVariant(100) << QString();
        QTest::newRow("mode 2 skips it") << "2" << "1" << "101" << "1" << QVariant(100) << QString();
        // Room T9999 has no guest, so no limit is checked.
        QTest::newRow("no guest chosen") << "0" << "1" << "T9999" << "1" << QVariant(100) << QString();
        // A NULL limit counts as 0: the A line is left out, so the balance of 30 against 0 is
        // refused.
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
        // The limit is bound as a QVariant, so the empty row stores NULL.
        st.exec(QStringLiteral("UPDATE CIN SET HLIMITI=? WHERE KNO=5001"), {limit});
        st.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO,KISINO,BORC) VALUES (5001,?,80)"), {person});
        st.billOf(30);
        const qint64 no = st.billNo();
        st.setCode(QStringLiteral("5001"));
        // The whole 30 goes on account for guest 5001, and the row's room is passed to
        // ConfirmPayment.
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

    // ---- the dialog

    void dialogLayout_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("totalOnAccount");
        QTest::addColumn<bool>("hotel");
        QTest::addColumn<double>("account");
        QTest::addColumn<QString>("firstItem");
        QTest::newRow("restaurant") << "1" << "1" << false << 0.0 << "Deniz Ltd";
        QTest::newRow("hotel, total on account") << "0" << "1" << true << 30.0 << "101  Ayse";
        QTest::newRow("hotel, not on account") << "0" << "0" << true << 0.0 << "101  Ayse";
        QTest::newRow("mode 2 is hotel") << "2" << "1" << true << 30.0 << "101  Ayse";
    }
    void dialogLayout()
    {
        QFETCH(QString, mode);
        QFETCH(QString, totalOnAccount);
        QFETCH(bool, hotel);
        QFETCH(double, account);
        QFETCH(QString, firstItem);
        PaymentStation st;
        st.hotelMode(mode);
        st.setting(pos::keys::SecOtel, pos::keys::KeyTotalOnAccount, totalOnAccount);
        // The hotel list must skip this row, which is why it holds a single item.
        st.exec("INSERT INTO CIN (ODANO,MADI1,KNO) VALUES ('G01','Grup',6001)"); // not a room
        st.billOf(30);
        TFPosOdeme form;
        form.show();
        QCOMPARE(form.objectName(), QStringLiteral("FPosOdeme"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Ödeme"));
        QCOMPARE(form.width(), 240);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        // Hotel modes show the guest list DBLMF and restaurant mode the customer list DBLM; only
        // restaurant mode opens tMust.
        QCOMPARE(form.DBLMF->isVisible(), hotel);
        QCOMPARE(form.DBLM->isVisible(), !hotel);
        QCOMPARE(form.btnOdaBul->text(), hotel ? QStringLiteral("Oda Bul") : QStringLiteral("Müşteri Bul"));
        QListWidget *list = hotel ? form.DBLMF : form.DBLM;
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), firstItem);
        QCOMPARE(form.tMust->Active(), !hotel);
        QVERIFY(!form.tMustIsl->Active()); // nothing shows a customer's account lines
        // Showing the dialog puts the bill into edit, and in a hotel mode with the
        // total-on-account setting it fills the account with the whole 30; in restaurant mode the
        // setting has no effect.
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Edit);
        QCOMPARE(pos::BillAmounts(*st.fdm).account, account);
        QCOMPARE(form.DBEOACIK->text(), nvx::formatNumber(account, 2, false));
        // Every button, BitBtn2 included, is at least 48 pixels tall.
        for (QPushButton *b : {form.BtnNakit, form.BtnKK, form.BtnBilet, form.BtnKredi, form.BtnOk, form.BitBtn2})
            QVERIFY(b->height() >= 48);
        if (!hotel) {
            form.DBLM->setCurrentRow(0);
            QVERIFY(!form.tMustIsl->Active()); // nor when one is chosen
        }
    }

    void dialogTypedSplitThenPays()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        const qint64 no = st.billNo();
        TFPosOdeme form;
        form.show();
        // Focus, select all, then type, so the keys replace the field's text.
        auto type = [](QLineEdit *e, const QString &text) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        type(form.DBEONAKIT, QStringLiteral("10"));
        // 10 + 19,99 = 29,99 against a total of 30 is refused, and the dialog stays open.
        type(form.DBEOKK, QStringLiteral("19,99"));
        st.dialogs->clear();
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        QCOMPARE(st.dialogs->lastText(), pos::kSplitMismatchText);
        QVERIFY(form.isVisible());
        QCOMPARE(form.DBEOKK->text(), QStringLiteral("19,99")); // values kept
        // Correcting the card to 20 makes 30, which pays, closes the dialog and closes tMust.
        type(form.DBEOKK, QStringLiteral("20"));
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
        QCOMPARE(st.tableState(), 3);
        QVERIFY(!form.tMust->Active());
    }

    // The touches of a payment on a customer's account do what the payment needs once: the
    // customer's account lines are never read (nothing shows them), confirming reads the bill and
    // its lines in its check and nothing of the bill again, writes the bill in one UPDATE (amounts,
    // customer and closing) and takes the business date inside the account line's statement.
    void aPaymentOnAccountWritesTheBillOnce()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        const qint64 no = st.billNo();
        QStringList sent;
        TMoravinDB *db = st.fsdm.DB;
        const auto monitor = db->OnWillExecute;
        // The hook records every statement sent and forwards it to any monitor already installed,
        // which is put back after the click on Ok.
        db->OnWillExecute = [&](TMoravinDB &on, const QString &sql) {
            sent << sql.simplified();
            if (monitor)
                monitor(on, sql);
        };
        TFPosOdeme form;
        form.show();
        QTest::mouseClick(form.BtnKredi, Qt::LeftButton);
        form.DBLM->setCurrentRow(0);
        // Choosing on-account and a customer must send nothing touching MUSTISL.
        QVERIFY(sent.filter(QStringLiteral("MUSTISL")).isEmpty());
        sent.clear();
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        db->OnWillExecute = monitor;
        QCOMPARE(form.result(), int(QDialog::Accepted));

        const auto matching = [&](const char *pattern) {
            return sent.filter(QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption));
        };
        // The patterns allow square brackets around table and column names; exactly one UPDATE of
        // the bill and one SELECT of it by FISCOUNTER may be sent.
        QCOMPARE(matching("^UPDATE \\[?ADISYON").size(), 1);
        QCOMPARE(matching("^SELECT .*FROM \\[?ADISYON\\]? WHERE \\[?FISCOUNTER").size(), 1); // the check
        // The only statement naming PTARIH is the account line's INSERT, and nothing is selected
        // from MUSTISL.
        QCOMPARE(matching("PTARIH").size(), 1);
        QVERIFY(matching("PTARIH").first().startsWith(QStringLiteral("INSERT INTO MUSTISL")));
        QVERIFY(matching("FROM \\[?MUSTISL").isEmpty());
        QCOMPARE(st.storedTable(no), QStringLiteral("Z1"));
        // The single UPDATE saved both the customer and the on-account amount.
        QCOMPARE(st.scalar(QStringLiteral("SELECT MUSTERIKODU||'/'||OACIK FROM ADISYON")).toString(), QStringLiteral("C001/30.0"));
        QCOMPARE(st.rows("MUSTISL"), 1);
    }

    void dialogTenderButtonThenGuest()
    {
        PaymentStation st;
        st.hotelMode();
        st.billOf(30);
        TFPosOdeme form;
        form.show();
        // Nakit moves the whole 30 to cash and clears the account; Kredi then moves it to the
        // account, with no guest chosen yet.
        QTest::mouseClick(form.BtnNakit, Qt::LeftButton);
        QCOMPARE(form.DBEONAKIT->text(), QStringLiteral("30,00"));
        QCOMPARE(form.DBEOACIK->text(), QStringLiteral("0,00"));
        QTest::mouseClick(form.BtnKredi, Qt::LeftButton);
        st.dialogs->clear();
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        // Ok refuses the missing account and puts focus on the guest list.
        QCOMPARE(st.dialogs->lastText(), pos::kAccountMissingText);
        QCOMPARE(form.focusWidget(), form.DBLMF);
        // the bill was posted by the button; choosing the guest still takes
        form.DBLMF->setCurrentRow(0);
        // Choosing guest row 0 sets guest code 5001 and room 101 for the payment.
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(), QStringLiteral("5001"));
        QCOMPARE(form.GuestRoom(), QStringLiteral("101"));
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Paying a hotel guest on account writes no customer-account line.
        QCOMPARE(st.rows("MUSTISL"), 0);
    }

    void dialogCardSearch()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        TFPosOdeme form;
        form.show();
        form.eKartNo->setText(QStringLiteral("9999"));
        st.dialogs->clear();
        // The find button searches by the card number typed in eKartNo: 9999 is unknown, while
        // 4444 selects the first customer and sets FKISINO to 1.
        QTest::mouseClick(form.btnOdaBul, Qt::LeftButton);
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Kart No Tanımlı Değil"));
        form.eKartNo->setText(QStringLiteral("4444"));
        QTest::mouseClick(form.btnOdaBul, Qt::LeftButton);
        QCOMPARE(form.DBLM->currentRow(), 0);
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("FKISINO"))->AsString(), QStringLiteral("1"));
    }

    void dialogCancelDropsChanges()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        TFPosOdeme form;
        form.show();
        form.DBEONAKIT->setFocus();
        QTest::keyClicks(form.DBEONAKIT, QStringLiteral("30"));
        form.DBLM->setCurrentRow(0);
        // Cancelling gives result 2 and puts the bill back in Browse with the typed cash and the
        // chosen customer dropped; nothing is saved and tMust is closed.
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        QCOMPARE(form.result(), 2);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
        QCOMPARE(pos::BillAmounts(*st.fdm).cash, 0.0);
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(), pos::kNoAccount);
        QCOMPARE(st.scalar(QStringLiteral("SELECT ONAKIT FROM ADISYON")).toDouble(), 0.0);
        QVERIFY(!form.tMust->Active());
    }

    // The dialog is built once and shown for every payment: each showing lists the customers as
    // they are then, none chosen for a bill without an account, and the customer of the payment
    // before can be chosen again.
    void dialogShownAgainListsCustomersAsTheyAre()
    {
        PaymentStation st;
        st.restaurantMode();
        st.billOf(30);
        TFPosOdeme form;
        // chosen reads the bill's customer code; showAgain cancels, checks that the code was
        // cleared, then resets and shows the same form.
        const auto chosen = [&] { return st.fdm->tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString(); };
        const auto showAgain = [&] {
            QTest::mouseClick(form.BitBtn2, Qt::LeftButton); // cancelled: the bill has no account again
            QCOMPARE(chosen(), pos::kNoAccount);
            form.Reset();
            form.show();
        };
        form.show();
        form.DBLM->setCurrentRow(0);
        QCOMPARE(chosen(), QStringLiteral("C001"));
        showAgain();
        QCOMPARE(form.DBLM->count(), 1);
        // After showing again no row is current or selected, though C001 can be chosen once more.
        QCOMPARE(form.DBLM->currentRow(), -1);
        QVERIFY(form.DBLM->selectedItems().isEmpty());
        form.DBLM->setCurrentRow(0);
        QCOMPARE(chosen(), QStringLiteral("C001"));

        // A new customer and a renamed one must both appear on the next showing.
        st.exec("INSERT INTO MUSTERI (KODU,UNVAN) VALUES ('C002','Ada Gida')");
        st.exec("UPDATE MUSTERI SET UNVAN='Deniz AS' WHERE KODU='C001'");
        showAgain();
        QStringList shown;
        for (int i = 0; i < form.DBLM->count(); ++i)
            shown << form.DBLM->item(i)->text() + QLatin1Char('=') + form.DBLM->item(i)->data(Qt::UserRole).toString();
        // The list holds names with their codes under Qt::UserRole; sorting makes the check
        // independent of row order, and the row of C002 is found by its code.
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("Ada Gida=C002"), QStringLiteral("Deniz AS=C001")}));
        QCOMPARE(form.DBLM->currentRow(), -1);
        const int ada = form.DBLM->item(0)->data(Qt::UserRole).toString() == u"C002" ? 0 : 1;
        form.DBLM->setCurrentRow(ada);
        QCOMPARE(chosen(), QStringLiteral("C002"));
    }

    void mainFormButtonOpensThePayment()
    {
        PaymentStation st;
        // The POS forms are registered before the main form's button opens one.
        pos::registerPosForms();
        st.billOf(30);
        // a line changed behind the bill's back is totalled before the dialog opens
        st.exec(QStringLiteral("UPDATE ADSSATIR SET BIRIMFIYAT=35"));
        // Refresh makes the line dataset see the price of 35 before any recalculation of the bill.
        st.fdm->tAdsSatir->Refresh();
        QString opened;
        double totalShown = 0;
        // The runner stands in for the modal loop: it records which form opened and the bill total
        // at that moment, and returns 2 as a cancel would.
        core::SetModalRunner([&](QWidget *form) {
            opened = form->objectName();
            totalShown = st.fdm->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->AsFloat();
            return 2;
        });
        TFMain main;
        main.BtnOdemeAlClick();
        core::SetModalRunner({});
        QCOMPARE(opened, QStringLiteral("FPosOdeme"));
        QCOMPARE(totalShown, 35.0);
    }
};

NUVREX_TEST(TestPayment)
#include "tst_payment.moc"
