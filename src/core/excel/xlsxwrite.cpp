/*
 * Turns a SheetModel into a one-sheet .xlsx through libxlsxwriter. writeWorkbook reserves a
 * temporary name in the target's folder. writeSheet then writes merges, cells and column widths
 * into it and closes the workbook, and only a whole file is renamed onto the path. writeCell maps
 * each QVariant type to a number, boolean, text or blank, with dates as day serials from serialOf.
 * Formats turns each distinct CellStyle into a single library format, cached by its key.
 */
#include "core/excel/xlsxwrite.h"

#include "core/excel/sheetmodel.h"
#include "platform/text/formats.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace core::excel {

namespace {

// The day range that isSheetNumber lets through as a serial number.
const QDate kFirstSheetDay(1900, 1, 1);
const QDate kLastSheetDay(9999, 12, 31);
// What a cell holds: longer texts make the library refuse the whole workbook.
constexpr qsizetype kMaxCellText = 32767;

bool isDateType(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The sheet's day number: days since 1899-12-30, as from 1 March 1900 on. The sheet counts a
// 29 February 1900 that never was, so the days before it are one lower.
double daySerial(const QDate &d)
{
    // Worked examples: 1900-03-01 is 61 days after the base and stays 61; 1900-01-01 is 2 days
    // after it and becomes 1.
    static const QDate base(1899, 12, 30);
    const qint64 days = base.daysTo(d);
    return double(d < QDate(1900, 3, 1) ? days - 1 : days);
}

// The day number with the time as a fraction; a time alone is the fraction.
double serialOf(const QVariant &v)
{
    // A time alone becomes a fraction of a day: 12:00 is 43200000 / 86400000 = 0.5.
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    if (v.typeId() == QMetaType::QDate)
        return daySerial(v.toDate());
    // The date part and the time fraction are added: 1900-01-01 06:00 gives 1 + 0.25 = 1.25.
    const QDateTime dt = v.toDateTime();
    return daySerial(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// A date the sheet cannot hold, in the program's fixed formats.
QString dateText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return nvx::formatDate(v.toDate());
    const QDateTime dt = v.toDateTime();
    // A date-time at midnight is shown as a date only.
    return dt.time() == QTime(0, 0) ? nvx::formatDate(dt.date()) : nvx::formatDateTime(dt);
}

QByteArray cellText(const QString &text)
{
    if (text.size() <= kMaxCellText)
        return text.toUtf8();
    // The length counts UTF-16 units; when the last kept unit would be a high surrogate, the cut
    // ends one earlier, so no half character is left.
    const qsizetype n = text.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText;
    return text.left(n).toUtf8();
}

// The library reads 0 as "no colour"; black has a code of its own.
lxw_color_t rgb(qint64 c)
{
    // Black, code 0, is mapped to the library's black constant so it is not read as "no colour".
    return c == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(c);
}

class Formats
{
public:
    explicit Formats(lxw_workbook *wb) : m_wb(wb) {}
    // Styles with equal keys get the same lxw_format, so the workbook holds one format per
    // distinct style.
    lxw_format *of(const CellStyle &s)
    {
        const QString key = s.key();
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return it.value();
        lxw_format *f = workbook_add_format(m_wb);
        // m_keep holds the UTF-8 bytes whose pointers are passed to the library: the font is the
        // next-to-last entry and numFormat the last.
        m_keep << s.font.toUtf8() << s.numFormat.toUtf8();
        format_set_font_name(f, m_keep[m_keep.size() - 2].constData());
        format_set_font_size(f, s.size);
        if (s.bold)
            format_set_bold(f);
        if (s.colour != kNoColour)
            format_set_font_color(f, rgb(s.colour));
        // The fill is set as a solid pattern with the colour as its background.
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
        // An empty numFormat leaves the cell in General.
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

lxw_error writeText(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const QString &text, lxw_format *f)
{
    // An empty text is written as a blank that keeps the cell's format, so its border and fill
    // still show.
    if (text.isEmpty())
        return worksheet_write_blank(ws, r, c, f);
    return worksheet_write_string(ws, r, c, cellText(text).constData(), f);
}

lxw_error writeCell(lxw_worksheet *ws, int row, int col, const QVariant &v, lxw_format *f)
{
    // The model counts from 1, the library from 0: model cell (1, 1) is library cell (0, 0).
    const auto r = lxw_row_t(row - 1);
    const auto c = lxw_col_t(col - 1);
    switch (v.typeId()) {
    // A null QVariant becomes a blank cell with its style.
    case QMetaType::UnknownType:
        return worksheet_write_blank(ws, r, c, f);
    case QMetaType::Bool:
        return worksheet_write_boolean(ws, r, c, v.toBool(), f);
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        // A date outside 1900..9999 is written as its text; an invalid date or date-time, and any
        // invalid time, becomes a blank.
        if (isSheetNumber(v))
            return worksheet_write_number(ws, r, c, serialOf(v), f);
        return isDateType(v) && v.toDateTime().isValid() ? writeText(ws, r, c, dateText(v), f)
                                                          : worksheet_write_blank(ws, r, c, f);
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // NaN and infinity become blanks.
        if (!isSheetNumber(v))
            return worksheet_write_blank(ws, r, c, f);
        return worksheet_write_number(ws, r, c, v.toDouble(), f);
    default:
        // Any other type is written as its toString text; a value that converts to an empty text
        // becomes a blank.
        return writeText(ws, r, c, v.toString(), f);
    }
}

void setColumns(lxw_worksheet *ws, const SheetModel &sheet)
{
    // Both hidden columns and sized columns are set; a hidden column with no width gets
    // LXW_DEF_COL_WIDTH.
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

// Lays the cells out and closes the workbook into its file.
lxw_error writeSheet(const QByteArray &file, const SheetModel &sheet)
{
    lxw_workbook *wb = workbook_new(file.constData());
    // A workbook that cannot be created is reported as LXW_ERROR_CREATING_TMPFILE.
    if (!wb)
        return LXW_ERROR_CREATING_TMPFILE;
    const QByteArray name = sheet.name.toUtf8();
    // An empty name takes the library's default sheet name; a name the library refuses is retried
    // with the default.
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
    if (!ws)
        ws = workbook_add_worksheet(wb, nullptr);
    Formats formats(wb);
    lxw_error err = LXW_NO_ERROR;
    // Merges are written first, with an empty text and the top-left cell's style; the cell loop
    // below then writes the top-left value into the merged area.
    for (const CellRange &m : sheet.merges()) {
        const Cell *first = sheet.find(m.row1, m.col1);
        const CellStyle style = first ? first->style : CellStyle();
        err = worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                    lxw_col_t(m.col2 - 1), "", formats.of(style));
        // The first error stops the merges, and the cell loop is then skipped.
        if (err != LXW_NO_ERROR)
            break;
    }
    const auto &cells = sheet.cells();
    for (auto it = cells.begin(); err == LXW_NO_ERROR && it != cells.end(); ++it)
        err = writeCell(ws, it.key().first, it.key().second, it.value().value, formats.of(it.value().style));
    // Column settings are applied even after an error.
    setColumns(ws, sheet);
    // The workbook is always closed so that it is freed; an earlier error is reported in
    // preference to the close result.
    const lxw_error closed = workbook_close(wb);
    return err != LXW_NO_ERROR ? err : closed;
}

} // namespace

bool isSheetNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QTime:
        return v.toTime().isValid();
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        // Dates and date-times must be valid and lie within kFirstSheetDay..kLastSheetDay;
        // time-of-day does not matter.
        return d.isValid() && d >= kFirstSheetDay && d <= kLastSheetDay;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integer types are always finite, so they always count as sheet numbers.
        return true;
    default:
        return false;
    }
}

bool writeWorkbook(const QString &path, const SheetModel &sheet, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // A name of its own beside the path, so a failed write leaves neither a part nor a lost file.
    const QFileInfo target(path);
    // The temporary file sits in the same folder under a hidden name: report.xlsx becomes
    // something like .report.xlsx.abc123, so the rename stays in one folder.
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName()
                                                      + QStringLiteral(".XXXXXX")));
    // Opening creates the file and reserves the name; it is closed again so that the library can
    // write to it by name.
    if (!part.open())
        return fail(part.errorString());
    part.close();
    const lxw_error err = writeSheet(QFile::encodeName(part.fileName()), sheet);
    // On this error return, part's destructor removes the temporary file, because autoRemove is
    // still on.
    if (err != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(err)));
    // The part was made for the owner alone; the workbook is an ordinary file.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    // The finished file is moved onto the path; on failure the errno text is reported, and the
    // temporary file is again removed by the destructor.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name no longer exists after the rename; this keeps the destructor from
    // removing anything by it.
    part.setAutoRemove(false);
    return true;
}

} // namespace core::excel
