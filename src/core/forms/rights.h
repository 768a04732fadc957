#pragma once
// Rights checks over USERD: one row per group (or user) code and form caption. Without a row
// the user's level decides; while RightsActive is off every right is granted without a query.
// A check whose query fails denies.
#include <QString>

// May list (LISTE); level 1 and above when no row exists. An empty group with rows is denied.
bool CanList(const QString &group, const QString &caption);
// May edit, also refresh (YENILE); level 3 and above when no row exists.
bool CanRefresh(const QString &group, const QString &caption);
// May select (SEC); level 3 and above when no row exists.
bool CanSelect(const QString &group, const QString &caption);
