#pragma once
// TFYetkiT: the rights editor on the older list form base, twin of TFYetkiTDev. Its list runs
// its own statement narrowed by the opener's filter. A click on a flag cell of the focused grid
// flips that right in every selected row (the clicked row joins the selection).
#include "stdforms/admin/rightseditor.h"
#include "stdforms/stdado/tfstdado.h"

class TFYetkiT : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFYetkiT(QWidget *parent = nullptr);

    TDDSet *tUSER = nullptr; // the names of the codes
    QGroupBox *PForm = nullptr;
    QLabel *LForm = nullptr;
    QAction *KullanclarEkle1 = nullptr, *GruplarEkle1 = nullptr, *HepsiniVer1 = nullptr, *mYetkileriAl1 = nullptr,
            *KullancTanmlarFormu1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    // The statement with the list's filter (eFilter, which the opener sets).
    void ListRefresh() override;
    virtual void tDBGNewRecord();
    virtual void KullanclarEkle1Click();
    virtual void GruplarEkle1Click();
    virtual void HepsiniVer1Click();
    virtual void mYetkileriAl1Click();
    virtual void KullancTanmlarFormu1Click();
    // x, y: the click in DBG's viewport.
    virtual void DBGMouseUp(int x, int y);

private:
    void reopenList();
};
