#pragma once
// The cell delegate of DBGrid: each cell is drawn with what the grid's draw hook leaves in its
// DrawCellInfo; editors follow the column (none when read-only, a line edit with a "..." button
// for an ellipsis column, the field's edit mask as input mask).
#include <QStyledItemDelegate>

namespace core::grid {

class DBGrid;

class DBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DBGridDelegate(DBGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
};

} // namespace core::grid
