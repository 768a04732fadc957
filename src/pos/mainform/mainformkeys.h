/*
 * Gives names to the settings sections, keys and default query texts that the touch main form and
 * the touch login read, grouped under comments by what they set. Sec constants name sections and
 * Key constants name keys; the Suffix constants are completed by a department code placed in front
 * of them.
 */
#pragma once
// Settings of the touch main form and the touch login, spelled exactly as the system stores them
// (the section "Adiyon" and the keys with "Sayısi"/"Sayısı" included).
#include <QString>

namespace pos::mainkeys {

// Buttons of the order and bill pages
inline const QString SecTuslar = QStringLiteral("Tuslar");
// Switches that show or hide the return mark and the increase, decrease, delete and complimentary
// keys of the bill lines.
inline const QString KeyIadeVisible = QStringLiteral("Iade Isareti Gözüksün");
inline const QString KeyArtirVisible = QStringLiteral("Artır Tusu Gözüksün");
inline const QString KeyAzaltVisible = QStringLiteral("Azalt Tusu Gözüksün");
inline const QString KeySilVisible = QStringLiteral("Sil Tusu Gözüksün");
inline const QString KeyIkramVisible = QStringLiteral("Ikram Tusu Gözüksün");
// Shows or hides the panel below the bill lines.
inline const QString KeyLinePanelVisible = QStringLiteral("Adisyonun Altındaki Paneli Goster");

// Screen size and fonts
inline const QString SecEkran = QStringLiteral("Ekran");
// Screen height and width are separate keys of the Ekran section, beside the seat panel switch.
inline const QString KeySeatPanel = QStringLiteral("Kisi Paneli Goster");
inline const QString KeyHeight = QStringLiteral("Ekran Yüksekliği");
inline const QString KeyWidth = QStringLiteral("Ekran Genişliği");
// SecGorunumTr, with the Turkish letters, and SecGorunum, without them, are two different
// sections. A key read from the wrong one is not found.
inline const QString SecGorunumTr = QStringLiteral("Görünüm");
inline const QString KeyFontSize = QStringLiteral("Font Büyüklüğü");
inline const QString KeyBillFontSize = QStringLiteral("Adisyon Font Büyüklüğü");
inline const QString SecGorunum = QStringLiteral("Gorunum");
// Kept in the unaccented section, unlike the two font sizes above it.
inline const QString KeyBillNoOnTable = QStringLiteral("Masada AdisyonNo Gorunsun");

// Bill lines grid
inline const QString SecAdiyon = QStringLiteral("Adiyon");
// The price-editing switch lives in Adiyon, which is not the same section as Adisyon below.
inline const QString KeyPriceEditable = QStringLiteral("Fiyat Değişikliği Yapılabilsin");

// Grids
inline const QString SecMenu = QStringLiteral("Menu");
// The group grid's columns and rows are set apart from the product grid's, and the table grid has
// its own pair under Masa.
inline const QString KeyGroupColumns = QStringLiteral("Menu Grup Kolon Sayısi");
inline const QString KeyGroupRows = QStringLiteral("Menu Grup Satir Sayısi");
inline const QString KeyProductColumns = QStringLiteral("Menu Kolon Sayısı");
inline const QString KeyProductRows = QStringLiteral("Menu Satir Sayısı");
inline const QString SecMasa = QStringLiteral("Masa");
inline const QString KeyTableColumns = QStringLiteral("Masa Kolon Sayısı");
inline const QString KeyTableRows = QStringLiteral("Masa Satir Sayısı");

// Main menu
inline const QString SecProgramMenu = QStringLiteral("Program Menusu");
// A switch read from the Program Menusu section.
inline const QString KeyMenuHidden = QStringLiteral("Menu Default Olarak Gözükmesin");

// Department set-up
inline const QString SecRates = QStringLiteral("İndirim Oranları");
// The text starts with a space, so it is appended to a department code: department 01 gives the
// key "01 Kodlu Departman Standart İndirim Oranı". The service-rate key is built the same way.
inline const QString KeyStdDiscountSuffix = QStringLiteral(" Kodlu Departman Standart İndirim Oranı");
inline const QString KeyStdServiceSuffix = QStringLiteral(" Kodlu Departman Standart Servis Oranı");
inline const QString SecAdisyon = QStringLiteral("Adisyon");
inline const QString KeyQuickList = QStringLiteral("Hizli Liste Goster");
inline const QString KeyAllProducts = QStringLiteral("Hepsi Goster");
inline const QString KeyDepartmentProductsOnly = QStringLiteral("Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin");
inline const QString KeyGroupsByName = QStringLiteral("Urungruplarini Ada Gore Sirala");
// Switches the service and discount rates on or off as a whole.
inline const QString KeyRatesActive = QStringLiteral("Servis ve Indirim Devrede");
// A section name built the same way, one section per department code. The three button keys below
// are read inside it.
inline const QString SecDepartButtonsSuffix = QStringLiteral(" Kodlu Departman Tusları");
inline const QString KeyBtnSiparis = QStringLiteral("Siparis");
inline const QString KeyBtnAdisyon = QStringLiteral("Adisyon");
inline const QString KeyBtnOdemeAl = QStringLiteral("Ödeme Al");
inline const QString SecLogin = QStringLiteral("Login");
inline const QString KeyShownDepartments = QStringLiteral("Gözükecek Departmanlar");
// These are query texts, not keys. The tab query lists only departments whose YI is not zero; the
// login query lists every department, ordered by KODU.
inline const QString DefTabDepartments = QStringLiteral("SELECT * FROM DEPART WHERE YI<>0");
inline const QString DefLoginDepartments = QStringLiteral("SELECT * FROM DEPART ORDER BY KODU");

// Page changes
inline const QString SecSiparis = QStringLiteral("Sipariş");
// Switch for printing the order automatically when the page changes.
inline const QString KeyAutoSendOnPageChange = QStringLiteral("Sayfa Değişince Otomatik Sipariş Çıktısı Ver");

// Group names of the two extra rows of the group list (the order entry recognises them)
inline const QString QuickListName = QStringLiteral(" HIZLI LISTE");
inline const QString AllProductsName = QStringLiteral(" HEPSI");

} // namespace pos::mainkeys
