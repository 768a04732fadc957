// Access rows in ERISIM: inserted at a user's first event, updated later; values that are not
// plain ids never reach the statements.
#include "coretest.h"
#include "serverwithconfig.h"
#include "testregistry.h"

#include "core/fsdm/accesstrack.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"

#include <QTest>

using namespace coretest;
using core::RecordingBackend;

namespace {

// Fixed moment passed to TrackAccess so the expected statements carry a known time; the second
// call adds 60 seconds, which is why its UPDATE shows SAAT 18:01:05 while the INSERT shows
// 18:00:05.
const QDateTime kAt(QDate(2026, 12, 31), QTime(18, 0, 5));

// Keeps the server's recorded statements that name ERISIM, in the order they were sent, and drops
// those that also mention sysobjects; the user-id lookup on [USER] is left out, so the comparisons
// see only the reads and writes of access rows.
QStringList accessStatements(const ServerWithConfig &server)
{
    QStringList out;
    for (const QString &s : server.others())
        if (s.contains(QLatin1String("ERISIM")) && !s.contains(QLatin1String("sysobjects")))
            out << s;
    return out;
}

struct ServerModule {
    // Building the module with false as its second argument leaves out the start-up, so nothing
    // runs before the ini, the recording server and the parameters below are in place.
    explicit ServerModule(Station &st)
        : module(nullptr, false)
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kServerIni);
        server = installServer(module, st.dbPath);
        // Settings are loaded only after the server-mode ini is written and the server installed,
        // so they come from that file; the SetParam that follows also needs this working
        // connection.
        LoadDatabaseSettings();
        // upgrades are the subject of their own tests
        SetParam(QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi"), QStringLiteral("1"));
    }
    // Scripts the answer to the user-id lookup; code must already carry its quotes, as in 'S' or
    // 'O''B', because the answer is keyed by the exact statement text.
    void userId(const QString &code, const QVariant &id)
    {
        server->answer(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + code,
                       RecordingBackend::table({QStringLiteral("USERID")}, {{id}}));
    }
    // Scripts the ERISIM lookup for user u: the key puts 0 before the id (USERID=07), as the
    // statements do with every numeric value; with exists one row (ERISIMID 1, USERID u) comes
    // back and the call ends in an UPDATE, otherwise the empty table ends in an INSERT.
    void accessRow(const QString &u, bool exists)
    {
        server->answer(QStringLiteral("SELECT * FROM ERISIM WHERE USERID=0") + u,
                       RecordingBackend::table({QStringLiteral("ERISIMID"), QStringLiteral("USERID")},
                                               exists ? QList<QVariantList>{{1, u.toInt()}} : QList<QVariantList>{}));
    }
    TFSDM module;
    ServerWithConfig *server = nullptr;
};

} // namespace

class TestAccessTrack : public QObject
{
    Q_OBJECT

private slots:
    void firstEventInsertsLaterOnesUpdate()
    {
        Station st;
        ServerModule m(st);
        // User S resolves to id 7 through the scripted lookup and branch 3 becomes SUBEID 03 in
        // the written row.
        m.module.UserCode = QStringLiteral("S");
        UserBranchId = QStringLiteral("3");
        m.userId(QStringLiteral("'S'"), 7);
        // No row for user 7 yet, so the first call inserts; the answer is then replaced by an
        // existing row so the second call updates instead.
        m.accessRow(QStringLiteral("7"), false);
        TrackAccess(QStringLiteral("A"), kAt);
        m.accessRow(QStringLiteral("7"), true);
        TrackAccess(QStringLiteral("A"), kAt.addSecs(60));
        // Each call first selects the user's row and then writes; numeric values carry the leading
        // 0, and the date is written month first.
        QCOMPARE(accessStatements(*m.server),
                 (QStringList{QStringLiteral("SELECT * FROM ERISIM WHERE USERID=07"),
                              QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES "
                                             "(07,'12.31.2026','18:00:05',03,'A') "),
                              QStringLiteral("SELECT * FROM ERISIM WHERE USERID=07"),
                              QStringLiteral("UPDATE ERISIM SET TARIH='12.31.2026',SAAT='18:01:05',SUBEID=03,STATU='A' "
                                             "WHERE USERID=07")}));
        // No dialog means neither call took an error path.
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void valuesThatAreNotIdsStayOut_data()
    {
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QVariant>("userId");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("expected");
        // Only values that are plain ids reach the statement: the apostrophe is doubled in the
        // lookup and the scripted id 12 becomes 012; a branch that is not a number becomes a bare
        // 0; an unanswered lookup gives USERID 0.
        QTest::newRow("apostrophe in the code") << "O'B" << "'O''B'" << QVariant(12) << "1"
                                                << "INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES "
                                                   "(012,'12.31.2026','18:00:05',01,'P') ";
        QTest::newRow("branch not a number") << "S" << "'S'" << QVariant(7) << "1 OR 1=1"
                                             << "INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES "
                                                "(07,'12.31.2026','18:00:05',0,'P') ";
        QTest::newRow("unknown user") << "YOK" << "'YOK'" << QVariant() << ""
                                      << "INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES "
                                         "(0,'12.31.2026','18:00:05',0,'P') ";
    }
    void valuesThatAreNotIdsStayOut()
    {
        QFETCH(QString, userCode);
        QFETCH(QString, quoted);
        QFETCH(QVariant, userId);
        QFETCH(QString, branch);
        QFETCH(QString, expected);
        Station st;
        ServerModule m(st);
        m.module.UserCode = userCode;
        UserBranchId = branch;
        // For the unknown user no lookup answer is scripted, which stands for a code with no USER
        // row.
        if (userId.isValid())
            m.userId(quoted, userId);
        TrackAccess(QStringLiteral("P"), kAt);
        // The lookup must still be sent, in its quoted form, even when the code holds an
        // apostrophe.
        QVERIFY(m.server->others().contains(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + quoted));
        // Only the last ERISIM statement is compared; the ERISIM lookup before it is unanswered,
        // so the call ends in an INSERT.
        QCOMPARE(accessStatements(*m.server).last(), expected);
    }

    void trackingSwitchedOffWritesNothing()
    {
        Station st;
        ServerModule m(st);
        // With tracking off, not even the ERISIM lookup may be sent.
        SetParam(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), QStringLiteral("0"));
        TrackAccess(QStringLiteral("A"), kAt);
        QCOMPARE(accessStatements(*m.server), QStringList());
    }

    void theUpgradeRunsFirst()
    {
        Station st;
        ServerModule m(st);
        // Marking the upgrade as not done makes TrackAccess create the table before its own work:
        // the first statement sent is the CREATE TABLE and the last is still the INSERT.
        SetParam(QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi"), QStringLiteral("0"));
        TrackAccess(QStringLiteral("P"), kAt);
        const QStringList sent = m.server->others();
        QVERIFY(sent.first().contains(QLatin1String("CREATE TABLE [dbo].[ERISIM]")));
        QVERIFY(sent.last().startsWith(QLatin1String("INSERT INTO ERISIM")));
    }

    void theFileEngineKeepsNoAccessRows()
    {
        Station st;
        // A file-engine ini (SQL Server 2000=0); this module runs its full start-up on the
        // station's database.
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        TFSDM module;
        module.UserCode = QStringLiteral("S");
        // Called without a time; on this engine neither an ERISIM row nor the tracking parameter's
        // CONFIG row may be written.
        TrackAccess(QStringLiteral("A"));
        QCOMPARE(scalar(*module.DB, QStringLiteral("SELECT COUNT(*) FROM ERISIM")).toInt(), 0);
        QCOMPARE(scalar(*module.DB, QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME='Erisimleri izle'")).toInt(), 0);
    }
};

NUVREX_TEST(TestAccessTrack)
#include "tst_accesstrack.moc"
