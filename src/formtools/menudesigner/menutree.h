#pragma once
// The tree of the menu designer: a node per menu item, moved by dragging within the tree. The
// window decides which captions may be edited and which nodes a dragged node may land on.
#include <QTreeWidget>

#include <functional>

namespace formtools {

class MenuTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit MenuTree(QWidget *parent = nullptr);

    // Whether the cell may be edited; unset: none may.
    std::function<bool(QTreeWidgetItem *node, int column)> OnEditing;
    // Whether a node may be dropped over this one; unset: over any.
    std::function<bool(QTreeWidgetItem *over)> OnDragOver;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool mayDropAt(const QPoint &pos) const;
};

} // namespace formtools
