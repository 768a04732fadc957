/*
 * Copies what a grid view shows into one workbook sheet: a bold caption row, then one row per
 * shown record with cells typed by core::excel::fieldCell. exportGridToXlsx fills a sheet named
 * Sheet1 this way and writes it with writeWorkbook.
 */
#include "reports/querydesign/gridsheet.h"

#include "core/dataset/dataset.h"
#include "core/excel/excelnames.h"
#include "core/excel/numberformats.h"
#include "core/excel/sheetmodel.h"
#include "core/excel/xlsxwrite.h"
#include "core/grid/gridcontent.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"

#include <QDateTime>

namespace reports::design {


namespace {

QVariant typedValue(const core::Field &f, const QVariant &v, core::excel::CellStyle &style)
{
    // fieldCell gets the style's number format to fill, so each cell carries the format of its
    // field.
    return core::excel::fieldCell(f, v, &style.numFormat);
}

} // namespace

void fillGridSheet(core::excel::SheetModel &sheet, const core::grid::GridView &view)
{
    const core::grid::GridTable table = core::grid::gridTable(view);
    const core::DataSet *ds = view.dataSet();
    const core::grid::GridModel *model = view.gridModel();
    core::excel::CellStyle caption;
    caption.bold = true;
    for (int c = 0; c < table.columns.size(); ++c) {
        sheet.set(1, c + 1, table.columns[c].caption, caption);
        // Sheet columns are 1-based. Width is the pixel width over 7, bounded to 8..60, so 140 px
        // gives 20 and 30 px gives 8.
        sheet.setColumnWidth(c + 1, qBound(8.0, table.columns[c].width / 7.0, 60.0));
    }
    // Without a dataset only the caption row is written.
    if (!ds)
        return;
    const QList<int> rows = core::grid::shownRows(view);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < table.columns.size(); ++c) {
            const int fi = model->fieldIndex(table.columns[c].modelColumn);
            // A view column with no dataset field is left empty.
            if (fi < 0)
                continue;
            core::excel::CellStyle style;
            const QVariant v = typedValue(*ds->Fields(fi), ds->valueAt(rows[r], fi), style);
            // Null values create no cell. Record r lands on sheet row r+2, below the captions.
            if (!v.isNull())
                sheet.set(r + 2, c + 1, v, style);
        }
}

bool exportGridToXlsx(const core::grid::GridView &view, const QString &path, QString *error)
{
    core::excel::SheetModel sheet;
    sheet.name = QStringLiteral("Sheet1");
    fillGridSheet(sheet, view);
    return core::excel::writeWorkbook(path, sheet, error);
}

} // namespace reports::design
