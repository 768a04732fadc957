#pragma once
// TFMasaIslem (instance FMasaIslem, "Masa İşlem"): the table-action dialog shown for a touched
// table without an open bill. It opens a new bill for the persons typed (on the typed table when
// another one is typed), or reserves, clears or closes the table. The dialog's result tells the
// main form what follows: the products for a new bill, the refreshed tables for a table state.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

class QLabel;
class QPushButton;

namespace pos {
class KeypadButton;
} // namespace pos

class TFMasaIslem : public QDialog
{
    Q_OBJECT
public:
    // Results besides Rejected ("Vazgeç"): a bill was opened, or the table's state was set.
    enum Result { NewBillOpened = 1, TableStateSet = 2 };

    explicit TFMasaIslem(QWidget *parent = nullptr);

    QLabel *LBaslik = nullptr;         // "İstediğiniz İşlemi Seçiniz"
    QPushButton *BtnYeniAdisyon = nullptr;
    QPushButton *BtnMasaRezerv = nullptr;
    QPushButton *BtnMasaTemizle = nullptr;
    QPushButton *BtnMasaKapat = nullptr;
    QPushButton *BtnVazgec = nullptr;
    QLineEdit *EKisiS = nullptr;       // persons
    QLineEdit *EMasaNo = nullptr;      // table number
    QList<pos::KeypadButton *> Keys;   // "1", "4", "7", "2", "5", "8", "3", "6", "9", "0", "C", "AC"

    // The edit the keypad writes into: the one that had the focus last (persons at first).
    QLineEdit *FocusedEdit() const { return m_focused; }
    void setFocusedEdit(QLineEdit *edit) { m_focused = edit; }

    // A keypad key: a digit is appended to the focused edit, "C" and "AC" clear it.
    void KeyTouched(const QString &caption);
    // "Yeni Adisyon": checks a typed table, opens the bill and closes the dialog; refuses with the
    // texts the waiter sees and then stays open. The table is checked again in the write that
    // stores the bill: another station may have opened one on it since the tables were shown.
    void NewBill();
    // "Masa Rezerv ", "Masa Temizle", "Masa Kapat   ": the current table's state, then close.
    void SetTableStateAndClose(int state);

    // The persons typed: a whole number, else 1.
    int Persons() const;

    // The refusal of a table that already carries an open bill of the department.
    static QString tableTakenText(const QString &table);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void build();
    void checkTypedTable(const QString &table) const;
    void insertBill(int persons);

    QPointer<QLineEdit> m_focused;
};
