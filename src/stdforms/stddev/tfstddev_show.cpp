// TFStdDev: showing (FormShow) in its twelve steps, with the first opening of the list.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formhooks.h"
#include "core/forms/translate.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/widgets/buttonedit.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

// An Abort from the before-show script is dropped silently; any other error is shown and the form
// still opens.
void TFStdDev::FormShow()
{
    try {
        RunScriptEvent(QStringLiteral("onFormBeforeShow"));
    } catch (const nvx::Abort &) {
    } catch (const std::exception &e) {
        ShowError(core::errorText(e));
    }
    {
        BusyCursorScope busy;
        // A visible branch picker gets the user's branch codes before the first open, so
        // listBranchCondition already sees them.
        if (!BESubeler->isHidden())
            BESubeler->setText(UserBranchCodes);
        // The page tabs stay hidden, and pages change only through code.
        PC->tabBar()->hide();
        OpenMainDataSet();
        AlanlariOku();
        nvx::ignoringErrors([this] { focusStartControl(); });
        freeUnusedPages();
        showStartPage();
        // Rights come after freeUnusedPages because applyInPlaceEditing chooses its rules by
        // whether TSR still exists.
        ApplyUserRights(FSDM ? FSDM->UserGroup : QString(), windowTitle(), StdMenu);
        applyLanguage();
        nvx::guarded([this] { core::formhooks::BuildFormMenu(this); });
    }
    // Errors of the after-show script are ignored.
    nvx::ignoringErrors([this] { RunScriptEvent(QStringLiteral("onFormAfterShow")); });
}

void TFStdDev::OpenMainDataSet()
{
    TDDSet *ds = listGridDataSet();
    // Nothing is opened when there is neither a statement nor a table name, or when the dataset is
    // already active.
    if ((ds->CommandText.isEmpty() && ds->eTableName.isEmpty()) || ds->Active())
        return;
    if (!ds->eNotClrCT)
        ds->CommandText.clear(); // the dataset builds its own SELECT
    try {
        // Its errors come here: the first opening has rules of its own.
        m_firstOpening = true;
        // The guard clears m_firstOpening whether ListRefresh returns or throws; while the flag is
        // set, openList rethrows errors so they arrive here.
        const auto reset = qScopeGuard([this] { m_firstOpening = false; });
        ListRefresh();
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        const QString message = core::errorText(e);
        // A connection failure, recognised by its message text, closes the database and opens the
        // dataset directly, letting that open's own errors through.
        if (message.contains(QStringLiteral("Bağlantı ")) || message.contains(QLatin1String("Connection"))) {
            if (FSDM)
                FSDM->DB->Close();
            ds->Open();
            return;
        }
        // Any other failure asks whether to add the missing table fields; answering no leaves the
        // list closed.
        if (AskYesNo(message + QLatin1Char(' ') + ds->objectName()
                     + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?")))
            AddMissingTableFields(ds);
    }
}

void TFStdDev::focusStartControl()
{
    // In mode 0 the focus goes to the list grid on its first row and to the filter row's first
    // column; in mode 1 it goes to the control that follows TSR.
    if (OpenMode == 0) {
        DBG->setFocus(Qt::OtherFocusReason);
        TDDSet *ds = listGridDataSet();
        if (ds->Active() && !ds->IsEmpty())
            ds->First();
        if (DBG->filterRow())
            DBG->filterRow()->focusColumn(0);
    } else if (OpenMode == 1 && TSR) {
        if (QWidget *next = TSR->nextInFocusChain())
            next->setFocus(Qt::OtherFocusReason);
    }
}

void TFStdDev::freeUnusedPages()
{
    // Blocking signals keeps page deletions from calling the page-change handler.
    const QSignalBlocker block(PC);
    // The detail page is deleted when DBD is missing or has no data source.
    if (TSD && !(DBD && DBD->dataSource()))
        delete TSD.data();
    if (TSR && Panel3) {
        const QList<QWidget *> inPanel = Panel3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        const QList<QWidget *> onPage = TSR->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // The record page is deleted only when Panel3 holds exactly its three designed children
        // and is the page's only child, so nothing was added to it.
        const bool designedOnly = inPanel.size() == 3 && inPanel.contains(cxStdRGrid.data())
                                  && inPanel.contains(PAltToplam.data()) && inPanel.contains(Panel5.data());
        if (designedOnly && onPage.size() == 1 && onPage.first() == Panel3)
            delete TSR.data();
    }
    // The record grid is shown only while RDBD has a data source.
    if (cxStdRGrid && RDBD)
        cxStdRGrid->setVisible(RDBD->dataSource() != nullptr);
}

// The start page follows the open mode by page: a mode whose page was freed starts on the list.
void TFStdDev::showStartPage()
{
    QWidget *start = TSG;
    if (OpenMode == 1 && TSR)
        start = TSR;
    else if (OpenMode == 2 && TSD)
        start = TSD;
    {
        // The change is made with signals blocked; for TSR the handler is then called by hand.
        const QSignalBlocker block(PC);
        PC->setCurrentWidget(start);
    }
    if (start == TSG) {
        if (!ListCaption.isEmpty())
            mnuFormCaption->setText(ListCaption);
    } else if (start == TSR.data()) {
        // The page change opens the record grid's rows (and hides the date bar) as for any
        // arrival on the page; the start title is still the expanded one.
        const QString title = mnuFormCaption->text();
        PCChange(PC);
        // With no CardCaption the title read before PCChange is restored.
        mnuFormCaption->setText(CardCaption.isEmpty() ? title : ExpandedDetailCaption());
    } else {
        mnuFormCaption->setText(ExpandedDetailCaption());
        BtnDetayClick();
    }
    // This stays only when TSR exists; without it ApplyUserRights, which runs later, sets AutoEdit
    // from CanYenile.
    if (OpenMode == 1 && DBG->dataSource())
        DBG->dataSource()->AutoEdit = true;
}

void TFStdDev::applyLanguage()
{
    // ENGLISH maps to 1, GERMAN to 2 and RUSSIAN to 3; any other language name leaves the designed
    // captions in place.
    QString index;
    if (LanguageName == QLatin1String("ENGLISH"))
        index = QStringLiteral("1");
    else if (LanguageName == QLatin1String("GERMAN"))
        index = QStringLiteral("2");
    else if (LanguageName == QLatin1String("RUSSIAN"))
        index = QStringLiteral("3");
    if (!index.isEmpty())
        nvx::guarded([&] { ApplyLangCaptions(this, index); });
}
