// The SMS gateway's texts: the two request bodies with their values escaped, the reply codes, the
// account report read into credit and senders, the SMS log's name and the gateway's address.
#include "testregistry.h"

#include "stdforms/sms/smstexts.h"

#include <QTest>

using namespace stdforms::sms;

// Only pure text functions are checked here; no gateway or socket is involved, so every slot
// compares returned strings or parsed fields.
class TestSmsTexts : public QObject
{
    Q_OBJECT

private slots:
    // Whole strings are compared, so element order, the absence of whitespace and the empty
    // Originator and SDate elements are all fixed. The user name element joins user and company
    // with a hyphen; the report uses action 4 and the send request action 0.
    void requestsAsTheGatewayReadsThem()
    {
        QCOMPARE(AccountReportRequest("MORAVIN", "XQ4827", "p"),
                 QStringLiteral("<MainReportRoot><UserName>MORAVIN-XQ4827</UserName><PassWord>p</PassWord>"
                                "<Action>4</Action></MainReportRoot>"));
        QCOMPARE(SendMessageRequest("MORAVIN", "XQ4827", "p", "Merhaba", "05321234567"),
                 QStringLiteral("<MainmsgBody><UserName>MORAVIN-XQ4827</UserName><PassWord>p</PassWord>"
                                "<Action>0</Action><Mesgbody>Merhaba</Mesgbody><Numbers>05321234567</Numbers>"
                                "<Originator></Originator><SDate></SDate></MainmsgBody>"));
    }

    // No value can break the request or add elements to it.
    void valuesAreEscaped_data()
    {
        // Each row fills every argument of SendMessageRequest; only the one under test holds
        // special characters, and expected is a fragment searched for in the result.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        // Ampersand and angle brackets are escaped, and the ampersand of an entity is not escaped
        // again: "A & B <x>" becomes "A &amp; B &lt;x&gt;".
        QTest::newRow("text") << "U" << "C" << "P" << "A & B <x>" << "1"
                              << "<Mesgbody>A &amp; B &lt;x&gt;</Mesgbody>";
        QTest::newRow("user") << "A&B" << "C" << "P" << "t" << "1" << "<UserName>A&amp;B-C</UserName>";
        QTest::newRow("company") << "U" << "<C>" << "P" << "t" << "1" << "<UserName>U-&lt;C&gt;</UserName>";
        // The password tries to close its element and add an Action of 9; after escaping it stays
        // text inside the one PassWord element.
        QTest::newRow("password") << "U" << "C" << "p&</PassWord><Action>9</Action>" << "t" << "1"
                                  << "<PassWord>p&amp;&lt;/PassWord&gt;&lt;Action&gt;9&lt;/Action&gt;</PassWord>";
        QTest::newRow("number") << "U" << "C" << "P" << "t" << "1</Numbers><Numbers>2"
                                << "<Numbers>1&lt;/Numbers&gt;&lt;Numbers&gt;2</Numbers>";
        // Quotes and apostrophes are left as they are, and non-ASCII letters pass unchanged, so
        // escaping covers only the characters that could open or close markup.
        QTest::newRow("Turkish letters stay") << "U" << "C" << "P" << "Çağrı \"ş\" 'ü'" << "1"
                                              << "<Mesgbody>Çağrı \"ş\" 'ü'</Mesgbody>";
    }
    void valuesAreEscaped()
    {
        QFETCH(QString, user);
        QFETCH(QString, company);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        const QString send = SendMessageRequest(user, company, password, text, number);
        QVERIFY2(send.contains(expected), qPrintable(send));
        // Exactly one opening tag each for PassWord, Action and Numbers proves that no value added
        // an element of its own.
        QCOMPARE(send.count(QStringLiteral("<PassWord>")), 1);
        QCOMPARE(send.count(QStringLiteral("<Action>")), 1);
        QCOMPARE(send.count(QStringLiteral("<Numbers>")), 1);
    }

    void replyCodes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message"); // empty: data, no code
        // Known two-digit codes map to their messages; a trailing LF or CR LF after the code is
        // still read as the code.
        QTest::newRow("01") << "01" << "Hatalı Kullanıcı Adı/Parola";
        QTest::newRow("02 with CR LF") << "02\r\n" << "Yetersiz kredi";
        QTest::newRow("05") << "05\n" << "XML Düğümü eksik ve ya hatalı";
        QTest::newRow("12") << "12" << "Admin yetkisiyle ulaşılan bir alana Adminden başkası ulaşmaya çalıştı";
        QTest::newRow("16") << "16" << "User başarıyla eklendi";
        // These replies are data, not errors: 00 and 17 fall outside the known codes, and one
        // digit, a leading blank, a multi-line credit report or OK are not a bare code.
        QTest::newRow("00 is data") << "00" << "";
        QTest::newRow("17 is data") << "17" << "";
        QTest::newRow("one digit") << "2" << "";
        QTest::newRow("leading blank") << " 02" << "";
        QTest::newRow("credit") << "1500\nA\n" << "";
        QTest::newRow("OK") << "OK" << "";
    }
    void replyCodes()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        const auto got = ReplyCodeMessage(reply);
        // value_or with an empty string together with the has_value check keeps a known code from
        // passing with an empty message, and keeps data from passing as a code.
        QCOMPARE(got.value_or(QString()), message);
        QCOMPARE(got.has_value(), !message.isEmpty());
    }

    void accountReport_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("originators");
        // The first line is the credit and each following line ending in a line feed is a sender;
        // "1500\nA\nB" gives only A, because B has no line feed after it.
        QTest::newRow("two senders") << "1500\nA\nB\n" << "1500" << QStringList{"A", "B"};
        QTest::newRow("last without line feed") << "1500\nA\nB" << "1500" << QStringList{"A"};
        QTest::newRow("CR LF") << "1500\r\nA\r\nB\r\n" << "1500" << QStringList{"A", "B"};
        // With no sender lines the list stays empty, and with no line feed at all the whole text
        // is the credit.
        QTest::newRow("credit only") << "1500\n" << "1500" << QStringList{};
        QTest::newRow("no line feed") << "1500" << "1500" << QStringList{};
    }
    void accountReport()
    {
        QFETCH(QString, data);
        QFETCH(QString, credit);
        QFETCH(QStringList, originators);
        const AccountReport report = ParseAccountReport(data);
        QCOMPARE(report.credit, credit);
        QCOMPARE(report.originators, originators);
    }

    // The day serial times 1000, truncated: 0.001 of a day is 86.4 seconds.
    void logName_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("name");
        // Midnight gives 46368000, so this date's day serial is 46368. At 18:24:10 the day has run
        // 66250 seconds, and 66250 / 86.4 = 766.78, truncated to 766.
        QTest::newRow("evening") << QDateTime(QDate(2026, 12, 12), QTime(18, 24, 10)) << "SMS46368766.Txt";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 12), QTime(0, 0)) << "SMS46368000.Txt";
        // 00:01:26.400 is 86.4 seconds, exactly 0.001 of a day, giving 001; one millisecond less
        // gives 000, which shows truncation rather than rounding.
        QTest::newRow("one thousandth exactly") << QDateTime(QDate(2026, 12, 12), QTime(0, 1, 26, 400)) << "SMS46368001.Txt";
        QTest::newRow("just below it") << QDateTime(QDate(2026, 12, 12), QTime(0, 1, 26, 399)) << "SMS46368000.Txt";
        // 86399.999 / 86.4 is 999.99…, so the last moment of the day stays at 999 and never
        // reaches the next day's serial.
        QTest::newRow("last moment") << QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59, 999)) << "SMS46368999.Txt";
    }
    void logName()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, name);
        QCOMPARE(SmsLogName(moment), name);
    }

    void gatewayAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        // The fixed path is appended to the server, a trailing slash is not doubled and
        // surrounding blanks are trimmed.
        QTest::newRow("host and port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/com.mobilus";
        QTest::newRow("trailing slash") << "https://sms.example:443/" << "https://sms.example:443/com.mobilus";
        QTest::newRow("blanks") << "  http://h  " << "http://h/com.mobilus";
        // Only an http or https address with a host is accepted; anything else gives an empty
        // address, which the client refuses at its open step.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no scheme") << "127.0.0.1:8080" << "";
        QTest::newRow("other scheme") << "ftp://h" << "";
        QTest::newRow("no host") << "http://" << "";
        QTest::newRow("not an address") << "http://a b" << "";
    }
    void gatewayAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QCOMPARE(GatewayAddress(server), address);
    }
};

NUVREX_TEST(TestSmsTexts)
#include "tst_smstexts.moc"
