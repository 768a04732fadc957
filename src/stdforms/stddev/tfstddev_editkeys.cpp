// TFStdDev: the keyboard (the form sees keys first), selection and the clipboard, editing in the
// list, and the mandatory fields.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/lookupcombo.h"
#include "core/dataset/passwordcolumns.h"
#include "core/dbcontrols/databinding.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/common/keytargets.h"
#include "stdforms/common/listedit.h"
#include "stdforms/stddev/recordrules.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

using stdforms::InCellEditor;
using stdforms::IsEnterKey;
using stdforms::UpFrom;

namespace {

// The last shown column of the view, in the order shown.
bool inLastColumn(const QTableView *view, const QModelIndex &cell)
{
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical == cell.column();
    }
    return false;
}

// Delete on a lookup column of a grid (the grid itself focused, no cell editor): the lookup's key
// fields become NULL.
bool clearLookupCell(core::grid::GridView *view)
{
    core::DataSet *ds = view->dataSet();
    const QModelIndex cell = view->currentIndex();
    if (!ds || !ds->Active() || !cell.isValid())
        return false;
    const int index = view->gridModel()->fieldIndex(cell.column());
    core::Field *f = index < 0 ? nullptr : ds->Fields(index);
    if (!f || f->Kind != core::FieldClass::Lookup || f->IsNull())
        return false;
    ds->Edit();
    for (const QString &key : f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (core::Field *k = ds->FindField(key.trimmed()))
            k->Clear();
    return true;
}

// Delete empties a lookup combo box (a data-aware one through its field, the record put into edit
// state first) or the lookup column of a grid; Up and Down drop a closed list down. True when the
// key did its work.
bool lookupKey(QWidget *focus, int key, bool plain)
{
    if (!plain)
        return false;
    if (auto *combo = UpFrom<TLookupComboBox>(focus)) {
        if (key == Qt::Key_Delete) {
            if (auto *bound = qobject_cast<TcxDBLookupComboBox *>(combo))
                bound->clearValue();
            else if (!combo->EditValue().isNull())
                combo->setEditValue(QVariant());
            return true;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !combo->view()->isVisible()) {
            combo->showPopup();
            return true;
        }
        return false;
    }
    auto *view = qobject_cast<core::grid::GridView *>(focus);
    return key == Qt::Key_Delete && view && clearLookupCell(view);
}

} // namespace

// --- keyboard

bool TFStdDev::enterActsAsTab(QWidget *focus)
{
    if (!focus)
        return false;
    // Grids, what is inside them (cell editors, the filter row) and memos keep their Enter.
    if (UpFrom<QAbstractItemView>(focus) || UpFrom<core::grid::StdGrid>(focus) || UpFrom<QPlainTextEdit>(focus)
        || UpFrom<QTextEdit>(focus))
        return false;
    return true;
}

void TFStdDev::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    shift &= ~Qt::KeypadModifier;
    const bool plain = shift == Qt::NoModifier;
    const bool ctrlShift = shift == (Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *focus = focusWidget();
    TDDSet *ds = listData();

    // The list grid's own edit keys (its cell editors and its filter row) come first.
    if (focus && (DBG->viewport()->isAncestorOf(focus) || (DBG->filterRow() && DBG->filterRow()->isAncestorOf(focus)))) {
        script::EventCall call;
        call.key = &key;
        call.modifiers = shift;
        script::fireEvent(DBG, QStringLiteral("OnEditKeyDown"), call);
        if (key == 0)
            return;
    }
    if (ctrlShift && key == Qt::Key_F12) {
        key = 0;
        RunCalculator();
        return;
    }
    if (ctrlShift && key == Qt::Key_F11) {
        key = 0;
        ShowFormModal(QStringLiteral("TFRehber")); // the contacts form
        return;
    }
    // Esc in a cell editor gives up the cell only.
    if (key == Qt::Key_Escape && ds->Active() && ds->State() == core::DataSetState::Browse && !InCellEditor(focus)) {
        key = 0;
        if (!pageInFront(TSG) && OpenMode == 0)
            showPage(TSG);
        else
            close();
        return;
    }
    // A record being edited is given up as "Kapat" gives it up there (asking before changes go),
    // so Esc always leaves the record page.
    if (key == Qt::Key_Escape && stdforms::IsChanging(ds) && pageInFront(TSR) && !InCellEditor(focus)) {
        key = 0;
        nvx::guarded([this] { BtnVazgecClick(); });
        return;
    }
    if ((key == Qt::Key_End || key == Qt::Key_Home) && pageInFront(TSG) && ds->Active()) {
        key == Qt::Key_End ? ds->Last() : ds->First();
        return;
    }
    if (key == Qt::Key_Delete && shift == Qt::ControlModifier) {
        key = 0;
        return;
    }
    if (key == Qt::Key_Insert && shift == Qt::ControlModifier && pageInFront(TSR)) {
        key = 0;
        // Only where adding is allowed (the add right included).
        AEkleUpdate();
        if (!AEkle->isEnabled())
            return;
        ds->Edit();
        ds->Post();
        ds->Insert();
        return;
    }
    if (lookupKey(focus, key, plain)) {
        key = 0;
        return;
    }
    if (IsEnterKey(key)) {
        if (auto *combo = UpFrom<QComboBox>(focus)) {
            if (combo->view()->isVisible())
                return;
            if (auto *editor = core::dbcontrols::editorOf(combo))
                editor->handOver();
        }
        if (enterActsAsTab(focus)) {
            key = 0;
            focusNextChild();
        }
    }
}

void TFStdDev::DBGEditKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (!IsEnterKey(key))
        return;
    QWidget *focus = focusWidget();
    if (DBG->filterRow() && focus && DBG->filterRow()->isAncestorOf(focus)) {
        DBG->filterRow()->commit();
        return;
    }
    // Enter in the last column adds a record: the cell editor hands over its value as the focus
    // leaves it (the delegate would commit only later), then the record is added.
    const bool cellEditor = focus && DBG->viewport()->isAncestorOf(focus);
    if (cellEditor && inLastColumn(DBG, DBG->currentIndex())) {
        key = 0;
        DBG->setFocus(Qt::OtherFocusReason);
        AEkleExecute();
    }
}

// --- selection, clipboard, editing in the list

void TFStdDev::ATumunuSecExecute()
{
    if (core::grid::GridView *view = ActiveView())
        view->selectAllRows();
}

void TFStdDev::ATumBirakExecute()
{
    if (core::grid::GridView *view = ActiveView())
        view->clearRowSelection();
}

void TFStdDev::HepsiniSe1Click()
{
    DBG->selectAllRows();
}

void TFStdDev::ACopyClipExecute()
{
    const core::DataSet *ds = DBG->dataSet();
    if (!ds || !ds->Active())
        return;
    // The columns as shown, without passwords.
    QList<int> fields;
    QStringList line;
    for (const core::grid::GridColumn &c : DBG->shownColumns()) {
        const core::Field *f = c.Visible ? ds->FindField(c.FieldName) : nullptr;
        if (!f || core::isPasswordColumn(f->FieldName))
            continue;
        fields << f->Index();
        line << DBG->model()->headerData(DBG->modelColumn(c.FieldName), Qt::Horizontal).toString();
    }
    QStringList lines{line.join(QLatin1Char('\t'))};
    for (int row : DBG->selectedRowNumbers()) {
        line.clear();
        for (int index : std::as_const(fields))
            line << ds->Fields(index)->shownText(ds->valueAt(row, index));
        lines << line.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TFStdDev::AOtoEditExecute()
{
    if (DBG->dataSource())
        DBG->dataSource()->AutoEdit = true;
}

void TFStdDev::DBGTitleClick()
{
}

// --- mandatory fields

void TFStdDev::AZorunluExecute()
{
    TDDSet *ds = listData();
    QPointer<QWidget> chooser = core::CreateFormByClass(QStringLiteral("TFLCSecim"));
    if (!chooser)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFLCSecim"));
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("CLB"));
    if (list) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            auto *item = new QListWidgetItem(ds->Fields(i)->FieldName, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ds->Fields(i)->Required ? Qt::Checked : Qt::Unchecked);
        }
    }
    constexpr int kTakeOver = 1;
    if (list && core::RunModal(chooser) == kTakeOver && chooser) {
        QStringList ticked;
        for (int i = 0; i < list->count(); ++i) {
            const bool on = list->item(i)->checkState() == Qt::Checked;
            if (core::Field *f = ds->FindField(list->item(i)->text()))
                f->Required = on;
            if (on)
                ticked << list->item(i)->text();
        }
        RequiredFields = stdforms::RequiredFieldsText(ticked);
        RunSQL(QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN=") + SqlQuote(RequiredFields)
               + QStringLiteral(" WHERE FORMADI=") + SqlQuote(objectName()));
    }
    delete chooser.data();
}
