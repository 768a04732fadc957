#pragma once
// TFSayfaYapisi: paper, orientation and margins of a report ("Sayfa Yapısı"). The designer also
// offers a paper of its own size ("Özel", width and height in millimetres).
#include <QDialog>
#include <QMarginsF>
#include <QSizeF>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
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
    QDoubleSpinBox *EGenislik = nullptr;
    QDoubleSpinBox *EYukseklik = nullptr;
    QPushButton *BtnTamam = nullptr;
    QPushButton *BtnVazgec = nullptr;

    void setValues(const QString &paper, bool landscape, const QMarginsF &marginsMm);
    QString paper() const;
    bool landscape() const;
    QMarginsF margins() const;

    // "Özel" in the paper list with its width and height (portrait, millimetres).
    void allowCustomPaper(double widthMm, double heightMm);
    QSizeF customSize() const;

private:
    QFormLayout *m_form = nullptr;
};
