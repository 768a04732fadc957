#pragma once
// Settings sections and keys read by the text-report engine and raw printing, spelled exactly.
#include <QString>

namespace core::keys {

inline const QString kPrinter = QStringLiteral("Printer");
inline const QString kCondensed = QStringLiteral("DOS Çıktısında Dar Yazı Komutu Gönder");
inline const QString kLinesPerPage = QStringLiteral("DOS Çıktı Satır Sayısı");
inline const QString kFormFeedAtEnd = QStringLiteral("Sayfa Sonu Komutu Gonder");
inline const QString kBoldByFont = QStringLiteral("FONT Alanina Göre Koyu Yaz");
inline const QString kBoldOn = QStringLiteral("Dos Çıktısında Koyu Yazı Modu");
inline const QString kBoldOff = QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali");

inline const QString kBillPrinting = QStringLiteral("Adisyon Basimi");
inline const QString kBillFirstPage = QStringLiteral("1.Sayfada Adisyon kalemleri sayisi");
inline const QString kBill = QStringLiteral("Adisyon");
inline const QString kBillInParts = QStringLiteral("Uzun Adisyonlari 2 sayfada bas");
inline const QString kLongBillRoutine = QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas");

inline const QString kReportTitle = QStringLiteral("Rapor Baslik");

} // namespace core::keys
