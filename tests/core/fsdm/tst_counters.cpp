// Document counters: the numbers of a series, a NULL counter, two stations drawing at once, and
// a counter that cannot be drawn.
#include "moduletest.h"
#include "testregistry.h"

#include "core/db/counterdraw.h"
#include "core/fsdm/counters.h"
#include "platform/dialogs.h"

#include <QSet>
#include <QTest>
#include <QThread>

using namespace coretest;

namespace {

// Reads the stored SIRANO of a series; after n numbers from a new series it holds n + 1, as the
// tests below show.
qint64 counterOf(TMoravinDB &db, const QString &series)
{
    return scalar(db, QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME=?"), {series}).toLongLong();
}

// One station: its own connection to the file, drawing in its own thread.
class Station500 : public QThread
{
public:
    // Only the connection string is shared; each station makes its own TMoravinDB from it inside
    // run().
    explicit Station500(QString cs)
        : m_cs(std::move(cs))
    {
    }
    // Filled by run() and read by the test only after wait() has returned.
    QList<qint64> numbers;
    QString error;

protected:
    // The whole loop runs in one try, so the first DbError ends the station's draws and keeps its
    // message for the test.
    void run() override
    {
        TMoravinDB db;
        db.setConnectionString(m_cs);
        db.KeepConnection = true;
        try {
            // Each of the 500 draws calls drawCounter on the same series, passing a function that
            // returns 1.
            for (int i = 0; i < 500; ++i)
                numbers << core::drawCounter(db, QStringLiteral("ADISYON"), [] { return qint64(1); });
        } catch (const core::DbError &e) {
            error = e.message();
        }
    }

private:
    QString m_cs;
};

} // namespace

class TestCounters : public QObject
{
    Q_OBJECT

private slots:
    void aNewSeriesStartsAtOne()
    {
        FileModule m;
        // A new series hands out 1 and leaves the counter at 2; NextCounter on the module
        // continues the same series, and only one SAYACLAR row exists.
        QCOMPARE(NextDocumentNo(QStringLiteral("TEST")), 1);
        QCOMPARE(counterOf(m.db(), QStringLiteral("TEST")), 2);
        QCOMPARE(NextDocumentNo(QStringLiteral("TEST")), 2);
        QCOMPARE(counterOf(m.db(), QStringLiteral("TEST")), 3);
        QCOMPARE(m.module->NextCounter(QStringLiteral("TEST")), 3); // the same series
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM SAYACLAR")).toInt(), 1);
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    void aNullCounterCountsAsZero()
    {
        FileModule m;
        // A NULL SIRANO hands out 0 and is stored as 1, after which counting goes on from there.
        m.db().ExecSQL(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',NULL)"));
        QCOMPARE(NextDocumentNo(QStringLiteral("ADISYON")), 0);
        QCOMPARE(counterOf(m.db(), QStringLiteral("ADISYON")), 1);
        QCOMPARE(NextDocumentNo(QStringLiteral("ADISYON")), 1);
    }

    void aSeriesNameWithAnApostrophe()
    {
        FileModule m;
        // The apostrophe must neither break the statement nor split the series: two calls give 1
        // and 2 from a single row.
        QCOMPARE(NextDocumentNo(QStringLiteral("O'NEIL")), 1);
        QCOMPARE(NextDocumentNo(QStringLiteral("O'NEIL")), 2);
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM SAYACLAR")).toInt(), 1);
    }

    void twoStationsNeverGetOneNumber()
    {
        FileModule m;
        Station500 a(m.st.fileConnectionString()), b(m.st.fileConnectionString());
        a.start();
        b.start();
        QVERIFY(a.wait(120000));
        QVERIFY(b.wait(120000));
        QCOMPARE(a.error, QString());
        QCOMPARE(b.error, QString());
        QSet<qint64> seen;
        for (qint64 n : a.numbers + b.numbers)
            seen.insert(n);
        // 1000 distinct numbers from 1 to 1000 mean no number was given twice and none skipped
        // across both threads; the counter then holds 1001.
        QCOMPARE(seen.size(), 1000);
        QCOMPARE(*std::min_element(seen.begin(), seen.end()), 1);
        QCOMPARE(*std::max_element(seen.begin(), seen.end()), 1000);
        QCOMPARE(counterOf(m.db(), QStringLiteral("ADISYON")), 1001);
    }

    void aCounterThatCannotBeDrawnRefuses()
    {
        FileModule m;
        // Without SAYACLAR the call must throw a Refusal instead of returning a number; the
        // message ends in a closing parenthesis and also goes to the error log.
        m.db().ExecSQL(QStringLiteral("DROP TABLE SAYACLAR"));
        try {
            NextDocumentNo(QStringLiteral("ADISYON"));
            QFAIL("a number was handed out");
        } catch (const nvx::Refusal &r) {
            QVERIFY(r.message().startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(")));
            QVERIFY(r.message().endsWith(QLatin1Char(')')));
        }
        const QString log = QString::fromUtf8(m.st.folder.readFile(QStringLiteral("Errors/ErrorLog.Txt")));
        QVERIFY(log.contains(QStringLiteral("Sıradaki Fis No Okunamıyor")));
    }

    void onSqlServerTheIncrementIsOneStatement()
    {
        ServerModule m;
        // The single UPDATE with OUTPUT answers 8, the value after the increment, and
        // NextDocumentNo returns 7; the series name goes as a bound value, not inside the text.
        m.rec->answer(QStringLiteral("UPDATE SAYACLAR"), core::RecordingBackend::table({QStringLiteral("SIRANO")}, {{8}}),
                      core::RecordingBackend::Match::Prefix);
        QCOMPARE(NextDocumentNo(QStringLiteral("ADISYON")), 7);
        QCOMPARE(m.rec->texts(), (QStringList{QStringLiteral(
                                     "UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 OUTPUT INSERTED.SIRANO WHERE [TABLENAME] = ?")}));
        QCOMPARE(m.rec->statements.first().binds, (QVariantList{QStringLiteral("ADISYON")}));
    }
};

NUVREX_TEST(TestCounters)
#include "tst_counters.moc"
