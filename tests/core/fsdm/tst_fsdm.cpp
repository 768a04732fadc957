// The framework data module: database settings from Database.ini and the command line,
// connection strings, the start-up steps and the status line.
#include "coretest.h"
#include "testregistry.h"

#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/quietstatus.h"
#include "platform/station.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace coretest;

namespace {

QString iniValue(Station &st, const QString &section, const QString &key)
{
    return nvx::IniFile(st.folder.filePath(QStringLiteral("Database.ini"))).readString(section, key, QStringLiteral("<none>"));
}

// A database that holds its business date starts without the messages of a missing one.
void giveBusinessDate(Station &st)
{
    // Writes one PTARIH row straight into the station's file database before any module starts.
    st.fileDb()->ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
}

} // namespace

class TestFsdm : public QObject
{
    Q_OBJECT

private slots:
    // Every test sees the computer name KASA1, which names MNU/KASA1.MNU and the KASA1-Printer
    // section; cleanup removes the override so it does not outlive the test.
    void init() { nvx::setComputerNameOverride(QStringLiteral("KASA1")); }
    void cleanup() { nvx::setComputerNameOverride(QString()); }

    void missingIniKeysGetTheirDefaults()
    {
        Station st;
        // Login Name is missing and Numeric Pswd Encrypted is empty, so the loader falls back to
        // its defaults.
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\n"
                            "Numeric Pswd Encrypted=\r\nDatabase Name=MYDB\r\n");
        LoadDatabaseSettings();
        QVERIFY(SqlServerMode);
        QVERIFY(DatabaseSelected);
        QCOMPARE(SqlLoginName, QStringLiteral("SA"));
        // The defaults are also written back to the file: Login Name SA, Numeric Pswd Encrypted
        // left empty, and the Otel flag set to 1.
        QCOMPARE(iniValue(st, QStringLiteral("SQL Server Params"), QStringLiteral("Login Name")), QStringLiteral("SA"));
        QCOMPARE(iniValue(st, QStringLiteral("SQL Server Params"), QStringLiteral("Numeric Pswd Encrypted")), QString());
        QCOMPARE(iniValue(st, QStringLiteral("Otel"), QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin")),
                 QStringLiteral("1"));
        QCOMPARE(SqlPassword, QString());
        QCOMPARE(DatabaseName, QStringLiteral("MYDB"));
        // With no password the string has no Password part and Persist Security Info is False.
        QCOMPARE(BuildConnectionString(DatabaseName),
                 QStringLiteral("Provider=SQLOLEDB;User ID=SA;Persist Security Info=False;Initial Catalog=MYDB;Data Source=SRV"));
        // the settings file holds a password: only its owner may read it
        const QFile::Permissions p = QFile::permissions(st.folder.filePath(QStringLiteral("Database.ini")));
        // Only the owner's read and write bits may remain on the file.
        QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    }

    void aNewIniGetsEveryKey()
    {
        Station st;
        // kFileIni selects the file engine; loading it must still add the SQL Server keys, Login
        // Name with SA and Server Name empty.
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        LoadDatabaseSettings();
        QVERIFY(!SqlServerMode);
        QVERIFY(DatabaseSelected);
        QCOMPARE(DatabaseName, QStringLiteral("DB\\TEST.MDB"));
        QCOMPARE(iniValue(st, QStringLiteral("SQL Server Params"), QStringLiteral("Login Name")), QStringLiteral("SA"));
        QCOMPARE(iniValue(st, QStringLiteral("SQL Server Params"), QStringLiteral("Server Name")), QString());
    }

    void unusableSettingsAskForADatabase_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // Server mode without a server name, and file mode naming a database file that does not
        // exist, are both unusable and lead to the choice form.
        QTest::newRow("no server name") << QByteArray("[Database]\r\nSQL Server 2000=1\r\n");
        QTest::newRow("missing file") << QByteArray("[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\YOK.MDB\r\n");
    }
    void unusableSettingsAskForADatabase()
    {
        QFETCH(QByteArray, ini);
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"), ini);
        core::registerCoreForms();
        QStringList shown;
        // The runner records each form's object name and returns 0, so the choice form FDYSec
        // closes with no database chosen.
        core::SetModalRunner([&](QWidget *form) {
            shown << form->objectName();
            return 0; // closed without a choice
        });
        LoadDatabaseSettings();
        // The runner and every registered form class are removed again, so the forms do not
        // outlive this test.
        core::SetModalRunner({});
        for (const QString &cls : core::RegisteredFormClasses())
            core::UnregisterFormClass(cls);
        // Exactly one form is shown, FDYSec, and DatabaseSelected stays false.
        QCOMPARE(shown, QStringList{QStringLiteral("FDYSec")});
        QVERIFY(!DatabaseSelected);
    }

    void mdbArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("file");     // created below the program folder
        QTest::addColumn<QString>("expected"); // DatabaseName, empty: not found
        // The argument is searched for under DB first and then beside the program, in any letter
        // case; the result keeps the argument's own spelling with a backslash, as in DB\test.MDB,
        // and a file found nowhere gives an empty name.
        QTest::newRow("only under DB") << "Test.mdb" << "DB/Test.mdb" << "DB\\Test.mdb";
        QTest::newRow("beside the program") << "Test.mdb" << "Test.mdb" << "Test.mdb";
        QTest::newRow("any case") << "test.MDB" << "DB/TEST.mdb" << "DB\\test.MDB";
        QTest::newRow("missing") << "Yok.mdb" << "" << "";
    }
    void mdbArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        Station st;
        if (!file.isEmpty())
            QFile::copy(st.dbPath, st.folder.filePath(file));
        // The working directory is restored right after loading, before any check can end the
        // test.
        const QString oldCwd = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath()); // the argument is taken below the program folder, not here
        CommandLineArgs = QStringList{argument};
        LoadDatabaseSettings();
        QDir::setCurrent(oldCwd);
        QVERIFY(!SqlServerMode);
        // A database argument also turns UseProgramDate on, whether or not the file is found.
        QVERIFY(UseProgramDate);
        QCOMPARE(DatabaseSelected, !expected.isEmpty());
        if (expected.isEmpty()) {
            // When nothing is found the user is told how the argument must be written, and no
            // database is selected.
            QCOMPARE(st.dialogs->lastText(), QStringLiteral("Database db\\moravin.mdb seklinde Exe den sonra yazılmalıdır."));
            return;
        }
        QCOMPARE(DatabaseName, expected);
        TMoravinDB db;
        // The connection string built from the found name must open the copied database.
        db.setConnectionString(BuildConnectionString(DatabaseName));
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 0);
    }

    void startsOnTheMdbArgument()
    {
        Station st;
        giveBusinessDate(st);
        // The database is moved to DB/Test.mdb, so only the argument can lead the start-up to it.
        QFile::rename(st.dbPath, st.folder.filePath(QStringLiteral("DB/Test.mdb")));
        CommandLineArgs = QStringList{QStringLiteral("Test.mdb")};
        // A full start-up; no dialog may appear, and the global FSDM must use the moved file.
        TFSDM module;
        QVERIFY(st.dialogs->shown.isEmpty());
        QVERIFY(FSDM->DB->ConnectionString().contains(QStringLiteral("DB\\Test.mdb")));
        TMoravinDB check;
        check.setConnectionString(BuildConnectionString(QStringLiteral("DB\\Test.mdb")));
        QCOMPARE(scalar(check, QStringLiteral("SELECT KODU FROM DOVIZ")).toString(), QStringLiteral("TL"));
    }

    void fourArgumentsChooseSqlServer_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // The arguments are database, server, login and an optional password; a password adds
        // Password= and turns Persist Security Info to True.
        QTest::newRow("with password") << QStringList{"MYDB", "SRV", "sa", "pw"}
                                       << "Provider=SQLOLEDB;User ID=sa;Password=pw;Persist Security Info=True;Initial Catalog=MYDB;Data Source=SRV";
        QTest::newRow("without password") << QStringList{"MYDB", "SRV", "sa"}
                                          << "Provider=SQLOLEDB;User ID=sa;Persist Security Info=False;Initial Catalog=MYDB;Data Source=SRV";
    }
    void fourArgumentsChooseSqlServer()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni); // the arguments win
        CommandLineArgs = args;
        TFSDM module(nullptr, false);
        LoadDatabaseSettings();
        QVERIFY(SqlServerMode);
        QVERIFY(DatabaseSelected);
        // ApplyConnection puts the built string on the DB; the status line must not show the
        // password.
        module.ApplyConnection(module.DB);
        QCOMPARE(module.DB->ConnectionString(), expected);
        QCOMPARE(module.DataSourceName(), QStringLiteral("SRV"));
        QVERIFY(!module.ShowLoginStatus().contains(QStringLiteral("pw")));
    }

    void dataSourceName()
    {
        Station st;
        TFSDM module(nullptr, false);
        // An empty string and one without a Data Source both give No Database Selected; on the
        // file engine the overload with an out argument gives the file path.
        module.DB->setConnectionString(QString());
        QCOMPARE(module.DataSourceName(), QStringLiteral("No Database Selected"));
        module.DB->setConnectionString(QStringLiteral("Provider=SQLOLEDB;User ID=sa"));
        QCOMPARE(module.DataSourceName(), QStringLiteral("No Database Selected"));
        module.DB->setConnectionString(st.fileConnectionString());
        QString name;
        module.DataSourceName(name);
        QCOMPARE(name, st.dbPath);
    }

    void loginStatusLine_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("branches");
        QTest::addColumn<QString>("expected"); // after the date
        // The text after the date: user and level, then the chosen name when set, else
        // DatabaseName, then Tüm Şubeler on a server, followed by the branch list only when
        // UserBranchCodes is not empty, then currency and language; on the file engine the path
        // stands in the name's place.
        QTest::newRow("chosen") << true << "FIRMA2" << ""
                                << " : S (7) Logged In FIRMA2 Tüm Şubeler TL TURKISH";
        QTest::newRow("server") << true << "" << "A,B"
                                << " : S (7) Logged In MYDB Tüm Şubeler  Şubeler : A,B TL TURKISH";
        QTest::newRow("file") << false << "" << "A" << " : S (7) Logged In <path> TL TURKISH";
    }
    void loginStatusLine()
    {
        QFETCH(bool, server);
        QFETCH(QString, chosen);
        QFETCH(QString, branches);
        QFETCH(QString, expected);
        Station st;
        TFSDM module(nullptr, false);
        module.DB->setConnectionString(st.fileConnectionString());
        module.UserCode = QStringLiteral("S");
        UserLevel = 7;
        MainCurrency = QStringLiteral("TL");
        SqlServerMode = server;
        DatabaseName = QStringLiteral("MYDB");
        ChosenDatabaseName = chosen;
        UserBranchCodes = branches;
        // <path> is replaced with the station's database path, which is known only at run time.
        expected.replace(QStringLiteral("<path>"), st.dbPath);
        // ClearStatus empties the status history, so LastStatus(1) must be exactly this line.
        ClearStatus();
        QCOMPARE(module.ShowLoginStatus(), nvx::formatDate(QDate::currentDate()) + expected);
        QCOMPARE(LastStatus(1), nvx::formatDate(QDate::currentDate()) + expected);
    }

    void startUpOnTheFileEngine()
    {
        Station st;
        giveBusinessDate(st);
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        {
            TFSDM module;
            QVERIFY(st.dialogs->shown.isEmpty());
            QCOMPARE(ComputerName, QStringLiteral("KASA1"));
            QVERIFY(!HostName.isEmpty());
            // The menu file is named after the computer under MNU; MNU, RPR and TSR must exist
            // after start-up.
            QCOMPARE(UserMenuFile, st.folder.filePath(QStringLiteral("MNU/KASA1.MNU")));
            for (const char *dir : {"MNU", "RPR", "TSR"})
                QVERIFY(QDir(st.folder.filePath(QString::fromLatin1(dir))).exists());
            QVERIFY(ParamCacheActive);
            QVERIFY(MdiMode);
            // Defaults after a first start-up: 1000 list records, TL as main currency, TURKISH as
            // language.
            QCOMPARE(ListRecordCount, QStringLiteral("1000"));
            QCOMPARE(MainCurrency, QStringLiteral("TL"));
            QCOMPARE(LanguageName, QStringLiteral("TURKISH"));
            TMoravinDB &db = *module.DB;
            QCOMPARE(scalar(db, QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='TL'")).toString(), QStringLiteral("TURK LIRASI"));
            // Start-up writes the output-kind parameter once, under the section named after the
            // computer.
            QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME='NUVREX' AND SECTIONSTR=? AND KEYNAME=?"),
                            {QStringLiteral("KASA1-Printer"),
                             QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)")})
                         .toInt(),
                     1);
            // Before the second start-up TL Kodu is set to YTL and the Listeden value to x:
            // GetParam under section TL still gives TL, the non-numeric x gives ListOutputKind 0,
            // and DOVIZ keeps a single row.
            db.ExecSQL(QStringLiteral("UPDATE CONFIG SET VALUESTR='YTL' WHERE KEYNAME='TL Kodu'"));
            db.ExecSQL(QStringLiteral("UPDATE CONFIG SET VALUESTR='x' WHERE KEYNAME LIKE 'Listeden%'"));
        }
        QVERIFY(!FSDM);
        TFSDM again;
        QCOMPARE(GetParam(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QString()), QStringLiteral("TL"));
        QCOMPARE(ListOutputKind, 0); // not a number
        QCOMPARE(scalar(*again.DB, QStringLiteral("SELECT COUNT(*) FROM DOVIZ")).toInt(), 1);
    }

    void everyConnectReadsTheSettingsAgain()
    {
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        // A copy of the database to which the ini is then pointed.
        QFile::copy(st.dbPath, st.folder.filePath(QStringLiteral("DB/OTHER.MDB")));
        TFSDM module;
        module.DB->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','first')"));
        nvx::IniFile(st.folder.filePath(QStringLiteral("Database.ini")))
            .writeString(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası"), QStringLiteral("DB\\OTHER.MDB"));
        QCOMPARE(scalar(*module.DB, QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE KODU='USD'")).toInt(), 1); // still open
        // After Close the next statement connects again, reads Database.ini anew and reaches
        // OTHER.MDB, which lacks the USD row.
        module.DB->Close();
        QCOMPARE(scalar(*module.DB, QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE KODU='USD'")).toInt(), 0);
        QVERIFY(module.DB->ConnectionString().contains(QStringLiteral("OTHER.MDB")));
    }

    void startUpStopsWithoutADatabase()
    {
        Station st;
        // Server mode with no server name: the start-up must end at the settings step.
        st.folder.writeFile(QStringLiteral("Database.ini"), "[Database]\r\nSQL Server 2000=1\r\n");
        TFSDM module;
        QCOMPARE(st.dialogs->shown.size(), 1); // the refusal of the choice, shown once
        QVERIFY(ComputerName.isEmpty());       // nothing after the settings ran
    }

    void startUpOnSqlServer()
    {
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=MYDB\r\n");
        TFSDM module(nullptr, false);
        // The recording backend is put in place before DataModuleCreate, so every start-up
        // statement is captured in rec->texts().
        core::RecordingBackend *rec = module.DB->useRecording();
        module.DataModuleCreate();
        QVERIFY(module.DB->isSqlServer());
        const QStringList t = rec->texts();
        // The server start-up drops and recreates LOGLISTESI and inserts the TL row; the last
        // check only asserts that no statement contains the text pw.
        QVERIFY(t.contains(QStringLiteral(" DROP VIEW LOGLISTESI")));
        QVERIFY(t.contains(QStringLiteral(
            " CREATE VIEW LOGLISTESI AS \r\n SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] ")));
        QVERIFY(t.contains(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('TL','TURK LIRASI')")));
        QVERIFY(!t.join(QLatin1Char('\n')).contains(QStringLiteral("pw")));
    }

    // The security switch: a missing row is "0" (off); a read that fails keeps the rights on and
    // goes to the error log.
    void rightsSwitchAtStart_data()
    {
        QTest::addColumn<QString>("answer"); // "none": no row, "fail": the read fails, else the value
        QTest::addColumn<bool>("rights");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no row") << "none" << false << false;
        QTest::newRow("on") << "1" << true << false;
        QTest::newRow("off") << "0" << false << false;
        QTest::newRow("read fails") << "fail" << true << true;
    }
    void rightsSwitchAtStart()
    {
        QFETCH(QString, answer);
        QFETCH(bool, rights);
        QFETCH(bool, logged);
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=MYDB\r\n");
        TFSDM module(nullptr, false);
        core::RecordingBackend *rec = module.DB->useRecording();
        const QString read = QStringLiteral(
            "SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?");
        // fail makes the CONFIG read raise an error with SQL state 42S02; none leaves the read
        // unanswered, so no row comes back.
        if (answer == u"fail")
            rec->fail(read, QStringLiteral("Invalid object name 'CONFIG'."), QStringLiteral("42S02"));
        else if (answer != u"none")
            rec->answer(read, core::RecordingBackend::table({QStringLiteral("SECTIONSTR"), QStringLiteral("KEYNAME"),
                                                             QStringLiteral("VALUESTR")},
                                                            {{QStringLiteral("Yetkilendirme"),
                                                              QStringLiteral("Güvenlik Sistemi Devrede"), answer}}));
        module.DataModuleCreate();
        // RightsActive is true for 1 and for a failed read, false for 0 and for no row; only the
        // failed read writes the error log entry.
        QCOMPARE(RightsActive, rights);
        const QByteArray log = st.folder.readFile(QStringLiteral("Errors/ErrorLog.Txt"));
        QCOMPARE(QString::fromUtf8(log).contains(QStringLiteral("Güvenlik Sistemi Devrede okunamadı")), logged);
    }
};

NUVREX_TEST(TestFsdm)
#include "tst_fsdm.moc"
