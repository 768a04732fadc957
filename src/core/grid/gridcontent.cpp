/*
 * Reads what a grid view shows into plain lists for its outputs. visibleColumns walks the header
 * in visual order, shownRows fetches the whole query and then lists the rows the view does not
 * hide, and cellText gives each cell's text. gridTable ties them together. It drops password
 * columns first, so the rows and footer are built only over the columns that remain, and it takes
 * the footer from footerTexts lined up with those columns.
 */
#include "core/grid/gridcontent.h"

#include "core/dataset/dataset.h"
#include "core/dataset/passwordcolumns.h"
#include "core/grid/gridfooter.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"

#include <QHeaderView>

namespace core::grid {

QList<ShownColumn> visibleColumns(const GridView &view)
{
    QList<ShownColumn> out;
    const QHeaderView *header = view.horizontalHeader();
    const GridModel *model = view.gridModel();
    const DataSet *ds = view.dataSet();
    // The visual index follows what the user sees after moving columns, and logicalIndex maps it
    // back to the model column, so a column dragged to the front comes first here.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        ShownColumn c;
        c.modelColumn = logical;
        c.field = model->fieldOfColumn(logical);
        c.caption = model->headerData(logical, Qt::Horizontal).toString();
        c.width = header->sectionSize(logical);
        const int fi = model->fieldIndex(logical);
        // numeric stays false when the view has no dataset or the model column maps to no field
        // (fieldIndex below zero).
        c.numeric = ds && fi >= 0 && isNumericKind(ds->Fields(fi)->DataType);
        out << c;
    }
    return out;
}

QList<int> shownRows(const GridView &view)
{
    // Outputs and sums cover every row of the query, also those not read for the screen yet.
    if (DataSet *ds = view.dataSet(); ds && ds->Active())
        ds->fetchAll();
    QList<int> rows;
    const int count = view.gridModel()->rowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r)
        if (!view.isRowHidden(r))
            rows << r;
    return rows;
}

QString cellText(const GridView &view, int row, int modelColumn)
{
    const GridModel *model = view.gridModel();
    const DataSet *ds = view.dataSet();
    const int fi = model->fieldIndex(modelColumn);
    // Flags go through the field's own text instead of the model's display text, so every output
    // writes them the same way.
    if (ds && fi >= 0 && ds->Fields(fi)->DataType == FieldKind::Boolean)
        return ds->Fields(fi)->textOf(ds->valueAt(row, fi));
    return model->data(model->index(row, modelColumn)).toString();
}

GridTable gridTable(const GridView &view, bool withFooter)
{
    GridTable t;
    // Outputs never carry a password column.
    for (const ShownColumn &c : visibleColumns(view))
        if (!isPasswordColumn(c.field))
            t.columns << c;
    const QList<int> rows = shownRows(view);
    t.rows.reserve(rows.size());
    for (int r : rows) {
        QStringList cells;
        cells.reserve(t.columns.size());
        for (const ShownColumn &c : std::as_const(t.columns))
            cells << cellText(view, r, c.modelColumn);
        t.rows << cells;
    }
    // The footer's first cell is always the record count, whatever that column holds. The others
    // are looked up by upper-case field name and stay empty where a column has no sum.
    if (withFooter && !t.columns.isEmpty()) {
        const FooterTexts f = footerTexts(view);
        t.footer << f.count;
        for (int i = 1; i < t.columns.size(); ++i)
            t.footer << f.sums.value(t.columns[i].field.toUpper());
    }
    return t;
}

} // namespace core::grid
