// Order tickets: one per preparation place with a printer and unsent lines, in place order, each
// with only its lines; lines marked sent only when their ticket reached the spooler.
#include "billingtest.h"
#include "testregistry.h"

#include <QTest>

using billingtest::BillingStation;
using billingtest::kBar;
using billingtest::kKitchen;

namespace {

// The shipped ticket with the bill of the fixture (table 1, waiter Ali, hall SALON); each line
// of the detail is followed by the line of its options.
QByteArray ticket(long long billNo, const QStringList &detail)
{
    // The date and time line holds fixed text, so a captured ticket can match only after
    // maskTicketClock has replaced its real clock.
    QStringList lines{QStringLiteral("=========================================="),
                      QStringLiteral("               SİPARİŞ FİŞİ"),
                      QStringLiteral("                   SALON"),
                      QStringLiteral("=========================================="),
                      QStringLiteral(" Masa   : 1                 Kişi: 1"),
                      QStringLiteral(" Garson : Ali"),
                      QStringLiteral(" Tarih  : DD.MM.YYYY  Saat: HH:MM:SS"),
                      QStringLiteral(" Adisyon: ") + QString::number(billNo),
                      QStringLiteral("------------------------------------------"),
                      QStringLiteral("     Adet x Ürün / Açıklama"),
                      QStringLiteral("------------------------------------------")};
    // The closing lines of the detail: the underline and the totals line (no summed column and
    // no text between the slots, so blank), split in two; then the detail line's own blank line.
    lines << detail << QStringLiteral(" =========================================") << QString() << QString()
          << QString() << QString() << QString() << QString() << QString();
    // The expected lines are turned into the same kind of bytes the spooler captures, so tickets
    // are compared byte for byte.
    return billingtest::rawBytes(lines, false);
}

} // namespace

// One spooler serves every test: it is started once in initTestCase, and init clears the captured
// jobs of each queue.
class TestSendOrders : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;

    // Waits for the given number of jobs on the queue, masks their clock lines and strips trailing
    // spaces. Each ticket carries one clock line, so any other count is only warned about, and the
    // bytes alone decide the comparison.
    QByteArray captured(const QString &queue, int jobs = 1)
    {
        int clocks = 0;
        const QByteArray bytes = billingtest::rstripLines(billingtest::maskTicketClock(m_spooler->waitForBytes(queue, jobs), &clocks));
        if (clocks != jobs)
            qWarning("ticket clock lines: %d", clocks);
        return bytes;
    }

private slots:
    // startSpooler may give no spooler, and init then skips every test.
    void initTestCase() { m_spooler = billingtest::startSpooler(); }
    void init()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        for (const QString &q : {kKitchen, kBar, billingtest::kTill})
            m_spooler->clearCaptured(q);
    }
    void cleanupTestCase() { m_spooler.reset(); }

    // Worked example: CAY (place 3) goes to the bar, KOFTE (place 1) to the kitchen, and CACIK
    // (place 2) has no printer. The messages come in place order, 1 before 3, and all three lines
    // end with the sent field at 1.
    void oneTicketPerPlaceInPlaceOrder()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("CAY"), 2);
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("CACIK")); // place 2 has no printer
        // The bill number is read before sending, for the header of the expected tickets.
        const long long billNo = st.billValue("FISCOUNTER");
        st.fdm->SendOrders();

        QCOMPARE(captured(kKitchen), ticket(billNo, {QStringLiteral("     1,00   KÖFTE"), QString()}));
        QCOMPARE(captured(kBar), ticket(billNo, {QStringLiteral("     2,00   ÇAY"), QString()}));
        QVERIFY(!billingtest::hasLoneTotalsText(captured(kKitchen)));
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 1);
        QCOMPARE(m_spooler->capturedJobs(kBar), 1);
        QCOMPARE(st.dialogs->texts(),
                 QStringList({QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderildi."),
                              QStringLiteral("3 Nolu Gruba ait 1 Adet Ürün BAR Adlı Yazıcıya Gönderildi.")}));
        QCOMPARE(st.lines(), QStringList({"CAY 2 1 0", "KOFTE 1 1 0", "CACIK 1 1 0"}));
        // SendingOrders is back to false once the send is over.
        QVERIFY(!st.fdm->SendingOrders);
    }

    // The second send holds only the new line of three KOFTE; the first line, already sent, is not
    // repeated, and the bar gets nothing.
    void sentLinesAreNotSentAgain()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.fdm->SendOrders();
        st.fdm->ReopenBills();
        st.addLine(QStringLiteral("KOFTE"), 3);
        st.fdm->SendOrders();
        // Two jobs are captured one after the other, so the check looks at the end of the bytes,
        // where the second ticket lies.
        const QByteArray both = captured(kKitchen, 2);
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 2);
        QVERIFY(both.endsWith(ticket(st.billValue("FISCOUNTER"), {QStringLiteral("     3,00   KÖFTE"), QString()})));
        QCOMPARE(m_spooler->capturedJobs(kBar), 0);
    }

    void failedTicketKeepsItsLinesUnsent()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("CAY"));
        // The kitchen queue refuses jobs only during this send and takes them again right after,
        // so the next send in this test can reach it.
        billingtest::setAccepting(kKitchen, false);
        st.fdm->SendOrders();
        billingtest::setAccepting(kKitchen, true);

        // KOFTE stays unsent (0) because its ticket failed, while CAY, whose bar ticket got
        // through, is marked.
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 0 0", "CAY 1 1 0"}));
        QVERIFY(st.dialogs->texts().contains(
            QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderilemedi.")));
        // Waits for the bar job before counting, so the count does not run ahead of the spooler.
        m_spooler->waitForBytes(kBar);
        QCOMPARE(m_spooler->capturedJobs(kBar), 1);

        // The next order sends what the kitchen missed, and only that.
        m_spooler->clearCaptured(kBar);
        st.fdm->SendOrders();
        QCOMPARE(captured(kKitchen), ticket(st.billValue("FISCOUNTER"), {QStringLiteral("     1,00   KÖFTE"), QString()}));
        QCOMPARE(m_spooler->capturedJobs(kBar), 0);
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0", "CAY 1 1 0"}));
    }

    // With order tickets switched off nothing is printed, the line stays unsent and no message is
    // shown.
    void ticketsOffPrintAndMarkNothing()
    {
        BillingStation st;
        st.setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.fdm->SendOrders();
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 0 0"}));
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 0);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    // Place 10 of department 01 gets the kitchen printer too. Both tickets go to the kitchen,
    // KOFTE (place 1) before CAY (place 10), so places are taken in numeric order.
    void anyPlaceUpToTenHasItsPrinter()
    {
        BillingStation st;
        st.exec("UPDATE URUN SET HYERI=10 WHERE KODU='CAY'");
        pos::SetGroupPrinter(QStringLiteral("01"), 10, kKitchen);
        st.openBill();
        st.addLine(QStringLiteral("CAY"));
        st.addLine(QStringLiteral("KOFTE"));
        st.fdm->SendOrders();
        const QByteArray both = captured(kKitchen, 2);
        const long long billNo = st.billValue("FISCOUNTER");
        QCOMPARE(both, ticket(billNo, {QStringLiteral("     1,00   KÖFTE"), QString()}) + ticket(billNo, {QStringLiteral("     1,00   ÇAY"), QString()}));
        QCOMPARE(m_spooler->capturedJobs(kBar), 0);
    }

    void optionsPrintUnderTheirProduct()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 2);
        // The options text goes into ACIKLAMA of the single line and prints on its own line under
        // the product.
        st.exec("UPDATE ADSSATIR SET ACIKLAMA=' +Acılı -Soğan'");
        st.fdm->SendOrders();
        QCOMPARE(captured(kKitchen), ticket(st.billValue("FISCOUNTER"), {QStringLiteral("     2,00   KÖFTE"),
                                                                          QStringLiteral("            +Acılı -Soğan")}));
    }

    // By default the waiter is told and nothing is warned; '0' for both shows nothing. With the
    // warning on, each place of department 01 without a printer (2 and 4 to 10, since 1 and 3 have
    // one) adds a notice after the send message.
    void waiterMessageAndMissingPrinterNotice_data()
    {
        QTest::addColumn<QString>("tell");
        QTest::addColumn<QString>("warn");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("defaults") << QString() << QString()
                                  << QStringList{QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderildi.")};
        QTest::newRow("quiet") << "0" << "0" << QStringList{};
        QStringList warned{QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderildi.")};
        for (int place : {2, 4, 5, 6, 7, 8, 9, 10})
            warned << QStringLiteral("01 Nolu Departman %1.GrupYazicisi Bulunamadı.").arg(place);
        QTest::newRow("warn") << "1" << "1" << warned;
    }
    void waiterMessageAndMissingPrinterNotice()
    {
        QFETCH(QString, tell);
        QFETCH(QString, warn);
        QFETCH(QStringList, texts);
        BillingStation st;
        // An empty value leaves the setting unwritten, so its default applies.
        if (!tell.isEmpty())
            st.setting(pos::keys::SecSiparisTr, pos::keys::KeyTellWaiter, tell);
        if (!warn.isEmpty())
            st.setting(pos::keys::SecPrinters, pos::keys::KeyWarnNoOrderPrinter, warn);
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        // Messages from opening the bill and adding the line are cleared, so only those of the
        // send are compared.
        st.dialogs->clear();
        st.fdm->SendOrders();
        QCOMPARE(st.dialogs->texts(), texts);
        // The line is marked sent in every row, whatever messages are shown.
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0"}));
    }

    void emptyDepartmentCodeMeansHallOne()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        // With no department code the send falls back to '01', writes it back to DepartmentCode
        // and still prints on the kitchen queue.
        st.fdm->DepartmentCode.clear();
        st.fdm->SendOrders();
        QCOMPARE(st.fdm->DepartmentCode, QStringLiteral("01"));
        QCOMPARE(m_spooler->waitForBytes(kKitchen).isEmpty(), false);
    }
};

// NUVREX_TEST names the class for the test runner, and the moc include after it serves the
// Q_OBJECT class declared here.
NUVREX_TEST(TestSendOrders)
#include "tst_sendorders.moc"
