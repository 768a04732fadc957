#pragma once
// Day serials of the file engine (whole days since 1899-12-30 plus the fraction of the day) and the
// date and time texts that its literals and conversion functions read. Kept inside core so the
// translator and the registered functions need nothing beyond Qt.
#include <QDate>
#include <QString>

#include <optional>

namespace core::filedates {

// Which reading of "a.b.yyyy" is tried first; the other is tried when the first is no date.
enum class DayOrder { DayFirst, MonthFirst };

struct DateTimeText {
    QDate date;        // 1899-12-30 when the text holds a time only
    int msOfDay = 0;
    bool hasDate = false;
    bool hasTime = false;
};

// "dd.mm.yyyy", "mm/dd/yyyy", "yyyy-mm-dd" (two-digit years: 00-29 -> 20xx, 30-99 -> 19xx),
// optionally followed by "HH:mm[:ss[.zzz]]" [AM|PM]; or a time alone.
std::optional<DateTimeText> parse(const QString &text, DayOrder order);

double toSerial(const QDate &date, int msOfDay = 0);
// Splits a serial into its day and time (milliseconds, rounded); false when it is out of range.
bool fromSerial(double serial, QDate *date, int *msOfDay);

// The shortest text that reads back as the same double ("46387", "46387.4375").
QString serialText(double serial);

} // namespace core::filedates
