#pragma once
// TFSayfaYapisi: paper, orientation and margins of a report ("Sayfa Yapısı").
#include <QDialog>
#include <QMarginsF>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

class TFSayfaYapisi : public QDialog
{
    Q_OBJECT
public:
    explicit TFSayfaYapisi(QWidget *parent = nullptr);

    QComboBox *CBKagit = nullptr;
    QRadioButton *RBDikey = nullptr;
    QRadioButton *RBYatay = nullptr;
    QDoubleSpinBox *ESol = nullptr;
    QDoubleSpinBox *EUst = nullptr;
    QDoubleSpinBox *ESag = nullptr;
    QDoubleSpinBox *EAlt = nullptr;
    QPushButton *BtnTamam = nullptr;
    QPushButton *BtnVazgec = nullptr;

    void setValues(const QString &paper, bool landscape, const QMarginsF &marginsMm);
    QString paper() const;
    bool landscape() const;
    QMarginsF margins() const;
};
