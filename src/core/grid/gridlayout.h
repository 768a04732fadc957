#pragma once
// The layout storage of the grid views: a view's columns in an ini file (through the project's
// ini class), one section per view named after it and one key per field, whose value holds
// visible, width, position, sort direction and sort order: "1,80,0,asc,0"; a column that is not
// sorted has empty last parts ("1,120,1,,"). The grid designs of the report design front end
// and the layout files of the list forms both use it.
#include "core/grid/gridcolumn.h"
#include "platform/text/ini.h"

#include <QList>
#include <QString>

#include <optional>


namespace core::grid {

class GridView;

struct ColumnLayout {
    QString field;
    bool visible = true;
    int width = 0;
    int position = 0;
    bool sorted = false;
    bool descending = false;
    int sortOrder = -1;
    bool operator==(const ColumnLayout &o) const = default;
};

// The value of a field's key, and back; a value that cannot be read gives nothing.
QString columnLayoutText(const ColumnLayout &c);
std::optional<ColumnLayout> parseColumnLayout(const QString &field, const QString &text);

// The view's layout as stored: its columns in view order (hidden ones too) with their sorts.
QList<ColumnLayout> viewLayout(const GridView &view);
// The columns and sort keys a stored layout gives a view that has these fields: the stored
// fields by their positions (kept even when the view lacks them, so they come back with the
// field), then the view's other fields as they stand.
struct AppliedLayout {
    QList<GridColumn> columns;
    QList<SortKey> sorting;
};
AppliedLayout applyLayout(const QList<ColumnLayout> &stored, const QList<GridColumn> &current);

// Replaces the section of the view in the file in one atomic write (or joins the update open on
// the file); false when the file cannot be written.
bool StoreGridLayout(const GridView &view, nvx::IniFile &ini, const QString &section);
// The stored layout of the section; empty when the file has none.
QList<ColumnLayout> ReadGridLayout(const nvx::IniFile &ini, const QString &section);
// Restores the view from the section; false when the file holds no layout for it.
bool RestoreGridLayout(GridView &view, const nvx::IniFile &ini, const QString &section);
// The lines of the file that cannot be used: lines of no ini shape, and keys of the sections
// whose value reads as no column layout.
QList<nvx::IniFile::Line> UnreadableLayoutLines(const nvx::IniFile &ini, const QStringList &sections);

} // namespace core::grid
