#pragma once
// Dates and times as day serials from 1899-12-30: whole days plus the fraction of the day.
//
// A day serial, and every date and time made from one, is a wall-clock value: it carries no
// zone and reads the same on every machine. Such a QDateTime is kept with Qt::UTC, which stands
// for "no zone" here: a local date-time does not exist where the clocks skip an hour (midnight of
// 15.05.1964 in Istanbul), and comparing it with another moves it by the zone's offset. Only
// "now" is taken from the machine's zone.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace nvx {

double toDaySerial(const QDateTime &dt); // by its date and time as they read, whatever its zone
double toDaySerial(const QDate &d);
double toDaySerial(const QTime &t);   // fraction only
QDateTime fromDaySerial(double serial); // wall clock, rounded to the nearest millisecond
QDate dateFromSerial(double serial);
QTime timeFromSerial(double serial);

// The wall-clock value of a date and a time of day (midnight when none is given).
QDateTime wallClock(const QDate &date, const QTime &time = QTime(0, 0));
// The same date and time as dt reads, without its zone; a local value inside a skipped hour
// keeps what it reads too. Invalid when dt has no date.
QDateTime wallClock(const QDateTime &dt);
// A time of day alone: on day 0 (1899-12-30), the form a time column holds.
QDateTime timeOfDayValue(const QTime &time);
// Orders two date-times by what they read (-1, 0, 1), whatever zones they carry.
int compareWallClock(const QDateTime &a, const QDateTime &b);

} // namespace nvx
