#pragma once
// What a grid view shows, read once for its outputs (page painter, HTML export, footer, sheet):
// the visible columns in view order with their captions and widths, and the rows the view's
// filter lets through, in the dataset's order.
#include <QList>
#include <QString>
#include <QStringList>

namespace core::grid {

class GridView;

struct ShownColumn {
    QString field;
    QString caption;
    int width = 0;        // pixels on screen
    bool numeric = false; // numbers are right-aligned
    int modelColumn = -1;
};

struct GridTable {
    QList<ShownColumn> columns;
    QList<QStringList> rows; // cell texts, one per column
    QStringList footer;      // the footer's texts, one per column; empty without a footer
};

QList<ShownColumn> visibleColumns(const GridView &view);
// Model rows the view shows (not hidden by its filter), in order.
QList<int> shownRows(const GridView &view);
// A cell as the outputs write it: the shown text; flags as their field's text ("True", "False").
QString cellText(const GridView &view, int row, int modelColumn);
// The outputs' table: password columns are left out. withFooter: the footer's count and sums too (footerTexts, gridfooter.h).
GridTable gridTable(const GridView &view, bool withFooter = false);

} // namespace core::grid
