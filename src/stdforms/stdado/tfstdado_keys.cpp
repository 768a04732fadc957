// TFStdAdo: the keyboard. The form sees every key before its controls (FormKeyDown); a key set
// to 0 goes no further.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dataset/lookupcombo.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "stdforms/common/keytargets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

using stdforms::InCellEditor;
using stdforms::IsEnterKey;
using stdforms::UpFrom;

namespace {

bool inside(const QWidget *area, const QWidget *w)
{
    return area && w && (area == w || area->isAncestorOf(w));
}

// The forms whose own Ctrl+Insert stands (they post and add their documents themselves).
bool keepsCtrlInsert(const QString &name)
{
    static const QStringList names{QStringLiteral("FAdisyon"), QStringLiteral("FMuhFisi"), QStringLiteral("FStokFis"),
                                   QStringLiteral("FFaturaT"), QStringLiteral("FSiparis"), QStringLiteral("FUretimTalep")};
    return names.contains(name);
}

// Delete in a lookup combo box with a value: the value is cleared (through the record when the
// combo is bound); Up and Down drop a closed list down. True when the key did its work.
bool lookupComboKey(TLookupComboBox *combo, int key)
{
    if (key == Qt::Key_Delete) {
        if (combo->EditValue().isNull())
            return false;
        auto *bound = qobject_cast<TcxDBLookupComboBox *>(combo);
        core::Field *f = bound ? bound->DataBinding()->Field() : nullptr;
        if (!f) {
            combo->setEditValue(QVariant());
            return true;
        }
        core::DataSet *ds = f->dataSet();
        if (ds->State() == core::DataSetState::Browse)
            ds->Edit();
        if (f->Kind == core::FieldClass::Lookup) {
            for (const QString &name : f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                ds->FieldByName(name.trimmed())->Clear();
        } else {
            f->Clear();
        }
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !combo->view()->isVisible()) {
        combo->showPopup();
        return true;
    }
    return false;
}

// Delete on a lookup column of a data grid whose key has a value: the key becomes NULL.
bool clearLookupCell(core::grid::DBGrid *grid)
{
    core::DataSet *ds = grid->dataSet();
    core::Field *f = (ds && ds->Active()) ? ds->FindField(grid->selectedField()) : nullptr;
    if (!f || f->Kind != core::FieldClass::Lookup)
        return false;
    QList<core::Field *> keys;
    bool hasValue = false;
    for (const QString &name : f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (core::Field *k = ds->FindField(name.trimmed())) {
            keys << k;
            hasValue = hasValue || !k->IsNull();
        }
    if (!hasValue)
        return false;
    if (ds->State() == core::DataSetState::Browse)
        ds->Edit();
    for (core::Field *k : std::as_const(keys))
        k->Clear();
    return true;
}

// The visible columns of the grid in the order shown (model columns).
QList<int> shownColumns(const QTableView *grid)
{
    QList<int> out;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            out << logical;
    }
    return out;
}

} // namespace

void TFStdAdo::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    shift &= ~Qt::KeypadModifier;
    const bool plain = shift == Qt::NoModifier;
    const bool ctrl = shift == Qt::ControlModifier;
    const bool ctrlShift = shift == (Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus)) {
        // A list dropped down (a popup window of its own) keeps its keys.
        if (focus->window()->isVisible() && focus->window()->windowType() == Qt::Popup)
            return;
        focus = nullptr;
    }
    // The form may sit in a tab, or its window may not be the active one: its own focus
    // widget is the one meant then.
    if (!focus)
        focus = focusWidget();
    TDDSet *ds = listDataSet();
    const bool onList = PC->currentWidget() == TSG;

    if (ctrl && key == Qt::Key_Delete) {
        key = 0; // no grid deletes by Ctrl+Del
        return;
    }
    if (ctrlShift && (key == Qt::Key_F11 || key == Qt::Key_F12)) {
        const bool contacts = key == Qt::Key_F11;
        key = 0;
        contacts ? elefonRehberi1Click() : HesapMakinesi1Click();
        return;
    }
    // Esc in a cell editor gives up the cell only.
    if (key == Qt::Key_Escape && ds->Active() && ds->State() == core::DataSetState::Browse && !InCellEditor(focus)) {
        key = 0;
        if (!onList && OpenMode < 1)
            showPage(TSG);
        else
            close();
        return;
    }
    if ((key == Qt::Key_Home || key == Qt::Key_End) && onList && ds->Active()) {
        key == Qt::Key_Home ? ds->First() : ds->Last();
        return;
    }
    // The filter strip's own keys: Enter refreshes the list, Up and Down step a date.
    if (inside(PFilter, focus)) {
        listKeyDown(key);
        return;
    }
    if (ctrl && key == Qt::Key_Insert && TSR && PC->currentWidget() == TSR.data() && !inside(GBALt, focus)
        && !keepsCtrlInsert(objectName())) {
        key = 0;
        if (!ds->Active() || !ds->CanModify())
            return;
        ZorunluAlanKontrol();
        ds->Edit();
        ds->Post();
        ds->Insert();
        return;
    }
    if (auto *combo = UpFrom<TLookupComboBox>(focus); combo && plain && lookupComboKey(combo, key)) {
        key = 0;
        return;
    }
    auto *grid = UpFrom<core::grid::DBGrid>(focus);
    if (plain && key == Qt::Key_Delete && grid && grid == focus && clearLookupCell(grid)) {
        key = 0;
        return;
    }
    if (!IsEnterKey(key))
        return;
    if (grid) {
        key = 0;
        enterInGrid(grid);
        if (onList)
            RecordNoShow();
        return;
    }
    if (UpFrom<QAbstractItemView>(focus) || UpFrom<QPlainTextEdit>(focus) || UpFrom<QTextEdit>(focus)) {
        if (onList)
            RecordNoShow();
        return;
    }
    // The filter edits and the search box have keys of their own.
    if (!focus || inside(PFilter, focus) || inside(GBALt, focus))
        return;
    key = 0;
    focusNextChild();
}

// Enter in a data grid: the next visible column; after the last one a record is appended (unless
// the grid is read-only or shows the account movements) and the first column is selected.
void TFStdAdo::enterInGrid(core::grid::DBGrid *grid)
{
    // A cell being edited hands its value over first.
    if (InCellEditor(QApplication::focusWidget()))
        grid->setFocus(Qt::OtherFocusReason);
    core::DataSet *ds = grid->dataSet();
    const QList<int> columns = shownColumns(grid);
    if (!ds || !ds->Active() || columns.isEmpty())
        return;
    const QModelIndex cell = grid->currentIndex();
    const int at = cell.isValid() ? int(columns.indexOf(cell.column())) : -1;
    const int row = cell.isValid() ? cell.row() : qMax(0, ds->currentRow());
    if (at >= 0 && at + 1 < columns.size()) {
        grid->setCurrentIndex(grid->model()->index(row, columns.at(at + 1)));
        return;
    }
    if (!grid->readOnly() && ds->CanModify() && ds->objectName() != QLatin1String("tHESAPISL")) {
        // The list record is posted by the append: it must be complete first.
        if (grid == DBG)
            ZorunluAlanKontrol();
        ds->Append();
    }
    grid->setCurrentIndex(grid->model()->index(qMax(0, ds->currentRow()), columns.first()));
}
