#pragma once
// Section and key texts of the CONFIG parameters the point of sale reads, spelled exactly as the
// system stores them, with their defaults.
#include <QString>

namespace pos::keys {

// Data module start
inline const QString SecFiyat = QStringLiteral("Fiyat");
inline const QString KeyDepartmentPrices = QStringLiteral("Departmanlarda Farklı Fiyat Uygula");
inline const QString KeyTreatAfterOrder = QStringLiteral("Siparişten sonra ikram yapılabilsin");

// Hotel or restaurant: "0" hotel (guests of CIN), "1" restaurant (customers of MUSTERI)
inline const QString SecEntegrasyon = QStringLiteral("Entegrasyon");
inline const QString KeyHotelRestaurant = QStringLiteral("Otel/Restoran (0/1)");
inline const QString DefHotelRestaurant = QStringLiteral("1");

// Bills
inline const QString SecAdisyon = QStringLiteral("Adisyon");
inline const QString KeyTableList = QStringLiteral("Masa Listesi");
inline const QString DefTableList = QStringLiteral("SELECT DISTINCT MASANO FROM MASALAR");
inline const QString KeyDefaultRoomNo = QStringLiteral("Acılısta Varsayılan OdaNosu");
inline const QString DefDefaultRoomNo = QStringLiteral("T9999");
inline const QString KeyShowFolioBalance = QStringLiteral("Çıktıda Folyo Bakiyesini Göster");

// Happy hour: two windows per department; the keys are the department name followed by these texts
inline const QString SecHappyHour1 = QStringLiteral("Happy Hour Uygulanacak Departmanlar, Saatleri ve Oranlari");
inline const QString SecHappyHour2 = QStringLiteral("Happy Hour Uygulanacak Departmanlar, Saatleri ve Oranlari II");
inline const QString KeyHappyHourTimes = QStringLiteral(" Happy Hour Saatleri");
inline const QString KeyHappyHourRate = QStringLiteral(" Happy Hour Orani");
inline const QString KeyHappyHourGroups = QStringLiteral(" Happy Hour Urun Gruplari");
inline const QString DefHappyHourTimes1 = QStringLiteral("20:00-21:00");
inline const QString DefHappyHourTimes2 = QStringLiteral("00:00-00:00");
inline const QString DefHappyHourRate = QStringLiteral("10");

} // namespace pos::keys

namespace pos::keys {

// Order tickets and bill printing
inline const QString SecSiparis = QStringLiteral("Siparis");
inline const QString KeyOrderTickets = QStringLiteral("Siparis Cıktıları Verilsin");
inline const QString SecSiparisTr = QStringLiteral("Sipariş");
inline const QString KeyTellWaiter = QStringLiteral("Gönderince Garsona Mesaj Ver");
inline const QString SecPrinters = QStringLiteral("Yazici Ayarlari");
inline const QString KeyWarnNoOrderPrinter = QStringLiteral("Siparis Yazıcısı Olmayınca Haber Ver");
inline const QString KeyMergeSameLines = QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"); // section Adisyon
inline const QString SecOtel = QStringLiteral("Otel");
inline const QString KeyBillAfterOrder = QStringLiteral("Siparise Basınca Adisyon Çıksın");
inline const QString KeyPaymentAfterOrder = QStringLiteral("Siparise Basınca Ödeme Al Çıksın");
inline const QString SecSBR = QStringLiteral("SBR");
inline const QString KeyCloseAfterOrder = QStringLiteral("Siparise Basınca Adisyon Kapansın");
inline const QString TicketTemplate = QStringLiteral("SIPARIS.RPF");
inline const QString BillTemplate = QStringLiteral("ADISYON.RPF");

// Payment ("Otel" above also holds the payment dialog's keys of hotel mode)
inline const QString KeyTotalOnAccount = QStringLiteral("Ödeme Al Ekranında Toplam Kredide Olsun");
inline const QString KeyCreditLimitCheck = QStringLiteral("Hesap Limiti KOntrol");
// "Hesap": cash guests are not charged to a folio
inline const QString SecHesap = QStringLiteral("Hesap");
inline const QString KeyCashFolio = QStringLiteral("Peşin harcamaları peşin folyosuna işle");

} // namespace pos::keys
