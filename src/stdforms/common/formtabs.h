#pragma once
// The bar of open forms as the list form bases leave it when they close or lose the focus.
#include <QString>

class QObject;
class QTabBar;

namespace stdforms {

// The bar selects no tab, when its host offers that (a plain tab bar always has one).
void ClearTabSelection(QObject *bar);

// Removes every tab of the bar that stands for the named form (its tab data); true when there
// was one.
bool RemoveFormTabs(QTabBar *bar, const QString &formName);

} // namespace stdforms
