#pragma once
// Document counters from SAYACLAR and the business date from PTARIH.
#include <QDate>
#include <QString>

// The number to use for the series (a new series starts at 1); drawn atomically. Refuses
// (nvx::Refusal, also written to the error log) when it cannot be drawn.
qint64 NextDocumentNo(const QString &series);
// The business date from PTARIH while UseProgramDate is on (today otherwise); a table that
// answers without a row is given today, with three messages and an error-log entry.
QDate ProgramDate();
// Whether ProgramDate reads PTARIH (else it is today): a statement that stores the business date
// can then take it from PTARIH itself, and needs ProgramDate only when it finds no date there.
bool ProgramDateIsStored();

// The exchange rate of a currency on a date from DOVIZISL. An empty column means KUR3, one not
// starting with KUR the standard rate column setting; 1 for an empty code and when there is no
// usable rate (none, 0, or an error).
double GetRate(const QString &currency, const QString &column, const QDate &date);
