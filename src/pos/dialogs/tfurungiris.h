#pragma once
// Products and product groups: the groups with, below, the products of the chosen group.
#include <QDialog>

class QPushButton;

namespace core {
class DataSet;
}
namespace pos {
class DataGrid;
}

class TFUrunGiris : public QDialog
{
    Q_OBJECT
public:
    explicit TFUrunGiris(QWidget *parent = nullptr);

    core::DataSet *tMaster = nullptr; // URUNGRUP
    core::DataSet *tDetail = nullptr; // URUN of the group
    pos::DataGrid *DBGMaster = nullptr;
    pos::DataGrid *DBGDetail = nullptr;
    QPushButton *BtnKapat = nullptr;

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool m_shown = false;
};
