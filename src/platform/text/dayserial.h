#pragma once
// Dates and times as day serials from 1899-12-30: whole days plus the fraction of the day.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace nvx {

double toDaySerial(const QDateTime &dt);
double toDaySerial(const QDate &d);
double toDaySerial(const QTime &t);   // fraction only
QDateTime fromDaySerial(double serial); // rounded to the nearest millisecond
QDate dateFromSerial(double serial);
QTime timeFromSerial(double serial);

} // namespace nvx
