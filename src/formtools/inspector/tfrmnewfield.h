#pragma once
// TfrmNewField ("<Yeni Alan>"): the name and type of a field to add to a dataset and to its
// table. "Tamam" ends with 1, "İptal" with 2.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNewField : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewField(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // "Alan Adı :"
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr; // "Alan Tipi :"
    // String, Integer, Float, DateTime, Blob; each item's data is its field class.
    QComboBox *txtFieldType = nullptr;
    QPushButton *cxButton1 = nullptr; // "Tamam"
    QPushButton *cxButton2 = nullptr; // "İptal"
};
