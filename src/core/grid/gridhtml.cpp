/*
 * Renders a GridTable as one HTML page and writes it to a file for a view. The page has a header
 * row of captions, one row per data row, and a footer row of header cells when the table has a
 * footer.
 */
#include "core/grid/gridhtml.h"

#include "core/grid/gridview.h"

#include <QSaveFile>

namespace core::grid {

namespace {

QString cell(const char *tag, const QString &text, bool right)
{
    // Empty texts become &nbsp; so the cell still draws its border. Other texts are escaped.
    const QString open = QLatin1Char('<') + QLatin1String(tag) + (right ? QStringLiteral(" align=\"right\">") : QStringLiteral(">"));
    return open + (text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped()) + QStringLiteral("</")
        + QLatin1String(tag) + QLatin1Char('>');
}

} // namespace

QString gridHtml(const GridTable &table, const QString &title)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + title.toHtmlEscaped()
        + QStringLiteral("</title>\n<style>table{border-collapse:collapse;font-family:Arial,sans-serif;font-size:10pt}"
                         "th,td{border:1px solid #999;padding:2px 4px}th{background:#ddd}</style>\n</head>\n<body>\n");
    html += QStringLiteral("<table>\n<tr>");
    for (const ShownColumn &c : table.columns)
        html += cell("th", c.caption, false);
    html += QStringLiteral("</tr>\n");
    const auto row = [&](const QStringList &cells, const char *tag) {
        html += QStringLiteral("<tr>");
        // Loops over the columns, not the cells, so value(i) pads a short row with empty cells.
        for (int i = 0; i < table.columns.size(); ++i)
            html += cell(tag, cells.value(i), table.columns[i].numeric);
        html += QStringLiteral("</tr>\n");
    };
    for (const QStringList &cells : table.rows)
        row(cells, "td");
    if (!table.footer.isEmpty())
        row(table.footer, "th");
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}

bool exportGridToHtml(const GridView &view, const QString &path, const QString &title, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file in place. errorString reports a failure of either open or
    // commit.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(gridHtml(gridTable(view, true), title).toUtf8());
        if (f.commit())
            return true;
    }
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace core::grid
