// TFStdAdo: deleting the selected list rows, the record grid (lines that belong to the record)
// and the detail page with its buttons and balance line.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/messages.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "stdforms/common/balancetext.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/listedit.h"
#include "stdforms/common/recordclone.h"
#include "stdforms/common/recorddelete.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

namespace {

// The rows of the grid's multi-selection, the current row added first.
QList<int> selectedRows(core::grid::DBGrid *grid, const core::DataSet *ds)
{
    // The current row is put into the selection first, so a plain click with no multi-selection
    // still gives one row to delete.
    grid->selectCurrentRow();
    QList<int> rows;
    // Bookmarks that no longer map to a row (rowOfBookmark below 0) are skipped, so the count
    // asked about is the count of rows actually passed on.
    for (core::Bookmark b : grid->selectedBookmarks())
        if (const int row = ds->rowOfBookmark(b); row >= 0)
            rows << row;
    return rows;
}

// Asks with the count and deletes the grid's selected rows; No and Cancel delete nothing.
void deleteSelected(core::grid::DBGrid *grid, TDDSet *ds, bool translateErrors)
{
    // A missing grid or dataset, and an inactive or empty dataset, ask nothing.
    if (!grid || !ds || !ds->Active() || ds->IsEmpty())
        return;
    const QList<int> rows = selectedRows(grid, ds);
    // The question carries the row count: three selected rows give DeleteQuestion(3). Any answer
    // but Yes returns before DeleteRows.
    if (!AskYesNoCancel(stdforms::DeleteQuestion(int(rows.size()))))
        return;
    stdforms::DeleteRows(ds, rows, translateErrors);
}

// The field under the grid's selected column, looked up by name in the grid's own dataset; null
// without a grid, with an inactive dataset or with an unknown name.
core::Field *currentField(const core::grid::DBGrid *grid)
{
    core::DataSet *ds = grid ? grid->dataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(grid->selectedField()) : nullptr;
}

} // namespace

// --- deleting

void TFStdAdo::KayitSil()
{
    TDDSet *ds = listDataSet();
    // Deleting works only from the list page and never on a read-only-locked list.
    if (PC->currentWidget() != TSG || stdforms::IsReadOnlyLocked(ds))
        return;
    deleteSelected(DBG, ds, true);
    // Runs whether or not anything was deleted.
    RecordNoShow();
}

// --- record grid

void TFStdAdo::RDBDEnter()
{
    TDDSet *ds = listDataSet();
    // Only a new record is posted on entering the grid; one in Edit or Browse already exists in
    // the database.
    if (!ds->Active() || ds->State() != core::DataSetState::Insert)
        return;
    // The lines refer to the record: it is saved first and edited on.
    try {
        // A refused mandatory field or a failed post moves the focus out of the record grid, so no
        // line is typed against an unsaved record. An Abort shows nothing more, other errors show
        // their text.
        ZorunluAlanKontrol();
        ds->Post();
        // Edit right after Post keeps the record open, so later changes go through the save
        // button.
        ds->Edit();
    } catch (const nvx::Abort &) {
        leaveRecordGrid();
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e));
        leaveRecordGrid();
    }
}

// The focus goes to the control of the record page before the record grid.
void TFStdAdo::leaveRecordGrid()
{
    stdforms::FocusBeforeGrid(TSR, RDBD);
}

void TFStdAdo::openLookupList(core::grid::DBGrid *grid)
{
    if (!grid)
        return;
    // Alt+Down is sent synchronously, as the keyboard would send it, to drop down the current
    // cell's list.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(grid, &press);
}

void TFStdAdo::RDBDColEnter()
{
    core::Field *f = currentField(RDBD);
    // Opens only on the column named by AutoOpenColumn, which is compared with the upper-cased
    // field name and so must be upper case, e.g. field "urun" matches "URUN". The column must also
    // be a lookup and still empty.
    if (!f || AutoOpenColumn.isEmpty() || f->FieldName.toUpper() != AutoOpenColumn
        || f->Kind != core::FieldClass::Lookup || !f->IsNull())
        return;
    // A failed sort is ignored: the list still opens, unsorted.
    try {
        if (f->LookupDataSet)
            f->LookupDataSet->SortBy(f->LookupResultField);
    } catch (...) {
    }
    openLookupList(RDBD);
}

void TFStdAdo::DBGColEnter()
{
    const core::Field *f = currentField(DBG);
    // On the list grid any lookup column opens its list, but only while the list record is being
    // inserted or edited.
    if (f && f->Kind == core::FieldClass::Lookup && stdforms::IsChanging(listDataSet()))
        openLookupList(DBG);
}

void TFStdAdo::SatirSil()
{
    TDDSet *rds = recordGridDataSet();
    // Only the record grid's current row is deleted, whatever else is selected.
    if (rds && AskYesNo(QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
        rds->Delete();
}

// --- detail page

void TFStdAdo::SetBalanceLabel()
{
    if (!DBakiye)
        return;
    try {
        const QString text = stdforms::DetailBalanceText(detailDataSet());
        // A null text leaves the label as it was; an empty non-null text clears it.
        if (!text.isNull())
            DBakiye->setText(text);
    } catch (const nvx::Abort &) {
    } catch (const std::exception &) {
        // The label keeps its previous text.
        ShowInfo(QStringLiteral("Bakiye Hesaplanamadı "));
    }
}

void TFStdAdo::BtnAddClick()
{
    if (TDDSet *dds = detailDataSet()) {
        // The focus goes to the detail grid so typing lands in the appended row.
        dds->Append();
        DBD->setFocus(Qt::OtherFocusReason);
    }
}

void TFStdAdo::BitBtn3Click()
{
    if (TDDSet *dds = detailDataSet()) {
        dds->Edit();
        DBD->setFocus(Qt::OtherFocusReason);
    }
}

void TFStdAdo::DBDDblClick()
{
    BitBtn3Click();
}

void TFStdAdo::BitBtn4Click()
{
    // Detail errors are passed on untranslated, unlike the list's delete.
    deleteSelected(DBD, detailDataSet(), false);
}

void TFStdAdo::BitBtn6Click()
{
    stdforms::CloneRecord(detailDataSet(), true);
}

void TFStdAdo::BitBtn9Click()
{
    // Closing and reopening reads the detail rows again.
    if (TDDSet *dds = detailDataSet()) {
        dds->Close();
        dds->Open();
    }
}

void TFStdAdo::BitBtn1Click()
{
    // OpenMode 2 ends the modal showing with result 1; any other mode goes back to the list page.
    if (OpenMode == 2)
        endModal(1);
    else
        showPage(TSG);
}

void TFStdAdo::DBDExit()
{
    TDDSet *dds = detailDataSet();
    // Asks only when the detail record is being edited and Modified; No leaves it unposted and
    // still in edit.
    if (stdforms::IsChanging(dds) && dds->Modified()
        && AskYesNo(QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?")))
        dds->Post();
}
