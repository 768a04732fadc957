// New companies: created from the creation script (server) or the template database (file engine).
#include "coretest.h"
#include "testregistry.h"

#include "core/dbchoice.h"
#include "core/dbchoice/dbscript.h"
#include "core/dbchoice/masterconnection.h"
#include "core/ddset.h"
#include "core/field.h"
#include "core/formopen.h"
#include "core/formregistry.h"
#include "core/fsdm.h"
#include "core/passwordhash.h"
#include "platform/ini.h"
#include "platform/station.h"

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

// File-engine settings that point the company at DB\TEST.MDB under the station folder.
const QByteArray kFileIni = "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n";
const QByteArray kMissingFileIni = "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\YOK.MDB\r\n";
// The fixtures answer this exact text to supply the server's data folder.
const QString kDataDirQuery = QStringLiteral("SELECT master.dbo.fn_SQLServerDataDir() AS DATADIR");

// A recording backend whose statements outlive the connection it was installed on.
class LoggedRecording : public core::RecordingBackend
{
public:
    // The log is shared, so statements stay readable after the connection that owned this backend
    // is gone.
    explicit LoggedRecording(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    core::ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override
    {
        // Logged before delegating, so a statement that fails still shows up in the log.
        m_log->append(sql);
        return RecordingBackend::exec(sql, binds, wantRows);
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// A station with the framework data module (its start-up not run), the core forms registered,
// modal forms answered by `modal` and master connections recorded into `master`.
struct Fixture {
    explicit Fixture(const QByteArray &ini = kFileIni)
    {
        // The ini is written before the data module exists, so the module sees these settings.
        st.folder.writeFile(QStringLiteral("Database.ini"), ini);
        core::registerCoreForms();
        module = std::make_unique<TFSDM>(nullptr, false);
        core::SetModalRunner([this](QWidget *form) {
            shownForms << form->objectName();
            // With no answer set, every modal form counts as rejected.
            return modal ? modal(form) : int(QDialog::Rejected);
        });
        // Each master connection gets a new backend sharing one log; prepareMaster runs on each
        // one before it is installed, so canned answers and failures apply to every connection.
        core::SetMasterConnectionHook([this](TMoravinDB &db) {
            auto backend = std::make_unique<LoggedRecording>(master);
            if (prepareMaster)
                prepareMaster(*backend);
            db.setBackend(std::move(backend));
        });
    }
    ~Fixture()
    {
        // Both hooks capture this fixture, so they are cleared before it goes away.
        core::SetModalRunner({});
        core::SetMasterConnectionHook({});
    }
    QString ini(const QString &section, const QString &key) const
    {
        return nvx::IniFile(st.folder.filePath(QStringLiteral("Database.ini"))).readString(section, key, QStringLiteral("<none>"));
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { st.fileDb()->ExecSQL(sql, binds); }
    // The template goes into DB under the name the code looks for; the copy's result is not
    // checked here.
    void addTemplate() const { QFile::copy(QStringLiteral(NUVREX_TEMPLATE_DB), st.folder.filePath(QStringLiteral("DB/DevIrovo.MDB"))); }

    Station st;
    std::unique_ptr<TFSDM> module;
    std::function<int(QWidget *)> modal;
    QStringList shownForms;
    // Held by shared pointer so every backend made by the hook can append to it.
    std::shared_ptr<QStringList> master = std::make_shared<QStringList>();
    std::function<void(core::RecordingBackend &)> prepareMaster;
};

// Returns the Refusal message, or an empty string when fn returns normally; any other exception
// passes through.
QString refusalOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

} // namespace

class TestDbChoice : public QObject
{
    Q_OBJECT

private slots:
    // A fixed computer name, so station settings resolve the same way on every machine.
    void init() { nvx::setComputerNameOverride(QStringLiteral("KASA1")); }
    void cleanup() { nvx::setComputerNameOverride(QString()); }

    void scriptBatches_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QStringList>("batches");
        // Lines are joined with CRLF until a GO line; text after the last GO forms no batch.
        QTest::newRow("last statement without GO is not run")
            << QStringList{"CREATE TABLE A (X int)", "GO", "CREATE TABLE B (X int)"} << "C1" << "D"
            << QStringList{"CREATE TABLE A (X int)\r\n"};
        // OTELADI becomes the code and DATADIR the folder. The inserted XDATADIRX contains DATADIR
        // but is not replaced again.
        QTest::newRow("placeholders filled, inserted text not searched again")
            << QStringList{"CREATE DATABASE [OTELADI] ON (FILENAME = N'DATADIR\\OTELADI.MDF')", "GO"}
            << "XDATADIRX" << "E:\\OTELADI" << QStringList{"CREATE DATABASE [XDATADIRX] ON (FILENAME = N'E:\\OTELADI\\XDATADIRX.MDF')\r\n"};
        // The apostrophe is doubled so the folder stays valid inside the N'...' literal.
        QTest::newRow("apostrophe of the data folder doubled")
            << QStringList{"N'DATADIR\\X.MDF'", "GO"} << "C" << "D:\\O'Brien" << QStringList{"N'D:\\O''Brien\\X.MDF'\r\n"};
        // " GO" and "go" stay in the batch, while "GO -- end" closes it because it starts with GO.
        // The second GO in a row adds no empty batch.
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
        // Letters, including Turkish ones, digits and the underscore are accepted; blanks,
        // brackets, apostrophes, dots and backslashes are not.
        QTest::newRow("letters and digits") << "OTEL_2" << true;
        QTest::newRow("Turkish letters") << "ÇINAR" << true;
        QTest::newRow("blank inside") << "A B" << false;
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
        const QString script = QFileInfo(QStringLiteral(NUVREX_TEMPLATE_DB)).dir().filePath(QStringLiteral("dbscript.sql"));
        // The shipped script is copied into DB, where company creation reads it.
        QVERIFY(QFile::copy(script, fx.st.folder.filePath(QStringLiteral("DB/dbscript.sql"))));
        // Set before CreateCompany, so the master connection answers the data-folder query with
        // D:\Data.
        fx.prepareMaster = [](core::RecordingBackend &r) {
            r.answer(kDataDirQuery, core::RecordingBackend::table({QStringLiteral("DATADIR")}, {{QStringLiteral("D:\\Data")}}));
        };
        LoadDatabaseSettings();
        // The blanks around the input are trimmed: the company is created as ACME.
        fx.st.dialogs->inputs.enqueue(QStringLiteral(" ACME "));
        fx.module->CreateCompany();
        const QStringList &sent = *fx.master;
        QVERIFY(sent.value(0).contains(QStringLiteral("fn_SQLServerDataDir")));
        QCOMPARE(sent.value(1), kDataDirQuery);
        QCOMPARE(sent.value(2).section(QStringLiteral("\r\n"), 2, 4),
                 QStringLiteral("CREATE DATABASE [ACME]\r\n"
                                "    ON PRIMARY (NAME = N'ACME_Data', FILENAME = N'D:\\Data\\ACME_Data.MDF')\r\n"
                                "    LOG ON (NAME = N'ACME_Log', FILENAME = N'D:\\Data\\ACME_Log.LDF')"));
        // The second batch switches to the new database, so the tables that follow are created
        // inside it.
        QCOMPARE(sent.value(3), QStringLiteral("USE [ACME]\r\n"));
        QVERIFY(sent.last().contains(QStringLiteral("CREATE INDEX [IX_FOLYOISL_ADISYON]")));
        // No placeholder text is left anywhere in what was sent.
        QVERIFY(!sent.join(QString()).contains(QStringLiteral("OTELADI")));
        QVERIFY(!sent.join(QString()).contains(QStringLiteral("DATADIR\\")));
        QVERIFY(sent.join(QString()).contains(QStringLiteral("CREATE TABLE [dbo].[ADISYON]")));
        // The question comes first, then the success notice.
        QCOMPARE(fx.st.dialogs->texts(),
                 (QStringList{QStringLiteral("Bu şirketin tüm sistemde geçerli olmasını ister misiniz?"),
                              QStringLiteral("ACME Kodlu Şirket Başarıyla Yaratılmıştır.")}));
        // The new name is written to the ini and also set in DatabaseName.
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), QStringLiteral("ACME"));
        QCOMPARE(DatabaseName, QStringLiteral("ACME"));
        // Any wait cursor set during creation is gone again.
        QVERIFY(!QApplication::overrideCursor());
    }

    void companyCodeIsCheckedBeforeTheServerIsReached_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("refusal");
        // Cancelling or entering only blanks gives up quietly, with no Refusal; codes with blanks
        // or punctuation are refused.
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
        // Nothing reached the master connection and no dialog text was recorded, so the code was
        // checked before the server was contacted.
        QVERIFY(fx.master->isEmpty());
        QVERIFY(fx.st.dialogs->texts().isEmpty());
    }

    // A failing batch stops the script; the batches after it are not sent and nothing is written.
    void scriptErrorStopsTheCreation()
    {
        // The existing Database Name ESKI must survive a failed creation.
        Fixture fx("[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=ESKI\r\n");
        fx.st.folder.writeFile(QStringLiteral("DB/dbscript.sql"), "CREATE DATABASE [OTELADI]\r\nGO\r\nBAD\r\nGO\r\nCREATE TABLE T (X int)\r\nGO\r\n");
        // Only the batch "BAD\r\n" fails.
        fx.prepareMaster = [](core::RecordingBackend &r) { r.fail(QStringLiteral("BAD\r\n"), QStringLiteral("Incorrect syntax")); };
        LoadDatabaseSettings();
        fx.st.dialogs->inputs.enqueue(QStringLiteral("ACME"));
        // The server error comes out as DbError and stops the creation.
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.module->CreateCompany());
        // The first two master statements are skipped; after them come only the create batch and
        // the failing one, and the CREATE TABLE batch after the failure is never sent.
        QCOMPARE(fx.master->mid(2), (QStringList{QStringLiteral("CREATE DATABASE [ACME]\r\n"), QStringLiteral("BAD\r\n")}));
        QVERIFY(fx.st.dialogs->texts().isEmpty());
        // The ini still names the old database.
        QCOMPARE(fx.ini(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), QStringLiteral("ESKI"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void newFileCompanyCopiesTheTemplate()
    {
        Fixture fx;
        // The template must be present or the file company is refused.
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
        // The ini stores the new file as a path relative to the station folder.
        QCOMPARE(fx.ini(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB\\YENI.MDB"));
        QCOMPARE(DatabaseName, QStringLiteral("DB\\YENI.MDB"));
        // the copy is a working database
        fx.module->DB->Open();
        // The copy opens and has an ADISYON table with no rows.
        QCOMPARE(fx.module->DB->OpenQuery(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).rows.value(0).value(0).toInt(), 0);
        fx.module->DB->Close();
        QVERIFY(!QApplication::overrideCursor());
    }

    void newFileCompanyRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<QString>("refusal");
        // "test" matches the existing TEST.MDB regardless of case.
        QTest::newRow("existing name, any case") << "test" << true << "test Kodlu Database Zaten Var !";
        QTest::newRow("no template") << "YENI" << false << "DB\\DevIrovo.MDB Bulunamadi ; Database Yaratilmaz.";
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
        // A snapshot of the station folder, so the test can show that nothing was added or
        // removed.
        const QStringList before = QDir(fx.st.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        fx.st.dialogs->inputs.enqueue(name);
        // The file-engine creation is called directly, without the server choice.
        QCOMPARE(refusalOf([&] { fx.module->CreateAccessCompany(); }), refusal);
        QVERIFY(fx.st.dialogs->texts().isEmpty()); // refused before anything is asked
        QCOMPARE(QDir(fx.st.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // DB still holds only its existing file, plus the template when one was added; no new file
        // is created.
        QCOMPARE(QDir(fx.st.folder.filePath(QStringLiteral("DB"))).entryList(QDir::Files).size(), withTemplate ? 2 : 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

NUVREX_TEST(TestDbChoice)
#include "tst_dbchoice.moc"
