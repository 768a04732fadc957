#pragma once
// The report right of the runners: while "Raporlar"/"Menudeki Raporlar Liste Yetkisi Ile Sinirli"
// is "1", a report runs only for a group that may list the report's name.
#include <QString>

// Refuses with name + " raporunu almaya yetkili degilsiniz." when the right applies and is missing.
void CheckReportRight(const QString &reportName);
