#pragma once
// Editing steps both list form bases take alike: the state questions they ask of a dataset, the
// pending edit of the list before it is queried again, and the way out of the record grid when
// the record cannot be saved.
#include <QList>

#include <functional>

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

// Runs the save of a record and its lines in one transaction on the first dataset's connection:
// what the posts and batches send is stored together or not at all. On a failure the datasets
// are put back as they were before, the record still being edited, and the error goes on.
void SaveTogether(const QList<core::DataSet *> &dataSets, const std::function<void()> &save);

// Gives the focus to the control of the page that comes before the grid in the focus chain
// (never one inside the grid, such as its filter row); nothing when there is none.
void FocusBeforeGrid(QWidget *page, QWidget *grid);

} // namespace stdforms
