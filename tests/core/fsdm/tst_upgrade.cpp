// One-time schema upgrades: exact SQL Server texts, flags in CONFIG, nothing on the file engine,
// a failed step left to run again.
#include "coretest.h"
#include "serverwithconfig.h"
#include "testregistry.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/upgrade.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace coretest;

namespace {

// Exact text of the guarded add of OTELADI as NVARCHAR(20); the recording server compares
// statements character for character, so the double spaces before WHERE and ALTER must stay. It
// equals what addColumn("OTELADI", "NVARCHAR(20)") builds.
const QString kOtelOteladi = QStringLiteral(
    "IF NOT EXISTS (SELECT * FROM SYSCOLUMNS INNER JOIN SYSOBJECTS ON SYSOBJECTS.id = SYSCOLUMNS.id  WHERE "
    "SYSCOLUMNS.NAME = 'OTELADI' AND SYSOBJECTS.name = 'OTEL')  ALTER TABLE [OTEL] ADD OTELADI NVARCHAR(20)");

// Builds the guarded column add for table OTEL only; the table name is fixed in the text. For
// example, addColumn("TEL", "NVARCHAR(20)") checks SYSCOLUMNS.NAME = 'TEL' and ends in "ADD TEL
// NVARCHAR(20)".
QString addColumn(const QString &column, const QString &type)
{
    return QStringLiteral("IF NOT EXISTS (SELECT * FROM SYSCOLUMNS INNER JOIN SYSOBJECTS ON SYSOBJECTS.id = "
                          "SYSCOLUMNS.id  WHERE SYSCOLUMNS.NAME = '")
        + column + QStringLiteral("' AND SYSOBJECTS.name = 'OTEL')  ALTER TABLE [OTEL] ADD ") + column
        + QLatin1Char(' ') + type;
}

// Returns the CREATE TABLE text up to and including "( " followed by the caller's column list.
// With an empty column list it yields just the prefix, which the failure test pairs with prefix
// matching so it catches the full statement.
QString createTable(const QString &table, const QString &columns)
{
    return QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + table
        + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].") + table
        + QStringLiteral(" ( ") + columns;
}

// Text of the unguarded key step: a clustered primary key PK_<table> and a unique nonclustered
// IX_<table>, both on the same key column. The tabs and double spaces are part of the compared
// text.
QString primaryKey(const QString &table, const QString &key)
{
    return QStringLiteral("ALTER TABLE [dbo].[") + table + QStringLiteral("] WITH NOCHECK ADD CONSTRAINT [PK_") + table
        + QStringLiteral("] PRIMARY KEY  CLUSTERED \t( [") + key + QStringLiteral("] )  ON [PRIMARY] ,\tCONSTRAINT [IX_")
        + table + QStringLiteral("] UNIQUE  NONCLUSTERED \t(\t\t[") + key + QStringLiteral("] \t)  ON [PRIMARY] ");
}

// Body of the LOGLISTESI view; the upgrade sends it after the " CREATE VIEW LOGLISTESI AS \r\n"
// prefix.
const QString kLogBody = QStringLiteral(
    " SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] ");

// The value of a flag as the database holds it; "<none>" when the row does not exist.
QString flag(Station &st, const QString &section, const QString &key)
{
    // CONFIG is read from the station's own file database, so flags can be checked after the
    // module and its server are gone.
    auto db = st.fileDb();
    const QVariant v = scalar(*db, QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
                              {ProgramCode, section, key});
    return v.isValid() ? v.toString() : QStringLiteral("<none>");
}

// A module on a recording SQL Server whose CONFIG lives in the station's database.
struct ServerModule {
    // The ini is written first, the recording server is installed on the module next, and only
    // then are the database settings loaded.
    explicit ServerModule(Station &st)
        : module(nullptr, false)
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kServerIni);
        server = installServer(module, st.dbPath);
        LoadDatabaseSettings();
    }
    TFSDM module;
    ServerWithConfig *server = nullptr;
};

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void firstStartUpgradesAndTheSecondSendsNoDdl()
    {
        // The station outlives both modules below, so CONFIG written by the first one is seen by
        // the second.
        Station st;
        {
            // The block ends the first module and its server before the flags are read and before
            // a fresh module starts.
            ServerModule m(st);
            m.module.DataModuleCreate();
            // Expected order: the view is dropped and recreated, then ERISIM and its key, then
            // OTEL with its keys and OTELADI, then the nine column adds, and last the USER
            // identity column. The ERISIM key text is a guarded form that differs from
            // primaryKey().
            QStringList expected{
                QStringLiteral(" DROP VIEW LOGLISTESI"),
                QStringLiteral(" CREATE VIEW LOGLISTESI AS \r\n") + kLogBody,
                QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[ERISIM]') "
                               "and OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].[ERISIM] ( "
                               "[ERISIMID] [int] IDENTITY (1, 1) NOT NULL , [USERID] [int] NULL , [SUBEID] [int] NULL , "
                               "[TARIH] [datetime] NULL , [SAAT] [datetime] NULL , [STATU] [nvarchar] (1) NULL ) ON [PRIMARY]"),
                QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[PK_ERISIM]') "
                               "and OBJECTPROPERTY(id, N'IsPrimaryKey') = 1) ALTER TABLE [dbo].[ERISIM] WITH NOCHECK ADD "
                               "CONSTRAINT [PK_ERISIM] PRIMARY KEY  CLUSTERED ( [ERISIMID] )  ON [PRIMARY] "),
                createTable(QStringLiteral("OTEL"),
                            QStringLiteral("[OTEL] [nvarchar] (50) NOT NULL , [ODASAYI] [int] NULL , [KISISAYI] [int] NULL , "
                                           "[UNVAN] [nvarchar] (250) NULL , [ADRES] [nvarchar] (250) NULL , [VD] [nvarchar] (30) NULL , "
                                           "[VDNO] [nvarchar] (15) NULL , [YETKILI] [nvarchar] (20) NULL , [TEL] [nvarchar] (20) NULL , "
                                           "[FAX] [nvarchar] (50) NULL , [CEP] [nvarchar] (20) NULL , [OTELADI] [nvarchar] (50) NULL ) ON [PRIMARY] ")),
                primaryKey(QStringLiteral("OTEL"), QStringLiteral("OTEL")),
                kOtelOteladi,
            };
            // Columns and types in the order the upgrade sends them; the order counts because the
            // whole list is compared.
            const char *const columns[][2] = {{"UNVAN", "NVARCHAR(100)"}, {"ADRES", "NVARCHAR(100)"}, {"VD", "NVARCHAR(30)"},
                                              {"VDNO", "NVARCHAR(15)"},   {"TEL", "NVARCHAR(20)"},    {"FAX", "NVARCHAR(20)"},
                                              {"CEP", "NVARCHAR(20)"},    {"YETKILI", "NVARCHAR(30)"}, {"KISISAYI", "INT"}};
            for (const auto &c : columns)
                expected << addColumn(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
            expected << QStringLiteral("ALTER TABLE dbo.[USER] ADD USERID int NOT NULL IDENTITY (1, 1)");
            // Comparing the whole list fails on any extra, missing, reordered or respaced
            // statement.
            QCOMPARE(m.server->ddl(), expected);
            QVERIFY(st.dialogs->shown.isEmpty());
        }
        // Each successful step stores "1" under its own section and key.
        QCOMPARE(flag(st, QStringLiteral("Guncelleme YeniAlanlar"), QStringLiteral("OTEL OTELADI Eklendi")), QStringLiteral("1"));
        QCOMPARE(flag(st, QStringLiteral("Guncelleme YeniAlanlar"), QStringLiteral("OTEL KISISAYI Eklendi")), QStringLiteral("1"));
        QCOMPARE(flag(st, QStringLiteral("Guncelleme YeniTablolar"), QStringLiteral("OTEL Olusturuldu")), QStringLiteral("1"));
        QCOMPARE(flag(st, QStringLiteral("Guncelleme"), QStringLiteral("LOGLISTESI 2 Olusturuldu")), QStringLiteral("1"));
        QCOMPARE(flag(st, QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi")), QStringLiteral("1"));

        // A second start on the same station finds every flag set, so its new server must record
        // no DDL at all.
        ServerModule again(st);
        again.module.DataModuleCreate();
        QCOMPARE(again.server->ddl(), QStringList());
    }

    void theFileEngineRunsNoUpgrade()
    {
        Station st;
        // With "SQL Server 2000=0" the module runs on the file engine, which the next check
        // confirms.
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        TFSDM module;
        QVERIFY(!SqlServerMode);
        // Each upgrade routine is called directly, so a missing guard in any one of them would
        // show up in the counts below.
        CreateViewOnce(QStringLiteral("3"), QStringLiteral("LOGLISTESI"), kLogBody);
        CreateTableIfMissing(QStringLiteral("YENI"), QStringLiteral("KODU"), QStringLiteral("KODU int) "));
        AddColumnIfMissing(QStringLiteral("OTEL"), QStringLiteral("EKSIK"), QStringLiteral("INT"));
        UpgradeSchema();
        auto db = st.fileDb();
        // No Guncelleme flag and no "Teknik Hata Mesajlarini Uyar" row may have been written on
        // the file engine.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR LIKE 'Guncelleme%' "
                                            "OR KEYNAME='Teknik Hata Mesajlarini Uyar'")).toInt(), 0);
        // The file database is SQLite, so the absence of YENI in sqlite_master shows
        // CreateTableIfMissing created nothing.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='YENI'")).toInt(), 0);
    }

    void aFailedStepKeepsItsFlagAndRunsAgain_data()
    {
        QTest::addColumn<QString>("failing"); // the statement that fails
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The failing statement must match this text exactly, and its flag is the one expected to
        // stay "0".
        QTest::newRow("column") << kOtelOteladi << "Guncelleme YeniAlanlar" << "OTEL OTELADI Eklendi";
        QTest::newRow("view") << QString(QStringLiteral(" CREATE VIEW LOGLISTESI AS \r\n") + kLogBody) << "Guncelleme"
                              << "LOGLISTESI 2 Olusturuldu";
        // An empty column list leaves only the CREATE TABLE prefix, which the prefix match below
        // widens to the whole statement.
        QTest::newRow("table") << createTable(QStringLiteral("OTEL"), QString()) << "Guncelleme YeniTablolar"
                               << "OTEL Olusturuldu";
    }
    void aFailedStepKeepsItsFlagAndRunsAgain()
    {
        QFETCH(QString, failing);
        QFETCH(QString, section);
        QFETCH(QString, key);
        Station st;
        {
            ServerModule m(st);
            // Only statements starting with the failing text are rejected with "Yetki yok"; every
            // other step still runs.
            m.server->fail(failing, QStringLiteral("Yetki yok"), QString(), core::RecordingBackend::Match::Prefix);
            m.module.DataModuleCreate();
            QVERIFY(st.dialogs->shown.isEmpty()); // quiet by default
        }
        QCOMPARE(flag(st, section, key), QStringLiteral("0"));
        // A later, unrelated step still succeeded, so one failure does not stop the upgrade.
        QCOMPARE(flag(st, QStringLiteral("Guncelleme YeniAlanlar"), QStringLiteral("OTEL ADRES Eklendi")), QStringLiteral("1"));

        // The new module has a fresh recording server with no failure registered, so the retried
        // statement succeeds this time.
        ServerModule again(st);
        CreateViewOnce(QStringLiteral("2"), QStringLiteral("LOGLISTESI"), kLogBody);
        CreateTableIfMissing(QStringLiteral("OTEL"), QStringLiteral("OTEL"), QString());
        AddColumnIfMissing(QStringLiteral("OTEL"), QStringLiteral("OTELADI"), QStringLiteral("NVARCHAR(20)"));
        const QStringList sent = again.server->ddl();
        QVERIFY(!sent.isEmpty());
        // Only the retried step may be sent. A view retry sends its DROP VIEW first, and a table
        // retry follows the create with its key step; all other steps are already flagged and stay
        // silent.
        QVERIFY(std::all_of(sent.begin(), sent.end(), [&](const QString &s) {
            return s.startsWith(failing) || s == QStringLiteral(" DROP VIEW LOGLISTESI")
                || s == primaryKey(QStringLiteral("OTEL"), QStringLiteral("OTEL"));
        }));
        // Once the retry succeeds, the flag turns from "0" to "1".
        QCOMPARE(flag(st, section, key), QStringLiteral("1"));
    }

    void technicalErrorsSettingMakesFailuresLoud_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("shown");
        QTest::newRow("quiet") << "0" << 0;
        QTest::newRow("loud") << "1" << 1;
    }
    void technicalErrorsSettingMakesFailuresLoud()
    {
        QFETCH(QString, setting);
        QFETCH(int, shown);
        Station st;
        ServerModule m(st);
        // The station parameter decides whether technical errors are shown; "0" keeps failures
        // quiet.
        SetStationParam(QStringLiteral("Database Islemleri"), QStringLiteral("Teknik Hata Mesajlarini Uyar"), setting);
        // Without a match mode the failure applies only to this exact text.
        m.server->fail(kOtelOteladi, QStringLiteral("Yetki yok"));
        AddColumnIfMissing(QStringLiteral("OTEL"), QStringLiteral("OTELADI"), QStringLiteral("NVARCHAR(20)"));
        QCOMPARE(st.dialogs->shown.size(), shown);
        if (shown)
            QCOMPARE(st.dialogs->lastText(), QStringLiteral("Yetki yok ") + kOtelOteladi);
        // The error log is written only in loud mode.
        QCOMPARE(QFile::exists(st.folder.filePath(QStringLiteral("Errors/ErrorLog.Txt"))), shown > 0);
    }

    void aNewViewVersionRecreatesTheViewOnce()
    {
        Station st;
        ServerModule m(st);
        const QString view = QStringLiteral("LOGLISTESI");
        // No version-2 flag exists yet, so the first call drops and creates the view and the
        // second call finds the flag and sends nothing.
        CreateViewOnce(QStringLiteral("2"), view, kLogBody);
        CreateViewOnce(QStringLiteral("2"), view, kLogBody);
        // Two statements, DROP and CREATE, from the first call only.
        QCOMPARE(m.server->ddl().size(), 2);
        m.server->clear();
        // Version "3" has its own flag key, so the view is recreated exactly once more.
        CreateViewOnce(QStringLiteral("3"), view, kLogBody);
        CreateViewOnce(QStringLiteral("3"), view, kLogBody);
        QCOMPARE(m.server->ddl(), (QStringList{QStringLiteral(" DROP VIEW LOGLISTESI"),
                                               QStringLiteral(" CREATE VIEW LOGLISTESI AS \r\n") + kLogBody}));
    }

    void aTableWhoseKeysExistIsStillMarkedCreated()
    {
        Station st;
        ServerModule m(st);
        const QString columns = QStringLiteral("[KODU] [int] NOT NULL ) ON [PRIMARY] ");
        // The key step fails with "PK var", as on a table whose keys already exist.
        m.server->fail(primaryKey(QStringLiteral("YENI"), QStringLiteral("KODU")), QStringLiteral("PK var"));
        CreateTableIfMissing(QStringLiteral("YENI"), QStringLiteral("KODU"), columns);
        // The second call sends nothing, because the table was flagged as created despite the key
        // failure.
        CreateTableIfMissing(QStringLiteral("YENI"), QStringLiteral("KODU"), columns);
        QCOMPARE(m.server->ddl(), (QStringList{createTable(QStringLiteral("YENI"), columns),
                                               primaryKey(QStringLiteral("YENI"), QStringLiteral("KODU"))}));
        // The table is still flagged as created, and under the default quiet setting no dialog
        // appears.
        QCOMPARE(flag(st, QStringLiteral("Guncelleme YeniTablolar"), QStringLiteral("YENI Olusturuldu")), QStringLiteral("1"));
        QVERIFY(st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestUpgrade)
#include "tst_upgrade.moc"
