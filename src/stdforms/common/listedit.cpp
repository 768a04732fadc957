/*
 * Editing steps shared by the list forms: state tests on a dataset, and posting the list's pending
 * edit with the refusal reworded. Also a save of several datasets inside one transaction, with
 * their states restored on failure, and moving the focus back out of a grid.
 */
#include "stdforms/common/listedit.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"

#include <QPointer>
#include <QWidget>

namespace stdforms {

bool IsChanging(const core::DataSet *ds)
{
    return ds && (ds->State() == core::DataSetState::Edit || ds->State() == core::DataSetState::Insert);
}

bool IsReadOnlyLocked(const core::DataSet *ds)
{
    return ds && ds->lockType() == core::LockType::ReadOnly;
}

void PostPendingEdit(TDDSet *list)
{
    // Nothing is posted when the record is only browsed or unchanged, so this can be called before
    // every requery.
    if (!IsChanging(list) || !list->Modified())
        return;
    try {
        list->Post();
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        nvx::refuse(QStringLiteral("Kayıt yapılamadı : ") + core::errorText(e));
    }
}

void SaveTogether(const QList<core::DataSet *> &dataSets, const std::function<void()> &save)
{
    TMoravinDB *db = nullptr;
    // QPointer, so a dataset deleted during the save is skipped when states are put back.
    QList<QPair<QPointer<core::DataSet>, core::DataSet::Snapshot>> before;
    for (core::DataSet *ds : dataSets) {
        if (!ds || !ds->Active())
            continue;
        // The first active dataset's write connection carries the whole save. Inactive datasets
        // are neither snapshotted nor restored.
        if (!db)
            db = ds->WriteConnection();
        before.append({ds, ds->TakeSnapshot()});
    }
    // With no active dataset there is no connection to open a transaction on, so the save runs
    // without one.
    if (!db) {
        save();
        return;
    }
    // Joined to a transaction of the caller's, the caller's rollback decides.
    const bool own = !db->InTransaction();
    try {
        db->inTransaction(save);
    } catch (...) {
        // Every error type is caught so that dataset states come back whatever failed; the error
        // is then rethrown unchanged.
        if (own)
            for (const auto &b : std::as_const(before))
                if (b.first)
                    b.first->RestoreSnapshot(b.second);
        throw;
    }
}

void FocusBeforeGrid(QWidget *page, QWidget *grid)
{
    if (!page || !grid)
        return;
    const auto takes = [page, grid](QWidget *w) {
        return page->isAncestorOf(w) && !grid->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
               && !w->focusProxy() && w->isVisible() && w->isEnabled();
    };
    // Walks the focus chain backwards from the grid. It stops on the first widget of the page
    // outside the grid that takes Tab focus, is visible and enabled, and has no focus proxy. The
    // loop ends if the chain comes back to the grid.
    for (QWidget *w = grid->previousInFocusChain(); w && w != grid; w = w->previousInFocusChain())
        if (takes(w)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
}

} // namespace stdforms
