#pragma once
// How a value of an expression is written into a memo: the program's fixed formats (dd.MM.yyyy,
// HH:mm:ss, decimal comma) unless the memo has a display format of its own:
//   "%2.2f" style (d, f, n, m, g, e, s; width and precision)  "%2.2f" of 1234.5 gives "1234,50"
//   "#,##0.00" style, as the script routines' FormatFloat  gives "1.234,50"
//   date and time patterns, as their FormatDateTime (mm after hh is minutes, so "HH:MM" is hours:minutes)
#include <QString>
#include <QVariant>

namespace reports {

QString valueText(const QVariant &v);
QString formatValue(const QVariant &v, const QString &displayFormat, bool hideZeros);
// Why a display format cannot be used (a width or precision beyond nvx::kMaxPrintfField);
// empty when it can.
QString displayFormatFault(const QString &displayFormat);

} // namespace reports
