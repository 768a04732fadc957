#pragma once
// The filter rule of the views out of grid mode: whether a row of the dataset passes a filter
// list. Text conditions are prefix searches with % and _ as wildcards, as the server's LIKE.
#include "core/grid/gridfilter.h"

namespace core {
class DataSet;
}

namespace core::grid {

bool listMatches(const FilterList &list, const DataSet &ds, int row, bool caseInsensitive);
// SQL LIKE over a text: % any run, _ one character; the whole text must match.
bool likeMatches(const QString &text, const QString &pattern, bool caseInsensitive);

} // namespace core::grid
