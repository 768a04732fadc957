#pragma once
// TFTSLogin (instance FTSLogin, "Sisteme Giris"): the touch login of the department and the
// waiter at every start and whenever the department set-up finds no department. It checks the
// waiter's own password in GARSON and sets the shared department and waiter of the point of sale.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {
class KeypadButton;
class LookupCombo;
} // namespace pos

class TFTSLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFTSLogin(QWidget *parent = nullptr);

    QLineEdit *EDepKodu = nullptr;
    pos::LookupCombo *DBDepKodu = nullptr;
    QLineEdit *EGarsonKodu = nullptr;
    pos::LookupCombo *DBGarsonKodu = nullptr;
    QLineEdit *ESifre = nullptr;
    QList<pos::KeypadButton *> Digits; // "1", "4", "7", "2", "5", "8", "3", "6", "9", "0"
    pos::KeypadButton *BtnSil = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *LBaslik = nullptr;
    QLabel *Image1 = nullptr;

    void FormShow();
    // Confirming: department, waiter and password in that order; refusals throw nvx::Refusal.
    void BtnOkClick();
    // Cancelling: the program ends after the question.
    void BitBtn2Click();
    // Published, bound to no control.
    void ClearPassword();

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int result) override;

private:
    QWidget *createKeypad();
    void applySize();
    void checkWaiterPassword();
    bool m_shown = false;
};
