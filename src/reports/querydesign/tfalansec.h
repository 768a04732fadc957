#pragma once
// TFAlanSec ("Alan Seçimi"): the field chooser of the report design front end. It lists the
// fields of the table chosen in FRaporTas, moves them between the two lists and writes the
// SELECT of the chosen fields as memo line 1 of FRaporTas.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TFAlanSec : public QDialog
{
    Q_OBJECT
public:
    explicit TFAlanSec(QWidget *parent = nullptr);
    ~TFAlanSec() override;

    QLabel *SrcLabel = nullptr;
    QLabel *DstLabel = nullptr;
    QListWidget *SrcList = nullptr;
    QListWidget *DstList = nullptr;
    QPushButton *IncludeBtn = nullptr;
    QPushButton *IncAllBtn = nullptr;
    QPushButton *ExcludeBtn = nullptr;
    QPushButton *ExAllBtn = nullptr;
    QPushButton *UpBtn = nullptr;
    QPushButton *DownBtn = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cbSiralama = nullptr;
    QCheckBox *Hepsi = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *BtnVazgec = nullptr;

    // Handlers, bound by name through the event table; TFKolonD replaces the first two.
    virtual void FormShow();
    virtual void OKBtnClick();
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    // ">" and ">>" while SrcList has items, "<" and "<<" while DstList has.
    void SetButtons();

    // The items of a list in order.
    static QStringList items(const QListWidget *list);

private:
    void moveSelected(QListWidget *from, QListWidget *to);
    void moveAll(QListWidget *from, QListWidget *to);
    void afterMove(QListWidget *from, int firstMoved);
    void step(int by);
};
