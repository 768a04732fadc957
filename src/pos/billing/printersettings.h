#pragma once
// The printers of a department: one order printer per preparation place (1 to 10) and the bill
// printer, kept in section "Yazici Ayarlari". An empty name means no printer.
#include <QString>

namespace pos {

constexpr int kFirstPrepPlace = 1;
constexpr int kLastPrepPlace = 10;

// "<department> Nolu Departman <place>.GrupYazicisi"
QString GroupPrinterKey(const QString &department, int place);
// "<department> Nolu Departman Adisyon Yazıcısı"
QString BillPrinterKey(const QString &department);

QString GroupPrinter(const QString &department, int place);
void SetGroupPrinter(const QString &department, int place, const QString &printer);
QString BillPrinter(const QString &department);
void SetBillPrinter(const QString &department, const QString &printer);

} // namespace pos
