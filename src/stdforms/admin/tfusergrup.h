#pragma once
// TFUserGrup: the rights groups (the USER rows with YGRUBU set) on the list form base, with the
// group's rights rows (USERD) in the record grid RDBD. "Tüm Modülleri Ekle" gives the group a
// row for every form caption collected in Users.Cfg, with rights that follow the group's level,
// and a menu row with all rights.
#include "stdforms/stddev/tfstddev.h"

class QGroupBox;
class QToolButton;
class TcxDBCheckBox;
class TcxDBComboBox;
class TcxDBTextEdit;

class TFUserGrup : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFUserGrup(QWidget *parent = nullptr);

    // --- the group's rights rows, the detail of the group by KODU
    TDDSet *tUSERD = nullptr;
    core::DataSource *dsUSERD = nullptr;

    // --- record page
    TcxDBTextEdit *EKODU = nullptr, *EADI = nullptr;
    TcxDBComboBox *CBYetki = nullptr;
    TcxDBCheckBox *CBYGrubu = nullptr;
    QGroupBox *GBKvtMenu = nullptr, *GBGirisIzinleri = nullptr;
    QToolButton *SBTumYetkileriKaldir = nullptr, *SBTumYetkileriVer = nullptr, *SBTumModulleriEkle = nullptr;

    // Opened on one group, the form starts on the record page: the group's rights rows open too.
    void FormShow() override;

    // --- handlers
    virtual void tDBGNewRecord();
    // A rights row added in the grid belongs to the group.
    virtual void tUSERDNewRecord();
    virtual void SBTumYetkileriKaldirClick();
    virtual void SBTumYetkileriVerClick();
    virtual void SBTumModulleriEkleClick();
    // The rows of every caption of Users.Cfg the group has none for; refuses before writing
    // anything when the file is missing. A row the database refuses is skipped.
    void AddAllModules();

private:
    void buildList();
    void buildRecordPage();
    void installGroupHandlers();
};
