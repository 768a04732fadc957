#pragma once
// A private print spooler for byte-exact print tests: cupsd runs as a child of the test on its
// own socket and folders, with a capture backend that appends each job's bytes to a file per
// queue. Starting it points CUPS_SERVER of this process at it (restored when it stops).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TestSpooler
{
public:
    TestSpooler() = default;
    ~TestSpooler();
    TestSpooler(const TestSpooler &) = delete;
    TestSpooler &operator=(const TestSpooler &) = delete;

    // Starts cupsd and waits until it answers; false with error set when it cannot.
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const;
    QString socketPath() const;

    // A raw queue whose device is the capture backend; removeQueue deletes it again.
    bool addQueue(const QString &name, QString *error = nullptr);
    bool removeQueue(const QString &name);
    bool setDefaultQueue(const QString &name);
    // A stopped queue keeps the jobs it takes and prints none (cupsdisable / cupsenable).
    bool setQueueStopped(const QString &name, bool stopped);
    // Stops cupsd answering (SIGSTOP) and lets it go on (SIGCONT): a hung spooler.
    void pause();
    void resume();

    // Jobs the backend has finished for the queue, and the bytes they delivered (all jobs).
    int capturedJobs(const QString &queue) const;
    QByteArray capturedBytes(const QString &queue) const;
    // Waits until the queue has delivered at least `jobs` jobs (or the time is up) and returns
    // the bytes of all of them.
    QByteArray waitForBytes(const QString &queue, int jobs = 1, int timeoutMs = 20000) const;
    // Forgets what the queue has delivered so far.
    void clearCaptured(const QString &queue);

private:
    QString path(const QString &rel) const;
    bool writeConfig(QString *error);
    bool run(const QString &program, const QStringList &args, QString *output = nullptr) const;

    QTemporaryDir m_dir{QStringLiteral("/tmp/nvxcups-XXXXXX")};
    QProcess m_cupsd;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    bool m_started = false;
};

// A started spooler with the given raw queues; null when cupsd is not installed.
std::unique_ptr<TestSpooler> startSpoolerWithQueues(const QStringList &queues);

} // namespace testsupport
