#pragma once
// Datasets into new .xlsx workbooks under Temp: a title block above column titles in row 5 and the
// records from row 6. The workbook is opened with the desktop's spreadsheet program when shown.
#include <QString>

namespace core {

class DataSet;

// List forms' export: all fields, sheet "Moravin"; opened unless "Exceli Açmadan Kaydet" is "1".
// Closes FSDM's shared query q afterwards. False when no workbook was written.
bool ExportToExcel(DataSet *dataSet, const QString &title);
// Report export: visible fields only, the sheet named after the title, ledger and trial-balance
// layouts while their forms are open; always opened.
bool ExportToExcelEx(DataSet *dataSet, const QString &title);
// The export component's field-count event.
void ExcelRprGetFieldCount(int count);

namespace excel {
// Where the workbook of a title is written: Temp below the program folder.
QString workbookPath(const QString &title);
} // namespace excel

} // namespace core
