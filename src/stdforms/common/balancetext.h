#pragma once
// The balance line under a detail list of account movements.
#include <QString>

class TDDSet;

namespace stdforms {

// With the fields BORC and ALACAK the framework's balance text (debit, credit, balance); with
// BORC only "Bakiye : " and its sum; a null text without BORC. Errors reach the caller.
QString DetailBalanceText(TDDSet *ds);

} // namespace stdforms
