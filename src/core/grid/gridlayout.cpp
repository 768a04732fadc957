/*
 * Converts a view's columns and sorts into per-field ini values and back. viewLayout reads the
 * view, columnLayoutText formats each entry and StoreGridLayout writes the section. On the way
 * back, ReadGridLayout parses each key with parseColumnLayout and drops values it cannot read.
 * applyLayout then merges the result with the view's current columns, and RestoreGridLayout sets
 * the columns and then the sorting. UnreadableLayoutLines uses the same parser to report what
 * reading would drop.
 */
#include "core/grid/gridlayout.h"

#include "core/grid/gridview.h"
#include "platform/text/ini.h"

#include <algorithm>

namespace core::grid {

QString columnLayoutText(const ColumnLayout &c)
{
    QStringList parts{c.visible ? QStringLiteral("1") : QStringLiteral("0"), QString::number(c.width),
                      QString::number(c.position)};
    // Unsorted columns still get two empty trailing parts, so every written value has five parts,
    // e.g. "1,120,1,,".
    if (c.sorted)
        parts << (c.descending ? QStringLiteral("desc") : QStringLiteral("asc")) << QString::number(c.sortOrder);
    else
        parts << QString() << QString();
    return parts.join(QLatin1Char(','));
}

std::optional<ColumnLayout> parseColumnLayout(const QString &field, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A blank key or fewer than three parts rejects the entry. Parts four and five are optional.
    if (field.trimmed().isEmpty() || parts.size() < 3)
        return std::nullopt;
    ColumnLayout c;
    c.field = field.trimmed();
    bool okWidth = false, okPosition = false;
    const QString visible = parts[0].trimmed();
    if (visible != u"0" && visible != u"1")
        return std::nullopt;
    c.visible = visible == u"1";
    c.width = parts[1].trimmed().toInt(&okWidth);
    c.position = parts[2].trimmed().toInt(&okPosition);
    if (!okWidth || !okPosition || c.width < 0 || c.position < 0)
        return std::nullopt;
    const QString direction = parts.value(3).trimmed().toLower();
    bool okOrder = false;
    const int order = parts.value(4).trimmed().toInt(&okOrder);
    // A bad or missing direction or order leaves the column unsorted but still accepted:
    // "1,80,0,up,2" reads as visible, width 80, position 0, no sort.
    if ((direction == u"asc" || direction == u"desc") && okOrder && order >= 0) {
        c.sorted = true;
        c.descending = direction == u"desc";
        c.sortOrder = order;
    }
    return c;
}

QList<ColumnLayout> viewLayout(const GridView &view)
{
    QList<ColumnLayout> out;
    const QList<SortKey> sorts = view.sorting();
    int position = 0;
    for (const GridColumn &g : view.shownColumns()) {
        ColumnLayout c;
        c.field = g.FieldName;
        c.visible = g.Visible;
        c.width = g.Width;
        // Positions are numbered from 0 in view order, hidden columns included.
        c.position = position++;
        // sortOrder is the index in the view's sort list. If a field is listed twice, the later
        // entry wins.
        for (int i = 0; i < sorts.size(); ++i)
            if (sorts[i].FieldName.compare(c.field, Qt::CaseInsensitive) == 0) {
                c.sorted = true;
                c.descending = sorts[i].Descending;
                c.sortOrder = i;
            }
        out << c;
    }
    return out;
}

AppliedLayout applyLayout(const QList<ColumnLayout> &stored, const QList<GridColumn> &current)
{
    QList<ColumnLayout> byPosition = stored;
    // stable_sort keeps file order among equal positions, so columns that share a position keep
    // the order in which the file lists them.
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const ColumnLayout &a, const ColumnLayout &b) { return a.position < b.position; });
    AppliedLayout out;
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const ColumnLayout &c : std::as_const(byPosition)) {
        GridColumn g;
        g.FieldName = c.field;
        g.Visible = c.visible;
        g.Width = c.width;
        // A stored field found in the view takes the view's spelling and caption. A field not
        // found keeps the stored name with an empty caption.
        for (const GridColumn &now : current)
            if (same(now.FieldName, c.field)) {
                g.FieldName = now.FieldName;
                g.Caption = now.Caption;
            }
        out.columns << g;
    }
    // View columns with no stored entry are appended after the stored ones, in their current order
    // and with their current visibility and width.
    for (const GridColumn &now : current) {
        const bool storedToo = std::any_of(byPosition.begin(), byPosition.end(),
                                           [&](const ColumnLayout &c) { return same(c.field, now.FieldName); });
        if (!storedToo)
            out.columns << now;
    }
    QList<ColumnLayout> sorted;
    // Sort keys come from the stored list, so a sorted field the view lacks still yields a sort
    // key.
    for (const ColumnLayout &c : stored)
        if (c.sorted)
            sorted << c;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ColumnLayout &a, const ColumnLayout &b) { return a.sortOrder < b.sortOrder; });
    for (const ColumnLayout &c : std::as_const(sorted))
        out.sorting << SortKey{c.field, c.descending};
    return out;
}

bool StoreGridLayout(const GridView &view, nvx::IniFile &ini, const QString &section)
{
    // The section is replaced in one write: never a file with half a layout.
    nvx::IniUpdate update(ini.path());
    // Erasing the section first drops the keys of fields that are no longer in the view.
    ini.eraseSection(section);
    bool ok = true;
    for (const ColumnLayout &c : viewLayout(view))
        ok = ini.writeString(section, c.field, columnLayoutText(c)) && ok;
    return ok && update.commit();
}

QList<ColumnLayout> ReadGridLayout(const nvx::IniFile &ini, const QString &section)
{
    QList<ColumnLayout> out;
    for (const nvx::IniFile::Entry &e : ini.entries(section))
        if (const auto c = parseColumnLayout(e.key, e.value))
            out << *c;
    return out;
}

QList<nvx::IniFile::Line> UnreadableLayoutLines(const nvx::IniFile &ini, const QStringList &sections)
{
    QList<nvx::IniFile::Line> out = ini.badLines();
    for (const QString &section : sections)
        for (const nvx::IniFile::Entry &e : ini.entries(section))
            if (!parseColumnLayout(e.key, e.value))
                out << e.line;
    // Bad lines and unreadable entries are merged into file order by line number.
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.number < b.number; });
    return out;
}

bool RestoreGridLayout(GridView &view, const nvx::IniFile &ini, const QString &section)
{
    const QList<ColumnLayout> stored = ReadGridLayout(ini, section);
    // An empty result, whether the section is missing or every entry is unreadable, leaves the
    // view untouched.
    if (stored.isEmpty())
        return false;
    const AppliedLayout applied = applyLayout(stored, view.shownColumns());
    view.setColumns(applied.columns);
    view.setSorting(applied.sorting);
    return true;
}

} // namespace core::grid
