#pragma once
// The list forms' exports of a grid view: what it shows (visible columns in view order, every
// row it holds, no password column) as a spreadsheet, HTML, XML or plain text file. Each writer
// writes the whole file or nothing, and says why it could not.
#include "core/grid/gridcontent.h"

#include <QByteArray>
#include <QString>

namespace stdforms {

// Plain text: a line of captions, then a line per row; each column as wide as its longest text,
// numbers (and their captions) right-aligned, columns a blank apart, no separator or framing; CRLF line ends.
QString gridText(const core::grid::GridTable &table);
// XML: <grid title> with its <column field caption> list and a <row> of <cell field> per row.
QByteArray gridXml(const core::grid::GridTable &table, const QString &title);

// Writers of one format, all of one shape: false with the reason in *error.
bool exportGridToText(const core::grid::GridView &view, const QString &path, const QString &title, QString *error);
bool exportGridToXml(const core::grid::GridView &view, const QString &path, const QString &title, QString *error);
bool exportGridToHtml(const core::grid::GridView &view, const QString &path, const QString &title, QString *error);
bool exportGridToSheet(const core::grid::GridView &view, const QString &path, const QString &title, QString *error);

} // namespace stdforms
