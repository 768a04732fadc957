// The program folder and the path helper: "\" and any case resolved against what exists.
#include "platform/paths.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Each test makes its own TestFolder and builds the expected paths from that folder's cleaned
// path, so while a TestFolder lives, nvx::programDir() is that folder.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void programDirFollowsHome();
    void resolve_data();
    void resolve();
    void absolutePathsAreResolvedToo();
    void ensureDirReusesAFolderOfOtherCase();
    void plainFileName_data();
    void plainFileName();
};

void TestPaths::programDirFollowsHome()
{
    testsupport::TestFolder folder;
    QCOMPARE(nvx::programDir(), QDir::cleanPath(folder.path()));
    qunsetenv("NUVREX_HOME");
    // With NUVREX_HOME unset, the program folder falls back to the folder of the running
    // executable.
    QCOMPARE(nvx::programDir(), QCoreApplication::applicationDirPath());
}

void TestPaths::resolve_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // below the program folder

    // Each backslash becomes a slash and each part is matched, whatever its case, against what
    // exists: the file written in resolve() is tsr/adisyon.rpf.
    QTest::newRow("backslash and case") << "Tsr\\ADISYON.RPF" << "tsr/adisyon.rpf";
    // Both LNG and Lng exist, so a part spelled exactly like one entry takes that entry over the
    // other.
    QTest::newRow("exact spelling preferred") << "LNG\\x.txt" << "LNG/x.txt";
    QTest::newRow("exact spelling preferred, other") << "Lng\\x.txt" << "Lng/x.txt";
    // tsr is found, but YENI matches nothing, so YENI and every part after it keep the input's
    // spelling.
    QTest::newRow("missing parts keep spelling") << "Tsr\\YENI\\Dosya.Txt" << "tsr/YENI/Dosya.Txt";
    QTest::newRow("trailing separator kept") << "TSR\\" << "tsr/";
    QTest::newRow("forward slashes") << "db/moravin.mdb" << "DB/MORAVIN.MDB";
    // The ".." cancels the Tsr part, so this resolves like db/MORAVIN.mdb to the upper-case
    // DB/MORAVIN.MDB on disk.
    QTest::newRow("dot dot") << "Tsr\\..\\db\\MORAVIN.mdb" << "DB/MORAVIN.MDB";
    // Rpr does not exist, so only the separators change.
    QTest::newRow("nothing exists") << "Rpr\\Yeni.rpr" << "Rpr/Yeni.rpr";
}

void TestPaths::resolve()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    testsupport::TestFolder folder;
    // The same four files are written for every row; LNG and Lng side by side need a
    // case-sensitive file system.
    folder.writeFile("tsr/adisyon.rpf", "x");
    folder.writeFile("LNG/x.txt", "x");
    folder.writeFile("Lng/x.txt", "y");
    folder.writeFile("DB/MORAVIN.MDB", "x");
    const QString home = QDir::cleanPath(folder.path());
    QCOMPARE(nvx::resolvePath(input), home + '/' + expected);
    // For these relative inputs, programPath gives the same result as resolvePath.
    QCOMPARE(nvx::programPath(input), home + '/' + expected);
}

void TestPaths::absolutePathsAreResolvedToo()
{
    testsupport::TestFolder folder;
    folder.writeFile("Lng/NUVREXFMainMM.Ln2", "x");
    const QString home = QDir::cleanPath(folder.path());
    // Only the parts below the folder are matched against the disk: LNG becomes Lng and the file
    // name takes its stored case.
    QCOMPARE(nvx::resolvePath(home + "\\LNG\\nuvrexfmainmm.ln2"), home + "/Lng/NUVREXFMainMM.Ln2");
    QVERIFY(QFileInfo::exists(nvx::resolvePath(home + "/lng/NUVREXFMAINMM.LN2")));
}

void TestPaths::ensureDirReusesAFolderOfOtherCase()
{
    testsupport::TestFolder folder;
    QDir(folder.path()).mkpath("mnu");
    // The existing lower-case mnu is reused, not joined by a new MNU.
    QVERIFY(nvx::ensureDir("MNU"));
    // Both levels, Rpr and Rpr/Alt, are created in one call.
    QVERIFY(nvx::ensureDir("Rpr\\Alt"));
    const QStringList entries = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Exactly two folders remain, listed in name order, so no second mnu was made.
    QCOMPARE(entries, QStringList({"Rpr", "mnu"}));
    QVERIFY(QFileInfo(folder.filePath("Rpr/Alt")).isDir());
}

void TestPaths::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "ADISYON.RPF" << true;
    QTest::newRow("Turkish, spaces") << "Günlük Satış.txt" << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    // Dots are only refused as a whole name; "a..b" above is allowed.
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("current") << "." << false;
    QTest::newRow("slash") << "../x" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("control char") << QString("a\nb") << false;
}

void TestPaths::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(nvx::isPlainFileName(name), plain);
}

NUVREX_TEST(TestPaths)
#include "tst_paths.moc"
