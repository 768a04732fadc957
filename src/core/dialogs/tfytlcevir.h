#pragma once
// The TL/YTL redenomination calculator (1,000,000 TL = 1 YTL). It computes in memory.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;


// TL to YTL: the TL amount is rounded to a whole number, its last four digits are cut off and
// a kuruş is added when they are 5000 or more (sign of the amount).
double TLToYTL(double tl);
double YTLToTL(double ytl);
// The edits' display form "#,###.##": grouped, at most two decimals, no zero digits forced.
QString ytlDisplayText(double value);

class TFYTLCevir : public QDialog
{
    Q_OBJECT
public:
    explicit TFYTLCevir(QWidget *parent = nullptr);

    QLabel *LTL = nullptr;
    QLineEdit *ETL = nullptr;
    QLabel *LYTL = nullptr;
    QLineEdit *EYTL = nullptr;
    QPushButton *Btncevir = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The values behind the edits (KUR1 in TL, KUR2 in YTL).
    double KUR1 = 0;
    double KUR2 = 0;

    // Converts from the edit that has the focus: TL to YTL from ETL, YTL to TL otherwise.
    void BtncevirClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readEdits();
    void showValues();
};

