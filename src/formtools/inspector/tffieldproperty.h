#pragma once
// TFFieldProperty ("Kontrol Özellikleri"): the editor class of a field dropped with Ctrl held,
// and whether it gets a caption. "Tamam" ends with 1, "Vazgeç" with 2.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFFieldProperty : public QDialog
{
    Q_OBJECT
public:
    explicit TFFieldProperty(QWidget *parent = nullptr);

    // The classes offered, in order.
    static const QStringList &classes();

    QLabel *Label1 = nullptr; // "Obje Tipi"
    QComboBox *txtTipi = nullptr;
    QCheckBox *chkBaslik = nullptr; // "Başlık Oluştur"
    QPushButton *cxButton1 = nullptr; // "Tamam"
    QPushButton *cxButton2 = nullptr; // "Vazgeç"
};
