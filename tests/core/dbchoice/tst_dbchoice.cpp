// The database-choice dialog: start-up shows it, choosing a file or a server database rewrites
// Database.ini and reconnects, the user is looked up again, and new companies are created from
// the creation script (server) or the template database (file engine).
#include "coretest.h"
#include "testregistry.h"

#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/dataset/field.h"
#include "core/dbchoice/afterchoice.h"
#include "core/dbchoice/dbchoice.h"
#include "core/dbchoice/dbscript.h"
#include "core/dbchoice/masterconnection.h"
#include "core/dbchoice/tfdysec.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/login/passwordhash.h"
#include "platform/station.h"
#include "platform/text/ini.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace coretest;

namespace {

// File engine selected, with a database path under DB that does not exist, so start-up cannot
// connect.
const QByteArray kMissingFileIni = "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\YOK.MDB\r\n";
// The RecordingBackend answers by exact statement text, so this must match the dialog's listing
// query character for character.
const QString kList = QStringLiteral(
    "SELECT TOP 100 name FROM sysdatabases WHERE name NOT IN ('MASTER','MODEL','MSDB','TEMPDB','PUBS','TEMPDB')");
// Exact text of the data-folder query that new-company creation sends to the master connection.
const QString kDataDirQuery = QStringLiteral("SELECT master.dbo.fn_SQLServerDataDir() AS DATADIR");

// A recording backend whose statements outlive the connection it was installed on.
class LoggedRecording : public core::RecordingBackend
{
public:
    // Each master connection gets its own backend that is destroyed with it; the shared list keeps
    // what was sent for the test to read afterwards.
    explicit LoggedRecording(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    // Records the statement before delegating, so failing statements are logged as well.
    core::ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override
    {
        m_log->append(sql);
        return RecordingBackend::exec(sql, binds, wantRows);
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// Builds a one-column result named "name", one row per string, shaped like the listing query's
// answer.
core::ResultSet names(const QStringList &list)
{
    QList<QVariantList> rows;
    for (const QString &n : list)
        rows << QVariantList{n};
    return core::RecordingBackend::table({QStringLiteral("name")}, rows);
}

// A station with the framework data module (its start-up not run), the core forms registered,
// modal forms answered by `modal` and master connections recorded into `master`.
struct Fixture {
    // The settings file is written first; the core forms are registered so CreateFormByClass can
    // find TFDYSec, and the data module is built without its start-up.
    explicit Fixture(const QByteArray &ini = kFileIni)
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), ini);
        core::registerCoreForms();
        module = std::make_unique<TFSDM>(nullptr, false);
        // Every modal form is recorded by object name; without a `modal` callback it is answered
        // Rejected.
        core::SetModalRunner([this](QWidget *form) {
            shownForms << form->objectName();
            return modal ? modal(form) : int(QDialog::Rejected);
        });
        // Each new master connection gets a fresh LoggedRecording sharing `master`; prepareMaster
        // may queue answers or failures before the backend is installed.
        core::SetMasterConnectionHook([this](TMoravinDB &db) {
            auto backend = std::make_unique<LoggedRecording>(master);
            if (prepareMaster)
                prepareMaster(*backend);
            db.setBackend(std::move(backend));
        });
    }
    // Both hooks capture `this`, so they are cleared here to keep later tests from calling into a
    // destroyed fixture.
    ~Fixture()
    {
        core::SetModalRunner({});
        core::SetMasterConnectionHook({});
    }
    QString ini(const QString &section, const QString &key) const
    {
        return nvx::IniFile(st.folder.filePath(QStringLiteral("Database.ini"))).readString(section, key, QStringLiteral("<none>"));
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { st.fileDb()->ExecSQL(sql, binds); }
    // Puts the template where file-company creation looks for it, DB/DevIrovo.MDB; the copy's
    // result is not checked here.
    void addTemplate() const { QFile::copy(QStringLiteral(NUVREX_TEMPLATE_DB), st.folder.filePath(QStringLiteral("DB/DevIrovo.MDB"))); }

    Station st;
    std::unique_ptr<TFSDM> module;
    std::function<int(QWidget *)> modal;
    QStringList shownForms;
    std::shared_ptr<QStringList> master = std::make_shared<QStringList>();
    std::function<void(core::RecordingBackend &)> prepareMaster;
};

// Returns the message of an nvx::Refusal, or an empty string when fn returns normally; any other
// exception propagates.
QString refusalOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

QStringList fileItems(const TFDYSec &f)
{
    QStringList out;
    for (int i = 0; i < f.FLB->count(); ++i)
        out << f.FLB->item(i)->text();
    return out;
}

// On failure QVERIFY records it and returns from this helper only; the calling test keeps running.
void selectFile(TFDYSec &f, const QString &name)
{
    const auto found = f.FLB->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    f.FLB->setCurrentItem(found.first());
}

} // namespace

class TestDbChoice : public QObject
{
    Q_OBJECT

private slots:
    // Each test sees the computer name KASA1; cleanup removes the override.
    void init() { nvx::setComputerNameOverride(QStringLiteral("KASA1")); }
    void cleanup() { nvx::setComputerNameOverride(QString()); }

    void formComponents()
    {
        Fixture fx;
        // The form is created by class name through the registry, which the fixture filled.
        std::unique_ptr<QWidget> w(core::CreateFormByClass(QStringLiteral("TFDYSec")));
        auto *f = qobject_cast<TFDYSec *>(w.get());
        QVERIFY(f);
        QCOMPARE(f->objectName(), QStringLiteral("FDYSec"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Database Seç"));
        QCOMPARE(f->RGDB->title(), QStringLiteral("Aktif Database"));
        // Radio order matters: index 0 is the file engine and index 1 the server, the values
        // RGDBIndex reports.
        const auto radios = f->RGDB->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios.at(0)->text(), QStringLiteral("Access (Microsoft Jet Veritabanı)"));
        QCOMPARE(radios.at(1)->text(), QStringLiteral("Microsoft SQL Server"));
        QCOMPARE(f->RServer->text(), QStringLiteral("DB &Göster"));
        QCOMPARE(f->YSKur->text(), QStringLiteral("Yeni Şirket Kur"));
        QCOMPARE(f->BtnPost->text(), QStringLiteral("&Seç"));
        QCOMPARE(f->BtnVazgec->text(), QStringLiteral("&Vazgeç"));
        QCOMPARE(f->ESQLServerPsd->echoMode(), QLineEdit::Password);
        QCOMPARE(f->DBC->ConnectionTimeout, 50);
        QCOMPARE(f->qSec->CommandTimeout, 100);
        // QVERIFY2 puts the missing component's name in the failure message.
        for (const char *name : {"PC", "FLB", "ESQLServerName", "ESQLServerUser", "DBGrid1", "qSec", "DBC", "dsqSec"})
            QVERIFY2(f->findChild<QObject *>(QString::fromLatin1(name)), name);
    }

    // Two unusable settings: the server is selected with no server name, or the file does not
    // exist.
    void startUpShowsTheDialogWhenNoDatabaseIsUsable_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no server name") << QByteArray("[Database]\r\nSQL Server 2000=1\r\n");
        QTest::newRow("missing file") << kMissingFileIni;
    }
    void startUpShowsTheDialogWhenNoDatabaseIsUsable()
    {
        QFETCH(QByteArray, ini);
        Fixture fx(ini);
        // No `modal` callback is set, so the dialog that start-up shows is rejected and nothing is
        // selected.
        LoadDatabaseSettings(); // the dialog is cancelled
        QCOMPARE(fx.shownForms, QStringList{QStringLiteral("FDYSec")});
        QVERIFY(!DatabaseSelected);
    }

    // The file page lists DB's files; the chosen one is written, connected and the user kept.
    void choosingAFileDatabase()
    {
        // A second database file and a text file are placed in DB; only the two database files are
        // expected in the list.
        Fixture fx(kMissingFileIni);
        QFile::copy(fx.st.dbPath, fx.st.folder.filePath(QStringLiteral("DB/Ikinci.mdb")));
        fx.st.folder.writeFile(QStringLiteral("DB/notlar.txt"), "x");
        // The stored hash matches the password set below, so the recheck in the new database keeps
        // the user without a login form.
        fx.exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,SIFRESI,YGRUBU) VALUES ('AYSE','Ayşe',4,?,0)"),
                {core::HashPassword(QStringLiteral("GİZLİ"))});
        fx.module->UserCode = QStringLiteral("AYSE");
        fx.module->UserPassword = QStringLiteral("GİZLİ");
        // Runs in place of the modal loop: shows the form, selects TEST.MDB, presses the choose
        // button and returns the form's result.
        fx.modal = [&](QWidget *w) {
            auto *f = static_cast<TFDYSec *>(w);
            f->FormShow();
            // QCOMPARE expands to a bare return on failure, which the int-returning outer lambda
            // could not contain, so the checks sit in a void inner lambda.
            [&] {
                QCOMPARE(f->PC->currentIndex(), 0);
                QCOMPARE(f->RGDBIndex(), 0);
                QCOMPARE(fileItems(*f), (QStringList{QStringLiteral("Ikinci.mdb"), QStringLiteral("TEST.MDB")}));
                QVERIFY(!DatabaseSelected);
                selectFile(*f, QStringLiteral("TEST.MDB"));
            }();
            f->BtnPostClick();
            return f->result();
        };
        LoadDatabaseSettings();
        // the missing file is said first, with its name and reason, then the choice is asked
        QCOMPARE(fx.st.dialogs->texts().value(0), QStringLiteral("Veritabanı açılamadı : ")
                                                      + fx.st.folder.filePath(QStringLiteral("DB/YOK.MDB"))
                                                      + QStringLiteral("\rDosya bulunamadı."));
        QCOMPARE(fx.st.dialogs->texts().value(1),
                 QStringLiteral("Açılıştaki Varsayılan Şirketi TEST.MDB Olarak Seçtiniz ;\r Tüm Kullanıcılar Sisteme Tekrar "
                                "Girdiğinde Bu Şirkette Çalışacaklar ! \rEmin misiniz ?"));
        // The choice is written back as a relative path with a backslash, and the server flag is
        // set to 0.
        QCOMPARE(fx.ini(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\TEST.MDB"));
        QCOMPARE(fx.ini(QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("0"));
        QVERIFY(DatabaseSelected);
        QVERIFY(!SqlServerMode);
        QCOMPARE(DatabaseName, QStringLiteral("DB\\TEST.MDB"));
        // The data source is the folder path, a '/', then the stored relative value with its
        // backslash unchanged.
        QCOMPARE(fx.module->DataSourceName(), fx.st.folder.path() + QStringLiteral("/DB\\TEST.MDB"));
        QCOMPARE(fx.shownForms, QStringList{QStringLiteral("FDYSec")}); // no login form: the user is there
        QCOMPARE(fx.module->UserName, QStringLiteral("Ayşe"));
        // The inserted row has no GRUBU, and the group then comes out as the user code; the row
        // below with GRUBU 'G1' gives 'G1'.
        QCOMPARE(fx.module->UserGroup, QStringLiteral("AYSE"));
        QCOMPARE(UserLevel, 4);
    }

    void answeringNoChangesNothing()
    {
        Fixture fx;
        TFDYSec f;
        // Selects the file page, then the queued No answers the confirmation, so neither key
        // changes and the dialog ends Rejected.
        f.setRGDBIndex(0);
        f.RGDBClick();
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f.BtnPostClick();
        QCOMPARE(fx.ini(QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("0"));
        QCOMPARE(fx.ini(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\TEST.MDB"));
        QVERIFY(!DatabaseSelected);
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    // The user is looked up again in the chosen database with the password typed at login.
    void userLookedUpAgain_data()
    {
        // An empty insert means no row is added; a null stored value is bound as SQL NULL.
        QTest::addColumn<QString>("insert"); // a USER row of AYSE; %1 is the stored password
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("loginShown");
        const QString plain = QStringLiteral("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,SIFRESI,YGRUBU) VALUES ('AYSE','Ayşe','G1',3,?,0)");
        // Only a matching hash, a matching old plain value or no stored password keep the user; a
        // wrong hash, no row, or a row with YGRUBU=1 bring up the login form.
        QTest::newRow("hashed, same password") << plain << core::HashPassword(QStringLiteral("GİZLİ")) << false;
        QTest::newRow("hashed, other password") << plain << core::HashPassword(QStringLiteral("BAŞKA")) << true;
        QTest::newRow("old plain value") << plain << QStringLiteral("GİZLİ") << false;
        QTest::newRow("no password") << plain << QString() << false;
        QTest::newRow("missing user") << QString() << QString() << true;
        QTest::newRow("group row of that code")
            << QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,SIFRESI,YGRUBU) VALUES ('AYSE','Grup',7,?,1)") << QString() << true;
    }
    void userLookedUpAgain()
    {
        QFETCH(QString, insert);
        QFETCH(QString, stored);
        QFETCH(bool, loginShown);
        Fixture fx;
        // QString() is null, so the "no password" row stores NULL rather than an empty string.
        if (!insert.isEmpty())
            fx.exec(insert, {stored.isNull() ? QVariant() : QVariant(stored)});
        fx.module->UserCode = QStringLiteral("AYSE");
        fx.module->UserPassword = QStringLiteral("GİZLİ");
        LoadDatabaseSettings();
        // LoadDatabaseSettings connects to the file from the settings; RecheckUser then looks AYSE
        // up there.
        core::RecheckUser();
        QCOMPARE(fx.shownForms.contains(QStringLiteral("FLogin")), loginShown);
        if (loginShown)
            return;
        QCOMPARE(fx.module->UserGroup, QStringLiteral("G1"));
        QCOMPARE(UserLevel, 3);
        const QString now = scalar(*fx.st.fileDb(), QStringLiteral("SELECT SIFRESI FROM [USER] WHERE KODU='AYSE'")).toString();
        // A stored plain value that matched is rewritten as a hash; a NULL password is left
        // unchecked here.
        if (!stored.isEmpty())
            QVERIFY(core::IsPasswordHash(now)); // an old plain value is replaced by its hash
    }

    void listingRefusesMissingNames_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no server") << "" << "sa" << "Önce Server Adını Yazınız";
        QTest::newRow("no user") << "SRV" << "" << "Önce User Adını Yazınız";
    }
    void listingRefusesMissingNames()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        Fixture fx;
        TFDYSec f;
        f.ESQLServerName->setText(server);
        f.ESQLServerUser->setText(user);
        // All three buttons give the same refusal, and the choose button only on the server page;
        // the empty log shows the names are checked before any master connection opens.
        QCOMPARE(refusalOf([&] { f.RServerClick(); }), refusal);
        QCOMPARE(refusalOf([&] { f.YSKurClick(); }), refusal);
        f.setRGDBIndex(1);
        QCOMPARE(refusalOf([&] { f.BtnPostClick(); }), refusal);
        QVERIFY(fx.master->isEmpty());
    }

    void listingTheServersDatabases_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("connection");
        // The password is put in unchanged even with a semicolon; without one the Password part is
        // left out and Persist Security Info turns False. The catalog is always master.
        QTest::newRow("with password") << "p;w" << "Provider=SQLOLEDB;User ID=sa;Password=p;w;Persist Security Info=True;Initial Catalog=master;Data Source=SRV\\SQL";
        QTest::newRow("without password") << "" << "Provider=SQLOLEDB;User ID=sa;Persist Security Info=False;Initial Catalog=master;Data Source=SRV\\SQL";
    }
    void listingTheServersDatabases()
    {
        QFETCH(QString, password);
        QFETCH(QString, connection);
        Fixture fx;
        // Each master connection answers the listing query with two names.
        fx.prepareMaster = [](core::RecordingBackend &r) { r.answer(kList, names({QStringLiteral("OTEL1"), QStringLiteral("OTEL2")})); };
        TFDYSec f;
        f.ESQLServerName->setText(QStringLiteral("SRV\\SQL"));
        f.ESQLServerUser->setText(QStringLiteral("sa"));
        f.ESQLServerPsd->setText(password);
        f.RServerClick();
        QCOMPARE(f.DBC->ConnectionString(), connection);
        // Exactly one statement reaches the master connection.
        QCOMPARE(*fx.master, QStringList{kList});
        QCOMPARE(f.qSec->RecordCount(), 2);
        // The grid's header caption carries a trailing blank.
        QCOMPARE(f.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Database "));
        QCOMPARE(f.DBGrid1->model()->data(f.DBGrid1->model()->index(1, 0)).toString(), QStringLiteral("OTEL2"));
    }

    void listingErrorsAreShownPlainly()
    {
        Fixture fx;
        // Opening the master connection fails with this server message.
        fx.prepareMaster = [](core::RecordingBackend &r) { r.failOpen(QStringLiteral("Login failed for user 'sa'.")); };
        TFDYSec f;
        f.ESQLServerName->setText(QStringLiteral("SRV"));
        f.ESQLServerUser->setText(QStringLiteral("sa"));
        f.ESQLServerPsd->setText(QStringLiteral("gizli-parola"));
        f.RServerClick();
        // A single Info message shows the server text unchanged, and the list stays closed.
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QCOMPARE(fx.st.dialogs->shown.first().kind, nvx::MsgKind::Info);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Login failed for user 'sa'."));
        QVERIFY(!f.qSec->Active());
        f.setRGDBIndex(1);
        // With no list open, choosing on the server page is refused.
        QCOMPARE(refusalOf([&] { f.BtnPostClick(); }), QStringLiteral("Önce Databaseleri Seçiniz"));
    }

    // Opened for SQL Server without a server name: the refusal shows while it opens and the
    // dialog stays on the server page with an empty list.
    void openingWithoutServerName()
    {
        // The server flag is on but no server name is stored, so the refusal appears when the form
        // opens.
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n");
        LoadDatabaseSettings();
        TFDYSec f;
        f.show();
        QVERIFY(f.isVisible());
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Önce Server Adını Yazınız"));
        QCOMPARE(f.PC->currentIndex(), 1);
        QCOMPARE(f.RGDBIndex(), 1);
        QVERIFY(!f.qSec->Active());
        f.hide();
    }

    // On the server page the database of the settings is made current; choosing another one
    // writes the server settings and connects to it.
    void choosingAServerDatabase()
    {
        // The stored password value is put into the password field as written, as the check below
        // shows.
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nLogin Name=sa\r\n"
                   "Numeric Pswd Encrypted=pw\r\nDatabase Name=OTEL2\r\n");
        fx.prepareMaster = [](core::RecordingBackend &r) {
            r.answer(kList, names({QStringLiteral("OTEL1"), QStringLiteral("OTEL2"), QStringLiteral("OTEL3")}));
        };
        // The main connection is recorded too; the lookup with an empty code answers no rows,
        // which is why the login form appears at the end.
        core::RecordingBackend *main = fx.module->DB->useRecording();
        // The code is empty because no user code was set on the module.
        main->answer(QStringLiteral("SELECT * FROM [USER] WHERE KODU=''"), core::RecordingBackend::table({QStringLiteral("KODU")}, {}));
        LoadDatabaseSettings();
        TFDYSec f;
        f.FormShow();
        QCOMPARE(f.ESQLServerName->text(), QStringLiteral("SRV"));
        QCOMPARE(f.ESQLServerPsd->text(), QStringLiteral("pw"));
        QCOMPARE(f.PC->currentIndex(), 1);
        // Listing positions the current row on the settings' database, OTEL2.
        QCOMPARE(f.qSec->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("OTEL2"));
        // Moving to OTEL3 and changing the server name means both are written on choosing, along
        // with the password as typed.
        f.qSec->Next();
        f.ESQLServerName->setText(QStringLiteral("SRV2"));
        f.BtnPostClick();
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name")), QStringLiteral("SRV2"));
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), QStringLiteral("OTEL3"));
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Numeric Pswd Encrypted")), QStringLiteral("pw"));
        QCOMPARE(fx.ini(QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("1"));
        QVERIFY(SqlServerMode);
        QVERIFY(DatabaseSelected);
        QCOMPARE(fx.module->DB->ConnectionString(),
                 QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=pw;Persist Security Info=True;Initial Catalog=OTEL3;Data Source=SRV2"));
        QVERIFY(fx.module->DB->Connected());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(fx.shownForms, QStringList{QStringLiteral("FLogin")}); // no user of that code there
        // the password is written only to the settings file, which only its owner may read
        const QFile::Permissions p = QFile::permissions(fx.st.folder.filePath(QStringLiteral("Database.ini")));
        QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther)));
        // The password as it appears inside the connection string must not reach any message.
        QVERIFY(!fx.st.dialogs->texts().join(QLatin1Char('\n')).contains(QStringLiteral("pw;")));
    }

    void scriptBatches_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QStringList>("batches");
        // Lines are joined with CRLF; a batch ends only at a GO line, so trailing text without GO
        // is dropped.
        QTest::newRow("last statement without GO is not run")
            << QStringList{"CREATE TABLE A (X int)", "GO", "CREATE TABLE B (X int)"} << "C1" << "D"
            << QStringList{"CREATE TABLE A (X int)\r\n"};
        // Placeholders are replaced in one pass: the code XDATADIRX is not scanned again for
        // DATADIR, and the folder E:\OTELADI is not scanned for OTELADI.
        QTest::newRow("placeholders filled, inserted text not searched again")
            << QStringList{"CREATE DATABASE [OTELADI] ON (FILENAME = N'DATADIR\\OTELADI.MDF')", "GO"}
            << "XDATADIRX" << "E:\\OTELADI" << QStringList{"CREATE DATABASE [XDATADIRX] ON (FILENAME = N'E:\\OTELADI\\XDATADIRX.MDF')\r\n"};
        // The folder is put inside N'...' literals, so its apostrophe is doubled: O'Brien becomes
        // O''Brien.
        QTest::newRow("apostrophe of the data folder doubled")
            << QStringList{"N'DATADIR\\X.MDF'", "GO"} << "C" << "D:\\O'Brien" << QStringList{"N'D:\\O''Brien\\X.MDF'\r\n"};
        // Trace: "A", " GO" and "go" collect into batch one, "GO -- end" closes it without being
        // kept, "B" then "GO" give batch two, and the last "GO" closes an empty batch that is not
        // returned.
        QTest::newRow("only a capital GO at the first character ends a batch")
            << QStringList{"A", " GO", "go", "GO -- end", "B", "GO", "GO"} << "C" << "D"
            << QStringList{"A\r\n GO\r\ngo\r\n", "B\r\n"};
    }
    void scriptBatches()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, code);
        QFETCH(QString, dir);
        QFETCH(QStringList, batches);
        QCOMPARE(core::ScriptBatches(lines, code, dir), batches);
    }

    void companyCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters and digits") << "OTEL_2" << true;
        QTest::newRow("Turkish letters") << "ÇINAR" << true;
        QTest::newRow("blank inside") << "A B" << false;
        // Codes reach bracketed names and file paths, so brackets, blanks, apostrophes and path
        // characters are refused.
        QTest::newRow("bracket") << "A]; DROP DATABASE X --" << false;
        QTest::newRow("apostrophe") << "A'B" << false;
        QTest::newRow("path") << "..\\X" << false;
    }
    void companyCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(core::IsCompanyCode(code), valid);
    }

    // The shipped script creates the database in the server's data folder and the schema in it.
    void newServerCompanyRunsTheScript()
    {
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nLogin Name=sa\r\n");
        // The shipped script sits next to the template database and is copied to DB, where
        // creation reads it.
        const QString script = QFileInfo(QStringLiteral(NUVREX_TEMPLATE_DB)).dir().filePath(QStringLiteral("dbscript.sql"));
        QVERIFY(QFile::copy(script, fx.st.folder.filePath(QStringLiteral("DB/dbscript.sql"))));
        fx.prepareMaster = [](core::RecordingBackend &r) {
            r.answer(kDataDirQuery, core::RecordingBackend::table({QStringLiteral("DATADIR")}, {{QStringLiteral("D:\\Data")}}));
        };
        LoadDatabaseSettings();
        // Answers the code prompt; the surrounding blanks are trimmed, giving ACME.
        fx.st.dialogs->inputs.enqueue(QStringLiteral(" ACME "));
        fx.module->CreateCompany();
        const QStringList &sent = *fx.master;
        // The first statement involves the data-folder function, the second asks for the folder,
        // and the third is the script's first batch with both placeholders filled.
        QVERIFY(sent.value(0).contains(QStringLiteral("fn_SQLServerDataDir")));
        QCOMPARE(sent.value(1), kDataDirQuery);
        QCOMPARE(sent.value(2).section(QStringLiteral("\r\n"), 2, 4),
                 QStringLiteral("CREATE DATABASE [ACME]\r\n"
                                "    ON PRIMARY (NAME = N'ACME_Data', FILENAME = N'D:\\Data\\ACME_Data.MDF')\r\n"
                                "    LOG ON (NAME = N'ACME_Log', FILENAME = N'D:\\Data\\ACME_Log.LDF')"));
        QCOMPARE(sent.value(3), QStringLiteral("USE [ACME]\r\n"));
        QVERIFY(sent.last().contains(QStringLiteral("CREATE INDEX [IX_FOLYOISL_ADISYON]")));
        // No placeholder text may survive in anything sent.
        QVERIFY(!sent.join(QString()).contains(QStringLiteral("OTELADI")));
        QVERIFY(!sent.join(QString()).contains(QStringLiteral("DATADIR\\")));
        QVERIFY(sent.join(QString()).contains(QStringLiteral("CREATE TABLE [dbo].[ADISYON]")));
        // The question about the whole system is shown, then success, and the new name is written
        // to the settings.
        QCOMPARE(fx.st.dialogs->texts(),
                 (QStringList{QStringLiteral("Bu şirketin tüm sistemde geçerli olmasını ister misiniz?"),
                              QStringLiteral("ACME Kodlu Şirket Başarıyla Yaratılmıştır.")}));
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), QStringLiteral("ACME"));
        QCOMPARE(DatabaseName, QStringLiteral("ACME"));
        // The wait cursor is restored once creation finishes.
        QVERIFY(!QApplication::overrideCursor());
    }

    void companyCodeIsCheckedBeforeTheServerIsReached_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("refusal");
        // A cancelled or blank input ends silently with no refusal text; bad codes get the
        // refusal. In every case nothing reaches the server and no message is shown.
        QTest::newRow("cancelled") << QVariant() << QString();
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << QString();
        QTest::newRow("blank inside") << QVariant(QStringLiteral("A B")) << QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır");
        QTest::newRow("statement") << QVariant(QStringLiteral("X];DROP DATABASE Y--")) << QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır");
    }
    void companyCodeIsCheckedBeforeTheServerIsReached()
    {
        QFETCH(QVariant, input);
        QFETCH(QString, refusal);
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\n");
        LoadDatabaseSettings();
        fx.st.dialogs->inputs.enqueue(input);
        QCOMPARE(refusalOf([&] { fx.module->CreateCompany(); }), refusal);
        QVERIFY(fx.master->isEmpty());
        QVERIFY(fx.st.dialogs->texts().isEmpty());
    }

    // A failing batch stops the script; the batches after it are not sent and nothing is written.
    void scriptErrorStopsTheCreation()
    {
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=ESKI\r\n");
        // Three batches, with BAD in the middle; the master backend fails on it.
        fx.st.folder.writeFile(QStringLiteral("DB/dbscript.sql"), "CREATE DATABASE [OTELADI]\r\nGO\r\nBAD\r\nGO\r\nCREATE TABLE T (X int)\r\nGO\r\n");
        fx.prepareMaster = [](core::RecordingBackend &r) { r.fail(QStringLiteral("BAD\r\n"), QStringLiteral("Incorrect syntax")); };
        LoadDatabaseSettings();
        fx.st.dialogs->inputs.enqueue(QStringLiteral("ACME"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.module->CreateCompany());
        // The first two statements are the data-folder ones; after the first batch only BAD is
        // sent, and the table batch never is.
        QCOMPARE(fx.master->mid(2), (QStringList{QStringLiteral("CREATE DATABASE [ACME]\r\n"), QStringLiteral("BAD\r\n")}));
        QVERIFY(fx.st.dialogs->texts().isEmpty());
        // The settings keep the old database name, and the cursor is restored even though an
        // exception escaped.
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), QStringLiteral("ESKI"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void newFileCompanyCopiesTheTemplate()
    {
        Fixture fx;
        fx.addTemplate();
        LoadDatabaseSettings();
        fx.st.dialogs->inputs.enqueue(QStringLiteral("YENI"));
        fx.module->CreateCompany();
        const QString newFile = fx.st.folder.filePath(QStringLiteral("DB/YENI.MDB"));
        // (the status line of the new database then sets its business date, with its notices)
        QCOMPARE(fx.st.dialogs->texts().mid(0, 3),
                 (QStringList{QStringLiteral("Database Yaratilacaktir ; Devam Etmek Için Onaylayiniz"),
                              QStringLiteral("Bu sirketin tüm sistemde kullanilan sirket olmasini ister misiniz?"),
                              newFile + QStringLiteral(": Database Basariyla Yaratilmistir.")}));
        QCOMPARE(fx.ini(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\YENI.MDB"));
        QCOMPARE(DatabaseName, QStringLiteral("DB\\YENI.MDB"));
        // the copy is a working database
        fx.module->DB->Open();
        // The copy opens and has the template's tables, here an empty ADISYON.
        QCOMPARE(fx.module->DB->OpenQuery(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).rows.value(0).value(0).toInt(), 0);
        fx.module->DB->Close();
        QVERIFY(!QApplication::overrideCursor());
    }

    void newFileCompanyRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<QString>("refusal");
        // The existing TEST.MDB matches "test" whatever the case.
        QTest::newRow("existing name, any case") << "test" << true << "test Kodlu Database Zaten Var !";
        QTest::newRow("no template") << "YENI" << false << "DB\\DevIrovo.MDB Bulunamadi ; Database Yaratilmaz.";
        // Names that leave DB or contain a folder part are refused like punctuation.
        QTest::newRow("outside DB") << "..\\..\\X" << true << "Boşluk veya Noktalama Işareti Kullanmayınız";
        QTest::newRow("folder part") << "a/b" << true << "Boşluk veya Noktalama Işareti Kullanmayınız";
    }
    void newFileCompanyRefusals()
    {
        QFETCH(QString, name);
        QFETCH(bool, withTemplate);
        QFETCH(QString, refusal);
        Fixture fx;
        if (withTemplate)
            fx.addTemplate();
        LoadDatabaseSettings();
        // Snapshot taken before creation; the refusal must leave the folder unchanged.
        const QStringList before = QDir(fx.st.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        fx.st.dialogs->inputs.enqueue(name);
        QCOMPARE(refusalOf([&] { fx.module->CreateAccessCompany(); }), refusal);
        QVERIFY(fx.st.dialogs->texts().isEmpty()); // refused before anything is asked
        QCOMPARE(QDir(fx.st.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // DB holds TEST.MDB, plus the template when it was copied.
        QCOMPARE(QDir(fx.st.folder.filePath(QStringLiteral("DB"))).entryList(QDir::Files).size(), withTemplate ? 2 : 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The new-company button on the file page: the copy becomes the database, the dialog closes
    // and the user is looked up in the new database.
    void newCompanyButtonOnTheFilePage()
    {
        Fixture fx;
        fx.addTemplate();
        LoadDatabaseSettings();
        TFDYSec f;
        f.FormShow();
        // The server fields are filled, but the page stays on the file engine, so a file company
        // is created and the typed server name is still written to the settings.
        f.ESQLServerName->setText(QStringLiteral("SRV"));
        f.ESQLServerUser->setText(QStringLiteral("sa"));
        fx.st.dialogs->inputs.enqueue(QStringLiteral("YENI"));
        f.YSKurClick();
        QCOMPARE(fx.st.dialogs->texts().value(0), QStringLiteral("Yeni Şirket Kurulacaktır ; Emin misiniz"));
        QVERIFY(QFileInfo::exists(fx.st.folder.filePath(QStringLiteral("DB/YENI.MDB"))));
        QCOMPARE(fx.ini(QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("0"));
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name")), QStringLiteral("SRV"));
        QVERIFY(!SqlServerMode);
        QVERIFY(DatabaseSelected);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The new database has no user rows, so the recheck brings up the login form.
        QCOMPARE(fx.shownForms, QStringList{QStringLiteral("FLogin")}); // the new database has no users
    }
};

NUVREX_TEST(TestDbChoice)
#include "tst_dbchoice.moc"
