/*
 * Runs a private cupsd. writeConfig lays out the folders, the two configuration files and the
 * capture backend inside the temporary folder. start points CUPS_SERVER at the socket, launches
 * cupsd in the foreground and polls lpstat until it answers, so the lpadmin and cupsenable calls
 * that follow reach this daemon. The backend appends each job's bytes to out/<queue>.bin and one
 * line per job to out/<queue>.bin.jobs. capturedJobs counts those lines, and waitForBytes polls
 * that count. stop is called by a failing start and by the destructor; it resumes a paused daemon,
 * ends it and restores CUPS_SERVER.
 */
#include "testspooler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <signal.h>

namespace testsupport {

namespace {

// Called with no arguments, the backend prints its device line. Otherwise the "capture:" prefix is
// cut from DEVICE_URI to leave the output path, the data comes from the file in the sixth argument
// or else from stdin, and the job id ($1) is appended to the .jobs file only after the bytes are
// written.
const char kBackend[] =
    "#!/bin/sh\n"
    "# capture backend: appends each job to the file named by its device URI capture:/path\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
    "out=\"${DEVICE_URI#capture:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n"
    "echo \"$1\" >> \"$out.jobs\"\n"
    "exit 0\n";

// Empty perms leave the file's rights as they are. A failed open or a short write returns false.
bool writeText(const QString &path, const QByteArray &text, QFile::Permissions perms = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    return perms ? f.setPermissions(perms) : true;
}

} // namespace

TestSpooler::~TestSpooler()
{
    stop();
}

QString TestSpooler::path(const QString &rel) const
{
    return QDir(m_dir.path()).filePath(rel);
}

QString TestSpooler::socketPath() const
{
    return path(QStringLiteral("cups.sock"));
}

bool TestSpooler::writeConfig(QString *error)
{
    QDir root(m_dir.path());
    // The folders that the configuration below names.
    for (const char *d : {"etc", "etc/ppd", "etc/ssl", "spool", "spool/tmp", "cache", "state", "log", "bin",
                          "bin/backend", "out"})
        root.mkpath(QString::fromLatin1(d));
    // The backend runs as root when only its owner may touch it, so the captures need no
    // folder rights for the lp user.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The daemon's program folder is ours, so it can hold the capture backend, while its filters
    // and other helpers are links to the system's own. A failed link is ignored.
    for (const char *d : {"filter", "daemon", "cgi-bin", "monitor", "notifier", "driver"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(d), path(QStringLiteral("bin/") + QLatin1String(d)));
    const QString d = m_dir.path();
    // Every writable path lies below the temporary folder. Only the shared data folder is the
    // system's.
    const QByteArray files = QStringLiteral(
        "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
        "ServerBin %1/bin\nDataDir /usr/share/cups\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\nUser lp\nGroup lp\n").arg(d).toUtf8();
    // cupsd listens only on the socket file in our folder, with no authentication and access for
    // all, so lpadmin needs no credentials.
    const QByteArray conf = QStringLiteral(
        "LogLevel warn\nListen %1\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(socketPath()).toUtf8();
    // Stops at the first write that fails. The backend is owner-only, for the reason given above.
    const bool ok = writeText(path(QStringLiteral("cups-files.conf")), files)
        && writeText(path(QStringLiteral("cupsd.conf")), conf)
        && writeText(path(QStringLiteral("bin/backend/capture")), kBackend,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!ok && error)
        *error = QStringLiteral("cannot write the spooler configuration below ") + d;
    return ok;
}

// Merged channels, so the output handed back includes error text for messages such as addQueue's.
// After 30 s the program is killed and false is returned, with output left untouched.
bool TestSpooler::run(const QString &program, const QStringList &args, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A crash or a non-zero exit counts as failure.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestSpooler::start(QString *error)
{
    // A second start does nothing and reports success.
    if (m_started)
        return true;
    // Stopping on failure ends any daemon already launched and restores CUPS_SERVER once it has
    // been changed.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        stop();
        return false;
    };
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
        return fail(QStringLiteral("cupsd is not installed"));
    // writeConfig may already have filled error; that text is passed on to fail.
    if (!m_dir.isValid() || !writeConfig(error))
        return fail(error ? *error : QString());
    // Both whether the variable was set and its value are kept, so a variable set to empty is
    // restored as set.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socketPath().toUtf8());
    // Set before the launch, so the stop that a failure below calls restores CUPS_SERVER.
    m_started = true;
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so it stays the process m_cupsd tracks. -c and -s name the
    // two files written above.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                   path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(10000))
        return fail(QStringLiteral("cupsd did not start: ") + m_cupsd.errorString());
    const QDeadlineTimer deadline(20000);
    // Each pass first checks that cupsd is still alive, reporting its output if it has exited. It
    // then waits for the socket file and for lpstat -r, which goes through CUPS_SERVER, to
    // succeed.
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() != QProcess::Running)
            return fail(QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(m_cupsd.readAll()));
        if (QFileInfo::exists(socketPath()) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}))
            return true;
        QThread::msleep(50);
    }
    return fail(QStringLiteral("cupsd does not answer on ") + socketPath());
}

void TestSpooler::stop()
{
    // The daemon is resumed first so that a process stopped by pause can act on SIGTERM. If it has
    // not ended after 10 s, it is killed.
    resume();
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
    // CUPS_SERVER is restored only if start got as far as changing it.
    if (m_started) {
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_oldServer);
        else
            qunsetenv("CUPS_SERVER");
        m_started = false;
    }
}

bool TestSpooler::isRunning() const
{
    return m_started && m_cupsd.state() == QProcess::Running;
}

bool TestSpooler::addQueue(const QString &name, QString *error)
{
    QString out;
    // The device URI is "capture:" followed by <dir>/out/<name>.bin, which the backend turns back
    // into the path. -m raw passes the bytes through unfiltered, and -E lets the queue accept jobs
    // and print them.
    const QString uri = QStringLiteral("capture:") + path(QStringLiteral("out/") + name + QStringLiteral(".bin"));
    if (run(QStringLiteral("/usr/sbin/lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-v"), uri, QStringLiteral("-m"), QStringLiteral("raw"),
             QStringLiteral("-E")},
            &out))
        return true;
    if (error)
        *error = QStringLiteral("lpadmin failed for ") + name + QStringLiteral(": ") + out;
    return false;
}

bool TestSpooler::removeQueue(const QString &name)
{
    return run(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-x"), name});
}

bool TestSpooler::setDefaultQueue(const QString &name)
{
    return run(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), name});
}

bool TestSpooler::setQueueStopped(const QString &name, bool stopped)
{
    return run(stopped ? QStringLiteral("/usr/sbin/cupsdisable") : QStringLiteral("/usr/sbin/cupsenable"), {name});
}

void TestSpooler::pause()
{
    // Signals are sent only while the process runs, since processId is only meaningful then.
    if (m_cupsd.state() == QProcess::Running)
        ::kill(pid_t(m_cupsd.processId()), SIGSTOP);
}

void TestSpooler::resume()
{
    if (m_cupsd.state() == QProcess::Running)
        ::kill(pid_t(m_cupsd.processId()), SIGCONT);
}

int TestSpooler::capturedJobs(const QString &queue) const
{
    QFile f(path(QStringLiteral("out/") + queue + QStringLiteral(".bin.jobs")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // One line per finished job. Without the file the count is 0.
    return int(f.readAll().count('\n'));
}

QByteArray TestSpooler::capturedBytes(const QString &queue) const
{
    QFile f(path(QStringLiteral("out/") + queue + QStringLiteral(".bin")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TestSpooler::waitForBytes(const QString &queue, int jobs, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // Processing events lets code in this process that sends the job move forward while the loop
    // waits. After a timeout the bytes captured so far are returned anyway.
    while (capturedJobs(queue) < jobs && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return capturedBytes(queue);
}

void TestSpooler::clearCaptured(const QString &queue)
{
    // Removing both files resets the count and the bytes. The backend creates them again when it
    // next appends.
    QFile::remove(path(QStringLiteral("out/") + queue + QStringLiteral(".bin")));
    QFile::remove(path(QStringLiteral("out/") + queue + QStringLiteral(".bin.jobs")));
}

std::unique_ptr<TestSpooler> startSpoolerWithQueues(const QStringList &queues)
{
    // Returns null when cupsd is not installed. Any other failure to start it or to add a queue
    // aborts the test run.
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
        return nullptr;
    auto spooler = std::make_unique<TestSpooler>();
    QString error;
    if (!spooler->start(&error))
        qFatal("spooler: %s", qPrintable(error));
    for (const QString &q : queues)
        if (!spooler->addQueue(q, &error))
            qFatal("spooler: %s", qPrintable(error));
    return spooler;
}

} // namespace testsupport
