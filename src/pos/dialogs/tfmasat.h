#pragma once
// The table transfer: moves the current bill to a table of any department. A table that already
// carries an open bill is refused. However the dialog ends, the bills are reopened and the
// tables refreshed.
#include <QDialog>

class QLabel;
class QPushButton;
class TDDSet;

namespace pos {
class DataGrid;
}

class TFMasaT : public QDialog
{
    Q_OBJECT
public:
    explicit TFMasaT(QWidget *parent = nullptr);
    ~TFMasaT() override;

    // The refusal of a move onto a table with an open bill.
    static QString tableTakenText() { return QStringLiteral("Seçilen Masada Açık Adisyon Var, Transfer Yapılamaz."); }

    QLabel *DEPADI = nullptr; // "Salon :" of the current bill
    QLabel *MASANO = nullptr; // "Masa :"
    TDDSet *tYDepart = nullptr;
    TDDSet *tYMasa = nullptr; // tables of the department chosen in tYDepart
    pos::DataGrid *GridDepart = nullptr;
    pos::DataGrid *GridMasa = nullptr;
    QPushButton *BtnDegistir = nullptr;
    QPushButton *BtnVazgec = nullptr;

    // Opens both lists and shows the current bill (showing the dialog does it once).
    void OpenLists();
    // "Değiştir": moves the bill to the chosen table; refuses a table with an open bill.
    void BtnDegistirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void finish();
    bool m_opened = false;
    bool m_finished = false;
};
