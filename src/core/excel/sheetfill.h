#pragma once
// Copies a dataset into a sheet and writes the title block above it.
#include "core/excel/sheetmodel.h"

namespace core {
class DataSet;
}

namespace core::excel {

constexpr int kColumnTitleRow = 5;
constexpr int kFirstDataRow = 6;

struct FilledSheet {
    int columns = 0;
    int records = 0;
};

// Column titles in row 5, records from row 6 with typed cells; widths fit the contents.
// Password columns are never exported.
FilledSheet fillFromDataSet(SheetModel &sheet, DataSet &ds, bool visibleOnly);
// A1 product name, A2 company name, date and time at the right, merged title in row 3.
void writeTitleBlock(SheetModel &sheet, int lastColumn, const QString &title);
// Whether a form with this Name exists.
bool formIsOpen(const QString &name);

} // namespace core::excel
