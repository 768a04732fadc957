#pragma once
// TFLogin ("Moravin Login"): the framework user's login over USER. It always ends closed with
// the result Cancel; a form closed without a successful login ends the program.
#include <QDialog>

class QLineEdit;
class QPushButton;

// True once a user has been accepted; false while the form is shown.
extern bool LoginSucceeded;

class TFLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFLogin(QWidget *parent = nullptr);

    QLineEdit *EUserKodu = nullptr;
    QLineEdit *ESifre = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BitBtn2 = nullptr;

    // Handlers; refusals are thrown (nvx::Refusal) and leave the form open.
    void FormShow();
    void BtnOkClick();
    void BitBtn2Click();
    // Key preview: true when the key is consumed before the focused control sees it.
    bool FormKeyDown(QKeyEvent *event);
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComponents();
    bool m_closing = false;
};
