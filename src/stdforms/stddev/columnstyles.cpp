/*
 * Picks the background of a grid cell from the kind of field behind its column: lookup fields get
 * one colour, calculated fields another, and data fields none, so the stripe shows. The delegate
 * resolves the cell's column to a dataset field through the DDSetModel. It then sets the brush
 * after the striped base class has set its own, and leaves selected cells untouched.
 */
#include "stdforms/stddev/columnstyles.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"

namespace stdforms {

QColor ColumnContentColor(const core::Field &field)
{
    switch (field.Kind) {
    case core::FieldClass::Lookup:
        return kStyleFilterColor;
    case core::FieldClass::Calculated:
        return kSCalculatedColor;
    case core::FieldClass::Data:
        break;
    }
    return {};
}

QColor ColumnStyleDelegate::contentColor(const QModelIndex &index) const
{
    const auto *model = qobject_cast<const core::DDSetModel *>(index.model());
    const core::DataSet *ds = model ? model->dataSet() : nullptr;
    const int fi = model ? model->fieldIndex(index.column()) : -1;
    // Any other model, a column the model maps to no field (a negative index), or an index past
    // the field count gives an invalid colour, so the stripe stays.
    if (!ds || fi < 0 || fi >= ds->FieldCount())
        return {};
    return ColumnContentColor(*ds->Fields(fi));
}

void ColumnStyleDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    core::StripedRowDelegate::initStyleOption(option, index);
    // Returning before the colour is applied keeps the selection highlight visible.
    if (option->state.testFlag(QStyle::State_Selected))
        return;
    const QColor color = contentColor(index);
    if (color.isValid())
        option->backgroundBrush = color;
}

} // namespace stdforms
