// TFStdAdo: the user's rights on the list buttons and the menu, the caption registered for the
// rights editors, the rights editor of this form and the record history.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/quietstatus.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "stdforms/common/rightsrow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

void TFStdAdo::installRightsHandlers()
{
    using script::setEvent;
    using Member = void (TFStdAdo::*)();
    const std::pair<QObject *, Member> handlers[] = {
        {YetkiTanmlar1, &TFStdAdo::YetkiTanmlar1Click},
        {GuvenlikImage, &TFStdAdo::GuvenlikImageClick},
        {KaytTarihesiLog1, &TFStdAdo::KaytTarihesiLog1Click},
        {LogImage, &TFStdAdo::LogImageClick},
    };
    for (const auto &[source, member] : handlers)
        setEvent(source, QStringLiteral("OnClick"), [this, member] { (this->*member)(); });
}

// --- rights

// The row is read with group and caption bound; a read that fails grants nothing.
void TFStdAdo::ApplyUserRights(const QString &group, const QString &caption, QMenuBar *menu)
{
    if (!RightsActive)
        return;
    ShowStatus(stdforms::RightsStatusText(group, caption), 0);
    const stdforms::CommandRights r = stdforms::CommandRightsFor(stdforms::ReadRightsRow(group, caption), UserLevel);
    const std::pair<QPushButton *, bool> buttons[] = {
        {NewRec, r.ekle},     {EditRec, r.yenile}, {DeleteRec, r.sil},      {SelectRec, r.sec},
        {CloneRec, r.cogalt}, {PrintRec, r.yazdir}, {Report, r.listele}, {BtnDetay, r.detay},
    };
    for (const auto &[button, on] : buttons)
        button->setEnabled(on);
    // A grid the layout file made read-only stays so.
    if (!EditRec->isEnabled())
        DBG->setReadOnly(true);
    if (!menu)
        return;
    const stdforms::RightsRow row = stdforms::ReadRightsRow(group, caption + QStringLiteral(" MENU"));
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setEnabled(stdforms::MenuItemRight(row, i, UserLevel));
}

void TFStdAdo::RegisterFormCaption()
{
    RegisterFormName(RightsCaption());
}

// --- the rights editor

void TFStdAdo::YetkiTanmlar1Click()
{
    if (!CheckSystemPassword())
        return;
    RightsFormCaption = RightsCaption();
    OpenForm(QStringLiteral("TFYetkiT"), nullptr, 0, stdforms::RightsEditorFilter(RightsCaption()), true);
}

void TFStdAdo::GuvenlikImageClick()
{
    YetkiTanmlar1Click();
}

// --- record history

void TFStdAdo::KaytTarihesiLog1Click()
{
    TDDSet *ds = listDataSet();
    if (!ds || ds->FieldCount() == 0)
        return;
    OpenForm(QStringLiteral("TFLog"), nullptr, 0,
             stdforms::RecordHistoryFilter(ds->Fields(0)->AsString(), ds->TableNameFind()), true);
}

void TFStdAdo::LogImageClick()
{
    KaytTarihesiLog1Click();
}
