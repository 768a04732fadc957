#pragma once
// TFLog ("Log Listesi"): the audit trail browser on the view LOGLISTESI, newest first. It lists
// and shows records only: nothing is added, changed, deleted or duplicated. A row of a logged
// SQL statement can be sent to the report design front end.
#include "stdforms/stddev/tfstddev.h"

class QAction;
class QLabel;
class TcxDBMemo;
class TcxDBTextEdit;
namespace core::grid {
class GridNavigator;
}

class TFLog : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFLog(QWidget *parent = nullptr);

    // Record page
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    TcxDBTextEdit *ETARIH = nullptr, *ESAAT = nullptr, *ETABLOADI = nullptr, *EKULLANICI = nullptr,
                  *EDEGISIKLIK = nullptr;
    TcxDBMemo *MICERIK1 = nullptr;
    core::grid::GridNavigator *DBNavigator1 = nullptr;
    // Menu
    QAction *RaporTasarmaGnder1 = nullptr;

    // After the base's show: the list becomes read-only.
    void FormShow() override;
    // "SQL Rapor Tasarıma Gönder": the statement of an "SQL" row into the report design's memo,
    // after the report design password.
    virtual void RaporTasarmaGnder1Click();

private:
    void buildFields();
    void buildRecordPage();
    void makeReadOnly();
};

