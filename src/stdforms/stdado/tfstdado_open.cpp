// TFStdAdo: creation, the showing in its fifteen steps, and the first opening of the list.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/stdado/layoutfile.h"
#include "stdforms/stdformkeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace tnm = stdforms::keys::tnm;

namespace {

// Prepares the form at creation and at showing. FormCreate hooks one wheel handler onto the three
// grids and reads the window state and the record count for lists from the layout file. FormShow
// runs its steps in a fixed order: it reads the layout before opening the list and drops empty
// pages before ShowStartPage picks a page by widget. Most steps are wrapped in nvx::guarded or
// nvx::ignoringErrors. OpenMainDataSet opens the list, using isLostConnection's text test to
// handle a lost connection, and opens the record grid's dataset when its page or mode needs it.
bool isLostConnection(const QString &message)
{
    return message.contains(QStringLiteral("Bağlantı ")) || message.toUpper().contains(QLatin1String("CONNECTION"));
}

} // namespace

// --- creation

void TFStdAdo::FormCreate()
{
    // The handler receives the sender, so DBGridMouseWheel scrolls the dataset of the grid that
    // was turned.
    for (core::grid::DBGrid *grid : {DBG, RDBD.data(), DBD.data()})
        script::setEvent(grid, QStringLiteral("OnMouseWheel"), script::Handler([this](script::EventCall &call) {
                             // Nothing is called when the first argument holds no WheelInfo.
                             if (auto *wheel = call.args.value(0).value<core::grid::WheelInfo *>())
                                 DBGridMouseWheel(call.sender, *wheel);
                         }));
    const QString base = stdforms::stdado::LayoutFileBase(objectName(), windowTitle());
    // Only the value "2" maximises the window.
    if (ReadTnm(base, tnm::SecGorunum, tnm::KeyFirstSize, tnm::DefFirstSize) == QLatin1String("2"))
        setWindowState(windowState() | Qt::WindowMaximized);
    // Every TOP of the lists uses this count; only a usable one replaces it.
    bool ok = false;
    // For example, "500" gives 500, while "abc" or "0" keeps the previous count.
    const qint64 count = ReadTnm(base, tnm::SecMax, tnm::KeyMaxRecords, ListRecordCount).trimmed().toLongLong(&ok);
    if (ok && count > 0)
        ListRecordCount = QString::number(count);
}

// --- showing

void TFStdAdo::FormShow()
{
    BusyCursorScope busy;
    // The tab filter is cleared on every showing.
    TabFilter.clear();
    if (BtnVazgec)
        BtnVazgec->setVisible(true);
    // The layout is read before the list opens, so the columns exist first.
    nvx::guarded([this] { AlanlariOku(); });
    nvx::guarded([this] { OpenMainDataSet(); });
    nvx::ignoringErrors([this] { FocusSearchBox(); });
    // Empty pages are freed before the record grid and start page are handled, and both of those
    // test the pages before use.
    DropEmptyPages();
    ShowRecordGrid();
    nvx::guarded([this] { ShowStartPage(); });
    nvx::guarded([this] { ApplyUserRights(FSDM ? FSDM->UserGroup : QString(), RightsCaption(), StdMenu); });
    fitRecordPage();
    PCResize();
    nvx::guarded([this] { SetFindCaption(); });
    nvx::guarded([this] { RegisterFormCaption(); });
    PC->tabBar()->hide(); // the tabs are not seen: pages change by the buttons
    // The caption is saved in m_rightsCaption only when it is still empty, before the title is
    // replaced.
    if (TranslateMessages) {
        if (m_rightsCaption.isEmpty())
            m_rightsCaption = windowTitle();
        setWindowTitle(QStringLiteral("TURAV"));
    }
    GuvenlikImage->setVisible(RightsActive);
    const TMoravinDB *db = FSDM ? FSDM->DB : nullptr;
    // The log image shows only when the database has a user code.
    LogImage->setVisible(db && !db->eUserCode.isEmpty());
}

void TFStdAdo::OpenMainDataSet()
{
    TDDSet *list = listDataSet();
    // ListWasOpen lets FormClose close the list only when this form opened it.
    if (list->Active()) {
        ListWasOpen = true;
    } else {
        ListWasOpen = false;
        // The dataset class keeps no client-side filter, so there is none to switch off.
        if (!list->eNotClrCT && list->eFilter != QLatin1String(" 1=1 "))
            list->CommandText.clear();
        try {
            ListRefresh();
        } catch (const nvx::Abort &) {
            throw;
        } catch (const std::exception &e) {
            const QString message = core::errorText(e);
            // On a lost connection, the database is closed and reopened, the status line and a
            // maroon Panel1 show it, and the list is opened directly rather than through
            // ListRefresh.
            if (isLostConnection(message)) {
                // Once: a second failure is shown as it is.
                if (FSDM) {
                    FSDM->DB->Close();
                    FSDM->DB->Open();
                }
                ShowStatus(QStringLiteral("Bağlantı Açılıp Kapatıldı"), 0);
                Panel1->setStyleSheet(QStringLiteral("QGroupBox#Panel1 { background-color: #800000; }"));
                Panel1->setProperty("Color", QColor(0x80, 0x00, 0x00));
                list->Open();
            } else if (AskYesNo(message
                                + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?"))) {
                // Otherwise the message is shown as a yes/no question, and only a yes adds the
                // missing table fields.
                AddMissingTableFields(list);
            }
        }
    }
    if (TDDSet *rds = recordGridDataSet()) {
        // RecordGridWasOpen records the open state on entry, for PCChange.
        RecordGridWasOpen = rds->Active();
        const bool onRecord = TSR && PC->currentWidget() == TSR.data();
        // The record dataset opens when its page is current or OpenMode is 1. A failure is shown,
        // and the showing goes on.
        if (onRecord || OpenMode == 1) {
            try {
                rds->Open();
            } catch (const nvx::Abort &) {
                throw;
            } catch (const std::exception &e) {
                ShowInfo(core::errorText(e) + QStringLiteral(" :  Table Açılamadı"));
            }
        }
    }
}

void TFStdAdo::FocusSearchBox()
{
    QWidget *target = nullptr;
    // Mode 0 focuses EAra, and mode 2 focuses EAraD. Mode 1 focuses the first widget inside TSR,
    // in focus-chain order, that takes tab focus and is visible.
    if (OpenMode == 0) {
        target = EAra;
    } else if (OpenMode == 1 && TSR) {
        // The walk stops when the chain comes back round to TSR.
        for (QWidget *w = TSR->nextInFocusChain(); w && w != TSR.data(); w = w->nextInFocusChain())
            if (TSR->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this)) {
                target = w;
                break;
            }
    } else if (OpenMode == 2) {
        target = EAraD;
    }
    if (target && target->isVisibleTo(this))
        target->setFocus(Qt::OtherFocusReason);
}

void TFStdAdo::DropEmptyPages()
{
    // PC's signals are blocked, so deleting pages announces no page change.
    const QSignalBlocker block(PC);
    // The detail page is freed when DBD has no data source.
    if (TSD && DBD && !DBD->dataSource())
        delete TSD.data();
    if (TSR && Panel3) {
        bool own = false;
        // The record page is kept only when Panel3 has a direct child other than SCB, RDBD and
        // PAltToplam.
        for (QWidget *w : Panel3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != SCB.data() && w != RDBD.data() && w != PAltToplam.data())
                own = true;
        if (!own)
            delete TSR.data();
    }
}

void TFStdAdo::ShowRecordGrid()
{
    // The record grid is hidden when it has no data source.
    if (TSR && RDBD)
        RDBD->setVisible(RDBD->dataSource() != nullptr);
}

// The start page follows the open mode by page, since freed pages shift the indexes: a mode
// whose page was freed starts on the list.
void TFStdAdo::ShowStartPage()
{
    QWidget *start = TSG;
    if (OpenMode == 1 && TSR)
        start = TSR;
    else if (OpenMode == 2 && TSD)
        start = TSD;
    {
        // The page is set with signals blocked, so the start page's title and detail handling are
        // done here rather than by PCChange.
        const QSignalBlocker block(PC);
        PC->setCurrentWidget(start);
    }
    if (start == TSG) {
        if (!ListCaption.isEmpty())
            Panel1->setTitle(ListCaption);
    } else if (start == TSR.data()) {
        if (!CardCaption.isEmpty())
            Panel1->setTitle(CardCaption);
    } else {
        // A detail start also goes through BtnDetayClick, which shows the page and sets the same
        // title.
        Panel1->setTitle(ExpandedDetailCaption());
        BtnDetayClick();
    }
}
