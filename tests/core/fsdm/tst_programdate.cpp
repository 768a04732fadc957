// The business date from PTARIH: the stored date, the switches that bypass it, a missing row set
// to today with its messages, and a read that fails.
#include "moduletest.h"
#include "testregistry.h"

#include "core/fsdm/counters.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/text/formats.h"

#include <QTest>

using namespace coretest;

namespace {

void storeDate(TMoravinDB &db, const QDateTime &when)
{
    db.ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {when});
}

} // namespace

class TestProgramDate : public QObject
{
    Q_OBJECT

private slots:
    // The stored 23:10 time is dropped, so ProgramDate returns only the date part. SqlProgramDate
    // renders that date as DATEVALUE with day first, so 1 March 2026 gives '01.03.2026'. A date
    // that is found raises no dialog.
    void theStoredDateWithoutItsTime()
    {
        FileModule m;
        storeDate(m.db(), QDateTime(QDate(2026, 3, 1), QTime(23, 10)));
        QCOMPARE(ProgramDate(), QDate(2026, 3, 1));
        QCOMPARE(SqlProgramDate(), QStringLiteral("DATEVALUE('01.03.2026')"));
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    // Each row should make ProgramDate ignore PTARIH. The first gives an ini with the switch set
    // to 0 under module 8. The second gives no ini and module 33, the first value above 32.
    void todayWhenTheTableIsNotUsed_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("module");
        QTest::newRow("switch off") << QByteArray("[Otel]\r\nProgram Tarihi Gece Raporu Alınca Değişsin=0\r\n") << 8;
        QTest::newRow("module above 32") << QByteArray() << 33;
    }
    void todayWhenTheTableIsNotUsed()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, module);
        FileModule m(ini);
        // ProgramModule is assigned before the read because the 33 row relies on it. The stored 1
        // March row must then lose to the current date.
        ProgramModule = module;
        storeDate(m.db(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        QCOMPARE(ProgramDate(), QDate::currentDate());
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    // An absent row and a row whose TARIH is NULL must both count as a missing date.
    void aMissingDateBecomesToday_data()
    {
        QTest::addColumn<bool>("emptyRow");
        QTest::newRow("no row") << false;
        QTest::newRow("a row without a date") << true;
    }
    void aMissingDateBecomesToday()
    {
        QFETCH(bool, emptyRow);
        FileModule m;
        if (emptyRow)
            m.db().ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (NULL)"));
        // The missing-date path below is checked with UseProgramDate on, as a fresh module is
        // expected to leave it.
        QVERIFY(UseProgramDate);
        const QDate today = QDate::currentDate();
        // The messages embed the date in nvx::formatDate form, so the expected texts are built
        // with the same formatter instead of a fixed pattern.
        const QString d = nvx::formatDate(today);
        QCOMPARE(ProgramDate(), today);
        // Exactly four dialogs must appear, in this order, and the last three carry today's date.
        QCOMPARE(m.st.dialogs->texts(),
                 (QStringList{QStringLiteral("Tarih Okunamıyor; Yeniden Denenecek"),
                              QStringLiteral("Tarih Programdan Okunmadı; Değeri ") + d + QStringLiteral(" Olarak Ayarlanacak."),
                              QStringLiteral("Tarih Değeri ") + d + QStringLiteral(" Olarak Ayarlandı. \r"
                                                                                  "Yanlış ise Sistem-Kuruluş-Program Tarihi Değiştir den Düzeltiniz..."),
                              QStringLiteral("Günün Tarihi Okunmadı ve Yeni Tarih ") + d + QStringLiteral(" Olarak Set Edildi.")}));
        // The third dialog is shown as Info, not as an error.
        QCOMPARE(m.st.dialogs->shown.at(2).kind, nvx::MsgKind::Info);
        // Whether the table began empty or with the NULL row, recovery leaves exactly one row
        // holding today. The NULL row is therefore replaced, not added to.
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT TARIH FROM PTARIH")).toDateTime().date(), today);
        // The last of the four messages is also written to Errors/ErrorLog.Txt in the station
        // folder.
        const QString log = QString::fromUtf8(m.st.folder.readFile(QStringLiteral("Errors/ErrorLog.Txt")));
        QVERIFY(log.contains(QStringLiteral("Günün Tarihi Okunmadı ve Yeni Tarih ") + d + QStringLiteral(" Olarak Set Edildi.")));
        // from now on it is read without a word
        m.st.dialogs->clear();
        // Once the row exists, a second read returns today without any dialog.
        QCOMPARE(ProgramDate(), today);
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    // Renaming TARIH to GUN makes the SELECT fail while the row stays in place. ProgramDate falls
    // back to today but must not write. The row count and the stored 1 March are checked
    // unchanged, and neither message containing "Ayarlan" may appear.
    void aFailingReadChangesNothing()
    {
        FileModule m;
        storeDate(m.db(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        m.db().ExecSQL(QStringLiteral("ALTER TABLE PTARIH RENAME COLUMN TARIH TO GUN"));
        QCOMPARE(ProgramDate(), QDate::currentDate());
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT GUN FROM PTARIH")).toDateTime().date(), QDate(2026, 3, 1));
        const QString shown = m.st.dialogs->texts().join(QLatin1Char('\n'));
        QVERIFY(shown.contains(QStringLiteral("Tarih Okunamıyor; Yeniden Denenecek")));
        QVERIFY(!shown.contains(QStringLiteral("Ayarlan")));
    }

    void theServerStatementsOfAMissingDate()
    {
        ServerModule m;
        // The recording backend answers with a TARIH DateTime column and zero rows, which sends
        // the server path into the missing-date case.
        m.rec->answer(QStringLiteral("SELECT TARIH FROM PTARIH"),
                      core::RecordingBackend::table({core::RecordingBackend::column(QStringLiteral("TARIH"), core::FieldKind::DateTime)}, {}));
        const QDate today = QDate::currentDate();
        QCOMPARE(ProgramDate(), today);
        // Only the first six statements are compared. The read is tried twice, then the delete and
        // the insert of today run inside one transaction. The insert writes the date as
        // MM.dd.yyyy.
        QCOMPARE(m.rec->texts().mid(0, 6), // then the error log reads its settings
                 (QStringList{QStringLiteral("SELECT TARIH FROM PTARIH"), QStringLiteral("SELECT TARIH FROM PTARIH"),
                              QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("DELETE FROM  PTARIH "),
                              QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES('") + today.toString(QStringLiteral("MM.dd.yyyy"))
                                  + QStringLiteral("')"),
                              QStringLiteral("COMMIT TRANSACTION")}));
    }
};

NUVREX_TEST(TestProgramDate)
#include "tst_programdate.moc"
