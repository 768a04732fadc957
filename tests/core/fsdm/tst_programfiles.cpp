// The default files copied into a program folder: what is missing arrives, what the site has
// (in any spelling) stays.
#include "testfolder.h"
#include "testregistry.h"

#include "core/fsdm/programfiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesAreCopiedAndOwnFilesKept()
    {
        QTemporaryDir shipped;
        testsupport::TestFolder home;
        // Parent folders are created first because the shipped tree has Tsr and Lng subfolders
        // that the temporary directory does not contain.
        auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(shipped.filePath(QStringLiteral("Tsr/ADISYON.RPF")), "shipped bill");
        write(shipped.filePath(QStringLiteral("Tsr/SIPARIS.RPF")), "shipped ticket");
        write(shipped.filePath(QStringLiteral("Lng/TR.TXT")), "words");
        // The site's own bill uses a different case for both folder and file name. It counts as
        // present and must survive untouched.
        home.writeFile(QStringLiteral("TSR/adisyon.rpf"), "our own bill");

        // The result lists the copied files by relative path in the shipped spelling. It is
        // compared as a set, so order is not relied on.
        const QStringList copied = core::InstallDefaultFiles(shipped.path(), home.path());
        QCOMPARE(QSet<QString>(copied.begin(), copied.end()),
                 QSet<QString>({QStringLiteral("Tsr/SIPARIS.RPF"), QStringLiteral("Lng/TR.TXT")}));
        QCOMPARE(home.readFile(QStringLiteral("TSR/adisyon.rpf")), QByteArray("our own bill"));
        QCOMPARE(home.readFile(QStringLiteral("TSR/SIPARIS.RPF")), QByteArray("shipped ticket"));
        QCOMPARE(home.readFile(QStringLiteral("Lng/TR.TXT")), QByteArray("words"));
        // A second run finds everything present and copies nothing.
        QVERIFY(core::InstallDefaultFiles(shipped.path(), home.path()).isEmpty());
    }

    void theShippedTemplatesAreInstalled()
    {
        testsupport::TestFolder home;
        // Uses the real resources folder of the source tree. Both report templates must arrive
        // with content.
        core::InstallDefaultFiles(testsupport::sourcePath(QStringLiteral("resources")), home.path());
        for (const char *name : {"Tsr/ADISYON.RPF", "Tsr/SIPARIS.RPF"})
            QVERIFY2(!home.readFile(QString::fromLatin1(name)).isEmpty(), name);
    }

    void noShippedFolderCopiesNothing()
    {
        testsupport::TestFolder home;
        // A shipped folder that does not exist yields an empty list instead of an error.
        QVERIFY(core::InstallDefaultFiles(home.filePath(QStringLiteral("nothing")), home.path()).isEmpty());
    }
};

NUVREX_TEST(TestProgramFiles)
#include "tst_programfiles.moc"
