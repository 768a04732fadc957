#pragma once
// The grid's HTML export: what the view shows (visible columns in view order, the rows its
// filter lets through, the footer) as one UTF-8 page with a table, every text escaped.
#include "core/grid/gridcontent.h"

#include <QString>

namespace core::grid {

class GridView;

QString gridHtml(const GridTable &table, const QString &title);
// Writes the view to the file; false with the reason in *error when it cannot be written.
bool exportGridToHtml(const GridView &view, const QString &path, const QString &title, QString *error = nullptr);

} // namespace core::grid
