#pragma once
// The conditions of a list form's query as pure functions: the grid's filter tree as SQL, the
// sort order, the date range and the branch condition. What differs between SQL Server and the
// file engine is kept in ListDialect (common/conditions.h, with the value tab).
#include "core/grid/gridcolumn.h"
#include "core/grid/gridfilter.h"
#include "stdforms/common/conditions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

namespace core {
class DataSet;
}

namespace stdforms {

// The grid's filter as a condition on the list dataset's fields; empty when the filter is off or
// holds no condition. Text values become prefix searches (LIKE 'ab%'), blank tests IS NULL and
// IS NOT NULL, a lookup column a sub-select on its lookup table, flags the stored values. Every
// value is quoted. Refuses (nvx::Refusal) a date or time value that does not read, and a value
// holding a NUL.
QString GridFilterSql(const core::FilterCriteria &filter, const core::DataSet &ds, const ListDialect &dialect);

// The ORDER BY of the grid's sorted columns: "A DESC,B"; columns of calculated and lookup fields
// (and of no field) are left out, so the result may be empty.
QString SortOrderText(const QList<core::grid::SortKey> &keys, const core::DataSet &ds);

// Rows whose date column falls on a day of the range, both ends included, whatever their time.
QString DateRangeCondition(const QString &field, const QDate &first, const QDate &last, const ListDialect &dialect);

// Where the branch condition comes from: the branch columns of the form's own list dataset
// (tDBG), the list dataset's mandatory SUBEID, the picker and the logged-in user's branches.
struct BranchSources {
    bool KSKODU = false;
    bool SKODU = false;
    bool SUBEKODU = false;
    bool SUBEIDRequired = false;
    bool pickerShown = false;
    QString pickerValue;
    QString userCodes;
};
// From the field names of the form's own list dataset and of the list dataset, and the list's eSubeZorunlu.
BranchSources BranchSourcesOf(const QStringList &ownFields, const QStringList &listFields, bool subeZorunlu);
// The picker's condition (the last of the four that applies) and then one condition per
// applying column from the user's own branches; two or more are each put in parentheses and
// joined by AND, so no part can widen another.
QString BranchCondition(const BranchSources &sources);

} // namespace stdforms
