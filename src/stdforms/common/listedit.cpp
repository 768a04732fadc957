#include "stdforms/common/listedit.h"

#include "core/dataset/ddset.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"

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

void FocusBeforeGrid(QWidget *page, QWidget *grid)
{
    if (!page || !grid)
        return;
    const auto takes = [page, grid](QWidget *w) {
        return page->isAncestorOf(w) && !grid->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
               && !w->focusProxy() && w->isVisible() && w->isEnabled();
    };
    for (QWidget *w = grid->previousInFocusChain(); w && w != grid; w = w->previousInFocusChain())
        if (takes(w)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
}

} // namespace stdforms
