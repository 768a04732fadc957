#pragma once
// TFYetkiTDev: the rights editor on the list form base. It lists the USERD rows of one form
// caption (the opener's filter, the caption in RightsFormCaption), one per user or group code,
// and edits the nine rights in place; its menu adds the missing users or groups and gives or
// takes all rights of a row.
#include "stdforms/admin/rightseditor.h"
#include "stdforms/stddev/tfstddev.h"

class TFYetkiTDev : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFYetkiTDev(QWidget *parent = nullptr);

    TDDSet *tUSER = nullptr; // the names of the codes
    QGroupBox *PForm = nullptr;
    QLabel *LForm = nullptr;
    QAction *KullanclarEkle1 = nullptr, *GruplarEkle1 = nullptr, *HepsiniVer1 = nullptr, *mYetkileriAl1 = nullptr,
            *KullancTanmlarFormu1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    virtual void tDBGNewRecord();
    virtual void KullanclarEkle1Click();
    virtual void GruplarEkle1Click();
    virtual void HepsiniVer1Click();
    virtual void mYetkileriAl1Click();
    virtual void KullancTanmlarFormu1Click();
    // The grid edits a clicked flag itself: nothing more to do.
    virtual void DBGMouseUp(int x, int y);

private:
    void reopenList();
};
