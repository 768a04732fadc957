// TFSendSMS: the two pages as designed; every edit and the memo start empty.
#include "stdforms/sms/tfsendsms.h"

#include "platform/named.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using nvx::named;

namespace {

// The grid must already be installed on its widget, because that widget becomes the parent of both
// the label and the edit. The label goes in column 0 and the edit in column 1; as buddies, the
// label's mnemonic focuses the edit.
QLineEdit *labelledEdit(QGridLayout *grid, int row, const QString &caption, const char *name)
{
    QWidget *parent = grid->parentWidget();
    auto *edit = named(new QLineEdit(parent), name);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

void TFSendSMS::buildMessagePage()
{
    // This is the dialog's own layout. The tab widget made here must exist before buildAccountPage
    // adds its page, which sets the order of calls in the constructor.
    auto *box = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    box->addWidget(PageControl1);
    TabSheet1 = named(new QWidget, "TabSheet1");
    // The tab captions are the page names themselves.
    PageControl1->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    auto *page = new QVBoxLayout(TabSheet1);
    GroupBox1 = named(new QGroupBox(QStringLiteral("Mesajınız"), TabSheet1), "GroupBox1");
    page->addWidget(GroupBox1);
    auto *group = new QVBoxLayout(GroupBox1);
    memMsg = named(new QPlainTextEdit(GroupBox1), "memMsg");
    group->addWidget(memMsg);
    auto *buttons = new QHBoxLayout;
    group->addLayout(buttons);
    BitBtn3 = named(new QPushButton(QStringLiteral("Adı Parametresini Ekle"), GroupBox1), "BitBtn3");
    // Hidden and never wired to a handler in the constructor, so it has no effect.
    BitBtn3->hide();
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    BitBtn2 = named(new QPushButton(QStringLiteral("&Vazgeç"), GroupBox1), "BitBtn2");
    buttons->addWidget(BitBtn2);
    BitBtn1 = named(new QPushButton(QStringLiteral("&Mesajı Gönder"), GroupBox1), "BitBtn1");
    buttons->addWidget(BitBtn1);
    // With auto-default off, no button becomes the dialog's default, so Enter in an edit neither
    // sends nor cancels.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
}

void TFSendSMS::buildAccountPage()
{
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("TabSheet2"));
    auto *page = new QVBoxLayout(TabSheet2);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Kredi - Originator Bilgileri"), TabSheet2), "GroupBox2");
    page->addWidget(GroupBox2);
    auto *account = new QHBoxLayout(GroupBox2);
    // The credit edit is filled only by btnGetCreditOriginatorClick. BitBtn1Click and sendToNumber
    // check whether it is empty.
    txtCredit = named(new QLineEdit(GroupBox2), "txtCredit");
    cmbOriginator = named(new QComboBox(GroupBox2), "cmbOriginator");
    btnGetCreditOriginator = named(new QPushButton(QStringLiteral("Bilgileri İste"), GroupBox2), "btnGetCreditOriginator");
    account->addWidget(txtCredit);
    // The sender combo box takes the spare width, because sender names can be long.
    account->addWidget(cmbOriginator, 1);
    account->addWidget(btnGetCreditOriginator);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Kullanıcı Bilgileri"), TabSheet2), "GroupBox3");
    page->addWidget(GroupBox3);
    auto *user = new QGridLayout(GroupBox3);
    // The user, password and company edits are labelled rows 0 to 2 in one grid. takeSettings
    // overwrites all three from the settings before a bulk send.
    txtUser = labelledEdit(user, 0, QStringLiteral("Kullanıcı"), "txtUser");
    txtPw = labelledEdit(user, 1, QStringLiteral("Şifre"), "txtPw");
    txtPw->setEchoMode(QLineEdit::Password);
    txtPw->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    txtCompany = labelledEdit(user, 2, QStringLiteral("Şirket"), "txtCompany");

    GroupBox4 = named(new QGroupBox(QStringLiteral("Özel Mesaj"), TabSheet2), "GroupBox4");
    page->addWidget(GroupBox4);
    auto *single = new QGridLayout(GroupBox4);
    txtGSMNu = labelledEdit(single, 0, QStringLiteral("GSM Numarası"), "txtGSMNu");
    btnSend = named(new QPushButton(QStringLiteral("Gönder"), GroupBox4), "btnSend");
    btnSend->setAutoDefault(false);
    btnGetCreditOriginator->setAutoDefault(false);
    // The send button goes in column 2, right of the number edit that labelledEdit put in columns
    // 0 and 1.
    single->addWidget(btnSend, 0, 2);
    // The stretch keeps the three groups at the top of the page, however tall the dialog gets.
    page->addStretch(1);
}
