// Day serials: days since 1899-12-30 plus the fraction of the day, both ways.
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTimeZone>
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
    void aSkippedMidnightKeepsWhatItReads();
    void wallClockValuesHaveNoZone();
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

// Read in a zone whose clock skipped that midnight, a date-time is invalid, yet it names its day
// and time: that is what it stands for, stores and shows.
void TestDaySerial::aSkippedMidnightKeepsWhatItReads()
{
    const QDateTime skipped(QDate(1964, 5, 15), QTime(0, 0), QTimeZone("Europe/Istanbul"));
    QVERIFY(!skipped.isValid()); // the zone database knows the gap
    QCOMPARE(nvx::toDaySerial(skipped), 23512.0);
    QCOMPARE(nvx::wallClock(skipped), nvx::fromDaySerial(23512.0));
    QVERIFY(nvx::wallClock(skipped).isValid());
    QCOMPARE(nvx::formatDateTime(skipped), QStringLiteral("15.05.1964 00:00:00"));
}

// Serials, dates and times make values of no zone: equal to each other whatever zone the one they
// are compared with was read in, ordered by what they read.
void TestDaySerial::wallClockValuesHaveNoZone()
{
    const QDateTime serial = nvx::fromDaySerial(23512.25);
    QCOMPARE(serial.timeSpec(), Qt::UTC);
    QCOMPARE(nvx::wallClock(QDate(1964, 5, 15), QTime(6, 0)), serial);
    QCOMPARE(nvx::timeOfDayValue(QTime(6, 0)), nvx::fromDaySerial(0.25));
    QVERIFY(!nvx::wallClock(QDate()).isValid());
    const QDateTime inTokyo(QDate(1964, 5, 15), QTime(6, 0), QTimeZone("Asia/Tokyo"));
    QCOMPARE(nvx::wallClock(inTokyo), serial);
    QCOMPARE(nvx::compareWallClock(inTokyo, serial), 0);
    QCOMPARE(nvx::compareWallClock(serial, QDateTime(QDate(1964, 5, 15), QTime(5, 0), QTimeZone("Asia/Tokyo"))), 1);
    QCOMPARE(nvx::compareWallClock(serial, nvx::wallClock(QDate(1964, 5, 16))), -1);
}

NUVREX_TEST(TestDaySerial)
#include "tst_dayserial.moc"
