// TFStdDev: deleting the selected rows, the record grid (rows that belong to the record) and the
// detail page with its own grid.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/frameworkconnection.h"
#include "core/db/moravindb.h"
#include "core/fsdm/messages.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/listedit.h"
#include "stdforms/stddev/recordrules.h"

#include <QItemSelectionModel>
#include <QTabWidget>

// --- deleting

void TFStdDev::deleteSelected(core::grid::GridView *view, TDDSet *ds, bool translateErrors)
{
    if (!view || !ds || !ds->Active() || ds->IsEmpty())
        return;
    QList<int> rows = view->selectedRowNumbers();
    if (rows.size() <= 1 && ds->currentRow() >= 0) {
        // One row or none selected: the focused row is the one.
        rows = {ds->currentRow()};
        view->clearRowSelection();
        view->selectionModel()->select(view->model()->index(ds->currentRow(), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (!AskYesNoCancel(stdforms::DeleteQuestion(int(rows.size()))))
        return;
    stdforms::DeleteRows(ds, rows, translateErrors);
}

void TFStdDev::ASilExecute()
{
    TDDSet *ds = listData();
    if (stdforms::IsReadOnlyLocked(ds) || pageInFront(TSD))
        return;
    deleteSelected(DBG, ds, true);
    RecordNoShow();
}

void TFStdDev::KayitSil()
{
    TDDSet *ds = listData();
    if (stdforms::IsReadOnlyLocked(ds) || !pageInFront(TSG))
        return;
    deleteSelected(DBG, ds, true);
    RecordNoShow();
}

// --- record grid

void TFStdDev::enterRecordGrid(bool checkRequired)
{
    TDDSet *ds = listData();
    if (!ds->Active() || ds->State() != core::DataSetState::Insert)
        return;
    // The rows of the record grid refer to the record: it is saved first.
    try {
        if (checkRequired)
            ZorunluAlanKontrol();
        ds->Edit();
        ds->Post();
        if (checkRequired)
            ds->Edit();
    } catch (const nvx::Abort &) {
        leaveRecordGrid();
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e));
        leaveRecordGrid();
    }
}

// The focus goes to the control of the record page before the record grid (not into the grid's
// own filter row).
void TFStdDev::leaveRecordGrid()
{
    stdforms::FocusBeforeGrid(TSR, cxStdRGrid);
}

void TFStdDev::cxStdRGridEnter()
{
    enterRecordGrid(false);
}

void TFStdDev::RDBDEnter()
{
    enterRecordGrid(true);
}

void TFStdDev::ARecSatirSilExecute()
{
    if (!RDBD || !RDBD->dataSource() || !RecordGridDataSet)
        return;
    if (AskYesNo(QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
        RecordGridDataSet->Delete();
}

// --- detail page

void TFStdDev::ADetayExecute()
{
    BtnDetayClick();
}

void TFStdDev::ADgeriExecute()
{
    if (OpenMode == 2)
        endForm(1);
    else
        showPage(TSG);
}

void TFStdDev::ADYenileExecute()
{
    if (DetailDataSet)
        Reopen(DetailDataSet);
}

void TFStdDev::cxBtnHazirlaClick()
{
    ADYenileExecute();
}

void TFStdDev::BtnDEkleClick()
{
    if (DetailDataSet)
        DetailDataSet->Append();
}

void TFStdDev::BtnDSilClick()
{
    deleteSelected(DBD, DetailDataSet, false);
}

void TFStdDev::BtnDCogaltClick()
{
    cloneCurrent(DetailDataSet, true);
}

void TFStdDev::DBDExit()
{
    TDDSet *ds = DetailDataSet;
    if (!DBD || !DBD->dataSource() || !ds || !ds->Active())
        return;
    const bool changing = ds->State() == core::DataSetState::Edit || ds->State() == core::DataSetState::Insert;
    if (changing && ds->Modified()
        && AskYesNo(QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?")))
        ds->Post();
}
