#pragma once
// Document counters from SAYACLAR and the business date from PTARIH.
#include <QDate>
#include <QString>

// The number to use for the series; drawn atomically. Refuses (nvx::Refusal) when it cannot be drawn.
qint64 NextDocumentNo(const QString &series);
// The business date.
QDate ProgramDate();

// The exchange rate of a currency on a date from DOVIZISL (column e.g. "KUR4"); 1 for the local
// currency and when there is no usable rate.
double GetRate(const QString &currency, const QString &column, const QDate &date);
