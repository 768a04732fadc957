/*
 * Reads and writes each department's printer names in the settings section keys::SecPrinters. The
 * keys are built from the department code and, for order printers, from the preparation place; a
 * name that is not set reads as empty.
 */
#include "pos/billing/printersettings.h"

#include "core/fsdm/params.h"
#include "pos/settingkeys.h"

namespace pos {

QString GroupPrinterKey(const QString &department, int place)
{
    // E.g. department "01" and place 3 give "01 Nolu Departman 3.GrupYazicisi"; the place is not
    // range-checked.
    return department + QStringLiteral(" Nolu Departman ") + QString::number(place) + QStringLiteral(".GrupYazicisi");
}

QString BillPrinterKey(const QString &department)
{
    return department + QStringLiteral(" Nolu Departman Adisyon Yazıcısı");
}

QString GroupPrinter(const QString &department, int place)
{
    return GetParam(keys::SecPrinters, GroupPrinterKey(department, place), QString());
}

void SetGroupPrinter(const QString &department, int place, const QString &printer)
{
    SetParam(keys::SecPrinters, GroupPrinterKey(department, place), printer);
}

QString BillPrinter(const QString &department)
{
    return GetParam(keys::SecPrinters, BillPrinterKey(department), QString());
}

void SetBillPrinter(const QString &department, const QString &printer)
{
    SetParam(keys::SecPrinters, BillPrinterKey(department), printer);
}

} // namespace pos
