/*
 * Builds one grid from the prepared pages and encodes it in three ways. exportTable first collects
 * the rounded left edge of every text on every page and numbers the distinct edges from left to
 * right as columns. It then walks each page's bands in band order and fills one row per band,
 * keeping beside each cell the value and display format of the memo that filled it. exportCsv,
 * exportXml and exportXlsx each call exportTable afresh; the XML and workbook writers use the kept
 * values to write numbers as numbers.
 */
#include "reports/engine/export/exporttable.h"

#include "core/excel/numberformats.h"
#include "core/excel/sheetmodel.h"
#include "core/excel/xlsxwrite.h"

#include <QMap>
#include <QXmlStreamWriter>

#include <algorithm>
#include <set>

namespace reports {

namespace {

// Left edges to a whole pixel, so texts laid out at the same place share a column.
int leftEdge(const DrawItem &it)
{
    // Rounding to a whole pixel puts edges of 9.6 and 10.4 both at edge 10, while 10.6 starts a
    // new column at 11.
    return qRound(it.rect().left());
}

bool isDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
}

// Quoting doubles each inner quote, so a"b;c becomes "a""b;c"; a cell holding none of the four
// characters is returned as it is.
QString csvCell(const QString &text)
{
    static const QString special = QStringLiteral(";\"\r\n");
    for (const QChar c : text)
        if (special.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}

} // namespace

ExportTable exportTable(const PreparedReport &report)
{
    // A sorted set, so columns are numbered in rising edge order: edges 12, 40 and 200 give
    // columns 0, 1 and 2. Every text of every page adds its edge, so all rows have the same width.
    std::set<int> edges;
    for (const PreparedPage &page : report.pages)
        for (const DrawItem &it : page.items())
            if (it.hasText())
                edges.insert(leftEdge(it));
    QMap<int, int> columnOf;
    for (int edge : edges)
        columnOf.insert(edge, int(columnOf.size()));

    ExportTable table;
    table.columns = int(columnOf.size());
    for (const PreparedPage &page : report.pages) {
        // Texts of one band, in drawing order: the band's memos from the top as designed.
        const QMap<int, QList<const DrawItem *>> bands = page.textsByBand();
        for (auto band = bands.cbegin(); band != bands.cend(); ++band) {
            QList<const DrawItem *> texts = band.value();
            // Stable, so texts with equal tops keep their drawing order, which decides the order
            // in which a shared cell is joined.
            std::stable_sort(texts.begin(), texts.end(),
                             [](const DrawItem *a, const DrawItem *b) { return a->rect().top() < b->rect().top(); });
            QStringList row(table.columns);
            QVariantList values(table.columns);
            QStringList formats(table.columns);
            for (const DrawItem *it : texts) {
                // The lookup always finds the edge, because the first pass added the edge of every
                // item that textsByBand returns here.
                const int c = columnOf.value(leftEdge(*it));
                QString &cell = row[c];
                // Only a cell filled by a single text keeps a value and a format; when a second
                // text joins, both are cleared, so the cell is written as text.
                values[c] = cell.isEmpty() ? page.value(*it) : QVariant();
                formats[c] = cell.isEmpty() ? it->valueFormat() : QString();
                cell = cell.isEmpty() ? page.text(*it) : cell + QLatin1Char(' ') + page.text(*it);
            }
            table.rows.append(row);
            table.values.append(values);
            table.formats.append(formats);
        }
    }
    return table;
}

QByteArray exportCsv(const PreparedReport &report)
{
    const ExportTable table = exportTable(report);
    QByteArray out;
    for (const QStringList &row : table.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells << csvCell(cell);
        out += cells.join(QLatin1Char(';')).toUtf8();
        out += "\r\n";
    }
    return out;
}

QByteArray exportXml(const PreparedReport &report)
{
    const ExportTable table = exportTable(report);
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    w.writeStartElement(QStringLiteral("Workbook"));
    w.writeAttribute(QStringLiteral("xmlns"), ns);
    w.writeAttribute(QStringLiteral("xmlns:ss"), ns);
    w.writeStartElement(QStringLiteral("Worksheet"));
    w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Rapor"));
    w.writeStartElement(QStringLiteral("Table"));
    // In this XML a cell that follows skipped empty cells carries ss:Index, its column counted
    // from 1. A row "a", "", "c" writes "a" plainly and "c" with ss:Index="3".
    for (int r = 0; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r);
        w.writeStartElement(QStringLiteral("Row"));
        bool skipped = false;
        for (int c = 0; c < row.size(); ++c) {
            if (row.at(c).isEmpty()) {
                skipped = true;
                continue;
            }
            w.writeStartElement(QStringLiteral("Cell"));
            if (skipped)
                w.writeAttribute(QStringLiteral("ss:Index"), QString::number(c + 1));
            skipped = false;
            w.writeStartElement(QStringLiteral("Data"));
            const QVariant value = table.values.at(r).at(c);
            // Dates and times fall to the String branch with their shown text; 17 significant
            // digits keep the double's full value.
            if (value.isValid() && !isDateValue(value) && core::excel::isSheetNumber(value)) {
                w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("Number"));
                w.writeCharacters(QString::number(value.toDouble(), 'g', 17));
            } else {
                w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
                w.writeCharacters(row.at(c));
            }
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

bool exportXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    const ExportTable table = exportTable(report);
    core::excel::SheetModel sheet;
    sheet.name = QStringLiteral("Rapor");
    // Row and column numbers are passed counted from 1, so table cell (0, 2) goes to sheet row 1,
    // column 3; empty cells are not set at all.
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.columns; ++c) {
            if (table.rows.at(r).at(c).isEmpty())
                continue;
            core::excel::CellStyle style;
            const QVariant value = table.values.at(r).at(c);
            // A number or date the sheet cannot hold goes in as the memo shows it.
            if (!value.isValid() || !core::excel::isSheetNumber(value)) {
                sheet.set(r + 1, c + 1, table.rows.at(r).at(c), style);
                continue;
            }
            const QString format = table.formats.at(r).at(c);
            // A date, date-time or time gets a date format derived from the memo's format, the
            // last argument telling whether only a time is shown; any other number gets a number
            // format from the memo's format.
            style.numFormat = isDateValue(value) ? core::excel::dateFormatOf(format, value,
                                                                             value.typeId() == QMetaType::QTime)
                                                 : core::excel::numberFormatOf(format);
            sheet.set(r + 1, c + 1, value, style);
        }
    return core::excel::writeWorkbook(path, sheet, error);
}

} // namespace reports
