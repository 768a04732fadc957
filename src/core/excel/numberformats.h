#pragma once
// The spreadsheet's number formats for values shown with a display format of the program (a
// field's DisplayFormat, a report memo's format), so an exported amount is a number the sheet
// can add up and still reads as the screen showed it.
#include <QString>
#include <QVariant>

namespace core {
class Field;
}

namespace core::excel {

// A number's format, showing what the program's formatting shows: "#,##0.00" and "0.000" (the
// class library's FormatFloat) stay, with every character it shows as it stands quoted ("0.00%"
// -> 0.00"%": the program never multiplies by 100, "#,##0.00 TL" -> #,##0.00" TL"); a section
// left empty takes the first as FormatFloat does; "%2.2f" -> "0.00", "%n" -> "#,##0.00", "%d" ->
// "0", "%.2f TL" -> 0.00" TL". Empty for the spreadsheet's General.
QString numberFormatOf(const QString &displayFormat);
// A date's or time's format: "dd.mm.yyyy" stays, "HH:MM" and "hh:nn" -> "hh:mm", "/" is the
// date separator "."; without a display format the program's own: "dd.mm.yyyy", with
// " hh:mm:ss" when the value has a time, "hh:mm:ss" for a time alone.
QString dateFormatOf(const QString &displayFormat, const QVariant &value, bool timeOnly = false);

// A field's value as a typed cell: numbers as numbers, dates and times as dates, flags as
// flags, the rest as its text; the format goes to *numFormat (the field's display format, else
// "#,##0.00" for amounts). A field that writes its own text (OnGetText) gives that text, and so
// does a number or a date the sheet cannot hold (infinity, NaN, a day before 1900), as the grid
// shows it.
QVariant fieldCell(const Field &f, const QVariant &value, QString *numFormat);

} // namespace core::excel
