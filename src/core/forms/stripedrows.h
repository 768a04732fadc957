#pragma once
// Striped rows for the list grids: odd records on the window colour, even ones on light grey,
// text in the window text colour; selected rows keep the grid's own colours.
#include <QStyledItemDelegate>

namespace core {

// The background of a record (record numbers count from 1).
QColor StripeColor(int recordNo, const QPalette &palette);

// Prepares a cell's option: the stripe and the text colour unless the row is selected.
void DrawStripedCell(QStyleOptionViewItem &option, const QModelIndex &index);

// The delegate that paints every cell of a grid striped; set it on any item view.
class StripedRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace core
