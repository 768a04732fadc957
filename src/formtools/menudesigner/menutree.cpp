/*
 * A tree widget whose in-place editing and drops are gated by two callbacks that the owning window
 * sets. edit asks OnEditing before any editor opens, and drag moves and drops over a node ask
 * OnDragOver. Items move only within the tree, one selected at a time.
 */
#include "formtools/menudesigner/menutree.h"

#include <QDropEvent>

namespace formtools {

MenuTree::MenuTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
}

bool MenuTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only a trigger that would open an editor asks; the view also calls this for other keys.
    if (index.isValid() && trigger != NoEditTriggers) {
        QTreeWidgetItem *node = itemFromIndex(index);
        // An unset OnEditing refuses every edit.
        if (!OnEditing || !OnEditing(node, index.column()))
            return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

bool MenuTree::mayDropAt(const QPoint &pos) const
{
    QTreeWidgetItem *over = itemAt(pos);
    // Empty space below the nodes is always allowed; only a node can refuse.
    return !over || !OnDragOver || OnDragOver(over);
}

void MenuTree::dragMoveEvent(QDragMoveEvent *event)
{
    // The base runs first, so its own refusal stands and this check can only narrow what it
    // accepts.
    QTreeWidget::dragMoveEvent(event);
    if (event->isAccepted() && !mayDropAt(event->position().toPoint()))
        event->ignore();
}

void MenuTree::dropEvent(QDropEvent *event)
{
    // Checked again at the drop itself, so the move lands only on a place the callback allows.
    if (!mayDropAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
}

} // namespace formtools
