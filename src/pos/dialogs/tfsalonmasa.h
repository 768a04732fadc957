#pragma once
// Halls, tables and waiters: the departments with, beside them, the tables of the chosen one,
// and the waiters.
#include <QDialog>

class QPushButton;

namespace core {
class DataSet;
}
namespace pos {
class DataGrid;
}

class TFSalonMasa : public QDialog
{
    Q_OBJECT
public:
    explicit TFSalonMasa(QWidget *parent = nullptr);

    core::DataSet *tMaster = nullptr; // DEPART
    core::DataSet *tDetail = nullptr; // MASALAR of the department
    core::DataSet *tGarson = nullptr; // GARSON
    pos::DataGrid *DBGMaster = nullptr;
    pos::DataGrid *DBGDetail = nullptr;
    pos::DataGrid *DBGGarson = nullptr;
    QPushButton *BtnKapat = nullptr;

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool m_shown = false;
};
