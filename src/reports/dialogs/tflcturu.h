#pragma once
// TFLCTuru ("Çıktı Türünü Seçiniz"): chooses the output kind of a list print and keeps it in
// ListOutputKind. "&Raporla" stores the chosen index and ends with 1; "&Kapat" or the close box
// end with 2 and store nothing.
#include <QDialog>

class QPushButton;

namespace reports {
class RadioGroup;
}

class TFLCTuru : public QDialog
{
    Q_OBJECT
public:
    enum Result { Print = 1, Cancelled = 2 };

    explicit TFLCTuru(QWidget *parent = nullptr);

    reports::RadioGroup *RGCiktiTuru = nullptr;
    QPushButton *Raporla = nullptr;
    QPushButton *Vazgec = nullptr;

    void FormShow();
    void RaporlaClick();
    void VazgecClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};
