#pragma once
// The default list template of a grid: written to TSR\ when the list form has none yet.
#include "core/textreport/template/recordsource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {

namespace grid {
class DBGrid;
}

// A grid column as the template sees it: its title, field, width in pixels and the kind of the
// field in the grid's dataset (none when the dataset lacks the field).
struct GridListColumn {
    QString title;
    QString field;
    int pixels = 0;
    std::optional<ValueKind> kind;
};

// The template's lines: a blank line, three 105-character header lines, the title, a blank line,
// the captions, the dashes and the detail line. Number and boolean fields get the slot prefix
// "|" (messages translated) or ">"; a column is at least as wide as its slot needs.
QStringList GridListDesignLines(const QList<GridListColumn> &columns, const QString &title);

// Writes the template under TSR\ + fileName unless that file exists. A name that is not a plain
// file name refuses; nothing is written then.
void EnsureGridListDesign(const QList<GridListColumn> &columns, const QString &fileName, const QString &title);

// The columns of a data grid as it shows them (as set while its dataset has no fields): the
// title caption or the field's display label, and the field's kind where the dataset has it.
QList<GridListColumn> GridListColumns(const grid::DBGrid &grid);
void EnsureGridListDesign(const grid::DBGrid &grid, const QString &fileName, const QString &title);

} // namespace core
