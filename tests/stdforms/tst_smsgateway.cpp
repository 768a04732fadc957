// The SMS gateway's HTTP client against a local gateway: one GET to /com.mobilus with the UTF-8
// XML body, the reply body returned, and each failure raised with its step's text and without the
// request (it holds the password).
#include "smsgatewayserver.h"
#include "testregistry.h"

#include "platform/dialogs.h"
#include "stdforms/sms/smsgateway.h"
#include "stdforms/sms/smstexts.h"

#include <QElapsedTimer>
#include <QTest>

using namespace stdforms::sms;

namespace {

// The refusal's text; empty when the request went through.
QString failureOf(GatewayClient &client, const QString &address, const QString &body)
{
    try {
        client.request(address, body);
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

// An address on which nothing listens.
QString closedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/com.mobilus").arg(port);
}

} // namespace

class TestSmsGateway : public QObject
{
    Q_OBJECT

private slots:
    void oneGetWithTheXmlBody()
    {
        smstest::GatewayServer gateway;
        gateway.answer("1500\nŞirket\n");
        GatewayClient client;
        const QString body = SendMessageRequest("U", "C", "p", "Günaydın", "0532");
        QCOMPARE(client.request(GatewayAddress(gateway.address()), body), QStringLiteral("1500\nŞirket\n"));
        QCOMPARE(gateway.requests.size(), 1);
        const auto &r = gateway.requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QByteArray("/com.mobilus"));
        QCOMPARE(r.contentType, QByteArray("text/xml"));
        QCOMPARE(r.body, body);
    }

    void failuresSayTheirStep_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("received"); // requests the gateway got
        QTest::newRow("empty address") << "empty" << ErrOpen << 0;
        QTest::newRow("invalid address") << "invalid" << ErrOpen << 0;
        QTest::newRow("refused") << "refused" << ErrSend << 0;
        QTest::newRow("dropped") << "drop" << ErrReply << 1;
        QTest::newRow("server error") << "500" << ErrReply << 1;
        QTest::newRow("not found") << "404" << ErrReply << 1;
        QTest::newRow("no reply in time") << "silent" << ErrReply << 1;
    }
    void failuresSayTheirStep()
    {
        QFETCH(QString, how);
        QFETCH(QString, error);
        QFETCH(int, received);
        smstest::GatewayServer gateway;
        QString address = GatewayAddress(gateway.address());
        if (how == "empty")
            address.clear();
        else if (how == "invalid")
            address = QStringLiteral("http://a b/com.mobilus");
        else if (how == "refused")
            address = closedAddress();
        else if (how == "drop")
            gateway.drop();
        else if (how == "silent")
            gateway.silent();
        else
            gateway.answer("03", how.toInt());
        GatewayClient client;
        client.timeoutMs = 300;
        const QString secret = AccountReportRequest("U", "C", "gizli-parola");
        QElapsedTimer clock;
        clock.start();
        const QString got = failureOf(client, address, secret);
        QCOMPARE(got, error);
        QVERIFY(!got.contains(QStringLiteral("gizli")));
        QVERIFY(clock.elapsed() < 10000);
        // Never sent twice: a dropped message may have gone out already.
        QCOMPARE(gateway.requests.size(), received);
    }

    // A client is used again after a failure.
    void nextRequestAfterATimeOut()
    {
        smstest::GatewayServer gateway;
        gateway.silent();
        gateway.answer("OK");
        GatewayClient client;
        client.timeoutMs = 300;
        const QString address = GatewayAddress(gateway.address());
        QCOMPARE(failureOf(client, address, "a"), ErrReply);
        QCOMPARE(client.request(address, "b"), QStringLiteral("OK"));
        QCOMPARE(gateway.bodies(), (QStringList{"a", "b"}));
    }
};

NUVREX_TEST(TestSmsGateway)
#include "tst_smsgateway.moc"
