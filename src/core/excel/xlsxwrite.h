#pragma once
// Writes a laid-out worksheet as a one-sheet .xlsx workbook.
#include <QString>

namespace core::excel {

class SheetModel;

// False with the library's reason in *error when the file cannot be written.
bool writeWorkbook(const QString &path, const SheetModel &sheet, QString *error = nullptr);

} // namespace core::excel
