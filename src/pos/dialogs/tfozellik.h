#pragma once
// The options dialog: adds or removes options of the current line's product, appending
// " +name" or " -name" to the line's text and the option's price to or from its unit price.
// The options themselves are read-only here; they are kept with the master data.
#include <QDialog>

class QLabel;
class QPushButton;
class TDDSet;

namespace pos {
class DataGrid;
}

class TFOzellik : public QDialog
{
    Q_OBJECT
public:
    explicit TFOzellik(QWidget *parent = nullptr);

    QLabel *Heading = nullptr;
    TDDSet *tOzellik = nullptr; // options of the current line's product (OZELLIK.KODU = URUNKODU)
    pos::DataGrid *DBGrid1 = nullptr;
    QPushButton *BtnEkle = nullptr;
    QPushButton *BtnCikar = nullptr;
    QPushButton *BtnSifirla = nullptr;
    QPushButton *BtnKapat = nullptr;

    void OpenOptions();
    void CloseOptions();
    void BtnEkleClick();
    void BtnCikarClick();
    void BtnSifirlaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Appends the sign and the chosen option's name to the line's text and adds sign x price.
    void applyOption(int sign);
};
