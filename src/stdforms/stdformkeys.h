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

} // namespace stdforms::keys
