/*
 * Turns a grid view into a file. gridTable extracts the shown columns and rows, gridText and
 * gridXml format them, and saveFile writes the bytes through QSaveFile. The HTML and spreadsheet
 * writers hand the view to their library functions. All four export functions share one signature,
 * so a caller can pick among them alike; the text and spreadsheet writers ignore the title.
 */
#include "stdforms/stddev/gridexports.h"

#include "core/grid/gridhtml.h"
#include "reports/querydesign/gridsheet.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace stdforms {

using core::grid::GridTable;

QString gridText(const GridTable &table)
{
    const qsizetype columns = table.columns.size();
    QList<qsizetype> widths(columns, 0);
    // A column's width is the longest of its caption and all its cells: a 2-character caption over
    // cells of 6 and 4 characters gives a width of 6.
    for (qsizetype c = 0; c < columns; ++c) {
        widths[c] = table.columns[c].caption.size();
        for (const QStringList &row : table.rows)
            widths[c] = std::max(widths[c], row.value(c).size());
    }
    const auto line = [&](const QStringList &cells) {
        QStringList parts;
        for (qsizetype c = 0; c < columns; ++c) {
            const QString cell = cells.value(c);
            // Numeric columns pad on the left and others on the right: with a width of 5, "7"
            // becomes "    7" or "7    ".
            parts << (table.columns[c].numeric ? cell.rightJustified(widths[c]) : cell.leftJustified(widths[c]));
        }
        QString text = parts.join(QLatin1Char(' '));
        // Trailing blanks left by padding the last column are dropped before the CRLF.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QStringLiteral("\r\n");
    };
    QStringList captions;
    for (const core::grid::ShownColumn &c : table.columns)
        captions << c.caption;
    QString out = line(captions);
    for (const QStringList &row : table.rows)
        out += line(row);
    return out;
}

QByteArray gridXml(const GridTable &table, const QString &title)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Auto formatting indents the elements, and cell text is written as character data, so the
    // writer escapes any markup in it.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("grid"));
    w.writeAttribute(QStringLiteral("title"), title);
    w.writeStartElement(QStringLiteral("columns"));
    for (const core::grid::ShownColumn &c : table.columns) {
        w.writeEmptyElement(QStringLiteral("column"));
        w.writeAttribute(QStringLiteral("field"), c.field);
        w.writeAttribute(QStringLiteral("caption"), c.caption);
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("rows"));
    for (const QStringList &row : table.rows) {
        w.writeStartElement(QStringLiteral("row"));
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            w.writeStartElement(QStringLiteral("cell"));
            w.writeAttribute(QStringLiteral("field"), table.columns[c].field);
            w.writeCharacters(row.value(c));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

namespace {

bool saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    // commit replaces the target only when the open and the full write succeeded; otherwise any
    // existing file stays as it was, and the reason comes from QSaveFile.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace

bool exportGridToText(const core::grid::GridView &view, const QString &path, const QString &, QString *error)
{
    // The text is written out as UTF-8.
    return saveFile(path, gridText(core::grid::gridTable(view)).toUtf8(), error);
}

bool exportGridToXml(const core::grid::GridView &view, const QString &path, const QString &title, QString *error)
{
    return saveFile(path, gridXml(core::grid::gridTable(view), title), error);
}

bool exportGridToHtml(const core::grid::GridView &view, const QString &path, const QString &title, QString *error)
{
    return core::grid::exportGridToHtml(view, path, title, error);
}

bool exportGridToSheet(const core::grid::GridView &view, const QString &path, const QString &, QString *error)
{
    return reports::design::exportGridToXlsx(view, path, error);
}

} // namespace stdforms
