/*
 * A fixed-size login dialog with a code edit, a password edit and two buttons. Showing it runs
 * FormShow, which upgrades USER and resets the login state and LoginSucceeded. Ok runs the
 * loginsteps chain: first user, check, apply, language, messages. Keys of the dialog and its
 * controls pass through FormKeyDown, so only printable input and Backspace reach the edits, and
 * Enter goes to a button. Every close goes through done, which calls FormClose once and forces the
 * Rejected result.
 */
#include "core/login/tflogin.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/accesstrack.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/loginstate.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/login/loginsteps.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

bool LoginSucceeded = false;

namespace {

// Typed codes and passwords are upper-cased the Turkish way (i gives İ).
class TurkishUpperValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place on every edit and never rejects, so the field shows the
    // upper-cased form while the user types.
    State validate(QString &input, int &) const override
    {
        input = nvx::turkishUpper(input);
        return Acceptable;
    }
};

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Both fields accept at most 15 characters.
    e->setMaxLength(15);
    e->setValidator(new TurkishUpperValidator(e));
    return e;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without a close button.
TFLogin::TFLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Moravin Login"));
    buildComponents();
    // Fixed to the preferred size after buildComponents has filled the layout.
    setFixedSize(sizeHint());
}

void TFLogin::buildComponents()
{
    EUserKodu = edit(this, "EUserKodu");
    ESifre = edit(this, "ESifre");
    ESifre->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    auto *codeLabel = new QLabel(QStringLiteral("Kodu"), this);
    codeLabel->setBuddy(EUserKodu);
    auto *passwordLabel = new QLabel(QStringLiteral("Şifresi"), this);
    passwordLabel->setBuddy(ESifre);
    form->addRow(codeLabel, EUserKodu);
    form->addRow(passwordLabel, ESifre);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BtnOk, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnOkClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BitBtn2Click(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(EUserKodu, ESifre);
    setTabOrder(ESifre, BtnOk);
    setTabOrder(BtnOk, BitBtn2);
    // The filter is installed on each control as well as on the dialog, because a key press goes
    // to the focused control first.
    for (QWidget *w : {static_cast<QWidget *>(EUserKodu), static_cast<QWidget *>(ESifre),
                       static_cast<QWidget *>(BtnOk), static_cast<QWidget *>(BitBtn2)})
        w->installEventFilter(this);
    installEventFilter(this);
}

void TFLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restore. Only a show
    // issued by the program itself runs FormShow.
    if (!event->spontaneous())
        nvx::guarded([this] { FormShow(); });
}

void TFLogin::FormShow()
{
    core::login::UpgradeUserTableOnce();
    const QString previous = FSDM->UserCode;
    FSDM->ShowLoginStatus();
    // A code left from an earlier login pre-fills the code edit; the password edit is cleared
    // below.
    if (!previous.isEmpty())
        EUserKodu->setText(previous);
    TrackAccess(QStringLiteral("P"));
    EUserKodu->setFocus();
    ESifre->clear();
    core::ClearLoginState();
    LoginSucceeded = false;
}

// Enter in the code edit only moves focus to the password edit. The check runs once focus is
// elsewhere. nvx::refuse throws, which is why the NotFound and WrongPassword cases need no break.
void TFLogin::BtnOkClick()
{
    // Reset before any refusal, so a failed attempt leaves UserLevel at 0.
    UserLevel = 0;
    const QString code = EUserKodu->text();
    if (code.isEmpty()) {
        EUserKodu->setFocus();
        nvx::refuse(QStringLiteral("Kullanıcı Kodunu Giriniz"));
    }
    if (focusWidget() == EUserKodu) {
        ESifre->setFocus();
        return;
    }
    core::login::EnsureFirstUser();
    core::LoginUser user;
    switch (core::login::CheckUser(code, ESifre->text(), user)) {
    case core::login::CheckResult::NotFound:
        EUserKodu->setFocus();
        nvx::refuse(QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
    case core::login::CheckResult::WrongPassword:
        ESifre->setFocus();
        ESifre->selectAll();
        nvx::refuse(QStringLiteral("Şifreniz Hatalı"));
    case core::login::CheckResult::Accepted:
        break;
    }
    // Auditing is on unless the Log switch holds something other than "1"; a missing switch is
    // stored as "1".
    const bool audit = GetParam(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), QStringLiteral("1"))
        == QLatin1String("1");
    core::ApplyLogin(user, audit);
    LoginSucceeded = true;
    core::login::ApplyUserLanguage(code);
    core::login::OfferUnreadMessages(user.code);
    TrackAccess(QStringLiteral("A"));
    FSDM->ShowLoginStatus();
    // A successful login also closes with reject(). FormClose then sees LoginSucceeded set and
    // does not end the program.
    reject();
}

// A No answer leaves the form open, with UserLevel already 0.
void TFLogin::BitBtn2Click()
{
    UserLevel = 0;
    if (AskYesNo(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")))
        core::TerminateApplication();
}

// Example: a plain "a" is printable and passes to the edit. Ctrl+A, Escape and Tab return true and
// are dropped.
bool TFLogin::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the focused button, else the default one.
        if (focusWidget() == BitBtn2)
            nvx::guarded([this] { BitBtn2Click(); });
        else
            nvx::guarded([this] { BtnOkClick(); });
        return true;
    }
    // Typed characters still reach the edits; every other key (Escape, Tab, Alt+F4) goes.
    if (event->key() == Qt::Key_Backspace)
        return false;
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return !printable;
}

bool TFLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return FormKeyDown(static_cast<QKeyEvent *>(event));
    // Accepting ShortcutOverride stops the shortcut from firing and delivers an ordinary KeyPress,
    // which FormKeyDown then drops.
    if (event->type() == QEvent::ShortcutOverride) {
        // Keeps Escape and other shortcuts from reaching the dialog.
        event->accept();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on every close. Without a successful login TerminateApplication is called before tUser is
// closed.
void TFLogin::FormClose()
{
    if (!LoginSucceeded)
        core::TerminateApplication();
    if (FSDM)
        FSDM->tUser->Close();
}

// m_closing stops FormClose from running again if something it calls closes the dialog a second
// time. The result passed in is ignored.
void TFLogin::done(int)
{
    if (!m_closing) {
        m_closing = true;
        FormClose();
        m_closing = false;
    }
    QDialog::done(QDialog::Rejected);
}
