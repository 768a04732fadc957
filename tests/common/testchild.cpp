/*
 * Runs both sides of the crash tests. The parent side starts this binary again with "-child NAME"
 * and the kill point in NUVREX_KILL_AT, then reads the lines the child printed with the "child:"
 * prefix into a key/value table. The child side counts points in passPoint and sends itself
 * SIGKILL at the chosen count. everyKillPoint builds on runChild: one counting run, then one run
 * per point, and it compares the state each run left. The routine table and the point counter are
 * function-local statics that both sides share within one process.
 */
#include "testchild.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace testsupport {

namespace {

// The parent sets this variable in the child's environment, and passPoint reads it.
const char *const kKillAt = "NUVREX_KILL_AT";
// Only stdout lines that start with this prefix are reports. All other output of the child is
// ignored.
const QByteArray kTold = "child:";

// A function-local static, so that NUVREX_TEST_CHILD registrations made during static
// initialization of other files find the table already built, whatever order the files initialize
// in.
QHash<QString, ChildRoutine> &routines()
{
    static QHash<QString, ChildRoutine> r;
    return r;
}

int &passed()
{
    static int n = 0;
    return n;
}

} // namespace

// Returns true only so that the macro can store the result in a static bool, which makes the call
// run at start-up. Registering a name a second time replaces the routine.
bool registerChild(const QString &name, ChildRoutine routine)
{
    routines().insert(name, std::move(routine));
    return true;
}

std::optional<int> runChildFromArguments(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("-child"));
    // A "-child" with no name after it counts as no child, so the suites run as usual.
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    const auto it = routines().constFind(args.at(at + 1));
    // An unknown name exits with 2, so the parent sees a failed run instead of a run of the
    // suites.
    if (it == routines().constEnd()) {
        std::fprintf(stderr, "no child named %s\n", qPrintable(args.at(at + 1)));
        return 2;
    }
    return (*it)();
}

ChildResult runChild(const QString &name, int killAt, int timeoutMs, const QHash<QString, QString> &environment)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKillAt), QString::number(killAt));
    for (auto it = environment.constBegin(); it != environment.constEnd(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), name});
    ChildResult r;
    r.finished = p.waitForFinished(timeoutMs);
    // On timeout the child is killed here, so its exit status becomes CrashExit. A hung child
    // therefore reports killed as true, with finished false.
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.errors = p.readAllStandardError();
    // For example, "child:folder=/tmp/x" gives told["folder"] = "/tmp/x". An empty key is skipped,
    // the value may itself contain '=', and a later line with the same key overwrites an earlier
    // one.
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith(kTold))
            continue;
        const QString text = QString::fromUtf8(line.mid(kTold.size())).trimmed();
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq > 0)
            r.told.insert(text.left(eq), text.mid(eq + 1));
    }
    return r;
}

void removeChildFolder(const QString &folder)
{
    // Removes only paths strictly below the temporary folder. The appended '/' rules out the
    // temporary folder itself and siblings such as "/tmpx", and cleanPath resolves "..", so
    // "/tmp/../etc" is refused.
    if (!folder.isEmpty() && QDir::cleanPath(folder).startsWith(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/')))
        QDir(folder).removeRecursively();
}

void passPoint()
{
    // Read once per process. An unset variable gives 0, and no count reaches 0 because the first
    // pass already makes the count 1.
    static const int killAt = qEnvironmentVariableIntValue(kKillAt);
    // SIGKILL runs no destructors or flushes, so the folder holds what a hard crash leaves.
    if (++passed() == killAt)
        ::kill(::getpid(), SIGKILL);
}

int pointsPassed()
{
    return passed();
}

void tellParent(const QString &key, const QString &value)
{
    // Flushed at once, because buffered output would be lost if a later SIGKILL ends the child.
    std::printf("%s%s=%s\n", kTold.constData(), qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

void everyKillPoint(const QString &child, const std::function<QString(const QString &folder)> &state, const QString &given)
{
    // The run with killAt 0 never dies and reports its count as "points". points() gives -1 when
    // the child did not report one.
    const ChildResult counted = runChild(child, 0);
    QVERIFY2(counted.finished && !counted.killed && counted.exitCode == 0, counted.errors.constData());
    const int points = counted.points();
    QVERIFY2(points >= 1, qPrintable(QString::number(points)));
    QStringList left;
    // There are points+1 runs, so the child must pass one more point after the ones it counted.
    // With 3 points, runs k=1..4 fill left[0..3], and left[3] is the state after all points.
    for (int k = 1; k <= points + 1; ++k) {
        const ChildResult r = runChild(child, k);
        QVERIFY2(r.killed, qPrintable(QStringLiteral("point %1: %2").arg(k).arg(QString::fromUtf8(r.errors))));
        left << state(r.folder());
        removeChildFolder(r.folder());
        // Catches failures raised inside state(), because a QVERIFY there returns only from that
        // callback.
        if (QTest::currentTestFailed())
            return;
    }
    // Without a given state the first run becomes the baseline, so the comparison below only has
    // meaning when given is set.
    const QString before = given.isEmpty() ? left.first() : given;
    const QString after = left.last();
    QCOMPARE(left.first(), before);
    QVERIFY2(after != before, qPrintable(after));
    // A run killed at any point from 1 to points must leave exactly the state before or the state
    // after, never anything in between.
    for (int k = 1; k <= points; ++k)
        QVERIFY2(left.at(k - 1) == before || left.at(k - 1) == after,
                 qPrintable(QStringLiteral("point %1 of %2 left:\n%3\nbefore:\n%4\nafter:\n%5")
                                .arg(k)
                                .arg(points)
                                .arg(left.at(k - 1), before, after)));
}

} // namespace testsupport
