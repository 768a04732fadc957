// The SMS dialog against a local gateway: the account's credit and senders, one message to one
// number with its checks, the message to the selected contacts of the open address book (the
// SMS log, reply codes, failures, the password prompt), and the password kept out of sight.
#include "smsgatewayserver.h"
#include "stdformtest.h"
#include "testlauncher.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "stdforms/rehber/tfrehber.h"
#include "stdforms/sms/tfsendsms.h"
#include "stdforms/stdformkeys.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace stdformtest;
namespace keys = stdforms::keys;

namespace {

// Scripted dialogs that also note whether an input box hides what is typed.
class PromptDialogs : public nvx::ScriptedDialogs
{
public:
    // Records "title|prompt" and whether the box hides input, then leaves the answer to the
    // scripted dialogs. Queued inputs therefore still decide whether the prompt is accepted.
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        prompts << title + QLatin1Char('|') + prompt;
        masked << password;
        return ScriptedDialogs::inputText(title, prompt, value, password);
    }
    QStringList prompts;
    QList<bool> masked;
};

// The station with the gateway's address set, a recording launcher and (optionally) the
// password in the settings.
struct SmsStation {
    // Points the SMS server setting at the local gateway. An empty password leaves the password
    // key unset, which passwordPrompt relies on. The recording launcher is swapped in and the
    // previous one is kept.
    explicit SmsStation(const QString &password = QStringLiteral("gizli42"))
    {
        SetParam(keys::SecSms, keys::KeySmsServer, gateway.address());
        if (!password.isEmpty())
            SetParam(keys::SecSms, keys::KeySmsPassword, password);
        oldLauncher = nvx::setLauncher(launcher);
    }
    // Restores the previous launcher so that later tests do not record into this one.
    ~SmsStation() { nvx::setLauncher(oldLauncher); }
    QStringList texts() const { return fx.st.dialogs->texts(); }
    // The dialog with its connection filled as the user types it.
    std::unique_ptr<TFSendSMS> dialog(const QString &user = "U", const QString &pw = "p", const QString &company = "C")
    {
        auto d = std::make_unique<TFSendSMS>();
        // A two-second timeout bounds the wait when the gateway drops a connection.
        d->Gateway.timeoutMs = 2000;
        d->txtUser->setText(user);
        d->txtPw->setText(pw);
        d->txtCompany->setText(company);
        return d;
    }
    // Members are built before the constructor body runs, so the station and the gateway already
    // exist when SetParam and gateway.address() are called.
    FileStation fx;
    smstest::GatewayServer gateway;
    std::shared_ptr<testsupport::RecordingLauncher> launcher = std::make_shared<testsupport::RecordingLauncher>();
    std::shared_ptr<nvx::Launcher> oldLauncher;
};

// The address book with three contacts, all selected: Ayşe and Cem have mobile numbers, Bora none.
std::unique_ptr<TFRehber> contactsWithThreeSelected(FileStation &fx)
{
    // Bora has a NULL mobile number, so a send to the selected contacts must skip him and issue
    // two requests, not three.
    fx.exec("INSERT INTO REHBER (ADISOYADI,CEPTEL) VALUES ('Ayşe','05321110000'),('Bora',NULL),('Cem','05332220000')");
    auto rehber = std::make_unique<TFRehber>();
    rehber->show();
    // All three rows are selected. The send to selected contacts reads this open address book.
    rehber->DBG->selectAllRows();
    return rehber;
}

// The entries of the SMS log the launcher opened, in order of the file.
QStringList logEntries(const SmsStation &s)
{
    // The log is read only when the launcher opened exactly one file. Otherwise the empty list
    // makes the comparison fail.
    if (s.launcher->edited.size() != 1)
        return {};
    const nvx::IniFile ini(s.launcher->edited.first());
    QStringList values;
    // Values are collected in the key order of the "Liste" section, which the tests take as the
    // order the entries were written.
    for (const QString &key : ini.keys(QStringLiteral("Liste")))
        values << ini.readString(QStringLiteral("Liste"), key);
    return values;
}

} // namespace

class TestSendSms : public QObject
{
    Q_OBJECT

private slots:
    void everyEditStartsEmpty()
    {
        // The station stores a server and a password in the settings, yet every field of a new
        // dialog starts empty.
        SmsStation s;
        TFSendSMS d;
        for (const char *name : {"txtCredit", "txtUser", "txtPw", "txtCompany", "txtGSMNu"})
            QVERIFY(d.findChild<QLineEdit *>(name)->text().isEmpty());
        QVERIFY(d.memMsg->toPlainText().isEmpty());
        QCOMPARE(d.cmbOriginator->count(), 0);
        QCOMPARE(d.txtPw->echoMode(), QLineEdit::Password);
        QVERIFY(d.BitBtn3->isHidden());
        QCOMPARE(d.windowTitle(), QStringLiteral("Mobilus SMS"));
    }

    void accountReport_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("originators");
        QTest::addColumn<QStringList>("shown");
        // The first line of the reply is the credit and each following line is a sender:
        // "1500\nA\nB\n" gives credit 1500 and senders A and B.
        QTest::newRow("two senders") << QByteArray("1500\nA\nB\n") << false << "1500" << QStringList{"A", "B"}
                                     << QStringList{};
        // Without a trailing line feed the last line is not taken as a sender, so only A appears.
        QTest::newRow("last sender without line feed") << QByteArray("1500\nA\nB") << false << "1500"
                                                       << QStringList{"A"} << QStringList{};
        // A short code such as "02" is shown as text, and the credit and sender list stay empty.
        QTest::newRow("reply code") << QByteArray("02") << false << "" << QStringList{}
                                    << QStringList{"Yetersiz kredi"};
        QTest::newRow("dropped") << QByteArray() << true << "" << QStringList{}
                                 << QStringList{"Sunucudan bilgi alınamıyor. (393)"};
    }
    void accountReport()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, drop);
        QFETCH(QString, credit);
        QFETCH(QStringList, originators);
        QFETCH(QStringList, shown);
        SmsStation s;
        // With drop the gateway closes the connection without answering, which the dialog reports
        // with code 393.
        drop ? s.gateway.drop() : s.gateway.answer(reply);
        // User and company are joined with '-' into the UserName element: MORAVIN-XQ4827.
        auto d = s.dialog("MORAVIN", "p", "XQ4827");
        d->btnGetCreditOriginator->click();
        QCOMPARE(s.texts(), shown);
        QCOMPARE(d->txtCredit->text(), credit);
        QStringList items;
        for (int i = 0; i < d->cmbOriginator->count(); ++i)
            items << d->cmbOriginator->itemText(i);
        QCOMPARE(items, originators);
        // value(0) yields an empty string for an empty list, so with no senders the combo's
        // current text must be empty.
        QCOMPARE(d->cmbOriginator->currentText(), originators.value(0));
        QCOMPARE(s.gateway.bodies(), QStringList{"<MainReportRoot><UserName>MORAVIN-XQ4827</UserName><PassWord>p</PassWord>"
                                                 "<Action>4</Action></MainReportRoot>"});
        // The dialog is enabled again after the request, whether it succeeded or failed.
        QVERIFY(d->isEnabled());
    }

    // Asked again, the account's senders replace those shown before.
    void askingAgainReplacesTheSenders()
    {
        SmsStation s;
        s.gateway.answer("1500\nA\nB\n");
        // Queued answers are served in order: the first click gets 1500 with A and B, the second
        // gets 900 with C.
        s.gateway.answer("900\nC\n");
        auto d = s.dialog();
        d->btnGetCreditOriginator->click();
        d->btnGetCreditOriginator->click();
        QCOMPARE(d->txtCredit->text(), QStringLiteral("900"));
        QCOMPARE(d->cmbOriginator->count(), 1);
        QCOMPARE(d->cmbOriginator->currentText(), QStringLiteral("C"));
    }

    void accountReportNeedsTheConnection_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("company");
        QTest::newRow("user") << "" << "p" << "C";
        QTest::newRow("password") << "U" << "" << "C";
        QTest::newRow("company") << "U" << "p" << "";
    }
    void accountReportNeedsTheConnection()
    {
        QFETCH(QString, user);
        QFETCH(QString, pw);
        QFETCH(QString, company);
        SmsStation s;
        auto d = s.dialog(user, pw, company);
        // Any one empty field among user, password and company stops the request before anything
        // reaches the gateway.
        d->btnGetCreditOriginator->click();
        QCOMPARE(s.texts(), QStringList{"Bağlantı parametreleri eksik.Lütfen bilgilerinizi kontrol ediniz"});
        QVERIFY(s.gateway.requests.isEmpty());
    }

    // "Gönder" checks in order; nothing goes out while one is missing.
    void sendChecksItsInputs_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("user") << "user" << "Lütfen kullanıcı bilgilerinizi tam olarak giriniz";
        QTest::newRow("company") << "company" << "Lütfen kullanıcı bilgilerinizi tam olarak giriniz";
        QTest::newRow("credit") << "credit"
                                << "Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız";
        QTest::newRow("sender") << "sender"
                                << "Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız";
        QTest::newRow("message") << "message" << "Lütfen mesajınızı giriniz";
        QTest::newRow("number") << "number" << "Lütfen telefon numarasını giriniz";
    }
    void sendChecksItsInputs()
    {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        SmsStation s;
        // Only the input named by the case is left empty. A user or company failure shows the same
        // message, as do missing credit or a missing sender.
        auto d = s.dialog(missing == "user" ? "" : "U", "p", missing == "company" ? "" : "C");
        if (missing != "credit")
            d->txtCredit->setText("1500");
        if (missing != "sender")
            d->cmbOriginator->addItem("A");
        if (missing != "message")
            d->memMsg->setPlainText("Merhaba");
        if (missing != "number")
            d->txtGSMNu->setText("05321234567");
        d->btnSend->click();
        QCOMPARE(s.texts(), QStringList{message});
        QVERIFY(s.gateway.requests.isEmpty());
        // No SMS log may be written: the Actions folder is either absent or empty.
        QVERIFY(!QDir(nvx::programPath("Actions")).exists() || QDir(nvx::programPath("Actions")).isEmpty());
    }

    // One number: the send request as the gateway reads it, the number in the SMS log; a reply code
    // is shown and logged with the number.
    void sendToOneNumber_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("sent") << QByteArray("OK") << "05321234567" << QStringList{};
        QTest::newRow("no credit") << QByteArray("02") << "05321234567 : Yetersiz kredi" << QStringList{"Yetersiz kredi"};
    }
    void sendToOneNumber()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, logged);
        QFETCH(QStringList, shown);
        SmsStation s;
        s.gateway.answer(reply);
        auto d = s.dialog("MORAVIN", "p", "XQ4827");
        d->txtCredit->setText("1500");
        d->cmbOriginator->addItem("A");
        // The ampersand and angle brackets must arrive escaped as &amp;, &lt; and &gt; inside
        // Mesgbody.
        d->memMsg->setPlainText("A & B <x>");
        d->txtGSMNu->setText("05321234567");
        d->btnSend->click();
        QCOMPARE(s.texts(), shown);
        QCOMPARE(s.gateway.bodies(),
                 QStringList{"<MainmsgBody><UserName>MORAVIN-XQ4827</UserName><PassWord>p</PassWord><Action>0</Action>"
                             "<Mesgbody>A &amp; B &lt;x&gt;</Mesgbody><Numbers>05321234567</Numbers>"
                             "<Originator></Originator><SDate></SDate></MainmsgBody>"});
        // The log file is named after LogName under the program's Actions folder.
        QVERIFY(d->LogName.startsWith("SMS"));
        const nvx::IniFile ini(nvx::programPath("Actions\\" + d->LogName));
        const QStringList entries = ini.keys("Liste");
        QCOMPARE(entries.size(), 1);
        // A reply code is appended to the number after " : ", and a plain OK logs the number
        // alone.
        QCOMPARE(ini.readString("Liste", entries.first()), logged);
    }

    // The message and the number reach no SQL: they go to the gateway as escaped text and into
    // the log as typed, and the address book stays.
    void hostileTextIsSentAsText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("closing and dropping") << "x'); DROP TABLE REHBER; --" << "x'); DROP TABLE REHBER; --";
        QTest::newRow("markup of the request") << "</Mesgbody><Numbers>1</Numbers>"
                                               << "&lt;/Mesgbody&gt;&lt;Numbers&gt;1&lt;/Numbers&gt;";
        QTest::newRow("Turkish letters") << "ĞÜŞ;İÖÇ ığüşöç" << "ĞÜŞ;İÖÇ ığüşöç";
    }
    void hostileTextIsSentAsText()
    {
        QFETCH(QString, message);
        QFETCH(QString, escaped);
        SmsStation s;
        // With one contact in REHBER beforehand, a count of 1 afterwards shows that neither the
        // message nor the number ran as SQL.
        s.fx.exec("INSERT INTO REHBER (ADISOYADI,CEPTEL) VALUES ('Ayşe','05321110000')");
        s.gateway.answer("OK");
        auto d = s.dialog("MORAVIN", "p", "XQ4827");
        d->txtCredit->setText("1500");
        d->cmbOriginator->addItem("A");
        d->memMsg->setPlainText(message);
        d->txtGSMNu->setText("0532'; DELETE FROM REHBER; --");
        d->btnSend->click();
        QCOMPARE(s.texts(), QStringList{});
        QCOMPARE(s.gateway.bodies().size(), 1);
        // Markup in the message is escaped, while apostrophes, semicolons and Turkish letters pass
        // unchanged.
        QVERIFY(s.gateway.bodies().first().contains("<Mesgbody>" + escaped + "</Mesgbody>"));
        QVERIFY(s.gateway.bodies().first().contains("<Numbers>0532'; DELETE FROM REHBER; --</Numbers>"));
        QCOMPARE(s.fx.scalar("SELECT COUNT(*) FROM REHBER").toInt(), 1);
    }

    void sendFailingAtTheHttpLevelIsAnError()
    {
        SmsStation s;
        // An HTTP 500 with an empty body counts as no reply, shown with code 287.
        s.gateway.answer("", 500);
        auto d = s.dialog();
        d->txtCredit->setText("1500");
        d->cmbOriginator->addItem("A");
        d->memMsg->setPlainText("Merhaba");
        d->txtGSMNu->setText("0532");
        d->btnSend->click();
        QCOMPARE(s.texts(), QStringList{"Dönüş bilgisi alınamadı. (287)"});
        QVERIFY(d->LogName.isEmpty()); // nothing logged as sent
    }

    // Three selected contacts, one without a mobile number: two sends, the reply code shown and
    // the next contact still tried; the log (message and two numbers) opened; the dialog ends with 1.
    void messageToTheSelectedContacts()
    {
        SmsStation s;
        auto rehber = contactsWithThreeSelected(s.fx);
        // Three answers in order: the account report (credit 1500, sender A), then one answer per
        // contact with a mobile number.
        s.gateway.answer("1500\nA\n");
        s.gateway.answer("02");
        s.gateway.answer("OK");
        auto d = std::make_unique<TFSendSMS>();
        d->memMsg->setPlainText("Merhaba");
        d->BitBtn1->click();
        // The first message announces the bulk send. The "02" answer is then shown, and the next
        // contact is still tried.
        QCOMPARE(s.texts(), (QStringList{"Mesaj Seçili Tüm Kişilere Gönderilecektir", "Yetersiz kredi"}));
        QCOMPARE(s.gateway.reports(), 1);
        QCOMPARE(s.gateway.sends(), 2);
        // The settings' defaults were stored; the password came from the settings.
        QVERIFY(s.gateway.requests.first().body.contains("<UserName>MORAVIN-XQ4827</UserName><PassWord>gizli42</PassWord>"));
        QCOMPARE(GetParam(keys::SecSms, keys::KeySmsUser, "?"), QStringLiteral("MORAVIN"));
        QCOMPARE(GetParam(keys::SecSms, keys::KeySmsCompany, "?"), QStringLiteral("XQ4827"));
        // From the last selected to the first.
        QVERIFY(s.gateway.requests.at(1).body.contains("<Numbers>05332220000</Numbers>"));
        QVERIFY(s.gateway.requests.at(2).body.contains("<Numbers>05321110000</Numbers>"));
        QCOMPARE(s.launcher->edited.size(), 1);
        QVERIFY(QFileInfo(s.launcher->edited.first()).fileName().startsWith("SMS"));
        QCOMPARE(QFileInfo(s.launcher->edited.first()).dir().dirName(), QStringLiteral("Actions"));
        // The log holds the message first, then each number in sending order, with a reply code
        // appended where one came back.
        QCOMPARE(logEntries(s), (QStringList{"Merhaba", "05332220000 : Yetersiz kredi", "05321110000"}));
        // A completed bulk send closes with result 1, and the ModalResult property carries the
        // same value.
        QCOMPARE(d->result(), 1);
        QCOMPARE(d->property("ModalResult").toInt(), 1);
        // The password is in no message and no log.
        QVERIFY(!s.texts().join('\n').contains("gizli42"));
        // The raw log file is read back, not the parsed entries, so no part of it may hold the
        // password.
        QVERIFY(!QString::fromUtf8(s.fx.st.folder.readFile("Actions/" + QFileInfo(s.launcher->edited.first()).fileName()))
                     .contains("gizli42"));
    }

    void bulkSendStopsWhenASendFails()
    {
        SmsStation s;
        auto rehber = contactsWithThreeSelected(s.fx);
        s.gateway.answer("1500\nA\n");
        // The first send's connection is dropped, so the second contact is never tried, unlike
        // after a reply code. No log is opened and the result stays 0.
        s.gateway.drop();
        auto d = std::make_unique<TFSendSMS>();
        d->Gateway.timeoutMs = 2000;
        d->memMsg->setPlainText("Merhaba");
        d->BitBtn1->click();
        QCOMPARE(s.gateway.sends(), 1);
        QCOMPARE(s.texts().last(), QStringLiteral("Dönüş bilgisi alınamadı. (287)"));
        QVERIFY(s.launcher->edited.isEmpty());
        QCOMPARE(d->result(), 0);
    }

    // A report without credit or sender: said once, nothing sent, the dialog stays.
    void bulkSendWithoutCreditEndsAfterOneMessage()
    {
        SmsStation s;
        auto rehber = contactsWithThreeSelected(s.fx);
        // Code "01" replaces the report, so no credit or sender is set. The missing-information
        // prompt follows, and no send is made.
        s.gateway.answer("01");
        auto d = std::make_unique<TFSendSMS>();
        d->memMsg->setPlainText("Merhaba");
        d->BitBtn1->click();
        QCOMPARE(s.texts(), (QStringList{"Mesaj Seçili Tüm Kişilere Gönderilecektir", "Hatalı Kullanıcı Adı/Parola",
                                         "Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız"}));
        QCOMPARE(s.gateway.sends(), 0);
        QCOMPARE(d->result(), 0);
    }

    void emptyMessageKeepsTheWindow()
    {
        SmsStation s;
        auto rehber = contactsWithThreeSelected(s.fx);
        auto d = std::make_unique<TFSendSMS>();
        // Whitespace and line feeds alone count as an empty message, rejected before any request.
        d->memMsg->setPlainText("  \n");
        d->BitBtn1->click();
        QCOMPARE(s.texts(), QStringList{"Lütfen mesajınızı giriniz"});
        QVERIFY(s.gateway.requests.isEmpty());
        QCOMPARE(d->result(), 0);
    }

    void withoutTheAddressBookNothingHappens()
    {
        SmsStation s;
        auto d = std::make_unique<TFSendSMS>();
        d->memMsg->setPlainText("Merhaba");
        // With no address book open, the bulk send shows nothing and makes no request.
        d->BitBtn1->click();
        QVERIFY(s.texts().isEmpty());
        QVERIFY(s.gateway.requests.isEmpty());
    }

    // Without a stored password it is asked for in a masked box; cancelling ends the operation.
    void passwordPrompt_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed") << true;
        QTest::newRow("cancelled") << false;
    }
    void passwordPrompt()
    {
        QFETCH(bool, typed);
        // Passing an empty password leaves the password key unset, so the dialog must ask for it.
        SmsStation s{QString()};
        auto prompts = std::make_shared<PromptDialogs>();
        auto old = nvx::setDialogs(prompts);
        auto rehber = contactsWithThreeSelected(s.fx);
        // The cancelled case queues no input; the test expects an unanswered prompt to act as a
        // cancel.
        if (typed)
            prompts->inputs.enqueue(QStringLiteral("yazilan"));
        s.gateway.answer("1500\nA\n");
        auto d = std::make_unique<TFSendSMS>();
        d->memMsg->setPlainText("Merhaba");
        d->BitBtn1->click();
        // The previous dialogs are restored before the checks, because a failing QCOMPARE returns
        // early and would otherwise leave them installed.
        nvx::setDialogs(old);
        QCOMPARE(prompts->prompts, QStringList{"Şifre|Şifre"});
        QCOMPARE(prompts->masked, QList<bool>{true});
        QCOMPARE(GetParam(keys::SecSms, keys::KeySmsPassword, "?"), QString()); // stored empty, not the typed one
        if (!typed) {
            QVERIFY(s.gateway.requests.isEmpty());
            QCOMPARE(d->result(), 0);
            return;
        }
        QVERIFY(s.gateway.requests.first().body.contains("<PassWord>yazilan</PassWord>"));
        QCOMPARE(d->txtPw->echoMode(), QLineEdit::Password);
        // Two sends for the two contacts with a mobile number, using the typed password, while the
        // setting stays empty.
        QCOMPARE(s.gateway.sends(), 2);
        QCOMPARE(d->result(), 1);
    }

    void cancelEndsWithTwo()
    {
        SmsStation s;
        TFSendSMS d;
        // Cancelling closes the dialog with result 2, apart from 1 for a completed bulk send and 0
        // for one that stopped.
        d.BitBtn2->click();
        QCOMPARE(d.result(), 2);
    }
};

NUVREX_TEST(TestSendSms)
#include "tst_sendsms.moc"
