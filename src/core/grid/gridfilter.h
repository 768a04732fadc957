#pragma once
// The filter a grid view holds: a tree of conditions on its columns, each list joined by AND or
// OR, either of them negated. A view in grid mode never applies it to its rows; the form turns
// it into the list query's condition.
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace core::grid {

enum class FilterOperator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, Between, NotBetween,
                            InList, NotInList };
enum class BoolOperator { And, Or, NotAnd, NotOr };

struct FilterList;

// A condition on one column, or (list set) a nested list.
struct FilterItem {
    QString fieldName;
    FilterOperator op = FilterOperator::Equal;
    QVariantList values; // one value; the two bounds of BETWEEN; the members of IN
    // A blank test: Equal stands for IS NULL, NotEqual for IS NOT NULL.
    bool special = false;
    std::shared_ptr<FilterList> list;

    bool isList() const { return bool(list); }
    static FilterItem condition(const QString &field, FilterOperator op, const QVariantList &values);
    static FilterItem nested(const FilterList &list);
};

struct FilterList {
    BoolOperator op = BoolOperator::And;
    QList<FilterItem> items;
};

struct GridFilter {
    bool active = true;
    FilterList root;

    // No condition anywhere in the tree.
    bool isEmpty() const;
    // The readable form, as the grid shows it ("ADI = 'ab' AND AKTIF = True"); empty without conditions.
    QString text() const;
};

// The operator as the grid writes it: "=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE",
// "BETWEEN", "NOT BETWEEN", "IN", "NOT IN".
QString operatorText(FilterOperator op);

} // namespace core::grid

namespace core {
// The filter tree of a grid view under the name the list forms use.
using FilterCriteria = grid::GridFilter;
} // namespace core
