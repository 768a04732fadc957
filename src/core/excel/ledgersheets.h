#pragma once
// Layouts laid over an exported sheet when the accounting lists that produce it are open:
// the ledger (running balances, hidden column groups) and the trial balance (bold main
// accounts, totals).
#include "core/excel/sheetmodel.h"

namespace core {
class DataSet;
}

namespace core::excel {

void layoutLedgerSheet(SheetModel &sheet, int records);
// Totals come from the trial-balance query (FSDM's q5); without it none are written.
void layoutTrialBalanceSheet(SheetModel &sheet, int records, DataSet *totals);

} // namespace core::excel
