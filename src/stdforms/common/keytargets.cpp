/*
 * Detects a cell editor by climbing from the focus towards the grid's viewport, staying within its
 * window.
 */
#include "stdforms/common/keytargets.h"

#include <QAbstractItemView>

namespace stdforms {

bool InCellEditor(QWidget *focus)
{
    for (QWidget *w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget()); view && w == view->viewport())
            return w != focus;
    return false;
}

} // namespace stdforms
