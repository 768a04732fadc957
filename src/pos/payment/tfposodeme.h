#pragma once
// TFPosOdeme (instance FPosOdeme, "Ödeme"): the payment of the current bill of FDM. Four tender
// buttons with the amount edits of the bill, the customer list (restaurant mode) or the guest
// list (hotel mode), the card number search and the confirmation. The routines behind it stand
// in payment.h; this form only shows the bill and passes the touches on.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDDSet;

class TFPosOdeme : public QDialog
{
    Q_OBJECT
public:
    explicit TFPosOdeme(QWidget *parent = nullptr);
    ~TFPosOdeme() override;

    QPushButton *BtnNakit = nullptr;   // "Nakit"
    QPushButton *BtnKK = nullptr;      // "K.Kartı"
    QPushButton *BtnBilet = nullptr;   // "Bilet"
    QPushButton *BtnKredi = nullptr;   // "Kredi"
    QLineEdit *DBEONAKIT = nullptr;
    QLineEdit *DBEOKK = nullptr;
    QLineEdit *DBEOTICKET = nullptr;
    QLineEdit *DBEOACIK = nullptr;
    QListWidget *DBLM = nullptr;       // customers: writes MUSTERIKODU from KODU, shows UNVAN
    QListWidget *DBLMF = nullptr;      // guests: writes MUSTERIKODU from KNO, shows ODANO and MADI1
    QLabel *LKartNo = nullptr;         // "Kart No"
    QLineEdit *eKartNo = nullptr;
    QPushButton *btnOdaBul = nullptr;  // "Oda Bul" / "Müşteri Bul"
    QPushButton *BtnOk = nullptr;      // "&Ödeme Al"
    QPushButton *BitBtn2 = nullptr;    // "&Vazgeç", modal result 2

    TDDSet *tFolyo = nullptr;          // guests in the house
    TDDSet *tMust = nullptr;           // MUSTERI
    TDDSet *tMustIsl = nullptr;        // MUSTISL of tMust's current customer; the dialog never opens it

    // Handlers; refusals are thrown (nvx::Refusal) and leave the form open.
    void FormShow();
    void TenderClick(QPushButton *button);
    void btnOdaBulClick();
    void BtnOkClick();
    void BitBtn2Click();
    void FormClose();
    // Published keypad handlers that no control is bound to.
    void KeypadKeyClick(QPushButton *key);
    void KeypadClearClick();
    void KeypadDeleteClick();

    // Makes a dialog that was shown before ready to show the current bill again.
    void Reset();

    // ODANO of the guest list's current row (empty when it has none).
    QString GuestRoom() const;
    bool HotelLayout() const { return m_hotel; }

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildComponents();
    void createDataSets();
    void connectHandlers();
    QLineEdit *amountEdit(const char *name, const QString &field);
    void amountEdited(const QString &field, const QString &text);
    void accountChosen(QListWidget *list, int row);
    void fillList(QListWidget *list, TDDSet *ds, const QString &key, const QStringList &shown);
    void showBill();
    void stepBill();

    bool m_hotel = false;
    bool m_shown = false;
    bool m_showing = false; // the bill is being shown: edits and lists write nothing back
    bool m_closed = false;
};
