// The error log, the error handler's two settings and the statement monitor's level rule.
#include "coretest.h"
#include "testregistry.h"

#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>
#include <QVBoxLayout>

using namespace coretest;

namespace {

// Fixed moment for the log entries: their section is this day, written day first, and their keys
// start with 18:00:05.
const QDateTime kAt(QDate(2026, 12, 31), QTime(18, 0, 5));

// A module on the station's file database without the start-up.
struct FileModule {
    explicit FileModule(Station &st)
        : module(nullptr, false)
    {
        // BeforeConnect is cleared so a connect does not read the settings again (see
        // everyConnectReadsTheSettingsAgain), and the connection string set next stays in force.
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
    }
    TFSDM module;
};

// Opens the error log as an ini file so its sections and keys can be checked.
nvx::IniFile errorLog(Station &st)
{
    return nvx::IniFile(st.folder.filePath(QStringLiteral("Errors/ErrorLog.Txt")));
}

} // namespace

class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void entriesAreKeyedByTimeAndUser_data()
    {
        QTest::addColumn<QStringList>("users"); // one entry each, all at 18:00:05
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("one") << QStringList{"S"} << QStringList{"18:00:05 : S"};
        // Repeated entries by one user in the same second get the suffixes (2) and (3), so none
        // replaces an earlier one; different users need no suffix.
        QTest::newRow("same user, same second") << QStringList{"S", "S", "S"}
                                                << QStringList{"18:00:05 : S", "18:00:05 : S (2)", "18:00:05 : S (3)"};
        QTest::newRow("two users") << QStringList{"S", "A"} << QStringList{"18:00:05 : S", "18:00:05 : A"};
    }
    void entriesAreKeyedByTimeAndUser()
    {
        QFETCH(QStringList, users);
        QFETCH(QStringList, keys);
        Station st;
        FileModule m(st);
        for (int i = 0; i < users.size(); ++i) {
            m.module.UserCode = users.at(i);
            AppendErrorLog(QStringLiteral("hata ") + QString::number(i + 1), kAt);
        }
        const nvx::IniFile log = errorLog(st);
        // All entries share one section, named after the day of kAt.
        QCOMPARE(log.sections(), QStringList{QStringLiteral("31.12.2026")});
        QCOMPARE(log.keys(QStringLiteral("31.12.2026")), keys);
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(log.readString(QStringLiteral("31.12.2026"), keys.at(i)), QStringLiteral("hata ") + QString::number(i + 1));
    }

    void anUnwritableLogIsMovedAside()
    {
        Station st;
        FileModule m(st);
        m.module.UserCode = QStringLiteral("S");
        // a folder in the log's place cannot be written as a file
        QVERIFY(QDir().mkpath(st.folder.filePath(QStringLiteral("Errors/ErrorLog.Txt"))));
        // The blocked path is moved aside under the day-prefixed name, here still a directory, and
        // a fresh ErrorLog.Txt receives the entry.
        AppendErrorLog(QStringLiteral("disk"), kAt);
        QVERIFY(QFileInfo(st.folder.filePath(QStringLiteral("Errors/31.12.2026ErrorLog.Txt"))).isDir());
        QCOMPARE(errorLog(st).readString(QStringLiteral("31.12.2026"), QStringLiteral("18:00:05 : S")), QStringLiteral("disk"));
    }

    void handleErrorFollowsItsSettings_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("logged");
        // Empty strings leave the settings unset; by default the error is shown once and logged
        // once.
        QTest::newRow("defaults") << QString() << QString() << 1 << 1;
        QTest::newRow("log silently") << "0" << "1" << 0 << 1;
        QTest::newRow("show only") << "1" << "0" << 1 << 0;
        QTest::newRow("neither") << "0" << "0" << 0 << 0;
    }
    void handleErrorFollowsItsSettings()
    {
        QFETCH(QString, show);
        QFETCH(QString, log);
        QFETCH(int, shown);
        QFETCH(int, logged);
        Station st;
        FileModule m(st);
        if (!show.isEmpty())
            SetParam(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Goster"), show);
        if (!log.isEmpty())
            SetParam(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Kaydet"), log);
        // One HandleError call; the dialogs shown and the keys summed over all log sections must
        // match the row's counts.
        HandleError(QStringLiteral("Tablo yok"));
        QCOMPARE(st.dialogs->shown.size(), shown);
        if (shown) {
            QCOMPARE(st.dialogs->shown.first().kind, nvx::MsgKind::Error);
            QCOMPARE(st.dialogs->lastText(), QStringLiteral("Tablo yok"));
        }
        const nvx::IniFile file = errorLog(st);
        int entries = 0;
        // Entries are counted over every section, so the check does not depend on the day's name.
        for (const QString &s : file.sections())
            entries += int(file.keys(s).size());
        QCOMPARE(entries, logged);
    }

    void handleErrorNeverRaises()
    {
        Station st;
        TFSDM module(nullptr, false);
        module.DB->BeforeConnect = nullptr;
        // With every open failing, the settings cannot be read; HandleError must still show its
        // message and not throw.
        module.DB->useRecording()->failOpen(QStringLiteral("Bağlantı yok"));
        HandleError(QStringLiteral("ilk hata")); // the settings cannot be read
        QVERIFY(st.dialogs->texts().contains(QStringLiteral("ilk hata")));
    }

    void monitorShowsStatementsAboveLevelFive_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("written");
        // The memo gets the statement only from level 6 up and only while visible; level 5 and a
        // hidden memo leave it empty.
        QTest::newRow("level 5") << 5 << true << false;
        QTest::newRow("level 6") << 6 << true << true;
        QTest::newRow("level 7") << 7 << true << true;
        QTest::newRow("hidden memo") << 7 << false << false;
    }
    void monitorShowsStatementsAboveLevelFive()
    {
        QFETCH(int, level);
        QFETCH(bool, visible);
        QFETCH(bool, written);
        Station st;
        QWidget main;
        // The main window and the memo carry the object names FMain and mmoSQL, the names under
        // which the statement line is expected to appear.
        main.setObjectName(QStringLiteral("FMain"));
        auto *memo = new QPlainTextEdit(&main);
        memo->setObjectName(QStringLiteral("mmoSQL"));
        (new QVBoxLayout(&main))->addWidget(memo);
        memo->setVisible(visible);
        main.show();
        FileModule m(st);
        UserLevel = level;
        // The statement goes through the module's database, so any line it writes is in the memo
        // before the first block is read.
        QCOMPARE(scalar(*m.module.DB, QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 0);
        const QString first = memo->document()->firstBlock().text();
        if (!written) {
            QVERIFY(memo->toPlainText().isEmpty());
            return;
        }
        QVERIFY2(first.startsWith(QStringLiteral("/* ")), qPrintable(first));
        QVERIFY(first.endsWith(QStringLiteral(" */ SELECT COUNT(*) FROM CONFIG")));
    }

    void aFullMonitorIsCleared()
    {
        Station st;
        QWidget main;
        main.setObjectName(QStringLiteral("FMain"));
        auto *memo = new QPlainTextEdit(&main);
        memo->setObjectName(QStringLiteral("mmoSQL"));
        main.show();
        // 201 old lines make the memo full, so the next statement must empty it before its own
        // line is added.
        for (int i = 0; i < 201; ++i)
            memo->appendPlainText(QStringLiteral("eski"));
        UserLevel = 9;
        TMoravinDB db;
        // The monitor is called directly with a bare TMoravinDB; level 9 is well above five.
        DBWillExecute(db, QStringLiteral("SELECT 1"));
        QCOMPARE(memo->blockCount(), 2); // the new line and the empty line after it
        QVERIFY(memo->document()->firstBlock().text().endsWith(QStringLiteral("SELECT 1")));
    }
};

NUVREX_TEST(TestErrorLog)
#include "tst_errorlog.moc"
