#pragma once
// The printer choice dialog of raw printing.
#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace core {

class TTranPrn;

class TFDosCikti : public QDialog
{
    Q_OBJECT
public:
    explicit TFDosCikti(QWidget *parent = nullptr);

    // Fills the printer combo box; selects preselected when listed, else the spooler's default,
    // else the first printer.
    void setPrinters(const QStringList &printers, const QString &preselected);
    QString printerName() const;

    // Shows the dialog modally; the chosen printer, or "" when cancelled.
    static QString choose(const QStringList &printers, const QString &preselected);

    QLabel *LPrinter;
    QComboBox *PCB;
    QPushButton *BitBtn1;
    QPushButton *BtnVazgec;
    QProgressBar *ProgressBar1;
    TTranPrn *TranPrn1;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace core
