#pragma once
// The TDMENU rows of one form as a tree, read before the menu is touched, so a statement that
// fails leaves the menu as it was.
#include <QList>
#include <QString>

namespace core::usermenu {

struct MenuRow {
    qint64 id = 0;
    QString caption;
    QList<MenuRow> children;
};

// How deep submenus go; rows below are left out and named.
constexpr int kMostMenuDepth = 32;

// The statements of the rebuild, as the menu designer's rows are read.
QString TopRowsSql(const QString &formName);
QString ChildRowsSql(qint64 parentId, const QString &formName);

// The form's rows, each with its children to any depth, one statement per row read. False when a
// statement failed (its error has been reported).
bool ReadMenuRows(const QString &formName, QList<MenuRow> &rows);

// The form's rows that the tree does not reach (a parent that is no row of the form, a parent
// that is no number, parents that come back to the row, rows too deep), each named with why; empty when every
// row is in the tree or the rows cannot be read.
QStringList UnreachedMenuRows(const QString &formName, const QList<MenuRow> &tree);

} // namespace core::usermenu
