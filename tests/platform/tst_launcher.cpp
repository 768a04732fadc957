// The desktop launcher: programs found on PATH and started with argument lists.
#include "platform/launcher.h"
#include "platform/qtlauncher.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QFile>
#include <QTest>

namespace {

// A stand-in program that writes each of its arguments on a line of out.txt.
void fakeProgram(const testsupport::TestFolder &folder, const QString &name)
{
    // The script overwrites out.txt on each run, one argument per line, with the output path held
    // in double quotes.
    folder.writeFile("bin/" + name,
                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + folder.filePath("out.txt").toUtf8() + "\"\n");
    // Without the execute bit, the lookup on PATH would not find the script.
    QFile::setPermissions(folder.filePath("bin/" + name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Saves PATH when built and puts it back when destroyed, so early returns from failed checks still
// restore it.
struct PathGuard {
    QByteArray old = qgetenv("PATH");
    ~PathGuard() { qputenv("PATH", old); }
};

// Records each call as text, starts nothing, and reports success.
class RecordingLauncher : public nvx::Launcher
{
public:
    QStringList calls;
    bool openDocument(const QString &p) override { calls << "open " + p; return true; }
    bool editText(const QString &p) override { calls << "edit " + p; return true; }
    bool calculator() override { calls << "calc"; return true; }
    bool start(const QString &p, const QStringList &) override { calls << "start " + p; return true; }
};

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void editorGetsThePathAsOneArgument();
    void firstCandidateOnPathWins();
    void nothingFoundIsFailure();
    void launcherIsReplaceable();
};

// The argument holds a semicolon and spaces that a shell would split. It must reach the program as
// a single argument: the folder's file path, with the backslash turned into a slash and the
// upper-case names matched to the file on disk.
void TestLauncher::editorGetsThePathAsOneArgument()
{
    testsupport::TestFolder folder;
    PathGuard guard;
    fakeProgram(folder, "gedit");
    folder.writeFile("tsr/adisyon; rm -rf x.rpf", "x");
    qputenv("PATH", folder.filePath("bin").toUtf8());
    nvx::QtLauncher launcher;
    QVERIFY(launcher.editText("TSR\\ADISYON; rm -rf x.rpf"));
    // The program runs on its own, so the output file is polled for up to 10000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(folder.readFile("out.txt"), folder.filePath("tsr/adisyon; rm -rf x.rpf").toUtf8() + "\n", 10000);
}

void TestLauncher::firstCandidateOnPathWins()
{
    testsupport::TestFolder folder;
    PathGuard guard;
    fakeProgram(folder, "xdg-open");
    fakeProgram(folder, "kate");
    fakeProgram(folder, "kcalc");
    qputenv("PATH", folder.filePath("bin").toUtf8());
    // findProgram returns the full path of the entry it chooses. Programs on PATH that are not in
    // a candidate list are passed over.
    QCOMPARE(nvx::findProgram(nvx::textEditorCandidates()), folder.filePath("bin/kate"));
    QCOMPARE(nvx::findProgram(nvx::calculatorCandidates()), folder.filePath("bin/kcalc"));
}

void TestLauncher::nothingFoundIsFailure()
{
    testsupport::TestFolder folder;
    PathGuard guard;
    // PATH points to a directory that holds no programs, so every lookup fails and each call
    // returns false.
    qputenv("PATH", folder.filePath("bin").toUtf8());
    nvx::QtLauncher launcher;
    QVERIFY(!launcher.calculator());
    QVERIFY(!launcher.editText("a.txt"));
    QVERIFY(!launcher.start("no-such-program-here", {}));
}

void TestLauncher::launcherIsReplaceable()
{
    auto recording = std::make_shared<RecordingLauncher>();
    // setLauncher returns the launcher it replaces, and nvx::launcher() returns the current one.
    // Paths reach the replacement unchanged, backslash included.
    auto previous = nvx::setLauncher(recording);
    nvx::launcher().calculator();
    nvx::launcher().editText("Tsr\\A.RPF");
    QCOMPARE(recording->calls, QStringList({"calc", "edit Tsr\\A.RPF"}));
    // Putting the old launcher back must return the recording one, which shows the swap took
    // place.
    QCOMPARE(nvx::setLauncher(previous), std::shared_ptr<nvx::Launcher>(recording));
}

NUVREX_TEST(TestLauncher)
#include "tst_launcher.moc"
