#pragma once
// The cells of the list forms' grids: striped rows, with the columns of lookup fields in the
// colour of the data module's style cxStyleFilter and those of calculated fields in that of
// cxSCalculated, so people see at once which columns they cannot type into.
#include "core/forms/stripedrows.h"

#include <QColor>

namespace core {
class Field;
}

namespace stdforms {

inline const QColor kStyleFilterColor{0xFF, 0xFF, 0xE1};
inline const QColor kSCalculatedColor{0xE1, 0xF0, 0xFF};

// The content colour of a field's column; invalid for a data field (striped as any other).
QColor ColumnContentColor(const core::Field &field);

class ColumnStyleDelegate : public core::StripedRowDelegate
{
    Q_OBJECT
public:
    using core::StripedRowDelegate::StripedRowDelegate;
    // The colour a cell is drawn on when not selected; invalid: the stripe.
    QColor contentColor(const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace stdforms
