#pragma once
// The framework tables made with the list forms (on SQL Server only: FORMLAR, FORMDETAY,
// LANGCAPT, TDMENU, TDCONNSTR) and the three one-time FORMLAR upgrades. Nothing here stops a
// form: creation is quiet, and an upgrade whose change is not in place afterwards keeps its
// flag "0" and runs again at the next form. The file engine's schema holds every change, so
// there only the flags are set.
namespace stdforms {

void CreateFrameworkTables();
void UpgradeFormlarTable();

} // namespace stdforms
