/*
 * Implements the in-memory sheet: cells live in a map keyed by (row, column), A1-style references
 * are parsed into ranges, and CellStyle::key gives equal styles equal keys so the writer can share
 * one library format among them.
 */
#include "core/excel/sheetmodel.h"

#include "core/excel/excelnames.h"

#include <QRegularExpression>

namespace core::excel {

// Every member is joined with '|'; a member added to CellStyle must be added here too, or styles
// differing only in it would share one format.
QString CellStyle::key() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(font)
        .arg(size)
        .arg(bold)
        .arg(colour)
        .arg(fill)
        .arg(int(border))
        .arg(int(align))
        .arg(numFormat);
}

namespace {

// Accepts one to three letters followed by digits: "B3" gives column 2, row 3. "$B$3", "B0" and
// "3B" fail, and so does any column that columnNumber does not turn into a positive number.
bool parseRef(const QString &ref, int &row, int &col)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]{1,3})([0-9]+)$"));
    const auto m = re.match(ref.trimmed());
    if (!m.hasMatch())
        return false;
    col = columnNumber(m.captured(1));
    row = m.captured(2).toInt();
    return col > 0 && row > 0;
}

} // namespace

CellRange parseRange(const QString &ref)
{
    CellRange r;
    const QStringList parts = ref.split(QLatin1Char(':'));
    // More than one colon, or a bad first part, gives a default range whose valid() is false.
    if (parts.size() > 2 || !parseRef(parts.first(), r.row1, r.col1))
        return {};
    // A single reference becomes a one-cell range: "B3" gives rows 3..3 and columns 2..2.
    if (parts.size() == 1) {
        r.row2 = r.row1;
        r.col2 = r.col1;
    } else if (!parseRef(parts.last(), r.row2, r.col2)) {
        return {};
    }
    // A reversed range such as "E20:E6" parses, but valid() rejects it afterwards.
    return r;
}

const Cell *SheetModel::find(int row, int col) const
{
    auto it = m_cells.constFind({row, col});
    // Unlike cell(), find never inserts an empty cell.
    return it == m_cells.constEnd() ? nullptr : &it.value();
}

QVariant SheetModel::value(int row, int col) const
{
    const Cell *c = find(row, col);
    return c ? c->value : QVariant();
}

void SheetModel::set(int row, int col, const QVariant &v, const CellStyle &style)
{
    // cell() inserts a default cell when none exists, and the value and style then replace the old
    // ones.
    Cell &c = cell(row, col);
    c.value = v;
    c.style = style;
}

void SheetModel::set(const QString &ref, const QVariant &v, const CellStyle &style)
{
    const CellRange r = parseRange(ref);
    // Only the range's top-left cell is written; an invalid reference is ignored.
    if (r.valid())
        set(r.row1, r.col1, v, style);
}

void SheetModel::restyle(const QString &ref, const std::function<void(CellStyle &)> &change)
{
    restyle(parseRange(ref), change);
}

void SheetModel::restyle(const CellRange &r, const std::function<void(CellStyle &)> &change)
{
    if (!r.valid())
        return;
    // The loop visits the written cells rather than every position in the range, so blanks inside
    // the range are never created.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        const auto [row, col] = it.key();
        if (row >= r.row1 && row <= r.row2 && col >= r.col1 && col <= r.col2)
            change(it.value().style);
    }
}

void SheetModel::hideColumns(int col1, int col2)
{
    // When col2 is below col1, nothing is hidden.
    for (int c = col1; c <= col2; ++c)
        m_hidden.insert(c);
}

} // namespace core::excel
