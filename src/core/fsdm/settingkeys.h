/*
 * Holds the exact section, key and default texts that the core passes to the ini and CONFIG
 * parameter routines, as inline constants so every translation unit shares one definition. A Sec
 * text names a section, a Key text names a key in it, and a Def text is the value used when the
 * key is missing. The read routines store that default under the given name, so a misspelt
 * constant here reads and creates a different setting rather than failing.
 */
#pragma once
// Section and key texts of Database.ini and of the CONFIG parameters the core reads, spelled
// exactly as the system stores them.
#include <QString>

namespace core::keys {

// Database.ini
inline const QString DatabaseIniBase = QStringLiteral("Database");
// The ini base that the Database.ini routines use for module 64 in place of DatabaseIniBase.
inline const QString DataMuhIniBase = QStringLiteral("DataMuh");
inline const QString SecDatabase = QStringLiteral("Database");
inline const QString KeySqlServer2000 = QStringLiteral("SQL Server 2000");
inline const QString SecSqlServerParams = QStringLiteral("SQL Server Params");
inline const QString KeyServerName = QStringLiteral("Server Name");
inline const QString KeyLoginName = QStringLiteral("Login Name");
// Lives in the SQL Server Params section of the Database.ini file, which those routines write
// owner-only.
inline const QString KeyPassword = QStringLiteral("Numeric Pswd Encrypted");
inline const QString KeyDatabaseName = QStringLiteral("Database Name");
inline const QString KeyDatabaseFile = QStringLiteral("Veri Tabanı Dosyası");
inline const QString SecOtel = QStringLiteral("Otel");
inline const QString KeyProgramDateNightly = QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin");
inline const QString SecRaporTasarim = QStringLiteral("Rapor Tasarim");
inline const QString KeyReportSubtitle = QStringLiteral("Raporda Standart Unvan2");

// Defaults are texts because the ini and parameter routines store and return text.
inline const QString DefSqlServer2000 = QStringLiteral("1");
inline const QString DefLoginName = QStringLiteral("SA");
inline const QString DefDatabaseName = QStringLiteral("MORAVIN");
// A relative path with a backslash separator, kept exactly as it is stored.
inline const QString DefDatabaseFile = QStringLiteral("DB\\MORAVIN.MDB");
inline const QString DefProgramDateNightly = QStringLiteral("1");

// Dialog base, password checks and the report design lock
inline const QString SecSipmleFormlar = QStringLiteral("Sipmle Formlar");
// Holds the same text as SecYetkilendirme, but here it is a key inside another section, so the two
// are separate settings.
inline const QString KeyDialogRights = QStringLiteral("Yetkilendirme");
inline const QString KeySystemPassword = QStringLiteral("Sistem Şifresi");
inline const QString KeyCounterCodeSum = QStringLiteral("Rapor Tasarım Güvenlik Kodu Toplamı");
inline const QString DefCounterCodeSum = QStringLiteral("83641");

// CONFIG parameters read at start-up
inline const QString SecExcel = QStringLiteral("Excel");
inline const QString KeyExcelBackground = QStringLiteral("Excelde Background Renkleri Kullan");
inline const QString SecPrinter = QStringLiteral("Printer");
// The code list is part of the key text itself, so any change to this wording names a new key and
// the stored value is no longer found.
inline const QString KeyListOutputKind = QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)");
inline const QString SecMenu = QStringLiteral("Menu");
inline const QString KeyMenuByUserName = QStringLiteral("Kullanıcı Tanımlı Raporlar Network User Name Gore");
inline const QString SecTL = QStringLiteral("TL");
inline const QString KeyTLKodu = QStringLiteral("TL Kodu");
inline const QString KeyMainCurrency = QStringLiteral("Ana Para Birimi");
inline const QString KeyTLDecimals = QStringLiteral("TL Std Kusurat");
// Differs from SecRaporTasarim only in the dotless i, so the two name different sections.
inline const QString SecRaporTasarimParam = QStringLiteral("Rapor Tasarım");
inline const QString KeyShowSqlWithFilters = QStringLiteral("Raporlarken SQL i Filitreleri ile Birlikte Göster");
inline const QString SecSistem = QStringLiteral("Sistem");
inline const QString KeyNoRightsMessage = QStringLiteral("Ozel Yetkiniz Yok Mesajı");
inline const QString KeyParamCache = QStringLiteral("Parametreleri Hafızada Tut");
inline const QString KeyLogActive = QStringLiteral("Log Tutma Aktif");
inline const QString KeySaveFormNames = QStringLiteral("Form Adı Kaydet Modu");
inline const QString KeyMdiMode = QStringLiteral("MDI Sistem Std Olarak Aktif");
inline const QString SecYetkilendirme = QStringLiteral("Yetkilendirme");
// LoadRightsSwitch reads this with default "0", and only a stored "1" turns rights on.
inline const QString KeyRightsActive = QStringLiteral("Güvenlik Sistemi Devrede");
inline const QString SecDataSet = QStringLiteral("DataSet");
inline const QString KeyListRecordCount = QStringLiteral("Listelerde Std Kayit Sayisi");
inline const QString SecGenelTanimlar = QStringLiteral("Genel Tanimlar");
inline const QString KeyBalanceByDifference = QStringLiteral("Mizanda Bakiye Sutunlarini Fark Alarak Hesapla");
inline const QString KeyScreenOutputLocked = QStringLiteral("Ekran Ciktisina Mudahale Edilemesin");

// Exchange rates
inline const QString KeyStandardRateColumn = QStringLiteral("Standart Kur Tipi");

// Schema upgrades, error log, access tracking, account lookups
inline const QString SecGuncelleme = QStringLiteral("Guncelleme");
inline const QString SecGuncellemeTablolar = QStringLiteral("Guncelleme YeniTablolar");
inline const QString SecGuncellemeAlanlar = QStringLiteral("Guncelleme YeniAlanlar");
inline const QString KeyErisimCreated = QStringLiteral("ERISIM Tablosu 1Yaratildi");
inline const QString SecDatabaseIslemleri = QStringLiteral("Database Islemleri");
inline const QString KeyTechnicalErrors = QStringLiteral("Teknik Hata Mesajlarini Uyar");
inline const QString SecErrorHandling = QStringLiteral("Error Handling");
inline const QString KeyShowErrors = QStringLiteral("Error Mesajlarini Goster");
inline const QString KeyLogErrors = QStringLiteral("Error Mesajlarini Kaydet");
inline const QString KeyTrackAccess = QStringLiteral("Erisimleri izle");
inline const QString SecFis = QStringLiteral("Fis");
inline const QString KeyOnlyLeafAccounts = QStringLiteral("Fis Girisinde Sadece Uc Hesaplar Gorunsun");

// SQL routines
inline const QString SecRaporlar = QStringLiteral("Raporlar");
// QueryTimeout trims the stored text and takes it only as a non-negative whole number. For
// example, " 60 " gives 60, "0" gives 0, and "-5" or "abc" fall back to DefQueryTimeout.
inline const QString KeyQueryTimeout = QStringLiteral("Zaman Asimi Suresi");
inline const QString DefQueryTimeout = QStringLiteral("300");

} // namespace core::keys
