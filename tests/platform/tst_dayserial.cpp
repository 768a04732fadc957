// Day serials: days since 1899-12-30 plus the fraction of the day, both ways.
#include "platform/text/dayserial.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTest>

class TestDaySerial : public QObject
{
    Q_OBJECT

private slots:
    void bothWays_data();
    void bothWays();
    void roundsToTheMillisecond();
    void millisecondsSurviveTheRoundTrip();
    void repeatedSerialsKeepTheirOwnValue();
    void partsOnly();
};

void TestDaySerial::bothWays_data()
{
    QTest::addColumn<QDateTime>("dt");
    QTest::addColumn<double>("serial");
    QTest::newRow("2026-12-31 18:00") << QDateTime(QDate(2026, 12, 31), QTime(18, 0)) << 46387.75;
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("2000-01-01 noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << 36526.5;
    QTest::newRow("before the epoch: fraction runs forward")
        << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    QTest::newRow("half a day on the epoch") << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << 0.5;
}

void TestDaySerial::bothWays()
{
    QFETCH(QDateTime, dt);
    QFETCH(double, serial);
    QCOMPARE(nvx::toDaySerial(dt), serial);
    QCOMPARE(nvx::fromDaySerial(serial), dt);
}

void TestDaySerial::roundsToTheMillisecond()
{
    const double ms = 1.0 / 86400000.0;
    QCOMPARE(nvx::fromDaySerial(46387.75 - 0.4 * ms), QDateTime(QDate(2026, 12, 31), QTime(18, 0)));
    QCOMPARE(nvx::fromDaySerial(46387.75 + 0.6 * ms), QDateTime(QDate(2026, 12, 31), QTime(18, 0, 0, 1)));
    // Just short of midnight rounds into the next day, not to 24:00.
    QCOMPARE(nvx::fromDaySerial(46387.9999999999), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    QCOMPARE(nvx::fromDaySerial(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QVERIFY(!nvx::fromDaySerial(qQNaN()).isValid());
}

void TestDaySerial::millisecondsSurviveTheRoundTrip()
{
    QRandomGenerator rng(2026);
    for (int i = 0; i < 20000; ++i) {
        const QDate d = QDate(1990, 1, 1).addDays(rng.bounded(40000));
        const QTime t = QTime::fromMSecsSinceStartOfDay(rng.bounded(86400000));
        const QDateTime dt(d, t);
        QCOMPARE(nvx::fromDaySerial(nvx::toDaySerial(dt)), dt);
    }
}

// Rows repeat a few dates and times, read over and over in any order: each serial still gives
// its own date and time, never one of another serial met before.
void TestDaySerial::repeatedSerialsKeepTheirOwnValue()
{
    QList<QDateTime> values;
    for (int i = 0; i < 300; ++i)
        values << QDateTime(QDate(2026, 1, 1).addDays(i % 37), QTime::fromMSecsSinceStartOfDay(i * 997 % 86400000));
    values << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QRandomGenerator rng(56);
    for (int round = 0; round < 20000; ++round) {
        const QDateTime &dt = values.at(rng.bounded(int(values.size())));
        QCOMPARE(nvx::fromDaySerial(nvx::toDaySerial(dt)), dt);
    }
    QVERIFY(!nvx::fromDaySerial(qQNaN()).isValid());
    QVERIFY(!nvx::fromDaySerial(qQNaN()).isValid());
    QCOMPARE(nvx::fromDaySerial(-0.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

void TestDaySerial::partsOnly()
{
    QCOMPARE(nvx::toDaySerial(QDate(2026, 12, 31)), 46387.0);
    QCOMPARE(nvx::toDaySerial(QTime(18, 0)), 0.75);
    QCOMPARE(nvx::dateFromSerial(46387.75), QDate(2026, 12, 31));
    QCOMPARE(nvx::timeFromSerial(46387.75), QTime(18, 0));
    QCOMPARE(nvx::timeFromSerial(-1.25), QTime(6, 0));
}

NUVREX_TEST(TestDaySerial)
#include "tst_dayserial.moc"
