#include "core/forms/stripedrows.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace core {

QColor StripeColor(int recordNo, const QPalette &palette)
{
    return recordNo % 2 != 0 ? palette.color(QPalette::Base) : QColor(230, 230, 230);
}

void DrawStripedCell(QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!index.isValid() || option.state.testFlag(QStyle::State_Selected))
        return;
    // The grid's own palette: a colour role of the model must not change the stripe's text colour.
    const QPalette grid = option.widget ? option.widget->palette() : QGuiApplication::palette();
    option.backgroundBrush = StripeColor(index.row() + 1, grid);
    option.palette.setColor(QPalette::Text, grid.color(QPalette::Text));
}

void StripedRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    DrawStripedCell(*option, index);
}

} // namespace core
