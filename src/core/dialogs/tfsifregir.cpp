/*
 * The password dialog reports through two globals: confirming stores the typed text and sets
 * PasswordConfirmed, and every other way of ending clears both.
 */
#include "core/dialogs/tfsifregir.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>


QString EnteredPassword;
bool PasswordConfirmed = false;

TFSifreGir::TFSifreGir(QWidget *parent)
    : TFSimple(parent)
{
    setObjectName(QStringLiteral("FSifreGir"));
    setWindowTitle(QStringLiteral("Şifre Giriş"));
    ESifre = new QLineEdit(Panel3);
    ESifre->setObjectName(QStringLiteral("ESifre"));
    ESifre->setEchoMode(QLineEdit::Password);
    auto *body = new QFormLayout(Panel3);
    body->addRow(ESifre);
    BtnPost->setText(QStringLiteral("&Tamam"));
    // As the default button, BtnPost takes Enter, which the base dialog passes on after moving the
    // focus.
    BtnPost->setDefault(true);
    ESifre->setFocus();
}

void TFSifreGir::BtnPostClick()
{
    // Both globals are set before the base handler ends the dialog with BtnPostResult, and they
    // are kept only when that result is Accepted.
    PasswordConfirmed = true;
    EnteredPassword = ESifre->text();
    TFSimple::BtnPostClick();
}

void TFSifreGir::BtnVazgecClick()
{
    PasswordConfirmed = false;
    EnteredPassword.clear();
    TFSimple::BtnVazgecClick();
}

void TFSifreGir::done(int result)
{
    // Esc and the window button end the dialog unconfirmed, as Cancel does.
    if (result != QDialog::Accepted) {
        PasswordConfirmed = false;
        EnteredPassword.clear();
    }
    TFSimple::done(result);
}

