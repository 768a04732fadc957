// TFYetkiT: the rights of one form caption, on the older list form base.
#include "stdforms/admin/tfyetkit.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/admin/userfields.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace admin = stdforms::admin;

TFYetkiT::TFYetkiT(QWidget *parent)
    : TFStdAdo(parent)
{
    using script::setEvent;
    setObjectName(QStringLiteral("FYetkiT"));
    setWindowTitle(QStringLiteral("Yetki Tanımlama"));
    // tUSER supplies the lookup that fills each rights row's ADI from its KODU.
    tUSER = admin::BuildUserList(this);
    // An empty filter gives the whole of USERD ordered by KODU. ListRefresh later swaps in the
    // statement for the opener's filter.
    tDBG->CommandText = admin::RightsListSelect(QString());
    tDBG->eNotClrCT = true;
    admin::DeclareRightsFields(tDBG, tUSER);
    // Shown as text: a box the grid would tick itself besides the click's own flip.
    for (const QString &right : admin::RightNames())
        tDBG->FieldByName(right)->DisplayValues = QStringLiteral("Evet;Hayır");

    const admin::CaptionPanel caption =
        admin::BuildCaptionPanel(Panel2, qobject_cast<QVBoxLayout *>(Panel2->layout()));
    PForm = caption.panel;
    LForm = caption.label;
    const admin::RightsMenu menu = admin::AddRightsMenu(StdMenu);
    KullanclarEkle1 = menu.KullanclarEkle1;
    GruplarEkle1 = menu.GruplarEkle1;
    HepsiniVer1 = menu.HepsiniVer1;
    mYetkileriAl1 = menu.mYetkileriAl1;
    KullancTanmlarFormu1 = menu.KullancTanmlarFormu1;

    setEvent(tDBG, QStringLiteral("OnNewRecord"), [this] { tDBGNewRecord(); });
    setEvent(KullanclarEkle1, QStringLiteral("OnClick"), [this] { KullanclarEkle1Click(); });
    setEvent(GruplarEkle1, QStringLiteral("OnClick"), [this] { GruplarEkle1Click(); });
    setEvent(HepsiniVer1, QStringLiteral("OnClick"), [this] { HepsiniVer1Click(); });
    setEvent(mYetkileriAl1, QStringLiteral("OnClick"), [this] { mYetkileriAl1Click(); });
    setEvent(KullancTanmlarFormu1, QStringLiteral("OnClick"), [this] { KullancTanmlarFormu1Click(); });
    // The clicks reach the grid's viewport.
    setEvent(DBG->viewport(), QStringLiteral("OnMouseUp"), script::Handler([this](script::EventCall &call) {
                 // Only the left button counts. Arguments 1 and 2 carry x and y within the
                 // viewport.
                 if (call.args.value(0).toInt() == Qt::LeftButton)
                     DBGMouseUp(call.args.value(1).toInt(), call.args.value(2).toInt());
             }));
}

void TFYetkiT::FormCreate()
{
    TFStdAdo::FormCreate();
    // Before the rights rows: their names are looked up in it.
    nvx::guarded([this] { tUSER->Open(); });
}

void TFYetkiT::FormShow()
{
    admin::ShowCaption({PForm, LForm}, RightsFormCaption);
    TFStdAdo::FormShow();
    // The title is built from the label ShowCaption filled, for example "Stok Kartı Yetkileri".
    PForm->setTitle(LForm->text() + QStringLiteral(" Yetkileri"));
}

void TFYetkiT::ListRefresh()
{
    TDDSet *list = listDataSet();
    const QString sql = admin::RightsListSelect(list->eFilter);
    // The statement is replaced only when it changed. The pending edit is posted and the list
    // closed first, then the base refresh runs. For example, eFilter FORM='X' gives "SELECT  *
    // FROM [USERD] WHERE (FORM='X') ORDER BY KODU ".
    if (list->CommandText != sql) {
        postPendingListEdit(list);
        list->Close();
        list->CommandText = sql;
    }
    TFStdAdo::ListRefresh();
}

void TFYetkiT::reopenList()
{
    // The list is closed before the refresh so that the rows inserted by the menu's statements are
    // read.
    tDBG->Close();
    ListRefresh();
}

void TFYetkiT::tDBGNewRecord()
{
    tDBG->FieldByName(QStringLiteral("FORM"))->setAsString(LForm->text());
}

void TFYetkiT::KullanclarEkle1Click()
{
    // The list is reopened only when AddMissingUsers returns true.
    if (admin::AddMissingUsers(LForm->text()))
        reopenList();
}

void TFYetkiT::GruplarEkle1Click()
{
    if (admin::AddMissingGroups(LForm->text()))
        reopenList();
}

void TFYetkiT::HepsiniVer1Click()
{
    admin::SetRowRightsOrRefuse(tDBG, true, admin::kNoRowsToGive);
}

void TFYetkiT::mYetkileriAl1Click()
{
    admin::SetRowRightsOrRefuse(tDBG, false, admin::kNoRowsToTake);
}

void TFYetkiT::KullancTanmlarFormu1Click()
{
    ShowFormModal(QStringLiteral("TFUser"));
}

void TFYetkiT::DBGMouseUp(int x, int y)
{
    if (!DBG->hasFocus() || !tDBG->Active())
        return;
    const QModelIndex cell = DBG->indexAt(QPoint(x, y));
    core::Field *f = cell.isValid() ? tDBG->FindField(DBG->fieldAt(cell.column())) : nullptr;
    // Only boolean data fields react, so clicks on the lookup ADI, on FORM or on KODU change
    // nothing.
    if (!f || !f->isDataField() || f->DataType != core::FieldKind::Boolean)
        return;
    // The clicked row joins the selection before the bookmarks are read, and they are then walked
    // in the reverse of the order returned.
    DBG->selectCurrentRow();
    QList<core::Bookmark> rows = DBG->selectedBookmarks();
    std::reverse(rows.begin(), rows.end());
    for (core::Bookmark row : std::as_const(rows)) {
        try {
            tDBG->GotoBookmark(row);
            tDBG->Edit();
            // Each row flips its own value: a selection holding Evet and Hayır becomes Hayır and
            // Evet.
            f->setAsBoolean(!f->AsBoolean());
            tDBG->Post();
        } catch (...) {
            // A row that cannot change stays as it was; the others go on.
            if (tDBG->State() != core::DataSetState::Browse)
                nvx::guarded([this] { tDBG->Cancel(); });
        }
    }
}
