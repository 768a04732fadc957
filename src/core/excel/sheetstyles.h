#pragma once
// The export's cell styles: title block, column titles, data and sums. With background colours
// switched off the fills become white.
#include "core/excel/sheetmodel.h"

namespace core::excel {

constexpr qint64 kDarkBlue = 0x000080;
constexpr qint64 kPurple = 0x800080;
constexpr qint64 kLightYellow = 0xFFFFE1;
constexpr qint64 kWhite = 0xFFFFFF;

CellStyle titleStyle();   // the header font: Arial bold
CellStyle columnStyle();  // column titles of row 5
CellStyle dataStyle();    // data from row 6
CellStyle summaryStyle(); // sums

} // namespace core::excel
