#pragma once
// The list query of the older list form base as a pure function: the texts of the filter edits,
// the sort column, the tab and extra filters and the list dataset's e-properties give its WHERE
// condition, its row limit and its SELECT. The form gathers the input (tfstdado_refresh.cpp).
#include "core/db/dbtypes.h"
#include "core/dataset/field.h"
#include "stdforms/common/conditions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace stdforms::stdado {

// One list column with what its filter edit holds.
struct ListQueryColumn {
    QString fieldName;
    core::FieldKind kind = core::FieldKind::String;
    core::FieldClass cls = core::FieldClass::Data;
    // Lookup fields: key fields of the list, key fields and table of the lookup, its result field.
    QString keyFields;
    QString lookupKeyFields;
    QString lookupTable;
    QString lookupResultField;
    bool hasEdit = false; // no edit on the filter strip: no condition
    QString text;
};

// The column of a list field, without its edit's text.
ListQueryColumn QueryColumnOf(const core::Field &field);

struct ListQueryInput {
    QList<ListQueryColumn> columns;
    QString sortColumn; // field of the marked column; empty: none
    QString tabFilter;
    QString extraFilter; // free SQL behind its password
    // The list dataset's e-properties.
    QString tableName;
    QString filter;
    QString order;
    QString selectColumns;
    bool distinct = false;
    QString recordCount; // ListRecordCount
    ListDialect dialect;
    bool dateFilterOn = false;
    QString dateFieldName;
    bool dateFieldHasTime = false;
    // The list has MADI2 and the parameter says to look for a name in both persons.
    bool bothPersons = false;
    QDate today; // short dates read in its year
};

struct ListQuery {
    QString where; // ListWhere
    QString top;   // eTop: empty when the list is filtered
    QString select;
};

// A typed filter text split into its operator (" >= " ...; empty when none) and its value.
struct FilterText {
    QString op;
    QString value;
    bool operator==(const FilterText &o) const = default;
};
FilterText SplitOperator(const QString &text);

// A value shorter than six characters read as a date and time: "5.3" is 5 March of the year,
// "12:30" a time on day 0 (30.12.1899).
std::optional<QDateTime> ReadShortDateTime(const QString &value, int year);
// A date typed as "dd.MM" (of the year) or "dd.MM.yyyy"; invalid when it does not read.
QDate ReadTypedDate(const QString &text, int year);

// The condition of one column as it joins the others; empty when it gives none. Refuses
// (nvx::Refusal) a text holding a NUL.
QString ColumnCondition(const ListQueryColumn &column, const ListQueryInput &in);
// Refuses an extra filter that could end or widen the statement (core::CheckTypedCondition).
ListQuery BuildListQuery(const ListQueryInput &in);

} // namespace stdforms::stdado
