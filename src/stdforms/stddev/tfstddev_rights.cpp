// TFStdDev: the user's rights on the commands and the menu, the rights editors, the record
// history, and the binding of every handler of the rights, language, design and script files.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/quietstatus.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "stdforms/common/rightsrow.h"

#include <QAction>
#include <QMenuBar>

void TFStdDev::installRightsHandlers()
{
    using script::setEvent;
    using Member = void (TFStdDev::*)();
    const std::pair<QAction *, Member> commands[] = {
        {AYetkiler, &TFStdDev::AYetkilerExecute},
        {AYetkiler2, &TFStdDev::AYetkilerExecute},
        {AKayitGecmisi, &TFStdDev::AKayitGecmisiExecute},
        {AKayitGecmisi2, &TFStdDev::AKayitGecmisiExecute},
        {ADilTablo, &TFStdDev::ADilTabloExecute},
        {AEnglish, &TFStdDev::AEnglishExecute},
        {AGerman, &TFStdDev::AGermanExecute},
        {ARussian, &TFStdDev::ARussianExecute},
        {ATurkish, &TFStdDev::ATurkishExecute},
        {AFormDizayn, &TFStdDev::AFormDizaynExecute},
        {AFormSil, &TFStdDev::AFormSilExecute},
        {AFormTasAc, &TFStdDev::AFormTasAcExecute},
        {AMenuTasarim, &TFStdDev::AMenuTasarimExecute},
    };
    // Each entry gets its own lambda holding the member pointer, so paired actions such as
    // AYetkiler and AYetkiler2 run the same handler through separate OnExecute bindings.
    for (const auto &[action, member] : commands)
        setEvent(action, QStringLiteral("OnExecute"), [this, member] { (this->*member)(); });
    const std::pair<const char *, Member> recordEvents[] = {
        {"BeforePost", &TFStdDev::tDBGBeforePost},
        {"AfterPost", &TFStdDev::tDBGAfterPost},
        {"BeforeDelete", &TFStdDev::tDBGBeforeDelete},
        {"AfterDelete", &TFStdDev::tDBGAfterDelete},
    };
    // The four record events are bound on tDBG by name, and each calls the tDBG member of the same
    // name.
    for (const auto &[event, member] : recordEvents)
        setEvent(tDBG, QString::fromLatin1(event), [this, member] { (this->*member)(); });
}

// --- rights

void TFStdDev::ApplyUserRights(const QString &group, const QString &caption, QMenuBar *menu)
{
    // The cached rights all start true, so with RightsActive off every command stays allowed and
    // applyInPlaceEditing still runs with full rights.
    CanEkle = CanYenile = CanSil = CanSec = CanCogalt = true;
    if (RightsActive) {
        ShowStatus(stdforms::RightsStatusText(group, caption), 0);
        applyCommandRights(group, caption);
        applyMenuRights(group, caption, menu);
    }
    applyInPlaceEditing();
}

void TFStdDev::applyCommandRights(const QString &group, const QString &caption)
{
    // The rights row for this group and caption is turned into one flag per command for the
    // current UserLevel.
    const stdforms::CommandRights r = stdforms::CommandRightsFor(stdforms::ReadRightsRow(group, caption), UserLevel);
    AEkle->setEnabled(r.ekle);
    AYenile->setEnabled(r.yenile);
    ASil->setEnabled(r.sil);
    ASec->setEnabled(r.sec);
    ACogalt->setEnabled(r.cogalt);
    AYazdir->setEnabled(r.yazdir);
    AListele->setEnabled(r.listele);
    ADetay->setEnabled(r.detay);
    // The Can flags copy the enabled state just set on the actions; applyInPlaceEditing reads
    // these copies later.
    CanEkle = AEkle->isEnabled();
    CanYenile = AYenile->isEnabled();
    CanSil = ASil->isEnabled();
    CanSec = ASec->isEnabled();
    CanCogalt = ACogalt->isEnabled();
}

void TFStdDev::applyMenuRights(const QString &group, const QString &caption, QMenuBar *menu)
{
    if (!menu)
        return;
    // Menu rights sit in a row of their own: for the caption "Cari" the row read is "Cari MENU".
    const stdforms::RightsRow row = stdforms::ReadRightsRow(group, caption + QStringLiteral(" MENU"));
    const QList<QAction *> items = menu->actions();
    // Items are matched by position among the menu bar's top-level actions only, so the row's
    // rights follow the order of the menu.
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setEnabled(stdforms::MenuItemRight(row, i, UserLevel));
}

// A form without record page edits its list in place as far as the rights go; a form with one
// keeps the in-place editing of its settings row only within them. The cached rights stand for
// the actions here: an empty list disables editing until its first row, the right stays.
void TFStdDev::applyInPlaceEditing()
{
    // Without a record page the list grid's editing, inserting and appending follow the rights
    // directly, whatever the settings row asked for.
    if (!TSR) {
        DBG->setEditing(CanYenile);
        DBG->setInserting(CanEkle);
        DBG->setAppending(CanEkle);
        if (DBG->dataSource())
            DBG->dataSource()->AutoEdit = CanYenile;
        return;
    }
    // With a record page the rights can only narrow the settings: an editor the settings left off
    // is never switched on here, and a missing DBD is skipped.
    for (core::grid::GridView *view : {DBG, DBD.data()}) {
        if (!view)
            continue;
        view->setEditing(view->editing() && CanYenile);
        view->setInserting(view->inserting() && CanEkle);
    }
}

// --- rights editors

void TFStdDev::openRightsEditor(const QString &className)
{
    // Without the system password nothing opens and RightsFormCaption stays as it was.
    if (!CheckSystemPassword())
        return;
    RightsFormCaption = windowTitle();
    OpenForm(className, nullptr, 0, stdforms::RightsEditorFilter(windowTitle()), true);
}

void TFStdDev::AYetkilerExecute()
{
    openRightsEditor(QStringLiteral("TFYetkiTDev"));
}

void TFStdDev::YetkiTanmlar1Click()
{
    openRightsEditor(QStringLiteral("TFYetkiT"));
}

// --- record history

void TFStdDev::openRecordHistory(TDDSet *ds)
{
    // Without a dataset or with no fields there is nothing to look up; otherwise the first field's
    // text and the table name select the history rows.
    if (!ds || ds->FieldCount() == 0)
        return;
    OpenForm(QStringLiteral("TFLog"), nullptr, 0,
             stdforms::RecordHistoryFilter(ds->Fields(0)->AsString(), ds->TableNameFind()), true);
}

void TFStdDev::AKayitGecmisiExecute()
{
    // This command follows the dataset of the page in front, while KaytTarihesiLog1Click always
    // uses the list.
    openRecordHistory(ActiveDataSet());
}

void TFStdDev::KaytTarihesiLog1Click()
{
    openRecordHistory(listData());
}
