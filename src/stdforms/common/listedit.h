#pragma once
// Editing steps both list form bases take alike: the state questions they ask of a dataset, the
// pending edit of the list before it is queried again, and the way out of the record grid when
// the record cannot be saved.
class QWidget;
class TDDSet;

namespace core {
class DataSet;
}

namespace stdforms {

// The record is being edited or inserted.
bool IsChanging(const core::DataSet *ds);
// The dataset refuses every change (its lock type is read-only).
bool IsReadOnlyLocked(const core::DataSet *ds);

// Posts the list's record when it is being edited or inserted and has changes. The database's
// refusal comes back as a refusal (nvx::Refusal) "Kayıt yapılamadı : " + its message; a silent
// refusal goes on as it is.
void PostPendingEdit(TDDSet *list);

// Gives the focus to the control of the page that comes before the grid in the focus chain
// (never one inside the grid, such as its filter row); nothing when there is none.
void FocusBeforeGrid(QWidget *page, QWidget *grid);

} // namespace stdforms
