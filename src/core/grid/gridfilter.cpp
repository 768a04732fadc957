/*
 * Builds the readable text of a filter tree and the factories for its items. listText walks each
 * list recursively: conditions become field, operator and value text, and nested lists become
 * parenthesised groups. It skips nested lists that hold no condition at any depth.
 * GridFilter::isEmpty and text rest on the same listEmpty test, so a tree without conditions gives
 * an empty string, not empty parentheses.
 */
#include "core/grid/gridfilter.h"

#include <QDateTime>

namespace core::grid {

namespace {

QString valueText(const QVariant &v)
{
    // Both a null and an invalid variant print as NULL. Integers and doubles go bare, dates
    // day-first, and every other type, texts included, in single quotes.
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    default:
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    }
}

QString conditionText(const FilterItem &c)
{
    // A special item ignores its values: Equal prints as IS NULL, and every other operator prints
    // as IS NOT NULL.
    if (c.special)
        return c.fieldName + (c.op == FilterOperator::Equal ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
    QString text = c.fieldName + QLatin1Char(' ') + operatorText(c.op) + QLatin1Char(' ');
    // values.value() gives an invalid variant for a missing index, so a BETWEEN with one bound
    // prints NULL for the other, e.g. "X BETWEEN 1 AND NULL".
    if (c.op == FilterOperator::Between || c.op == FilterOperator::NotBetween)
        return text + valueText(c.values.value(0)) + QStringLiteral(" AND ") + valueText(c.values.value(1));
    if (c.op == FilterOperator::InList || c.op == FilterOperator::NotInList) {
        QStringList parts;
        for (const QVariant &v : c.values)
            parts << valueText(v);
        return text + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text + valueText(c.values.value(0));
}

bool listEmpty(const FilterList &list)
{
    // A list is empty when every item is a nested list that is itself empty. A list with no items
    // at all is empty too.
    for (const FilterItem &i : list.items)
        if (!i.isList() || !listEmpty(*i.list))
            return false;
    return true;
}

QString listText(const FilterList &list)
{
    QStringList parts;
    for (const FilterItem &i : list.items) {
        if (!i.isList())
            parts << conditionText(i);
        else if (!listEmpty(*i.list))
            parts << QLatin1Char('(') + listText(*i.list) + QLatin1Char(')');
    }
    const bool orList = list.op == BoolOperator::Or || list.op == BoolOperator::NotOr;
    QString text = parts.join(orList ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    // NOT wraps the whole joined group: a NotOr list of A and B gives "NOT (A OR B)".
    if (list.op == BoolOperator::NotAnd || list.op == BoolOperator::NotOr)
        text = QStringLiteral("NOT (") + text + QLatin1Char(')');
    return text;
}

} // namespace

FilterItem FilterItem::condition(const QString &field, FilterOperator op, const QVariantList &values)
{
    FilterItem i;
    i.fieldName = field;
    i.op = op;
    i.values = values;
    return i;
}

FilterItem FilterItem::nested(const FilterList &list)
{
    FilterItem i;
    i.list = std::make_shared<FilterList>(list);
    return i;
}

bool GridFilter::isEmpty() const
{
    return listEmpty(root);
}

QString GridFilter::text() const
{
    // The root list gets no parentheses of its own unless it is negated.
    return isEmpty() ? QString() : listText(root);
}

QString operatorText(FilterOperator op)
{
    switch (op) {
    case FilterOperator::Equal: return QStringLiteral("=");
    case FilterOperator::NotEqual: return QStringLiteral("<>");
    case FilterOperator::Less: return QStringLiteral("<");
    case FilterOperator::LessEqual: return QStringLiteral("<=");
    case FilterOperator::Greater: return QStringLiteral(">");
    case FilterOperator::GreaterEqual: return QStringLiteral(">=");
    case FilterOperator::Like: return QStringLiteral("LIKE");
    case FilterOperator::NotLike: return QStringLiteral("NOT LIKE");
    case FilterOperator::Between: return QStringLiteral("BETWEEN");
    case FilterOperator::NotBetween: return QStringLiteral("NOT BETWEEN");
    case FilterOperator::InList: return QStringLiteral("IN");
    case FilterOperator::NotInList: return QStringLiteral("NOT IN");
    }
    // Reached only for a value outside the enum, which prints as an empty string.
    return QString();
}

} // namespace core::grid
