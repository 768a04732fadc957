/*
 * Names the settings sections and keys that the report engine, raw printing, the text viewer and
 * its settings dialog pass to the parameter functions. They are kept as shared constants so that
 * every reader and writer uses one spelling.
 */
#pragma once
// Settings sections and keys read by the text-report engine and raw printing, spelled exactly.
#include <QString>

namespace core::keys {

// The section under which the station's printer and screen settings are kept; the viewer and the
// settings dialog read and write their keys under it.
inline const QString kPrinter = QStringLiteral("Printer");
// Key texts are used exactly as written, Turkish letters, spaces and punctuation included, so
// editing one addresses a different stored setting than the one already saved.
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

// Output kinds of PrintListReport and the printer's code page.
inline const QString kYazici = QStringLiteral("Yazici");
inline const QString kDirectRawOrders = QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver");
inline const QString kFolioOutputKind = QStringLiteral("Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)");
inline const QString kCodePage = QStringLiteral("DOS Çıktı Kod Sayfası");
inline const QString kSistem = QStringLiteral("Sistem");
inline const QString kListDesignPassword = QStringLiteral("Liste Çıktı Tasarımı");

// Screen and Windows printer settings of the text viewer and its settings dialog.
inline const QString kWinLines = QStringLiteral("Windows Çıktısında Satır Sayısı");
inline const QString kWinFontSize = QStringLiteral("Windows Çıktısındaki Font Büyüklüğü");
inline const QString kWinFontName = QStringLiteral("Windows Çıktısındaki Font Adı");
inline const QString kScreenFontName = QStringLiteral("Ekran Çıktı Font Adı");
inline const QString kScreenFontSize = QStringLiteral("Ekran Çıktı Font Büyüklüğü");
inline const QString kDosBoldCommand = QStringLiteral("DOS Çıktı Koyu Yazı Komutu");
inline const QString kDosCondensedMode = QStringLiteral("DOS Çıktı Dar Yazı Modu");
// Report width in characters above which PrintWindows offers landscape in portrait; it is read
// with 105 as the default.
inline const QString kLandscapeLimit = QStringLiteral("Windows Çıktısında Yatay Baskıya Geçiş Sınırı");
inline const QString kFixedPitch = QStringLiteral("Font Genişliğini Sabitle");
inline const QString kRichDirect = QStringLiteral("Rich Editten Direk Yazdır");
// Used as a section, not a key: the viewer reads kViewerReadOnly under it with GetParam rather
// than through the station parameters.
inline const QString kReportDesign = QStringLiteral("Rapor Tasarim");
inline const QString kViewerReadOnly = QStringLiteral("Ekran Ciktisina Mudahale Edilemesin");

} // namespace core::keys
