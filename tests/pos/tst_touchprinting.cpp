// Printing from a touch never hangs and never loses an order: queues that would not print count
// as not sent, a spooler that does not answer is waited for a bounded time while the screen
// paints, an empty template refuses, an order's tickets go out together; the touches write in
// few commits and read no setting twice.
#include "billingtest.h"
#include "testregistry.h"

#include "core/db/moravindb.h"
#include "core/fsdm/globals.h"
#include "platform/print/spooler.h"
#include "pos/billing/billbuttons.h"
#include "pos/touchsettings.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using billingtest::BillingStation;
using billingtest::kBar;
using billingtest::kKitchen;
using billingtest::kTill;

namespace {

const QString kCold = QStringLiteral("SOGUK");

// Durable commits and statements on a connection while it lives: a write outside a transaction,
// or the COMMIT of a transaction that wrote.
class StatementWatch
{
public:
    explicit StatementWatch(TMoravinDB *db)
        : m_db(db->sqliteHandle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, trace, this);
    }
    ~StatementWatch() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int commits = 0;
    QStringList statements;

private:
    static int trace(unsigned, void *self, void *p, void *)
    {
        auto *w = static_cast<StatementWatch *>(self);
        auto *st = static_cast<sqlite3_stmt *>(p);
        const QString sql = QString::fromUtf8(sqlite3_sql(st)).trimmed();
        w->statements << sql;
        if (sql.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive))
            w->m_changesAtBegin = sqlite3_total_changes(w->m_db);
        else if (sql.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive))
            w->commits += sqlite3_total_changes(w->m_db) != w->m_changesAtBegin ? 1 : 0;
        else if (!sqlite3_stmt_readonly(st) && sqlite3_get_autocommit(w->m_db))
            ++w->commits;
        return 0;
    }
    sqlite3 *m_db;
    int m_changesAtBegin = 0;
};

struct Screen {
    QStringList steps;
    pos::BillingScreen screen()
    {
        return {[this] { steps << QStringLiteral("tables"); }, [this] { steps << QStringLiteral("refresh"); },
                [this] { steps << QStringLiteral("payment"); }};
    }
};

// A widget that counts its paintings, repainted every 50 ms while it lives.
class Painted : public QWidget
{
public:
    Painted()
    {
        resize(120, 80);
        button = new QPushButton(QStringLiteral("Sipariş"), this);
        connect(button, &QPushButton::clicked, [this] { ++touched; });
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
        m_timer.start(50);
    }
    int paints = 0;
    int touched = 0;
    QPushButton *button = nullptr;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }

private:
    QTimer m_timer;
};

void emptyTemplate(BillingStation &st, const QString &name)
{
    QFile f(st.folder.filePath(QStringLiteral("Tsr/") + name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

} // namespace

class TestTouchPrinting : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;

private slots:
    void initTestCase() { m_spooler = testsupport::startSpoolerWithQueues({kKitchen, kCold, kBar, kTill}); }
    void init()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        for (const QString &q : {kKitchen, kCold, kBar, kTill})
            m_spooler->clearCaptured(q);
    }
    void cleanup()
    {
        if (!m_spooler)
            return;
        m_spooler->resume();
        for (const QString &q : {kKitchen, kCold, kBar, kTill})
            m_spooler->setQueueStopped(q, false);
        nvx::setSpoolerAnswerTimeoutMs(0);
    }
    void cleanupTestCase() { m_spooler.reset(); }

    // A stopped kitchen printer would keep the ticket and print nothing.
    void stoppedPrinterLeavesItsLinesUnsent()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("CAY"));
        QVERIFY(m_spooler->setQueueStopped(kKitchen, true));
        st.fdm->SendOrders();
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 0 0", "CAY 1 1 0"}));
        QVERIFY(st.dialogs->texts().contains(
            QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderilemedi.")));
        QVERIFY(!m_spooler->waitForBytes(kBar).isEmpty());
        // Nothing was left waiting in the stopped queue to print as well once it runs again.
        QVERIFY(m_spooler->setQueueStopped(kKitchen, false));
        QTest::qWait(300);
        QCOMPARE(m_spooler->capturedJobs(kKitchen), 0);
    }

    void stoppedBillPrinterMarksNothing()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        QVERIFY(m_spooler->setQueueStopped(kTill, true));
        Screen s;
        pos::BillButtonClick(*st.fdm, s.screen());
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0"}));
        QCOMPARE(st.tableState(), 1);
        QVERIFY(st.dialogs->texts().contains(QStringLiteral("Error:StartDocPrinter!")));
    }

    // cupsd stopped: the order returns within the answer time with its lines unsent and says so;
    // meanwhile the screen paints and a second touch is dropped, not run inside the first.
    void silentSpoolerOrderReturnsWithLinesUnsent()
    {
        nvx::setSpoolerAnswerTimeoutMs(1500);
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("CAY"));
        Painted screen;
        const int paintsBefore = screen.paints;
        QTimer::singleShot(400, screen.button, [&] { QTest::mouseClick(screen.button, Qt::LeftButton); });
        st.dialogs->clear();
        m_spooler->pause();
        QElapsedTimer clock;
        clock.start();
        Screen s;
        pos::OrderButtonClick(*st.fdm, s.screen());
        const qint64 waited = clock.elapsed();
        m_spooler->resume();

        QVERIFY2(waited < 1500 + 3000, qPrintable(QString::number(waited)));
        QCOMPARE(st.lines(), QStringList({"CAY 1 0 0", "KOFTE 1 0 0"})); // merged, so in new order
        QCOMPARE(st.dialogs->texts(),
                 QStringList({"Error:OpenPrinter!", "1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderilemedi.",
                              "Error:OpenPrinter!", "3 Nolu Gruba ait 1 Adet Ürün BAR Adlı Yazıcıya Gönderilemedi."}));
        QCOMPARE(s.steps, QStringList({"tables", "refresh"}));
        QVERIFY(screen.paints > paintsBefore);
        QCOMPARE(screen.touched, 0);

        // The spooler back: the next order sends both.
        st.fdm->ReopenBills();
        pos::OrderButtonClick(*st.fdm, s.screen());
        QVERIFY(m_spooler->waitForBytes(kKitchen).contains("K\x99" "FTE"));
        QCOMPARE(st.lines(), QStringList({"CAY 1 1 0", "KOFTE 1 1 0"}));
        QCOMPARE(screen.touched, 0);
    }

    void emptyTemplateRefusesAndMarksNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ticket") << pos::keys::TicketTemplate;
        QTest::newRow("bill") << pos::keys::BillTemplate;
    }
    void emptyTemplateRefusesAndMarksNothing()
    {
        QFETCH(QString, name);
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        emptyTemplate(st, name);
        Screen s;
        if (name == pos::keys::TicketTemplate) {
            st.fdm->SendOrders();
            QCOMPARE(st.lines(), QStringList({"KOFTE 1 0 0"}));
            QVERIFY(st.dialogs->texts().contains(
                QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün MUTFAK Adlı Yazıcıya Gönderilemedi.")));
        } else {
            pos::BillButtonClick(*st.fdm, s.screen());
            QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0"})); // sent by the bill's orders, not printed
            QCOMPARE(st.tableState(), 1);
        }
        QVERIFY(st.dialogs->texts().contains(st.folder.filePath(QStringLiteral("Tsr/")) + name
                                             + QStringLiteral(" Form Dosyasında Yazdırılacak Satır Yok")));
        QTest::qWait(200);
        QCOMPARE(m_spooler->capturedJobs(name == pos::keys::TicketTemplate ? kKitchen : kTill), 0);
    }

    // With the spooler held still while the tickets start, a ticket sent after another would only
    // start once that one was answered: every ticket starting before any is answered shows they
    // went out together, so an order takes about one ticket's time, not three.
    void threePlacesTicketsGoTogether()
    {
        BillingStation st;
        pos::SetGroupPrinter(QStringLiteral("01"), 2, kCold);
        ClearParamCache();
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("CACIK"));
        st.addLine(QStringLiteral("CAY"));
        QList<nvx::SpoolResult> seen;
        const auto previous = nvx::setSpoolObserver([&](const QList<nvx::SpoolResult> &r) { seen << r; });
        m_spooler->pause();
        QTimer::singleShot(300, [this] { m_spooler->resume(); });
        st.fdm->SendOrders();
        nvx::setSpoolObserver(previous);

        QCOMPARE(seen.size(), 3);
        for (const nvx::SpoolResult &a : seen)
            for (const nvx::SpoolResult &b : seen)
                QVERIFY(a.startedNs < b.endedNs);
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0", "CACIK 1 1 0", "CAY 1 1 0"}));
        for (const QString &q : {kKitchen, kCold, kBar})
            QVERIFY(!m_spooler->waitForBytes(q).isEmpty());
    }

    // The writes of a touch, committed as few times as its steps allow; a failed ticket still
    // leaves its lines unsent. A bill that still has orders to send commits once more, before its
    // tickets go out.
    void touchesCommitFewTimes_data()
    {
        QTest::addColumn<QString>("touch");
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("order") << "order" << 3 << QStringList{"CAY 1 1 0", "KOFTE 3 1 0"};
        QTest::newRow("order, bar refusing") << "order refused" << 3 << QStringList{"CAY 1 0 0", "KOFTE 3 1 0"};
        QTest::newRow("bill") << "bill" << 2 << QStringList{"CAY 1 1 1", "KOFTE 3 1 1"};
        QTest::newRow("bill with orders to send") << "bill sending" << 3 << QStringList{"CAY 1 1 1", "KOFTE 3 1 1"};
    }
    void touchesCommitFewTimes()
    {
        QFETCH(QString, touch);
        QFETCH(int, most);
        QFETCH(QStringList, lines);
        BillingStation st;
        pos::ReadTouchSettings(*st.fdm);
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.addLine(QStringLiteral("KOFTE"), 2);
        st.addLine(QStringLiteral("CAY"));
        Screen s;
        if (touch == u"bill") {
            pos::OrderButtonClick(*st.fdm, s.screen());
            st.fdm->ReopenBills();
        }
        st.fdm->WaiterCode = QStringLiteral("G2"); // the bill is stamped with the sending waiter
        if (touch == u"order refused")
            billingtest::setAccepting(kBar, false);
        int commits = 0;
        {
            StatementWatch watch(st.fsdm.DB);
            if (touch.startsWith(QLatin1String("bill")))
                pos::BillButtonClick(*st.fdm, s.screen());
            else
                pos::OrderButtonClick(*st.fdm, s.screen());
            commits = watch.commits;
        }
        billingtest::setAccepting(kBar, true);
        QVERIFY2(commits <= most, qPrintable(QString::number(commits)));
        QCOMPARE(st.lines(), lines);
    }

    // The department's settings are read once, missing ones written in one commit; an order then
    // reads none of them again.
    void settingsAreReadOnceForTheTouches()
    {
        BillingStation st;
        ParamCacheActive = true;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        const int rowsBefore = st.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt();
        {
            StatementWatch watch(st.fsdm.DB);
            pos::ReadTouchSettings(*st.fdm);
            QCOMPARE(watch.commits, 1);
        }
        QVERIFY(st.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt() > rowsBefore + 5);
        Screen s;
        StatementWatch watch(st.fsdm.DB);
        pos::OrderButtonClick(*st.fdm, s.screen());
        ParamCacheActive = false;
        QCOMPARE(watch.statements.filter(QStringLiteral("CONFIG")), QStringList());
        QCOMPARE(st.lines(), QStringList({"KOFTE 1 1 0"}));
    }
};

NUVREX_TEST(TestTouchPrinting)
#include "tst_touchprinting.moc"
