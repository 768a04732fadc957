// Raw jobs on a private spooler: several printers at once, a printer's jobs in order, queues that
// would not print, and a spooler that does not answer.
#include "platform/print/spooler.h"
#include "platform/print/spoolersession.h"
#include "testregistry.h"
#include "testspooler.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

nvx::SpoolJob job(const QString &printer, const QByteArray &data, bool exact = true)
{
    nvx::SpoolJob j;
    j.printer = printer;
    j.exactName = exact;
    j.title = QStringLiteral("SIPARIS.RPF");
    j.data = data;
    return j;
}

// A widget that counts its paintings.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestSpooler : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;
    const QStringList m_queues = {"MUTFAK1", "MUTFAK2", "SOGUK", "BAR"};

private slots:
    void initTestCase()
    {
        m_spooler = testsupport::startSpoolerWithQueues(m_queues);
        if (!m_spooler)
            QSKIP("cupsd is not installed");
    }
    void init()
    {
        for (const QString &q : m_queues)
            m_spooler->clearCaptured(q);
    }
    void cleanup()
    {
        m_spooler->resume();
        nvx::setSpoolerAnswerTimeoutMs(0);
    }
    void cleanupTestCase() { m_spooler.reset(); }

    // With the spooler held still while the jobs start, a job sent after another would only start
    // once that one ended; every job starting before any ends shows they went out together.
    void printersAtOnceEachPrintersJobsInOrder()
    {
        m_spooler->pause();
        QTimer::singleShot(300, [this] { m_spooler->resume(); });
        const QList<nvx::SpoolResult> r = nvx::sendRawJobs(
            {job("MUTFAK1", "kitchen 1\r\n"), job("SOGUK", "cold\r\n"), job("BAR", "bar\r\n"), job("MUTFAK1", "kitchen 2\r\n")});
        QCOMPARE(r.size(), 4);
        for (const nvx::SpoolResult &x : r)
            QVERIFY2(x.sent(), qPrintable(x.error));
        for (int a : {0, 1, 2})
            for (int b : {0, 1, 2})
                QVERIFY(r.at(a).startedNs < r.at(b).endedNs);
        QVERIFY(r.at(3).startedNs >= r.at(0).endedNs); // the same printer's next job waits its turn
        QCOMPARE(m_spooler->waitForBytes("MUTFAK1", 2), QByteArray("kitchen 1\r\nkitchen 2\r\n"));
        QCOMPARE(m_spooler->waitForBytes("SOGUK"), QByteArray("cold\r\n"));
        QCOMPARE(m_spooler->waitForBytes("BAR"), QByteArray("bar\r\n"));
    }

    void queuesThatWouldNotPrint_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("status");
        QTest::newRow("stopped") << "SOGUK" << true << false << int(nvx::SpoolResult::Stopped);
        QTest::newRow("not accepting") << "SOGUK" << false << true << int(nvx::SpoolResult::NotAccepting);
        QTest::newRow("no such queue") << "YOK" << false << false << int(nvx::SpoolResult::NoPrinter);
    }
    void queuesThatWouldNotPrint()
    {
        QFETCH(QString, printer);
        QFETCH(bool, stop);
        QFETCH(bool, refuse);
        QFETCH(int, status);
        if (stop)
            QVERIFY(m_spooler->setQueueStopped(printer, true));
        if (refuse)
            QProcess::execute(QStringLiteral("/usr/sbin/cupsreject"), {printer});
        const nvx::SpoolResult r = nvx::sendRawJobs({job(printer, "x")}).value(0);
        if (stop)
            m_spooler->setQueueStopped(printer, false);
        if (refuse)
            QProcess::execute(QStringLiteral("/usr/sbin/cupsaccept"), {printer});
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.jobId, 0);
        QVERIFY(r.queues.contains(QStringLiteral("BAR")));
        QTest::qWait(300);
        QCOMPARE(m_spooler->capturedJobs("SOGUK"), 0);
    }

    void partOfANameTakesTheLaterQueue()
    {
        const nvx::SpoolResult r = nvx::sendRawJobs({job("MUTFAK", "x", false)}).value(0);
        QVERIFY(r.sent());
        QCOMPARE(r.printer, QStringLiteral("MUTFAK2"));
        QCOMPARE(nvx::sendRawJobs({job("MUTFAK", "x", true)}).value(0).status, nvx::SpoolResult::NoPrinter);
    }

    // cupsd stopped: the wait ends at its limit with nothing sent, the screen keeps painting and a
    // touch made meanwhile is dropped, not run inside the wait.
    void silentSpoolerDoesNotHoldTheScreen()
    {
        nvx::setSpoolerAnswerTimeoutMs(1500);
        PaintCounter screen;
        screen.resize(100, 100);
        QPushButton button(QStringLiteral("Sipariş"), &screen);
        int touched = 0;
        connect(&button, &QPushButton::clicked, [&] { ++touched; });
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const int paintsBefore = screen.paints;
        QTimer repaint;
        connect(&repaint, &QTimer::timeout, &screen, [&] { screen.update(); });
        repaint.start(50);
        QTimer::singleShot(400, &button, [&] { QTest::mouseClick(&button, Qt::LeftButton); });

        m_spooler->pause();
        QElapsedTimer clock;
        clock.start();
        const QList<nvx::SpoolResult> r = nvx::sendRawJobs({job("MUTFAK1", "a"), job("BAR", "b")});
        const qint64 waited = clock.elapsed();
        repaint.stop();
        QVERIFY2(waited < 1500 + 3000, qPrintable(QString::number(waited)));
        for (const nvx::SpoolResult &x : r)
            QCOMPARE(x.status, nvx::SpoolResult::NoAnswer);
        QVERIFY(screen.paints > paintsBefore);
        QCOMPARE(touched, 0);

        m_spooler->resume();
        QVERIFY(nvx::sendRawJobs({job("BAR", "again")}).value(0).sent());
        // Only the job sent after the spooler came back prints: the one it never answered is
        // not printed beside the one the waiter will send again.
        QByteArray bar;
        QDeadlineTimer patience(20000);
        while (!(bar = m_spooler->capturedBytes("BAR")).contains("again") && !patience.hasExpired())
            QTest::qWait(20);
        QVERIFY2(bar == "again", bar.constData());
        QCOMPARE(touched, 0);
    }

    // A sender whose waiter has stopped waiting makes no job, even when the spooler answers
    // quickly again before the next poll of its patience: the waiter will send it again.
    void noJobOnceTheWaiterGaveUp()
    {
        {
            nvx::detail::SpoolerSession late([] { return false; });
            const nvx::SpoolResult r = late.send(job("BAR", "late"));
            QCOMPARE(r.status, nvx::SpoolResult::NoAnswer);
            QCOMPARE(r.jobId, 0);
        }
        QVERIFY(nvx::sendRawJobs({job("BAR", "again")}).value(0).sent());
        QByteArray bar;
        QDeadlineTimer patience(20000);
        while (!(bar = m_spooler->capturedBytes("BAR")).contains("again") && !patience.hasExpired())
            QTest::qWait(20);
        QCOMPARE(bar, QByteArray("again"));
    }

    void queuesAreReadWithinTheAnswerTime()
    {
        QStringList queues;
        QString def;
        QVERIFY(m_spooler->setDefaultQueue("SOGUK"));
        QVERIFY(nvx::readSpoolerQueues(queues, &def));
        for (const QString &q : m_queues)
            QVERIFY(queues.contains(q));
        QCOMPARE(def, QStringLiteral("SOGUK"));
        nvx::setSpoolerAnswerTimeoutMs(500);
        m_spooler->pause();
        QVERIFY(!nvx::readSpoolerQueues(queues));
    }
};

NUVREX_TEST(TestSpooler)
#include "tst_spooler.moc"
