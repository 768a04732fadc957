// The bill button, the food and drink split, closing a bill and the order button's flow.
#include "billingtest.h"
#include "testregistry.h"
#include "../core/viewerwatch.h"
#include "touchfixture.h"

#include "core/textreport/viewer/tfcikti.h"
#include "pos/billing/billbuttons.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"

#include "core/textreport/textreportkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using billingtest::BillingStation;
using billingtest::kBar;
using billingtest::kKitchen;
using billingtest::kTill;

namespace {

// Records the main form's steps in the order they come.
struct Screen {
    // Each callback appends its step's name, so the list gives both which steps the flow asked for
    // and their order; tests compare it whole.
    QStringList steps;
    // Packs the three callbacks in the order tables, refresh, payment. They capture this, so the
    // Screen must outlive the flow call that receives them.
    pos::BillingScreen screen()
    {
        return {[this] { steps << QStringLiteral("tables"); }, [this] { steps << QStringLiteral("refresh"); },
                [this] { steps << QStringLiteral("payment"); }};
    }
};

using coretest::ViewerWatch;

// The shipped bill of the two lines, waiter Ali, printed at 12:00 on 14.03.2026.
QStringList bill(long long billNo)
{
    // Only the bill number varies. The lines carry no trailing spaces because each test strips
    // those from the output before comparing. The items are ÇAY 1 x 5,50 and KÖFTE 2 x 10,00, so
    // the subtotal is 5,50 + 20,00 = 25,50. With no discount or service, the total is the same
    // 25,50.
    return {QStringLiteral("                   SALON"),
            QStringLiteral("                  ADİSYON"),
            QStringLiteral("------------------------------------------"),
            QStringLiteral(" Adisyon: %1").arg(billNo),
            QStringLiteral(" Masa   : 1                 Kişi: 1"),
            QStringLiteral(" Garson : Ali"),
            QStringLiteral(" Tarih  : 14.03.2026  Saat: 12:00"),
            QStringLiteral(" Açılış : 12:00"),
            QStringLiteral("------------------------------------------"),
            QStringLiteral(" Ürün"),
            QStringLiteral("  Miktar x    Birim Fiyat           Tutar"),
            QStringLiteral(" ÇAY"),
            QStringLiteral("    1,00             5,50            5,50"),
            QStringLiteral(" KÖFTE"),
            QStringLiteral("    2,00            10,00           20,00"),
            QStringLiteral(" ========================================="), // closing underline
            QString(), // the totals line (no summed column, no text between the slots), split in two
            QString(),
            QString(),
            QStringLiteral(" Ara Toplam  :                      25,50"),
            QStringLiteral(" İndirim     :                       0,00"),
            QStringLiteral(" Servis      :                       0,00"),
            QStringLiteral("=========================================="),
            QStringLiteral(" TOPLAM (TL) :                      25,50"),
            QStringLiteral("=========================================="),
            QStringLiteral(" YALNIZ:YirmiBeşTL-ElliKR tur."),
            QStringLiteral("------------------------------------------"),
            QString(), QString(), QString(), QString()};
}

} // namespace

// One spooler serves the whole case. Tests that must read printed bytes call needSpooler and skip
// without it. The others only check the spooler's job counts when it exists.
class TestBillPrint : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;

    // QSKIP returns from the calling test function, so nothing after needSpooler() runs when the
    // spooler did not start.
    void needSpooler()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
    }

private slots:
    // startSpooler may leave m_spooler empty, and every use below checks for that.
    void initTestCase() { m_spooler = billingtest::startSpooler(); }
    // Clears the captured jobs of the kitchen, bar and till queues before each test, so job counts
    // and waited bytes belong to that test alone.
    void init()
    {
        if (m_spooler)
            for (const QString &q : {kKitchen, kBar, kTill})
                m_spooler->clearCaptured(q);
    }
    void cleanupTestCase() { m_spooler.reset(); }

    // Table 1: 2 x KÖFTE 10,00 (food, kitchen) and 1 x ÇAY 5,50 (drink, bar).
    void billButtonPrintsTheBillAndMarksIt()
    {
        needSpooler();
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.addLine(QStringLiteral("CAY"), 1);
        // Read before the click, because the bill number is printed on the bill and goes into the
        // expected text.
        const long long billNo = st.billValue("FISCOUNTER");
        Screen s;
        pos::BillButtonClick(*st.fdm, s.screen());

        // The captured till bytes have their trailing spaces stripped and are compared with the
        // expected lines turned into raw printer bytes.
        QCOMPARE(billingtest::rstripLines(m_spooler->waitForBytes(kTill)), billingtest::rawBytes(bill(billNo), false));
        QVERIFY(!billingtest::hasLoneTotalsText(m_spooler->waitForBytes(kTill)));
        // Exactly one job on the till queue: the bill is one print job.
        QCOMPARE(m_spooler->capturedJobs(kTill), 1);
        // Pending orders went out first.
        QCOMPARE(m_spooler->waitForBytes(kKitchen).isEmpty(), false);
        QCOMPARE(m_spooler->waitForBytes(kBar).isEmpty(), false);
        // Lines come back with ÇAY before KÖFTE even though KÖFTE was added first. The last field
        // reads 1 here after the bill printed, while failedBillIsNotMarkedPrinted keeps it at 0.
        QCOMPARE(st.lines(), QStringList({"CAY 1 1 1", "KOFTE 2 1 1"}));
        // Table state 2 after a printed bill. A refused or failed bill leaves it at 1, and closing
        // through the order button gives 0.
        QCOMPARE(st.tableState(), 2);
        // The bill flow goes back to the tables and refreshes, and never asks for the payment
        // step.
        QCOMPARE(s.steps, QStringList({"tables", "refresh"}));
        // The time comes from the station's fixed clock, 12:00, not from the wall clock.
        QCOMPARE(st.scalar(QStringLiteral("SELECT KSAATI FROM ADISYON")).toDateTime().time(), QTime(12, 0));
        // Food share: KÖFTE 2 x 10,00 = 20.
        QCOMPARE(st.scalar(QStringLiteral("SELECT YTOPLAM FROM ADISYON")).toDouble(), 20.0);
        // Drink share: ÇAY 5,50 rounded half to even gives 6, as the split data rows also show.
        QCOMPARE(st.scalar(QStringLiteral("SELECT ITOPLAM FROM ADISYON")).toDouble(), 6.0);
    }

    // Printing twice gives two identical till jobs with the same bill number. The kitchen gets
    // only one ticket, because the second click finds no pending order.
    void billPrintedTwiceIsPrintedTwice()
    {
        needSpooler();
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.addLine(QStringLiteral("CAY"), 1);
        Screen s;
        pos::BillButtonClick(*st.fdm, s.screen());
        pos::BillButtonClick(*st.fdm, s.screen());
        const QByteArray one = billingtest::rawBytes(bill(st.billValue("FISCOUNTER")), false);
        // The second argument makes the wait go on until two jobs are captured. Otherwise only the
        // first bill's bytes might be compared.
        QCOMPARE(billingtest::rstripLines(m_spooler->waitForBytes(kTill, 2)), one + one);
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 1);
    }

    // A closed bill and having no bill at all are refused with different texts.
    void closedOrMissingBillIsRefused_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("text");
        QTest::newRow("closed") << true << QStringLiteral("Kapanmış Adisyon Tekrar Yazdırılamaz");
        QTest::newRow("no bill") << false << QStringLiteral("Lütfen Bir Hesap Seçiniz");
    }
    void closedOrMissingBillIsRefused()
    {
        QFETCH(bool, closed);
        QFETCH(QString, text);
        BillingStation st;
        if (closed) {
            st.openBill();
            st.addLine(QStringLiteral("KOFTE"));
            // Closing renames the table to Z1, which is how the bill is seen as closed from here
            // on.
            st.fdm->CloseBill();
            QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("Z1"));
        } else {
            // Reopens the bills without opening any, so no bill is current.
            st.fdm->ReopenBills();
        }
        // Snapshot of the state before the click, so the test can show the refused click changed
        // nothing.
        const QStringList before = st.lines();
        // Kept as a QVariant so the comparison also holds when the query finds no bill row.
        const QVariant split = st.scalar(QStringLiteral("SELECT YTOPLAM FROM ADISYON"));
        Screen s;
        QCOMPARE(postest::refusalOf([&] { pos::BillButtonClick(*st.fdm, s.screen()); }), text);
        QCOMPARE(st.lines(), before);
        QCOMPARE(st.tableState(), 1);
        QCOMPARE(st.scalar(QStringLiteral("SELECT YTOPLAM FROM ADISYON")), split);
        // A refused click calls none of the screen steps.
        QVERIFY(s.steps.isEmpty());
        // This test does not need the spooler, so the job counts are checked only when one is
        // running.
        if (m_spooler) {
            QCOMPARE(m_spooler->capturedJobs(kTill), 0);
            QCOMPARE(m_spooler->capturedJobs(kKitchen), 0);
        }
    }

    void failedBillIsNotMarkedPrinted()
    {
        needSpooler();
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        // The till queue stops accepting jobs, so printing the bill fails.
        billingtest::setAccepting(kTill, false);
        Screen s;
        pos::BillButtonClick(*st.fdm, s.screen());
        // Accepting is restored at once. A failing QCOMPARE returns early, and that would
        // otherwise leave the queue refusing for later tests.
        billingtest::setAccepting(kTill, true);
        // The line's last field stays 0 and the table state stays 1: a bill that failed to print
        // is not marked.
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0"}));
        QCOMPARE(st.tableState(), 1);
        // The print error reaches the user as a dialog.
        QVERIFY(st.dialogs->texts().contains(QStringLiteral("Error:StartDocPrinter!")));
        // Even after the failure the flow goes back to the tables and refreshes.
        QCOMPARE(s.steps, QStringList({"tables", "refresh"}));
    }

    void directOutputOffShowsTheBill()
    {
        BillingStation st;
        // With direct raw output off, and order tickets off so no ticket step gets in the way, the
        // bill goes to the viewer instead of the till.
        st.setting(core::keys::kYazici, core::keys::kDirectRawOrders, QStringLiteral("0"));
        st.setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("CAY"), 1);
        st.addLine(QStringLiteral("KOFTE"), 2);
        ViewerWatch viewer;
        QVERIFY(st.fdm->PrintCurrentBill());
        QStringList shown;
        for (const QString &l : viewer.lines)
            shown << QString(l).remove(QRegularExpression(QStringLiteral(" +$")));
        // Only the first 15 lines are compared: the header plus the two item lines, ending before
        // the closing underline. The item order matches the printed bill although the lines were
        // added in the other order.
        QCOMPARE(shown.mid(0, 15), bill(st.billValue("FISCOUNTER")).mid(0, 15));
        if (m_spooler)
            QCOMPARE(m_spooler->capturedJobs(kTill), 0);
    }

    // The food and drink columns hold the rounded shares. 5,5 rounds up to 6 and 2,5 rounds down
    // to 2, both to the even number. With a 12,5 discount, 10 x 0,875 = 8,75 gives 9. Other
    // product kinds count in neither share.
    void splitIntoFoodAndDrink_data()
    {
        QTest::addColumn<double>("food");
        QTest::addColumn<double>("drink");
        QTest::addColumn<double>("other");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("yiyecek");
        QTest::addColumn<double>("icecek");
        QTest::newRow("half up to even") << 10.0 << 5.5 << 0.0 << 0.0 << 10.0 << 6.0;
        QTest::newRow("half down to even") << 10.0 << 2.5 << 0.0 << 0.0 << 10.0 << 2.0;
        QTest::newRow("other kinds in neither") << 10.0 << 2.5 << 7.0 << 0.0 << 10.0 << 2.0;
        QTest::newRow("decimal discount rate") << 10.0 << 10.0 << 0.0 << 12.5 << 9.0 << 9.0;
        QTest::newRow("no lines") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void splitIntoFoodAndDrink()
    {
        QFETCH(double, food);
        QFETCH(double, drink);
        QFETCH(double, other);
        QFETCH(double, discount);
        QFETCH(double, yiyecek);
        QFETCH(double, icecek);
        BillingStation st;
        // TURU 1 is food, 2 is drink and 3 is other. The price of 1 makes each line's amount equal
        // its quantity.
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,TURU) VALUES ('Y','Yemek',1,'1')");
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,TURU) VALUES ('I','Icki',1,'2')");
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,TURU) VALUES ('D','Diger',1,'3')");
        st.openBill();
        // Zero amounts add no line, so the "no lines" row splits an empty bill.
        for (auto [code, amount] : {std::pair{"Y", food}, {"I", drink}, {"D", other}})
            if (amount != 0)
                st.addLine(QString::fromLatin1(code), amount);
        // The discount rate is set on the bill itself before the split.
        if (discount != 0) {
            st.fdm->tAdisyon->Edit();
            st.fdm->tAdisyon->FieldByName(QStringLiteral("INDORAN"))->setAsFloat(discount);
            st.fdm->tAdisyon->Post();
        }
        // The dialogs are cleared so the last check only sees what SplitFoodDrink itself showed.
        st.dialogs->clear();
        st.fdm->SplitFoodDrink();
        QCOMPARE(st.billValue("YTOPLAM"), yiyecek);
        QCOMPARE(st.billValue("ITOPLAM"), icecek);
        // The drink share is also stored in the database, not only in the dataset.
        QCOMPARE(st.scalar(QStringLiteral("SELECT ITOPLAM FROM ADISYON")).toDouble(), icecek);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    // Closing takes the current waiter and the clock's time: 12:00 plus 95 minutes is 13:35.
    // Closing also renames the table to Z1.
    void closeBillMarksItClosed()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.fdm->WaiterCode = QStringLiteral("G2");
        st.now = st.now.addSecs(95 * 60);
        st.fdm->CloseBill();
        QCOMPARE(st.scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(), QStringLiteral("Z1"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT GARSONKODU FROM ADISYON")).toString(), QStringLiteral("G2"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT KSAATI FROM ADISYON")).toDateTime().time(), QTime(13, 35));
        st.fdm->ReopenBills();
        // A closed bill no longer shows among the reopened bills.
        QVERIFY(st.fdm->tAdisyon->IsEmpty());
    }

    // With the defaults the order leaves the table at state 1 and prints no bill. Bill-and-payment
    // prints one bill and runs the payment step. Close ends with the table renamed Z1 and state 0.
    void orderButtonSendsMergesAndFollowsItsSettings_data()
    {
        QTest::addColumn<QString>("billAfter");
        QTest::addColumn<QString>("paymentAfter");
        QTest::addColumn<QString>("closeAfter");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("bills");
        QTest::newRow("defaults") << "0" << "0" << "0" << QStringList{"tables", "refresh"} << 1 << "1" << 0;
        QTest::newRow("bill and payment") << "1" << "1" << "0"
                                          << QStringList{"tables", "tables", "refresh", "payment", "refresh"} << 2
                                          << "1" << 1;
        QTest::newRow("close") << "0" << "0" << "1" << QStringList{"tables", "refresh"} << 0 << "Z1" << 0;
    }
    void orderButtonSendsMergesAndFollowsItsSettings()
    {
        QFETCH(QString, billAfter);
        QFETCH(QString, paymentAfter);
        QFETCH(QString, closeAfter);
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(QString, table);
        QFETCH(int, bills);
        needSpooler();
        BillingStation st;
        st.setting(pos::keys::SecOtel, pos::keys::KeyBillAfterOrder, billAfter);
        st.setting(pos::keys::SecOtel, pos::keys::KeyPaymentAfterOrder, paymentAfter);
        st.setting(pos::keys::SecSBR, pos::keys::KeyCloseAfterOrder, closeAfter);
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 1);
        // Two lines of the same product, 1 and 2, which the order merges into one line of 3.
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.fdm->WaiterCode = QStringLiteral("G2"); // another waiter sends the order
        Screen s;
        pos::OrderButtonClick(*st.fdm, s.screen());

        QCOMPARE(st.lines(), QStringList({QStringLiteral("KOFTE 3 1 %1").arg(bills)}));
        m_spooler->waitForBytes(kKitchen); // the spooler hands jobs to the printer after it took them
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 1);
        // The waiter who sent the order is written to the bill.
        QCOMPARE(st.scalar(QStringLiteral("SELECT GARSONKODU FROM ADISYON")).toString(), QStringLiteral("G2"));
        QCOMPARE(s.steps, steps);
        QCOMPARE(st.tableState(), state);
        QCOMPARE(st.scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(), table);
        // The till bytes are only waited for when a bill is expected; with no bill there is
        // nothing to wait on.
        if (bills)
            QCOMPARE(m_spooler->waitForBytes(kTill).isEmpty(), false);
        QCOMPARE(m_spooler->capturedJobs(kTill), bills);
    }

    // Tickets shown in the viewer: each place's message comes right after its own ticket, before
    // the next place's ticket shows, and its lines are marked sent.
    void eachViewedTicketIsFollowedByItsMessage()
    {
        BillingStation st;
        // With direct raw output off, each ticket opens in the viewer through the modal runner
        // below instead of going to a queue.
        st.setting(core::keys::kYazici, core::keys::kDirectRawOrders, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("CAY"));
        st.addLine(QStringLiteral("KOFTE"));
        QStringList seen; // each ticket with the messages shown before it
        // Each viewer that opens is named by whether its text contains KÖFTE. It is recorded with
        // the dialog texts shown up to that moment.
        core::SetModalRunner([&](QWidget *form) {
            if (auto *viewer = qobject_cast<core::TFCikti *>(form)) {
                const QString item = viewer->lines().join(u'\n').contains(QStringLiteral("KÖFTE")) ? "KÖFTE" : "ÇAY";
                seen << item + QStringLiteral(" after: ") + st.dialogs->texts().join(QStringLiteral(" | "));
            }
            // Returning 0 ends the modal form without user input.
            return 0;
        });
        Screen s;
        pos::OrderButtonClick(*st.fdm, s.screen());
        // The runner is removed so later tests run modal forms normally.
        core::SetModalRunner(nullptr);
        const QString kitchen = QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderildi.");
        const QString bar = QStringLiteral("3 Nolu Gruba ait 1 Adet Ürün BAR Adlı Yazıcıya Gönderildi.");
        // The kitchen ticket opens before any message. The bar ticket opens only after the
        // kitchen's message, so each message follows its own ticket.
        QCOMPARE(seen, QStringList({QStringLiteral("KÖFTE after: "), QStringLiteral("ÇAY after: ") + kitchen}));
        QCOMPARE(st.dialogs->texts(), QStringList({kitchen, bar}));
        QCOMPARE(st.lines(), QStringList({"CAY 1 1 0", "KOFTE 1 1 0"}));
        // Viewed tickets make no spooler job.
        if (m_spooler)
            QCOMPARE(m_spooler->capturedJobs(kKitchen), 0);
    }

    // The main form's buttons run these flows: "Sipariş" sends the kitchen's ticket, "Adisyon"
    // prints the bill; both end on the tables page.
    void mainFormButtonsRunTheFlows()
    {
        needSpooler();
        // Own program folder and database, with the computer name fixed to KASA1 until the station
        // is destroyed.
        touchtest::TouchStation t;
        // The shipped resource files are copied into the program folder, which the bill and ticket
        // printing then use.
        core::InstallDefaultFiles(testsupport::sourcePath(QStringLiteral("resources")), t.st.folder.path());
        core::FillTemplateContext();
        t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1)"));
        t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('1','AYŞE','')"));
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES ('01','1',4,1)"));
        t.exec(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('KOFTE','KÖFTE',10,1,'1')"));
        // Bill 5 is already open on table 1 of SALON, holding 2 x KÖFTE at 10, so its total is 20.
        t.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,MKNO,TOPLAM,STOPLAM) "
                              "VALUES (5,'01','1',2,'1',0,20,20)"));
        t.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,GARSONKODU) VALUES (5,'KOFTE',2,10,'1')"));
        // Order tickets are switched on.
        SetParam(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("1"));
        // Department 01's group 1 prints to the kitchen queue. KÖFTE is product group 1, set
        // through HYERI above.
        pos::SetGroupPrinter(QStringLiteral("01"), 1, kKitchen);
        pos::SetBillPrinter(QStringLiteral("01"), kTill);
        // Answers the touch login when it opens modally: department 01, waiter 1 with an empty
        // password. Any other modal form just returns 0.
        core::SetModalRunner([](QWidget *form) {
            auto *login = qobject_cast<TFTSLogin *>(form);
            if (!login)
                return 0;
            login->show();
            login->EDepKodu->setText(QStringLiteral("01"));
            login->EGarsonKodu->setText(QStringLiteral("1"));
            nvx::guarded([login] { login->BtnOkClick(); });
            // The form's own result tells the caller whether the login went through.
            return login->result();
        });
        TFMain form;
        form.show();
        // A click on the first table cell selects table 1, and its bill 5 becomes current.
        QTest::mouseClick(form.DBCMasa, Qt::LeftButton, {}, form.DBCMasa->cellRect(0).center());
        QCOMPARE(FDM->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsInteger(), 5);

        // The order and bill buttons are used from the bill page, and both flows return to the
        // tables page.
        form.MR->setCurrentIndex(TFMain::PageAdisyon);
        form.BtnSiparis->click();
        // The literal is split so the hex escape stops after two digits and does not take in the F
        // that follows.
        QVERIFY(m_spooler->waitForBytes(kKitchen).contains("2,00   K\x99" "FTE"));
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMasa));

        // The table is chosen again, because the order flow left the bill page.
        QTest::mouseClick(form.DBCMasa, Qt::LeftButton, {}, form.DBCMasa->cellRect(0).center());
        form.MR->setCurrentIndex(TFMain::PageAdisyon);
        form.BtnAdisyon->click();
        QVERIFY(m_spooler->waitForBytes(kTill).contains(" TOPLAM (TL) :                      20,00"));
        // After the bill, the table's state is 2 and its line is marked printed.
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT STATU FROM MASALAR")).toInt(), 2);
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT YAZ FROM ADSSATIR")).toInt(), 1);
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMasa));
        // The global template context is reset so it does not carry over into later tests.
        core::templateContext() = core::TemplateContext();
    }
};

NUVREX_TEST(TestBillPrint)
#include "tst_billprint.moc"
