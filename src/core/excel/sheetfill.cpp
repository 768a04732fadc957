/*
 * Copies a dataset's records into a SheetModel as typed, styled cells and writes the title block
 * above them. fillFromDataSet opens the dataset if needed and picks its columns. It writes their
 * titles in kColumnTitleRow, then walks every record under a WalkGuard, which hides the views and
 * returns to the starting record; each column's width is gathered during the walk and set once at
 * the end. writeTitleBlock places the date and time in the last column's letter and merges the
 * title across to it; formIsOpen searches the application's widgets by name.
 */
#include "core/excel/sheetfill.h"

#include "core/dataset/dataset.h"
#include "core/dataset/passwordcolumns.h"
#include "core/excel/excelnames.h"
#include "core/excel/numberformats.h"
#include "core/excel/sheetstyles.h"
#include "core/fsdm/globals.h"
#include "platform/text/formats.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include <algorithm>

namespace core::excel {

namespace {

// Caps a column's width in characters, so a long text column cannot stretch the sheet: a
// 75-character text gives min(60, 77) = 60.
constexpr double kMaxWidth = 60;

// fieldCell writes the field's format into style.numFormat, so each data cell carries its own
// number format on top of dataStyle.
QVariant cellValue(const Field &f, CellStyle &style)
{
    return fieldCell(f, f.Value(), &style.numFormat);
}

// An estimate of the shown characters for the column width: 19 for any date kind, the length of a
// date with time such as "dd.mm.yyyy hh:mm:ss"; a number as nvx::formatNumber renders it, with 0
// decimals for integer kinds and 2 otherwise; the text length for the rest.
int shownLength(const QVariant &v, const Field &f)
{
    if (isDateKind(f.DataType))
        return 19;
    if (isNumericKind(f.DataType))
        return int(nvx::formatNumber(v.toDouble(), isIntegerKind(f.DataType) ? 0 : 2).size());
    return int(v.toString().size());
}

// Restores the record and the views when the copy ends, also after an error.
class WalkGuard
{
public:
    // The bookmark is taken before the views are disabled, so it marks the record the user had
    // before the walk.
    explicit WalkGuard(DataSet &ds) : m_ds(ds), m_mark(ds.GetBookmark()) { ds.DisableControls(); }
    ~WalkGuard()
    {
        // Only a non-empty bookmark that still points to a record is restored; otherwise the
        // dataset stays where the walk left it.
        if (m_mark && m_ds.BookmarkValid(m_mark))
            m_ds.GotoBookmark(m_mark);
        // Runs whatever happens, including when an exception leaves fillFromDataSet, so the views
        // are never left disabled.
        m_ds.EnableControls();
    }

private:
    DataSet &m_ds;
    Bookmark m_mark;
};

} // namespace

FilledSheet fillFromDataSet(SheetModel &sheet, DataSet &ds, bool visibleOnly)
{
    // A closed dataset is opened here and stays open afterwards.
    if (!ds.Active())
        ds.Open();
    QList<Field *> fields;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        Field *f = ds.Fields(i);
        // With visibleOnly false every field except the password columns is taken; with it true,
        // hidden fields are skipped as well.
        if ((!visibleOnly || f->Visible) && !isPasswordColumn(f->FieldName))
            fields << f;
    }
    QVector<int> widths(fields.size());
    for (int c = 0; c < fields.size(); ++c) {
        sheet.set(kColumnTitleRow, c + 1, fields[c]->DisplayName(), columnStyle());
        // Each width starts at the title's length, so a column of short values still shows its
        // whole title.
        widths[c] = int(fields[c]->DisplayName().size());
    }
    // Made after the titles and just before First(), so the guard holds the position from before
    // the walk.
    WalkGuard guard(ds);
    int row = kFirstDataRow;
    // row advances with every Next, so after the loop row - kFirstDataRow is the record count: 3
    // records leave row at 9, giving 3.
    for (ds.First(); !ds.Eof(); ds.Next(), ++row) {
        for (int c = 0; c < fields.size(); ++c) {
            CellStyle style = dataStyle();
            const QVariant v = cellValue(*fields[c], style);
            sheet.set(row, c + 1, v, style);
            widths[c] = std::max(widths[c], shownLength(v, *fields[c]));
        }
    }
    for (int c = 0; c < fields.size(); ++c)
        sheet.setColumnWidth(c + 1, std::min(kMaxWidth, widths[c] + 2.0));
    return {int(fields.size()), row - kFirstDataRow};
}

void writeTitleBlock(SheetModel &sheet, int lastColumn, const QString &title)
{
    // The letter of lastColumn names the cells for the date and time and the end of the title
    // range.
    const QString last = ExcelColumnName(lastColumn);
    CellStyle right = titleStyle();
    right.align = Align::Right;
    sheet.set(QStringLiteral("A1"), QStringLiteral("Moravin"), titleStyle());
    sheet.set(QStringLiteral("A2"), HotelName, titleStyle());
    sheet.set(last + QStringLiteral("1"), nvx::formatDate(QDate::currentDate()), right);
    sheet.set(last + QStringLiteral("2"), nvx::formatTime(QTime::currentTime()), right);
    // Shrinks the written header cells to 8 points; restyle changes only cells already written
    // inside the range.
    sheet.restyle(QStringLiteral("A1:Z2"), [](CellStyle &s) { s.size = 8; });
    CellStyle centred = titleStyle();
    centred.align = Align::Centre;
    sheet.set(QStringLiteral("A3"), title.trimmed(), centred);
    // A single column gives A3:A3, which is not merged; a merge needs at least two columns.
    const CellRange titleRange = parseRange(QStringLiteral("A3:") + last + QStringLiteral("3"));
    if (titleRange.col2 > titleRange.col1)
        sheet.merge(titleRange);
    sheet.restyle(QStringLiteral("A3:Z3"), [](CellStyle &s) {
        s.size = 14;
        s.colour = kDarkBlue;
    });
}

bool formIsOpen(const QString &name)
{
    // Without a QApplication there are no widgets to search, so the answer is false.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const auto tops = QApplication::topLevelWidgets();
    // A match is a top-level widget with that name or any widget below one.
    return std::any_of(tops.begin(), tops.end(), [&name](QWidget *w) {
        return w->objectName() == name || w->findChild<QWidget *>(name) != nullptr;
    });
}

} // namespace core::excel
