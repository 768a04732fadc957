#pragma once
// TFRPFSec ("Formu Seçiniz"): chooses one of the text form templates a list form offers. The
// caller fills LB and selects an item; "Seçili Olanı &Hazırla" ends with 11, cancel with 10.
// "+" opens the file LDosya names (below the program folder) in the text editor, after the
// system password; with no file named it does nothing.
#include "core/dialogs/tfsimple.h"

class QLabel;
class QListWidget;
class QToolButton;

class TFRPFSec : public TFSimple
{
    Q_OBJECT
public:
    enum Result { Cancelled = 10, Prepare = 11 };

    explicit TFRPFSec(QWidget *parent = nullptr);

    QListWidget *LB = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *LDosya = nullptr;
    QToolButton *SpeedButton1 = nullptr;

    void FormShow() override;
    void BtnVazgecClick() override;
    void SpeedButton1Click();

    void reject() override;
};
