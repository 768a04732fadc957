#pragma once
// TFDYSec ("Database Seç"): chooses the database every station started from this program folder
// works on (a file under DB\ or a database on a SQL Server) and creates a new company. The choice
// is written to Database.ini.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class TDDSet;
class TMoravinDB;
namespace core {
class DataSource;
class DDSetModel;
}

class TFDYSec : public QDialog
{
    Q_OBJECT
public:
    explicit TFDYSec(QWidget *parent = nullptr);
    ~TFDYSec() override;

    QGroupBox *RGDB = nullptr;        // "Aktif Database": 0 file database, 1 SQL Server
    QTabWidget *PC = nullptr;         // its pages follow RGDB; the tabs are hidden
    QListWidget *FLB = nullptr;       // the *.mdb files of the DB folder
    QLineEdit *ESQLServerName = nullptr;
    QLineEdit *ESQLServerUser = nullptr;
    QLineEdit *ESQLServerPsd = nullptr;
    QPushButton *RServer = nullptr;
    QPushButton *YSKur = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BtnPost = nullptr;
    QPushButton *BtnVazgec = nullptr;
    TMoravinDB *DBC = nullptr;        // the server's master database
    TDDSet *qSec = nullptr;           // the server's databases
    core::DataSource *dsqSec = nullptr;

    int RGDBIndex() const;
    void setRGDBIndex(int index);
    // Lists the files of DB\ again; the first one is selected.
    void RefreshFileList();

    // Handlers; refusals are thrown (nvx::Refusal) and leave the dialog open.
    void FormShow();
    void RServerClick();
    void RGDBClick();
    // Enter lists the databases; true when the key was used.
    bool ESQLServerNameKeyDown(QKeyEvent *event);
    void BtnPostClick();
    void YSKurClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComponents();
    QWidget *buildFilePage();
    QWidget *buildServerPage();
    void requireServerAndUser() const;
    QString chosenName() const;
    void writeEngine(int index);
    void closeAfterChoice();

    QButtonGroup *m_engines = nullptr;
    core::DDSetModel *m_model = nullptr;
};
