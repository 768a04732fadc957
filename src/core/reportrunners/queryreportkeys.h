#pragma once
// Setting sections, keys and password names of the query reports, spelled as the system stores them.
#include <QString>

namespace core::keys {

inline const QString kReportsByListRight = QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli");
inline const QString kReportDesignLocked = QStringLiteral("Raporlama Sistemi Sifreli");
inline const QString kTemplatePrinter = QStringLiteral("Şablon Standart Printer");
inline const QString kReportPassword = QStringLiteral("Raporlama Şifresi");

} // namespace core::keys
