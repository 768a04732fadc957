#pragma once
// Writes a laid-out worksheet as a one-sheet .xlsx workbook.
#include <QString>
#include <QVariant>

namespace core::excel {

class SheetModel;

// Whether a number or a date goes into the sheet as such: finite numbers, times, and dates from
// 1 January 1900 to 31 December 9999. The sheet has no infinity, no NaN and no earlier date; the
// writer puts such a number as an empty cell and such a date as its text, and the exports give
// their own text for them first.
bool isSheetNumber(const QVariant &v);

// The workbook is complete or not there: it is written beside the path and takes the path's name
// only when whole. False with the library's reason in *error when it cannot be written. A text
// longer than a cell holds is cut to the sheet's limit.
bool writeWorkbook(const QString &path, const SheetModel &sheet, QString *error = nullptr);

} // namespace core::excel
