#pragma once
// Small texts of the spreadsheet export: column letters, balance texts and the names a workbook
// and its sheet get from a title.
#include <QString>

// 1 to 26 give "A" to "Z", 27 to 702 two letters; below 1 "A", above 702 "ZZ".
namespace core {

QString ExcelColumnName(int column);
// The absolute value with thousands separators, then " (B)" above 0, " (A)" below 0, " (-)" at 0.
void FormatBalance(int decimals, QString &text, double value);

} // namespace core

namespace core::excel {

// Column number of letters such as "AD" (0 when they are not letters).
int columnNumber(const QString &letters);
// A worksheet name Excel accepts: the first 30 characters, without []:*?/\ and outer apostrophes.
QString sheetNameFor(const QString &title);
// A file name that stays in its folder, ending in ".xlsx".
QString fileNameFor(const QString &title);
// A format of the local spreadsheet program ("gg.aa.yyyy") in the file's own codes ("dd.mm.yyyy").
QString fileNumberFormat(const QString &localFormat);

} // namespace core::excel
