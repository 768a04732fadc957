// TFStdDev: closing (the question, then posting and closing the datasets and the tab), resizing
// and deactivation.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/quietstatus.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/formtabs.h"
#include "stdforms/common/listedit.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

// The question is asked only on the record page while the list dataset is changing. In every other
// case canClose keeps whatever the caller passed.
void TFStdDev::FormCloseQuery(bool &canClose)
{
    const bool onRecord = TSR && PC->currentWidget() == TSR.data();
    if (onRecord && stdforms::IsChanging(listGridDataSet()))
        canClose = AskYesNo(QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?"));
}

void TFStdDev::FormClose()
{
    try {
        // Any exception from the script event is swallowed, so the form always goes on closing.
        RunScriptEvent(QStringLiteral("onFormBeforeClose"));
    } catch (...) {
    }
    TDDSet *list = listGridDataSet();
    // A pending edit is posted first. An Abort is ignored silently, and any other error only shows
    // a message.
    if (DBG->dataSource() && list->Active() && list->State() != core::DataSetState::Browse) {
        try {
            list->Post();
        } catch (const nvx::Abort &) {
        } catch (const std::exception &e) {
            ShowInfo(core::errorText(e) + QStringLiteral(" : Form Kapanacaktır ! Kayıt Yapılamadı."));
        }
    }
    try {
        list->Close();
        ShowStatus(QString(), 0);
        if (TSD && DBD && DBD->dataSource() && DetailDataSet) {
            DetailDataSet->Cancel();
            DetailDataSet->Close();
        }
    } catch (const nvx::Abort &) {
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e) + QStringLiteral(" : Table Kapatılamıyor"));
    }
    try {
        auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
        // Tabs are touched only in MDI mode with a QTabBar. The form is set to delete on close
        // only when RemoveFormTabs reports a removal.
        if (!MdiMode || !bar)
            return;
        if (stdforms::RemoveFormTabs(bar, objectName()))
            setAttribute(Qt::WA_DeleteOnClose);
        stdforms::ClearTabSelection(bar);
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e));
    }
}

void TFStdDev::FormResize()
{
    // For example, a width of 810 gives a caption width of 550. Any width under 260 gives 0.
    mnuFormCaption->setFixedWidth(qMax(0, width() - 260));
}

void TFStdDev::FormDeactivate()
{
    stdforms::ClearTabSelection(FormTabs.data());
}
