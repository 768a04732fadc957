#pragma once
// The room choice: a room number typed on the keypad assigns the guest staying there to the
// current bill; only a guest whose stay kind may be charged is accepted.
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {
class KeypadButton;
}

class TFOdaNo : public QDialog
{
    Q_OBJECT
public:
    explicit TFOdaNo(QWidget *parent = nullptr);

    QLineEdit *EOdaNO = nullptr;
    QList<pos::KeypadButton *> keys; // "1", "4", "7", "2", "5", "8", "3", "6", "9", "0", "Sil"
    QPushButton *SBKontrol = nullptr;
    QLabel *EMADI1 = nullptr;
    QLabel *EMADI2 = nullptr;
    QLabel *EPAN = nullptr;
    QLabel *EKONAKLAMA = nullptr;
    QLabel *EInd = nullptr;
    QLabel *EHLimiti = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void KeyClick(const QString &caption);
    void SBKontrolClick();
    void BtnOkClick();
    // Bound to no control: shows only the guest's first name.
    void ShowFirstName();

private:
    // Opens the room's guests on the scratch query; refuses an unknown room. False when no
    // room is typed.
    bool findGuest();
    QLabel *guestLabel(const char *name);
};
