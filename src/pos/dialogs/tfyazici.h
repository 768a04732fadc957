#pragma once
// The printer settings of a department: its bill, invoice and four order printers, chosen from
// the spooler's printers (through the raw printer choice when raw output is on) and saved as
// settings in section "Yazici Ayarlari". The chosen department's stored printers are shown, so
// saving keeps what the user leaves untouched.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TDDSet;

class TFYazici : public QDialog
{
    Q_OBJECT
public:
    explicit TFYazici(QWidget *parent = nullptr);

    TDDSet *tDept = nullptr;
    QComboBox *DBDepart = nullptr; // lookup over tDept: shows ADI, keyed by KODU
    QLabel *LCiktiTuru = nullptr;
    QComboBox *CBYazici1 = nullptr;
    QComboBox *CBYazici2 = nullptr;
    QComboBox *CBYazici3 = nullptr;
    QComboBox *CBYazici4 = nullptr;
    QComboBox *CBAdisyonPrn = nullptr;
    QComboBox *CBFaturaPrn = nullptr;
    QPushButton *BtnPost = nullptr;
    QPushButton *BtnExit = nullptr;

    // Showing: opens the departments, fills the six printer lists and shows the printers of the
    // first department.
    void FormShow();
    // The stored printers of the department at the list's current row into the six texts (also
    // offered in the lists); showing reads them without storing defaults.
    void ShowDepartmentPrinters();
    void BtnPostClick();

    // Section and key names of the settings written.
    static QString Section();
    static QString BillPrinterKey(const QString &department);
    static QString InvoicePrinterKey(const QString &department);
    static QString OrderPrinterKey(const QString &department, int place);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QComboBox *printerList(const char *name);
    QList<QComboBox *> printerLists() const;
    static bool rawOutput();
    bool m_shown = false;
};
