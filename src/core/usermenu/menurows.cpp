#include "core/usermenu/menurows_p.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"

#include <QSet>

#include <memory>

namespace core::usermenu {

namespace {

// Opens the statement on a dataset of its own; null when it failed (reported by OpenNewQuery).
std::unique_ptr<TDDSet> openRows(const QString &sql)
{
    TDDSet *raw = nullptr;
    OpenNewQuery(sql, raw);
    std::unique_ptr<TDDSet> ds(raw);
    if (!ds || !ds->Active())
        return nullptr;
    return ds;
}

// The rows of the statement and, below each, its children. The ids on the path from the menu bar
// are skipped: a row whose children come back to it (MENUID 0 reads every top-level row as its
// child, a cycle of parents) would otherwise recurse without end. Rows deeper than
// kMostMenuDepth are not read: the tree is walked again by recursion everywhere it is used.
bool readLevel(const QString &sql, const QString &formName, QSet<qint64> &path, QList<MenuRow> &rows)
{
    if (path.size() >= kMostMenuDepth)
        return true;
    QList<MenuRow> level;
    {
        const std::unique_ptr<TDDSet> ds = openRows(sql);
        if (!ds)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            level.append(MenuRow{ds->FieldByName(QStringLiteral("MENUID"))->AsLargeInt(),
                                 ds->FieldByName(QStringLiteral("CAPTION"))->AsString(), {}});
    }
    for (MenuRow &row : level) {
        if (path.contains(row.id))
            continue;
        path.insert(row.id);
        const bool read = readLevel(ChildRowsSql(row.id, formName), formName, path, row.children);
        path.remove(row.id);
        if (!read)
            return false;
        rows.append(std::move(row));
    }
    return true;
}

} // namespace

QString TopRowsSql(const QString &formName)
{
    return QStringLiteral("SELECT * FROM TDMENU WHERE (USTMENU=0 OR USTMENU IS NULL) AND  FORMADI=") + SqlQuote(formName);
}

QString ChildRowsSql(qint64 parentId, const QString &formName)
{
    // The 0 before the id leaves the number as it is.
    return QStringLiteral("SELECT * FROM TDMENU WHERE USTMENU=0") + QString::number(parentId)
        + QStringLiteral(" AND  FORMADI=") + SqlQuote(formName);
}

namespace {

void collectIds(const QList<MenuRow> &rows, QSet<qint64> &ids)
{
    for (const MenuRow &r : rows) {
        ids.insert(r.id);
        collectIds(r.children, ids);
    }
}

} // namespace

QStringList UnreachedMenuRows(const QString &formName, const QList<MenuRow> &tree)
{
    QSet<qint64> reached;
    collectIds(tree, reached);
    struct Stored {
        qint64 id;
        QString caption;
        QString parent;
    };
    QList<Stored> stored;
    QSet<qint64> ids;
    try {
        const std::unique_ptr<TDDSet> ds = openRows(
            QStringLiteral("SELECT MENUID, CAPTION, USTMENU FROM TDMENU WHERE FORMADI=") + SqlQuote(formName)
            + QStringLiteral(" ORDER BY MENUID"));
        if (!ds)
            return {};
        for (ds->First(); !ds->Eof(); ds->Next()) {
            stored.append({ds->Fields(0)->AsLargeInt(), ds->Fields(1)->AsString(), ds->Fields(2)->AsString().trimmed()});
            ids.insert(stored.last().id);
        }
    } catch (const std::exception &) {
        return {};
    }
    QStringList out;
    for (const Stored &row : std::as_const(stored)) {
        if (reached.contains(row.id))
            continue;
        bool number = false;
        const qint64 parent = row.parent.toLongLong(&number);
        QString why;
        if (!number)
            why = QStringLiteral("USTMENU sayı değil: '%1'").arg(row.parent);
        else if (!ids.contains(parent))
            why = QStringLiteral("üst menü %1 yok").arg(parent);
        else if (reached.contains(parent))
            why = QStringLiteral("menüler en çok %1 düzey iç içe olabilir").arg(kMostMenuDepth);
        else
            why = QStringLiteral("üst menü %1 menüye ulaşmıyor").arg(parent);
        out << QStringLiteral("MENUID %1 (%2): ").arg(row.id).arg(row.caption) + why;
    }
    return out;
}

bool ReadMenuRows(const QString &formName, QList<MenuRow> &rows)
{
    QSet<qint64> path;
    return readLevel(TopRowsSql(formName), formName, path, rows);
}

} // namespace core::usermenu
