#pragma once
// The columns of a grid view, by field name: what a form designs and what a layout file stores.
#include <QString>

namespace core::grid {

struct GridColumn {
    QString FieldName;
    QString Caption; // empty: the field's display label
    int Width = 0;   // 0: the view's default
    bool Visible = true;
};

// One sorted column, in the order the sorts were set.
struct SortKey {
    QString FieldName;
    bool Descending = false;
    bool operator==(const SortKey &o) const = default;
};

} // namespace core::grid
