/*
 * Tests locally, without a query, whether a dataset row passes a filter tree. listMatches folds
 * its items with AND or OR and recurses into nested lists. conditionMatches reads the row's value
 * for one condition and compares it through compareValues, which chooses a numeric, time-of-day,
 * date, flag or Turkish text comparison from the field's kind. likeMatches turns a LIKE pattern
 * into an anchored regular expression, or hands it to the Turkish pattern matcher when case does
 * not count.
 */
#include "core/grid/gridmatch.h"

#include "core/dataset/dataset.h"
#include "platform/text/dayserial.h"
#include "platform/text/turkishorder.h"

#include <QRegularExpression>

namespace core::grid {

namespace {

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// -1, 0, 1; values of different kinds are compared as the field holds them, texts in the
// Turkish order, or (for equality) as the database matches them.
int compareValues(const Field &f, const QVariant &a, const QVariant &b, bool equality = false)
{
    if (isNumericKind(f.DataType)) {
        // Numbers compare as doubles whatever the variants hold, so the text "10" equals the
        // number 10.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDateKind(f.DataType) && b.typeId() == QMetaType::QTime) { // a time of day ("HH:MM" columns)
        const QTime x = dateTimeOf(a, f.DataType).time(), y = b.toTime();
        // Only hours and minutes count, so 09:30:59 equals 09:30.
        const int xm = x.hour() * 60 + x.minute(), ym = y.hour() * 60 + y.minute();
        return xm < ym ? -1 : (xm > ym ? 1 : 0);
    }
    if (isDateKind(f.DataType)) // as the dates read, in whatever zone
        return nvx::compareWallClock(dateTimeOf(a, f.DataType), dateTimeOf(b, f.DataType));
    if (f.DataType == FieldKind::Boolean)
        return int(a.toBool()) - int(b.toBool());
    return equality ? nvx::turkishMatchCompare(f.textOf(a), b.toString()) : nvx::turkishCompare(f.textOf(a), b.toString());
}

bool textMatches(const Field &f, const QVariant &value, const QString &pattern, bool ci)
{
    // A pattern without a trailing % gets one, so text conditions match by prefix: "ab" matches
    // "abc".
    const QString p = pattern.endsWith(QLatin1Char('%')) ? pattern : pattern + QLatin1Char('%');
    return likeMatches(f.textOf(value), p, ci);
}

bool conditionMatches(const FilterItem &c, const DataSet &ds, int row, bool ci)
{
    const Field *f = ds.FindField(c.fieldName);
    // A condition on a field the dataset lacks passes every row.
    if (!f)
        return true;
    const QVariant v = ds.valueAt(row, f->Index());
    // Blank means null or shown as empty text, so an empty string passes an IS NULL test.
    const bool blank = v.isNull() || f->textOf(v).isEmpty();
    if (c.special)
        return c.op == FilterOperator::NotEqual ? !blank : blank;
    const QVariant first = c.values.value(0);
    switch (c.op) {
    case FilterOperator::Equal:
    case FilterOperator::Like:
        // A non-empty text value makes Equal act as a prefix LIKE. Any other value is compared for
        // equality, and a null cell never matches.
        return isText(first) && !first.toString().isEmpty() ? textMatches(*f, v, first.toString(), ci)
                                                            : !v.isNull() && compareValues(*f, v, first, true) == 0;
    case FilterOperator::NotEqual:
    case FilterOperator::NotLike:
        return isText(first) && !first.toString().isEmpty() ? !textMatches(*f, v, first.toString(), ci)
                                                            : v.isNull() || compareValues(*f, v, first, true) != 0;
    case FilterOperator::Less: return !v.isNull() && compareValues(*f, v, first) < 0;
    case FilterOperator::LessEqual: return !v.isNull() && compareValues(*f, v, first) <= 0;
    case FilterOperator::Greater: return !v.isNull() && compareValues(*f, v, first) > 0;
    case FilterOperator::GreaterEqual: return !v.isNull() && compareValues(*f, v, first) >= 0;
    case FilterOperator::Between:
    case FilterOperator::NotBetween: {
        // Both bounds are inclusive. A null cell counts as outside, so NotBetween passes it.
        const bool in = !v.isNull() && compareValues(*f, v, first) >= 0 && compareValues(*f, v, c.values.value(1)) <= 0;
        return c.op == FilterOperator::Between ? in : !in;
    }
    case FilterOperator::InList:
    case FilterOperator::NotInList: {
        bool in = false;
        for (const QVariant &x : c.values)
            in = in || (!v.isNull() && compareValues(*f, v, x, true) == 0);
        return c.op == FilterOperator::InList ? in : !in;
    }
    }
    return true;
}

} // namespace

bool likeMatches(const QString &text, const QString &pattern, bool caseInsensitive)
{
    // Without case: the Turkish pairs, as the database matches.
    if (caseInsensitive)
        return nvx::TurkishPattern(pattern).matches(text);
    QString re;
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (ch == QLatin1Char('_'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(ch));
    }
    QRegularExpression rx(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
    return rx.match(text).hasMatch();
}

bool listMatches(const FilterList &list, const DataSet &ds, int row, bool caseInsensitive)
{
    const bool orList = list.op == BoolOperator::Or || list.op == BoolOperator::NotOr;
    // AND starts from true and OR from false, the neutral value of each fold.
    bool result = !orList;
    bool any = false;
    for (const FilterItem &i : list.items) {
        const bool m = i.isList() ? listMatches(*i.list, ds, row, caseInsensitive)
                                  : conditionMatches(i, ds, row, caseInsensitive);
        any = true;
        result = orList ? (result || m) : (result && m);
    }
    // An empty list matches, an empty OR list included, which the fold alone would reject. A
    // negated empty list therefore rejects every row.
    if (!any)
        result = true;
    if (list.op == BoolOperator::NotAnd || list.op == BoolOperator::NotOr)
        result = !result;
    return result;
}

} // namespace core::grid
