#pragma once
// The layout file of the older list forms: Tnm\<first 8 characters of the form's name>.tnm, an
// ini file of columns, captions, switches and tabs. The rules that need no form are pure
// functions here; the form reads and writes the file (tfstdado_layout.cpp).
#include <QString>
#include <QStringList>

#include <functional>

namespace stdforms::stdado {

// The name part of the file: the first 8 characters of the form's name; a form named
// "FGeneric" uses its caption's instead.
QString LayoutFileBase(const QString &formName, const QString &caption);
// Tnm\<base>.tnm beside the program, matching an existing file whatever the case of its name
// (the framework writes ".Tnm").
QString LayoutFilePath(const QString &base);

// A column value "caption,width", split at its first comma: the caption before it (empty
// without a comma), the width the whole number after it, 30 when that is no number; without a
// comma a value that is a whole number is the width.
struct ColumnValue {
    QString caption;
    int width = 30;
    bool operator==(const ColumnValue &o) const = default;
};
ColumnValue ParseColumnValue(const QString &value);
// The width part is missing or a whole number of 0 or more; otherwise the value is malformed
// (it still gives its column, 30 wide).
bool ColumnValueReads(const QString &value);
QString ColumnValueText(const QString &caption, int width);

// The widths the column chooser gives its chosen columns on a grid this wide: the divisor is
// the number chosen (1 when none, 20 when more than 15); every column but the last gets
// Trunc((width - 39) / divisor), the last what remains less 45 (at least 30).
QList<int> ChooserWidths(int gridWidth, int chosen);

// The value tabs of the keys "1" to "100": "&0 HEPSI", then "&<n> <value>" for each key n that
// has a value.
QStringList KeyTabCaptions(const std::function<QString(int key)> &valueOf);

} // namespace stdforms::stdado
