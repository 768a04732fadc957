#pragma once
// Section and key texts of the CONFIG parameters the list-and-record forms read, spelled exactly
// as the system stores them, with their defaults.
#include <QString>

namespace stdforms::keys {

// Grid layouts: "1" keeps a layout file per user under Tnm\<user code>\.
inline const QString SecFormlar = QStringLiteral("Formlar");
inline const QString KeyLayoutPerUser = QStringLiteral("Kolon Dizaynlari Kullaniciya Gore Degissin");
inline const QString DefLayoutPerUser = QStringLiteral("1");

// The one-time FORMLAR upgrades, done when "1".
inline const QString SecSistem = QStringLiteral("Sistem");
inline const QString KeyFormlarUpgrade1 = QStringLiteral("Formlar Tablosu Yenilendi");
inline const QString KeyFormlarUpgrade3 = QStringLiteral("Formlar Tablosu 3.Kez Yenilendi");
inline const QString KeyFormlarUpgrade5 = QStringLiteral("Formlar Tablosu 5.Kez Yenilendi");
inline const QString DefFormlarUpgrade = QStringLiteral("0");

// "1": a form of normal size is laid over the main form's picture.
inline const QString KeyFormsOverMainImage = QStringLiteral("Ana Ekranda Formlar Resim Buyuklugunde");
inline const QString DefFormsOverMainImage = QStringLiteral("0");

// The layout file of the older list form base (Tnm\<name>.tnm): sections and keys.
namespace tnm {
inline const QString SecGenel = QStringLiteral("Genel");
inline const QString KeyDateFilterOn = QStringLiteral("Tarih Filitresi Aktif");
inline const QString KeyDateFieldName = QStringLiteral("Tablodaki Tarih Alaninin Adi");
inline const QString DefDateFieldName = QStringLiteral("TARIH");
inline const QString KeyDateHasTime = QStringLiteral("Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor");
inline const QString KeyListReadOnly = QStringLiteral("Listeden Bilgi Girilemesin");
inline const QString KeyDetailReadOnly = QStringLiteral("Detay Listeden Bilgi Girilemesin");
inline const QString SecZorunlu = QStringLiteral("Zorunlu Alanlar");
inline const QString SecAlanlar = QStringLiteral("Alanlar");
inline const QString SecDetayAlanlar = QStringLiteral("Detay Alanlar");
inline const QString SecRecordAlanlar = QStringLiteral("Record Form Detay Alanlar");
inline const QString SecRecordParams = QStringLiteral("Record Form Detay Parametreleri");
inline const QString KeyEditButtonColumn = QStringLiteral("Edit Buton Kolonu");
inline const QString KeyAutoOpenColumn = QStringLiteral("Otomatik Acilacak Kolon");
inline const QString SecBaslik = QStringLiteral("Başlık");
inline const QString KeyListCaption = QStringLiteral("Liste Başlığı");
inline const QString KeyCardCaption = QStringLiteral("Kart Başlığı");
inline const QString KeyDetailCaption = QStringLiteral("Detay Başlığı");
inline const QString SecTabs = QStringLiteral("Ilk Formdaki Tab Ayarlari");
inline const QString KeyTabField = QStringLiteral("Tab de kullanilacak Alan");
inline const QString KeyTabWidth = QStringLiteral("Tab Genisligi");
inline const QString KeyTabSql = QStringLiteral("SQL");
inline const QString SecRaporlar = QStringLiteral("Raporlar");
inline const QString SecYazdir = QStringLiteral("Yazdır");
inline const QString KeyUseDesignedReport = QStringLiteral("FRF Dizaynı Kullan");
inline const QString SecGorunum = QStringLiteral("Gorunum");
inline const QString KeyFirstSize = QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)");
inline const QString DefFirstSize = QStringLiteral("1");
inline const QString SecMax = QStringLiteral("Max");
inline const QString KeyMaxRecords = QStringLiteral("Açılırken Max Kayıt");
inline const QString Off = QStringLiteral("0");
inline const QString On = QStringLiteral("1");
} // namespace tnm

// "1": saving the form layout asks the system password first (section "Genel").
inline const QString SecGenel = QStringLiteral("Genel");
// The list of the older list form base.
// "1": a name typed in the MADI1 filter is looked for in MADI2 too, where the list has it.
inline const QString SecOnburo = QStringLiteral("Onburo");
inline const QString KeyNameInBothPersons = QStringLiteral("Listede Isim Ararken 1. ve 2. Kisi de Birlikte Ara");
inline const QString DefNameInBothPersons = QStringLiteral("1");
// Lists of at most this many records are searched while the user types in the search box.
inline const QString SecGenelTanimlar = QStringLiteral("Genel Tanimlar");
inline const QString KeySearchWhileTypingMax = QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi");
inline const QString DefSearchWhileTypingMax = QStringLiteral("100");
// The named password that guards the free SQL of the extra filter.
inline const QString ExtraFilterPassword = QStringLiteral("Ek Filitre Şifresi");

// "0": the detail list of the older list form base is printed through its text template
// instead of going to a spreadsheet.
inline const QString SecStdForm = QStringLiteral("StdForm");
inline const QString KeyDetailListExcel = QStringLiteral("Detay Listede Excel Aktif");
inline const QString DefDetailListExcel = QStringLiteral("1");
// The named password in front of the report design front end.
inline const QString ReportDesignPassword = QStringLiteral("Rapor Tasarıma Giriş Şifresi");

// "1": saving the form layout asks the system password first.
inline const QString KeyLayoutSaveLocked = QStringLiteral("Form Tasarımını Kaydet Şifreli");
inline const QString DefLayoutSaveLocked = QStringLiteral("0");

// The SMS gateway (section "SMS"): the account's user and company codes, its password (kept here
// because the gateway needs it; never shown or logged) and the gateway's address (scheme, host
// and port; the path "/com.mobilus" is added).
inline const QString SecSms = QStringLiteral("SMS");
inline const QString KeySmsUser = QStringLiteral("SMS Kullanıcı Kodu");
inline const QString DefSmsUser = QStringLiteral("MORAVIN");
inline const QString KeySmsCompany = QStringLiteral("SMS Şirket");
inline const QString DefSmsCompany = QStringLiteral("XQ4827");
inline const QString KeySmsPassword = QStringLiteral("SMS Şifre");
inline const QString DefSmsPassword = QString();
inline const QString KeySmsServer = QStringLiteral("SMS Sunucu Adresi");
inline const QString DefSmsServer = QString();

} // namespace stdforms::keys
