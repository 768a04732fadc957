// The station's identity.
#include "platform/station.h"
#include "testregistry.h"

#include <QHostAddress>
#include <QTest>

class TestStation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void computerNameIsUpperAndOverridable();
    void userName();
    void hostAddressIsIpv4();
};

// Both the override and the variable are cleared so that a failing test does not leave a name for
// the next one.
void TestStation::cleanup()
{
    nvx::setComputerNameOverride(QString());
    qunsetenv("NUVREX_COMPUTERNAME");
}

void TestStation::computerNameIsUpperAndOverridable()
{
    const QString real = nvx::computerName();
    QVERIFY(!real.isEmpty());
    QCOMPARE(real, real.toUpper());
    QVERIFY(nvx::hostName().startsWith(real, Qt::CaseInsensitive));
    qputenv("NUVREX_COMPUTERNAME", "bar-kasa");
    // The variable's value is upper-cased too.
    QCOMPARE(nvx::computerName(), QString("BAR-KASA"));
    // The override is set while the variable still holds bar-kasa, so this shows the override wins
    // over it.
    nvx::setComputerNameOverride("kasa1");
    QCOMPARE(nvx::computerName(), QString("KASA1"));
    nvx::setComputerNameOverride(QString());
    qunsetenv("NUVREX_COMPUTERNAME");
    QCOMPARE(nvx::computerName(), real);
}

void TestStation::userName()
{
    const QByteArray old = qgetenv("USER");
    qputenv("USER", "garson1");
    QCOMPARE(nvx::userName(), QString("garson1"));
    qunsetenv("USER");
    const QByteArray oldLogname = qgetenv("LOGNAME");
    qunsetenv("LOGNAME");
    QVERIFY(!nvx::userName().isEmpty()); // from the password database
    // USER and LOGNAME are put back so later tests see the real user.
    qputenv("USER", old);
    qputenv("LOGNAME", oldLogname);
}

void TestStation::hostAddressIsIpv4()
{
    QHostAddress a;
    // setAddress fails on text that is no address, so this also proves the result parses.
    QVERIFY(a.setAddress(nvx::hostAddress()));
    QCOMPARE(a.protocol(), QAbstractSocket::IPv4Protocol);
}

NUVREX_TEST(TestStation)
#include "tst_station.moc"
