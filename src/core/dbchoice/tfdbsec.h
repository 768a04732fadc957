#pragma once
// TFDBSec ("Database Listesi"): a list of a server's databases on its own connection to the
// master database. The new-company routine creates it without showing it and uses only its
// connection ADOdb.
#include "core/dialogs/tfsimple.h"

class QTableView;
class TDDSet;
class TMoravinDB;
namespace core {
class DDSetModel;
}

class TFDBSec : public TFSimple
{
    Q_OBJECT
public:
    explicit TFDBSec(QWidget *parent = nullptr);
    ~TFDBSec() override;

    TMoravinDB *ADOdb = nullptr;
    TDDSet *qSec = nullptr;
    QTableView *DBG = nullptr;

    // The database chosen with the save button.
    QString ChosenName;

    // Keeps the first field of the current row as the chosen name and closes with OK.
    void BtnPostClick() override;

private:
    core::DDSetModel *m_model = nullptr;
};
