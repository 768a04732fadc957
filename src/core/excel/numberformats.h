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

// A number's format: "#,##0.00" and "0.000" (the class library's FormatFloat) stay, with other
// characters quoted ("#,##0.00 TL" -> #,##0.00" TL"); "%2.2f" -> "0.00", "%n" -> "#,##0.00",
// "%d" -> "0". Empty for the spreadsheet's General.
QString numberFormatOf(const QString &displayFormat);
// A date's or time's format: "dd.mm.yyyy" stays, "HH:MM" and "hh:nn" -> "hh:mm", "/" is the
// date separator "."; without a display format the program's own: "dd.mm.yyyy", with
// " hh:mm:ss" when the value has a time, "hh:mm:ss" for a time alone.
QString dateFormatOf(const QString &displayFormat, const QVariant &value, bool timeOnly = false);

// A field's value as a typed cell: numbers as numbers, dates and times as dates, flags as
// flags, the rest as its text; the format goes to *numFormat. A field that writes its own text
// (OnGetText) gives that text.
QVariant fieldCell(const Field &f, const QVariant &value, QString *numFormat);

} // namespace core::excel
