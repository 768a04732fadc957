// The linked database of the user's branch: refused without a branch, its connection string
// from SUBELER by the forms present, three columns added after connecting, the string kept out
// of messages and logs.
#include "coretest.h"
#include "testregistry.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/linkeddb.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace coretest;
using core::RecordingBackend;

namespace {

// Answered as the wanted column's value in the SUBELER lookup; its password part is what the last
// test searches for in dialogs, the main backend's statement texts and the error log.
const QString kEntString = QStringLiteral(
    "Provider=SQLOLEDB;User ID=ent;Password=gizli;Persist Security Info=True;Initial Catalog=OTELDB;Data Source=SRV2");

// The statements the linked connection must run right after it opens, in this order; tests compare
// the linked backend's whole statement list to it, so an extra, missing or reordered statement
// fails them.
const QStringList kAlters{QStringLiteral("ALTER TABLE DEPGGMUH ADD FHESAPID INT"),
                          QStringLiteral("ALTER TABLE FATISL ADD MASMERID INT"),
                          QStringLiteral("ALTER TABLE PANDEPTGG ADD FHESAPID INT")};

// Builds a data module with both connections switched to recording backends: main records and
// answers what the main database is asked, such as the SUBELER lookup, and linked records what the
// linked connection opens and runs.
struct LinkedModule {
    LinkedModule()
        : module(nullptr, false)
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(kServerString);
        main = module.DB->useRecording();
        linked = module.DBEnt->useRecording();
    }
    // Scripts the main backend's answer to the SUBELER lookup of one column as a one-row,
    // one-column table holding value; the query text has to match what the tests expect for
    // UserBranchId "3".
    void branchString(const QString &column, const QString &value)
    {
        main->answer(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SUBELER WHERE SUBEID=03"),
                     RecordingBackend::table({column}, {{value}}));
    }
    TFSDM module;
    RecordingBackend *main = nullptr;
    RecordingBackend *linked = nullptr;
};

} // namespace

class TestLinkedDb : public QObject
{
    Q_OBJECT

private slots:
    // UserBranchId is cleared after the module is built, so Open must throw a Refusal with this
    // exact message before the linked backend is ever opened, which leaves opens at 0.
    void refusedWithoutABranch()
    {
        Station st;
        LinkedModule m;
        UserBranchId.clear();
        try {
            m.module.DBEnt->Open();
            QFAIL("opened without a branch");
        } catch (const nvx::Refusal &r) {
            QCOMPARE(r.message(), QStringLiteral("Kullanıcı Şubesi Belirlenmemiş ! Ent DB Açılamaz."));
        }
        QVERIFY(!m.module.DBEnt->Connected());
        QCOMPARE(m.linked->opens, 0);
    }

    // The chosen column depends on parentless widgets found by object name: none gives
    // HOTELCONNSTR, FPersonelEnt alone gives PERSONELCONNSTR, FMuhFisAktarim gives KVTCONNSTR, and
    // with both present KVTCONNSTR wins.
    void theBranchStringFollowsTheFormsPresent_data()
    {
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QString>("column");
        QTest::newRow("this program") << QStringList() << "HOTELCONNSTR";
        QTest::newRow("staff transfer") << QStringList{"FPersonelEnt"} << "PERSONELCONNSTR";
        QTest::newRow("ledger transfer") << QStringList{"FMuhFisAktarim"} << "KVTCONNSTR";
        QTest::newRow("both") << QStringList{"FPersonelEnt", "FMuhFisAktarim"} << "KVTCONNSTR";
    }
    void theBranchStringFollowsTheFormsPresent()
    {
        QFETCH(QStringList, forms);
        QFETCH(QString, column);
        Station st;
        LinkedModule m;
        UserBranchId = QStringLiteral("3");
        // The widgets only need to exist under these object names while Open runs; unique_ptr
        // deletes them when the test ends.
        std::vector<std::unique_ptr<QWidget>> open;
        for (const QString &f : forms) {
            open.push_back(std::make_unique<QWidget>());
            open.back()->setObjectName(f);
        }
        // All three columns are answered, but only the expected one holds the real string, so
        // picking a wrong column shows up in the ConnectionString comparison.
        for (const char *c : {"HOTELCONNSTR", "PERSONELCONNSTR", "KVTCONNSTR"})
            m.branchString(QString::fromLatin1(c), QString::fromLatin1(c) == column ? kEntString : QStringLiteral("yanlis"));
        m.module.DBEnt->Open();
        QVERIFY(m.module.DBEnt->Connected());
        QCOMPARE(m.module.DBEnt->ConnectionString(), kEntString);
        QCOMPARE(m.main->texts().last(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SUBELER WHERE SUBEID=03"));
        QCOMPARE(m.linked->texts(), kAlters);
    }

    // Two of the three ALTERs fail as duplicate columns; Open still connects, all three statements
    // are still tried in order, and no dialog is shown.
    void columnErrorsAfterConnectAreIgnored()
    {
        Station st;
        LinkedModule m;
        UserBranchId = QStringLiteral("3");
        m.branchString(QStringLiteral("HOTELCONNSTR"), kEntString);
        m.linked->fail(kAlters.at(0), QStringLiteral("Column names in each table must be unique."));
        m.linked->fail(kAlters.at(1), QStringLiteral("Column names in each table must be unique."));
        m.module.DBEnt->Open();
        QVERIFY(m.module.DBEnt->Connected());
        QCOMPARE(m.linked->texts(), kAlters);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    // The linked open fails with a login error: guarded yields false and exactly one dialog is
    // shown, yet neither that dialog, the main backend's statements nor Errors/ErrorLog.Txt may
    // contain the password from kEntString.
    void theConnectionStringIsNeverShownOrLogged()
    {
        Station st;
        LinkedModule m;
        UserBranchId = QStringLiteral("3");
        m.branchString(QStringLiteral("HOTELCONNSTR"), kEntString);
        m.linked->failOpen(QStringLiteral("Login failed for user 'ent'."), QStringLiteral("28000"));
        QVERIFY(!nvx::guarded([&] { m.module.DBEnt->Open(); }));
        QCOMPARE(st.dialogs->shown.size(), 1);
        for (const QString &t : st.dialogs->texts())
            QVERIFY2(!t.contains(QLatin1String("gizli")), qPrintable(t));
        QVERIFY(!m.main->texts().join(QLatin1Char('\n')).contains(QLatin1String("gizli")));
        const QByteArray log = st.folder.readFile(QStringLiteral("Errors/ErrorLog.Txt"));
        QVERIFY(!log.contains("gizli"));
    }

    // A branch id that is not a plain number is not pasted into the query; it reads as 0, so the
    // lookup becomes SUBEID=0.
    void aBranchThatIsNotANumberReadsAsZero()
    {
        Station st;
        LinkedModule m;
        UserBranchId = QStringLiteral("3 OR 1=1");
        m.module.DBEnt->Open();
        QCOMPARE(m.main->texts().last(), QStringLiteral("SELECT HOTELCONNSTR FROM SUBELER WHERE SUBEID=0"));
    }
};

NUVREX_TEST(TestLinkedDb)
#include "tst_linkeddb.moc"
