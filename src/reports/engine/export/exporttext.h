#pragma once
// The prepared pages as plain text.
//   text:        each text at the column of its left edge on a grid of the mean character width
//                of the report's texts, a line per text line from the top, cut to its box and
//                aligned in it; the last line of each page but the last ends with a form feed.
//   simple text: a line per band printed, its texts from left to right separated by a blank.
// RTF is the simple text with the texts of a line separated by tabs and a page break per page.
#include "reports/engine/prepared.h"

#include <QByteArray>
#include <QStringList>

namespace reports {

// Characters of 1/96-inch pixels: the mean average character width of the report's texts.
double meanCharWidth(const PreparedReport &report);

QStringList exportTextLines(const PreparedReport &report);
QStringList exportSimpleTextLines(const PreparedReport &report);
QByteArray exportRtf(const PreparedReport &report);

// Lines joined by CRLF, UTF-8.
QByteArray textFileBytes(const QStringList &lines);

} // namespace reports
