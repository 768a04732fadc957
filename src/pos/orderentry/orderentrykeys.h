#pragma once
// Settings of the order entry, spelled exactly as the system stores them, with their defaults.
#include <QString>

namespace pos::orderkeys {

// Product list
inline const QString SecAdisyon = QStringLiteral("Adisyon");
inline const QString KeyProductsByName = QStringLiteral("Urunleri Ada Gore Sirala");
inline const QString DefProductsByName = QStringLiteral("1");
inline const QString KeyDepartmentProductsOnly = QStringLiteral("Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin");
inline const QString DefDepartmentProductsOnly = QStringLiteral("0");

// Options prompt after a product
inline const QString SecSiparis = QStringLiteral("Sipariş");
inline const QString KeyAskOptions = QStringLiteral("Ürün Seçince Özellik Varsa Sor");
inline const QString DefAskOptions = QStringLiteral("1");

// Treat window: the key is the department name followed by this text
inline const QString SecHappyHour = QStringLiteral("Happy Hour");
inline const QString KeyTreatWindow = QStringLiteral(" Happy Hour Saatleri");
inline const QString DefTreatWindow = QStringLiteral("00:00-24:00");

} // namespace pos::orderkeys
