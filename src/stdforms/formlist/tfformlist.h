#pragma once
// TFFormList: the form settings editor. The list of FORMLAR (the settings row of every list form)
// with the record page's three tabs (the settings, the form's script and its event bindings) and,
// in the record grid, the designed components of the current form (FORMDETAY by FORMADI).
#include "stdforms/stddev/tfstddev.h"

class QTabWidget;
class TcxDBCheckBox;
class TcxDBMemo;
class TcxDBRadioGroup;

class TFFormList : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFFormList(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGenel = nullptr;
    QWidget *TabKodlar = nullptr;
    QWidget *TabMetodlar = nullptr;
    TcxDBCheckBox *DBLGIRIS = nullptr;
    TcxDBCheckBox *DBDGIRIS = nullptr;
    TcxDBCheckBox *DBETIKETPASIF = nullptr;
    TcxDBRadioGroup *DBWSTATE = nullptr;
    TcxDBMemo *DBFSCRIPT = nullptr;
    TcxDBMemo *DBSCRIPTEVENTS = nullptr;

    TDDSet *tFormDetay = nullptr;
    core::DataSource *dsFormDetay = nullptr;

    // A new row is a plain list form with the standard record count.
    virtual void tDBGNewRecord();
    // The thin panel under the record page opens the designed components.
    virtual void Panel5Click();
    // The base's step, then the filter typed into "Filtresi" is checked as a condition.
    void tDBGBeforePost() override;

private:
    void declareFormFields();
    void declareDetailFields();
    void buildRecordPage();
    void buildGeneralTab();
};
