#pragma once
// TFRSor: asks a privileged user what to do with a designed report. Each button closes the
// dialog with its answer: 11 preview, 12 nothing, 13 design, 14 print; the close box gives the
// ordinary cancel result, which the runners take as preview.
#include <QDialog>

class QGroupBox;
class QPushButton;

class TFRSor : public QDialog
{
    Q_OBJECT
public:
    explicit TFRSor(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *SBYazdir = nullptr;
    QPushButton *BtnDizayn = nullptr;
    QPushButton *BtnVazgec = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
