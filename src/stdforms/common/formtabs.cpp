/*
 * Helpers for the bar of open forms. One clears its selection only through a clearSelection()
 * method found at run time; the other removes tabs by the form name kept as tab data.
 */
#include "stdforms/common/formtabs.h"

#include <QMetaObject>
#include <QTabBar>

namespace stdforms {

void ClearTabSelection(QObject *bar)
{
    if (bar && bar->metaObject()->indexOfMethod("clearSelection()") >= 0)
        QMetaObject::invokeMethod(bar, "clearSelection");
}

bool RemoveFormTabs(QTabBar *bar, const QString &formName)
{
    bool removed = false;
    // Counts down, so removing a tab does not shift the indexes still to be visited.
    for (int i = bar->count() - 1; i >= 0; --i)
        if (bar->tabData(i).toString() == formName) {
            bar->removeTab(i);
            removed = true;
        }
    return removed;
}

} // namespace stdforms
