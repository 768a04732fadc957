#pragma once
// TFSendSMS: the SMS dialog of the address book. It asks the gateway for the account's credit and
// sender names, sends one message to one number, or sends the message to every selected contact
// of the open address book FRehber, writing each number into an SMS log in Actions\.
#include "stdforms/sms/smsgateway.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TFRehber;

class TFSendSMS : public QDialog
{
    Q_OBJECT
public:
    explicit TFSendSMS(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QGroupBox *GroupBox1 = nullptr; // "Mesajınız"
    QPlainTextEdit *memMsg = nullptr;
    QPushButton *BitBtn2 = nullptr; // "&Vazgeç"
    QPushButton *BitBtn1 = nullptr; // "&Mesajı Gönder"
    QPushButton *BitBtn3 = nullptr; // "Adı Parametresini Ekle", hidden
    QGroupBox *GroupBox2 = nullptr; // "Kredi - Originator Bilgileri"
    QLineEdit *txtCredit = nullptr;
    QComboBox *cmbOriginator = nullptr;
    QPushButton *btnGetCreditOriginator = nullptr;
    QGroupBox *GroupBox3 = nullptr; // "Kullanıcı Bilgileri"
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPw = nullptr;
    QLineEdit *txtCompany = nullptr;
    QGroupBox *GroupBox4 = nullptr; // "Özel Mesaj"
    QLineEdit *txtGSMNu = nullptr;
    QPushButton *btnSend = nullptr;

    // The gateway's client; tests shorten its time-out.
    stdforms::sms::GatewayClient Gateway;
    // The SMS log of this dialog (a name in Actions\); made when the first entry is written.
    QString LogName;

    // --- handlers
    virtual void FormCreate();
    // "&Mesajı Gönder": the message to every selected contact of FRehber.
    virtual void BitBtn1Click();
    // "Bilgileri İste": the account's credit and sender names.
    virtual void btnGetCreditOriginatorClick();
    // "Gönder": the message to the number, which goes into the SMS log.
    virtual void btnSendClick();
    // The reply's data; empty after a reply code, whose message was shown (and kept in
    // LastReplyMessage). A failure at the HTTP level raises.
    QString SendGatewayRequest(const QString &request);
    QString LastReplyMessage;

private:
    void buildMessagePage();
    void buildAccountPage();
    bool connectionFilled() const;
    void writeLog(const QString &text);
    // The address book the message goes to; null when it is not open.
    TFRehber *contactsForm() const;
    // Fills user, company and password from the settings; false when the password prompt was cancelled.
    bool takeSettings();
    // False when an input was missing (its message shown, nothing sent).
    bool sendToNumber();
    void finish(int modalResult);
};
