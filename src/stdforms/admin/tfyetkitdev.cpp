// TFYetkiTDev: the rights of one form caption, on the list form base.
#include "stdforms/admin/tfyetkitdev.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/admin/userfields.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace admin = stdforms::admin;

TFYetkiTDev::TFYetkiTDev(QWidget *parent)
    : TFStdDev(parent)
{
    using script::setEvent;
    setObjectName(QStringLiteral("FYetkiTDev"));
    setWindowTitle(QStringLiteral("Yetki Tanımlama"));
    // tUSER supplies the lookup for the names of the user and group codes.
    tUSER = admin::BuildUserList(this);
    // The base builds the statement from this table name and order. The opener's filter then
    // narrows it to one caption.
    tDBG->eTableName = QStringLiteral("USERD");
    tDBG->eOrder = QStringLiteral("KODU");
    admin::DeclareRightsFields(tDBG, tUSER);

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
    // Unlike TFYetkiT, this handler passes on every button and skips the focus check, and
    // DBGMouseUp ignores the click anyway.
    setEvent(DBG->viewport(), QStringLiteral("OnMouseUp"), script::Handler([this](script::EventCall &call) {
                 DBGMouseUp(call.args.value(1).toInt(), call.args.value(2).toInt());
             }));
}

void TFYetkiTDev::FormCreate()
{
    TFStdDev::FormCreate();
    // Before the rights rows: their names are looked up in it.
    nvx::guarded([this] { tUSER->Open(); });
}

void TFYetkiTDev::FormShow()
{
    // The caption is shown before the base FormShow, and the frame's title is then built from the
    // label.
    admin::ShowCaption({PForm, LForm}, RightsFormCaption);
    TFStdDev::FormShow();
    PForm->setTitle(LForm->text() + QStringLiteral(" Yetkileri"));
}

void TFYetkiTDev::reopenList()
{
    // The list is closed and refreshed so the rows that AddMissingUsers or AddMissingGroups
    // inserted appear.
    tDBG->Close();
    ListRefresh();
}

void TFYetkiTDev::tDBGNewRecord()
{
    // A row added in the grid belongs to the caption on show.
    tDBG->FieldByName(QStringLiteral("FORM"))->setAsString(LForm->text());
}

void TFYetkiTDev::KullanclarEkle1Click()
{
    if (admin::AddMissingUsers(LForm->text()))
        reopenList();
}

void TFYetkiTDev::GruplarEkle1Click()
{
    if (admin::AddMissingGroups(LForm->text()))
        reopenList();
}

void TFYetkiTDev::HepsiniVer1Click()
{
    // When there are no rows, kNoRowsToGive is the refusal text passed along.
    admin::SetRowRightsOrRefuse(tDBG, true, admin::kNoRowsToGive);
}

void TFYetkiTDev::mYetkileriAl1Click()
{
    admin::SetRowRightsOrRefuse(tDBG, false, admin::kNoRowsToTake);
}

void TFYetkiTDev::KullancTanmlarFormu1Click()
{
    ShowFormModal(QStringLiteral("TFUser"));
}

void TFYetkiTDev::DBGMouseUp(int x, int y)
{
    // The grid edits a flag cell itself, so the coordinates are unused.
    Q_UNUSED(x);
    Q_UNUSED(y);
}
