#pragma once
// The grid's spreadsheet export: what the view shows (visible columns in view order, the rows
// its filter lets through) as typed cells under a row of captions, written as .xlsx through
// the sheet writer.
#include <QString>

namespace core::excel {
class SheetModel;
}
namespace core::grid {
class GridView;
}

namespace reports::design {

void fillGridSheet(core::excel::SheetModel &sheet, const core::grid::GridView &view);
// False with the writer's reason in *error when the file cannot be written.
bool exportGridToXlsx(const core::grid::GridView &view, const QString &path, QString *error = nullptr);

} // namespace reports::design
