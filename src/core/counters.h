#pragma once
// Document counters from SAYACLAR and the business date from PTARIH.
#include <QDate>
#include <QString>

// The number to use for the series; drawn atomically. Refuses (nvx::Refusal) when it cannot be drawn.
qint64 NextDocumentNo(const QString &series);
// The business date.
QDate ProgramDate();
