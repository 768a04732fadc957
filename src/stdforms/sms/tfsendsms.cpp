// TFSendSMS: the account report, one message to one number and the message to the selected contacts.
#include "stdforms/sms/tfsendsms.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "stdforms/rehber/tfrehber.h"
#include "stdforms/sms/smstexts.h"
#include "stdforms/stdformkeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace keys = stdforms::keys;
namespace sms = stdforms::sms;

// The pages are built first, because the handlers below need the buttons to exist. FormCreate runs
// last, so the dialog opens with empty inputs on the message page.
TFSendSMS::TFSendSMS(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSendSMS"));
    setWindowTitle(QStringLiteral("Mobilus SMS"));
    buildMessagePage();
    buildAccountPage();
    script::setEvent(BitBtn1, QStringLiteral("OnClick"), [this] { BitBtn1Click(); });
    // Cancelling closes with result 2. A completed bulk send closes with result 1.
    script::setEvent(BitBtn2, QStringLiteral("OnClick"), [this] { finish(2); });
    script::setEvent(btnGetCreditOriginator, QStringLiteral("OnClick"), [this] { btnGetCreditOriginatorClick(); });
    script::setEvent(btnSend, QStringLiteral("OnClick"), [this] { btnSendClick(); });
    FormCreate();
}

void TFSendSMS::FormCreate()
{
    for (QLineEdit *edit : {txtCredit, txtUser, txtPw, txtCompany, txtGSMNu})
        edit->clear();
    memMsg->clear();
    cmbOriginator->clear();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TFSendSMS::finish(int modalResult)
{
    // The result is stored as the ModalResult property as well as passed to done, so both report
    // the same value.
    setProperty("ModalResult", modalResult);
    done(modalResult);
}

bool TFSendSMS::connectionFilled() const
{
    // The password is not trimmed: any non-empty value counts.
    return !txtUser->text().isEmpty() && !txtPw->text().isEmpty() && !txtCompany->text().isEmpty();
}

QString TFSendSMS::SendGatewayRequest(const QString &request)
{
    // Cleared first, so a message from an earlier request is never logged against the next number.
    LastReplyMessage.clear();
    // The window takes no input until the reply arrives.
    setEnabled(false);
    // The window is enabled again on every exit, including when Gateway.request raises.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    // The address is built from the server setting on each request. An empty or non-http setting
    // yields an empty address, which the client refuses with ErrOpen.
    const QString address = sms::GatewayAddress(GetParam(keys::SecSms, keys::KeySmsServer, keys::DefSmsServer));
    const QString reply = Gateway.request(address, request);
    // A two-digit code reply is an answer in itself: its message is shown and kept, and the caller
    // gets empty data.
    if (const auto message = sms::ReplyCodeMessage(reply)) {
        LastReplyMessage = *message;
        ShowInfo(*message);
        return QString();
    }
    return reply;
}

void TFSendSMS::btnGetCreditOriginatorClick()
{
    if (!connectionFilled()) {
        ShowInfo(QStringLiteral("Bağlantı parametreleri eksik.Lütfen bilgilerinizi kontrol ediniz"));
        return;
    }
    QString data;
    // nvx::Abort passes through unchanged. Any other std::exception is replaced by one refusal
    // with this dialog's own text.
    try {
        data = SendGatewayRequest(sms::AccountReportRequest(txtUser->text(), txtCompany->text(), txtPw->text()));
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &) {
        nvx::refuse(QStringLiteral("Sunucudan bilgi alınamıyor. (393)"));
    }
    // Empty data means a reply code was already shown, or the body was empty. Either way, the
    // credit and sender fields keep what they held.
    if (data.isEmpty())
        return;
    try {
        const sms::AccountReport report = sms::ParseAccountReport(data);
        txtCredit->setText(report.credit);
        cmbOriginator->clear();
        cmbOriginator->addItems(report.originators);
        // The first sender is selected, or none when the list is empty. sendToNumber then treats
        // no selection as missing information.
        cmbOriginator->setCurrentIndex(report.originators.isEmpty() ? -1 : 0);
    } catch (const std::exception &) {
        nvx::refuse(QStringLiteral("Rapor bilgisi işlenemiyor. (397)"));
    }
}

void TFSendSMS::writeLog(const QString &text)
{
    // The name is made only when none exists yet, so all single sends share one log until
    // BitBtn1Click sets a new name.
    if (LogName.isEmpty())
        LogName = sms::SmsLogName(QDateTime::currentDateTime());
    WriteActionLog(LogName, text);
}

bool TFSendSMS::sendToNumber()
{
    if (!connectionFilled()) {
        ShowInfo(QStringLiteral("Lütfen kullanıcı bilgilerinizi tam olarak giriniz"));
        return false;
    }
    // The credit and sender must have been fetched first. They only gate the send: the request
    // sends an empty sender element.
    if (txtCredit->text().isEmpty() || cmbOriginator->currentText().isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız"));
        return false;
    }
    if (memMsg->toPlainText().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen mesajınızı giriniz"));
        return false;
    }
    if (txtGSMNu->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen telefon numarasını giriniz"));
        return false;
    }
    // The returned data is not used. If the HTTP request fails, this call raises, so that number
    // gets no log entry, and in BitBtn1Click the remaining contacts are not sent.
    SendGatewayRequest(sms::SendMessageRequest(txtUser->text(), txtCompany->text(), txtPw->text(),
                                               memMsg->toPlainText(), txtGSMNu->text()));
    // A number the gateway refused is logged with the reason.
    writeLog(LastReplyMessage.isEmpty() ? txtGSMNu->text() : txtGSMNu->text() + QStringLiteral(" : ") + LastReplyMessage);
    return true;
}

void TFSendSMS::btnSendClick()
{
    sendToNumber();
}

TFRehber *TFSendSMS::contactsForm() const
{
    // Null when no form of that name is open, or when the open one is not a TFRehber.
    return qobject_cast<TFRehber *>(core::FindOpenForm(QStringLiteral("FRehber")));
}

bool TFSendSMS::takeSettings()
{
    txtUser->setText(GetParam(keys::SecSms, keys::KeySmsUser, keys::DefSmsUser));
    txtCompany->setText(GetParam(keys::SecSms, keys::KeySmsCompany, keys::DefSmsCompany));
    QString password = GetParam(keys::SecSms, keys::KeySmsPassword, keys::DefSmsPassword);
    // The prompt appears only when no password is stored. Cancelling it stops the bulk send before
    // any request is made.
    if (password.isEmpty() && !nvx::dialogs().inputText(QStringLiteral("Şifre"), QStringLiteral("Şifre"), password, true))
        return false;
    txtPw->setText(password);
    return true;
}

void TFSendSMS::BitBtn1Click()
{
    // The checks run before anything else, so a missing address book, an empty message or a "no"
    // answer sends no request and writes no log.
    TFRehber *contacts = contactsForm();
    if (!contacts)
        return;
    if (memMsg->toPlainText().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen mesajınızı giriniz"));
        return;
    }
    if (!AskYesNo(QStringLiteral("Mesaj Seçili Tüm Kişilere Gönderilecektir")))
        return;
    if (!takeSettings())
        return;
    // This may return without a request, for example when a setting is empty. That case leaves the
    // credit empty and is caught by the check below.
    btnGetCreditOriginatorClick();
    // Without credit or sender every contact would be refused the same way: said once, then ended.
    if (txtCredit->text().isEmpty() || cmbOriginator->currentText().isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen \"Bilgileri İste\" butonuna basarak\nKredi ve Originator bilgilerinizi ayarlayınız"));
        return;
    }
    // Each bulk send gets its own log name. The message text is its first entry, followed by one
    // entry per number.
    LogName = sms::SmsLogName(QDateTime::currentDateTime());
    writeLog(memMsg->toPlainText());
    TDDSet *list = contacts->ListDataSet();
    if (list->Active()) {
        for (int row : contacts->SelectedRowsLastFirst()) {
            // The selected row is 0-based, so adding 1 turns it into the data set's record number.
            list->setRecNo(row + 1);
            const QString number = list->FieldByName(QStringLiteral("CEPTEL"))->AsString();
            // Contacts without a mobile number are skipped, and no log entry is written for them.
            if (number.isEmpty())
                continue;
            // Passing the number through txtGSMNu applies the same checks and logging as a single
            // send. The field keeps the last number afterwards.
            txtGSMNu->setText(number);
            sendToNumber();
        }
    }
    // The log is opened after the loop, even when no contact had a number, and then the dialog
    // closes with result 1.
    OpenInNotepad(nvx::programPath(QStringLiteral("Actions\\") + LogName));
    finish(1);
}
