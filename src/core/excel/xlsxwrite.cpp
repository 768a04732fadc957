#include "core/excel/xlsxwrite.h"

#include "core/excel/sheetmodel.h"

#include <QDateTime>
#include <QHash>

#include <xlsxwriter.h>

namespace core::excel {

namespace {

// Days since 1899-12-30 with the time as a fraction, the spreadsheet's own date numbers.
double serialOf(const QVariant &v)
{
    static const QDate base(1899, 12, 30);
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    if (v.typeId() == QMetaType::QDate)
        return double(base.daysTo(v.toDate()));
    const QDateTime dt = v.toDateTime();
    return double(base.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The library reads 0 as "no colour"; black has a code of its own.
lxw_color_t rgb(qint64 c)
{
    return c == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(c);
}

class Formats
{
public:
    explicit Formats(lxw_workbook *wb) : m_wb(wb) {}
    lxw_format *of(const CellStyle &s)
    {
        const QString key = s.key();
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return it.value();
        lxw_format *f = workbook_add_format(m_wb);
        m_keep << s.font.toUtf8() << s.numFormat.toUtf8();
        format_set_font_name(f, m_keep[m_keep.size() - 2].constData());
        format_set_font_size(f, s.size);
        if (s.bold)
            format_set_bold(f);
        if (s.colour != kNoColour)
            format_set_font_color(f, rgb(s.colour));
        if (s.fill != kNoColour) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgb(s.fill));
        }
        if (s.border != Border::None)
            format_set_border(f, s.border == Border::Thin ? LXW_BORDER_THIN : LXW_BORDER_DOUBLE);
        switch (s.align) {
        case Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case Align::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
        case Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case Align::General: break;
        }
        if (!s.numFormat.isEmpty())
            format_set_num_format(f, m_keep.last().constData());
        m_cache.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QHash<QString, lxw_format *> m_cache;
    QList<QByteArray> m_keep;
};

lxw_error writeCell(lxw_worksheet *ws, int row, int col, const QVariant &v, lxw_format *f)
{
    const auto r = lxw_row_t(row - 1);
    const auto c = lxw_col_t(col - 1);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return worksheet_write_blank(ws, r, c, f);
    case QMetaType::Bool:
        return worksheet_write_boolean(ws, r, c, v.toBool(), f);
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return worksheet_write_number(ws, r, c, serialOf(v), f);
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return worksheet_write_number(ws, r, c, v.toDouble(), f);
    default: {
        const QByteArray text = v.toString().toUtf8();
        if (text.isEmpty())
            return worksheet_write_blank(ws, r, c, f);
        return worksheet_write_string(ws, r, c, text.constData(), f);
    }
    }
}

void setColumns(lxw_worksheet *ws, const SheetModel &sheet)
{
    QSet<int> cols = sheet.hiddenColumns();
    const auto widths = sheet.widths();
    for (auto it = widths.begin(); it != widths.end(); ++it)
        cols.insert(it.key());
    for (int col : cols) {
        lxw_row_col_options opt{};
        opt.hidden = sheet.hidden(col) ? 1 : 0;
        const double width = widths.value(col, LXW_DEF_COL_WIDTH);
        worksheet_set_column_opt(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr, &opt);
    }
}

} // namespace

bool writeWorkbook(const QString &path, const SheetModel &sheet, QString *error)
{
    const QByteArray file = path.toUtf8();
    const QByteArray name = sheet.name.toUtf8();
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("workbook");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
    if (!ws)
        ws = workbook_add_worksheet(wb, nullptr);
    Formats formats(wb);
    lxw_error err = LXW_NO_ERROR;
    for (const CellRange &m : sheet.merges()) {
        const Cell *first = sheet.find(m.row1, m.col1);
        const CellStyle style = first ? first->style : CellStyle();
        err = worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                    lxw_col_t(m.col2 - 1), "", formats.of(style));
        if (err != LXW_NO_ERROR)
            break;
    }
    const auto &cells = sheet.cells();
    for (auto it = cells.begin(); err == LXW_NO_ERROR && it != cells.end(); ++it)
        err = writeCell(ws, it.key().first, it.key().second, it.value().value, formats.of(it.value().style));
    setColumns(ws, sheet);
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err != LXW_NO_ERROR && error)
        *error = QString::fromUtf8(lxw_strerror(err));
    return err == LXW_NO_ERROR;
}

} // namespace core::excel
