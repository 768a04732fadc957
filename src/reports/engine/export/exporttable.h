#pragma once
// The prepared pages as a table: a row per band printed (its texts), a column per distinct left
// edge of the texts over the whole report, so a memo keeps its column from row to row. CSV, XML
// and the workbook are written from it.
#include "reports/engine/prepared.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace reports {

struct ExportTable {
    int columns = 0;
    QList<QStringList> rows; // each of `columns` cells
    // Beside each cell: the number or date its one memo shows (else invalid) and that memo's
    // display format.
    QList<QVariantList> values;
    QList<QStringList> formats;
};

// Bands without text give no row; two texts of one band in one column share the cell, joined by
// a blank in their order from the top (a shared cell is text, whatever its memos show).
ExportTable exportTable(const PreparedReport &report);

// Cells separated by ";", quoted when they hold ";", quotes or line ends; lines end with CRLF; UTF-8.
QByteArray exportCsv(const PreparedReport &report);
// An XML spreadsheet (rows of cells) as spreadsheet programs open it; numbers as numbers.
QByteArray exportXml(const PreparedReport &report);
// The table as a one-sheet workbook, numbers and dates as such in the memo's display format;
// false with the reason when it cannot be written.
bool exportXlsx(const PreparedReport &report, const QString &path, QString *error = nullptr);

} // namespace reports
