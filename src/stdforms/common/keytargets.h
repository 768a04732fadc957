#pragma once
// Where a key of a list form lands: both bases see every key first and look up from the focus
// to tell a grid, a combo box or a cell editor apart.
#include <QWidget>

namespace stdforms {

// The focused widget, or the nearest of its ancestors within its window, of type T.
template <typename T>
T *UpFrom(QWidget *focus)
{
    for (QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto *found = qobject_cast<T *>(w))
            return found;
    return nullptr;
}

// The focus is in an editor a grid opened on one of its cells (its parent is the grid's viewport).
bool InCellEditor(QWidget *focus);

inline bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace stdforms
