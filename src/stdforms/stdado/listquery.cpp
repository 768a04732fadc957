/*
 * Turns a list form's filter-strip texts and list settings into a SELECT statement. SplitOperator
 * splits each column's text into an operator and a value. ColumnCondition then builds a number,
 * date or text condition by field kind, and wraps a lookup column's condition in a subquery on its
 * lookup table. BuildListQuery ANDs the column conditions and adds the tab filter, the dataset
 * filter and the parenthesised extra filter. It sets a TOP only when no column or tab condition
 * exists, and appends the sort.
 */
#include "stdforms/stdado/listquery.h"

#include "core/dataset/ddset.h"
#include "core/sql/typedsql.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <QStringList>

namespace stdforms::stdado {

using core::FieldClass;
using core::FieldKind;

namespace {

// The account code field is filtered and sorted on the KODU column instead.
const QString kHesapKodu = QStringLiteral("HESAPKODU");
const QString kKodu = QStringLiteral("KODU");
const QString kExtraFilter = QStringLiteral("Ek Filitre");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A typed value inside apostrophes: its own apostrophes doubled, "%" and "_" left as typed.
QString escaped(const QString &value)
{
    return QString(value).replace(QLatin1Char('\''), QLatin1String("''"));
}

bool isWholeNumberKind(FieldKind k)
{
    switch (k) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Boolean:
    // All these kinds take the number path, where the value must read as a whole number.
    case FieldKind::Float:
    case FieldKind::Currency:
        return true;
    default:
        return false;
    }
}

// The column the statement filters on; empty when the field has none.
QString sqlColumnOf(const ListQueryColumn &c)
{
    if (c.cls == FieldClass::Data)
        return c.fieldName;
    if (c.cls == FieldClass::Lookup)
        return c.lookupResultField;
    // A field of any other class has a column only when it is the account code, which maps to
    // KODU.
    return sameName(c.fieldName, kHesapKodu) ? kKodu : QString();
}

QString numberCondition(const QString &column, const FilterText &f)
{
    bool ok = false;
    // The value is written back from the parsed number, so "12a" gives no condition.
    const qint64 n = f.value.toLongLong(&ok);
    if (!ok)
        return QString();
    return column + (f.op.isEmpty() ? QStringLiteral(" = ") : f.op) + QString::number(n);
}

QString dateCondition(const QString &sqlColumn, const QString &column, const FilterText &f, const ListQueryInput &in)
{
    const QString op = f.op.isEmpty() ? QStringLiteral(" = ") : f.op;
    // Short values such as "5.3" or "12:30" are read as a minute value; longer ones are read as a
    // full date.
    if (f.value.size() < 6) {
        const auto dt = ReadShortDateTime(f.value, in.today.year());
        return dt ? column + op + in.dialect.minuteLiteral(*dt) : QString();
    }
    const QDate d = nvx::parseDate(f.value);
    if (!d.isValid())
        return QString();
    // When the date filter column has a time part, the column is cut to its day, so "= date"
    // matches every time on that day.
    const bool cutToDay = in.dateFilterOn && in.dateFieldHasTime && sameName(sqlColumn, in.dateFieldName);
    return (cutToDay ? in.dialect.dayOfColumn(QLatin1Char('[') + sqlColumn + QLatin1Char(']')) : column) + op
        + in.dialect.sqlDate(d);
}

QString textCondition(const QString &sqlColumn, const QString &column, const FilterText &f, const ListQueryInput &in)
{
    const QString value = escaped(f.value);
    // The name is searched anywhere in either person column, and any typed operator is ignored.
    if (in.bothPersons && sameName(sqlColumn, QStringLiteral("MADI1")))
        return QStringLiteral(" ((MADI1 LIKE '%") + value + QStringLiteral("%') OR (MADI2 LIKE '%") + value
            + QStringLiteral("%'))");
    // Without an operator the text is a prefix match: "Ali" becomes [col] LIKE 'Ali%'.
    if (f.op.isEmpty())
        return column + QStringLiteral(" LIKE '") + value + QStringLiteral("%'");
    return column + f.op + QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

ListQueryColumn QueryColumnOf(const core::Field &f)
{
    ListQueryColumn c;
    c.fieldName = f.FieldName;
    c.kind = f.DataType;
    c.cls = f.Kind;
    if (f.Kind == FieldClass::Lookup) {
        c.keyFields = f.KeyFields;
        c.lookupKeyFields = f.LookupKeyFields;
        c.lookupResultField = f.LookupResultField;
        if (const auto *lookup = qobject_cast<const TDDSet *>(f.LookupDataSet))
            c.lookupTable = lookup->TableNameFind();
    }
    return c;
}

FilterText SplitOperator(const QString &text)
{
    // The value starts as the whole text and the operator as empty, so text without an operator
    // passes unchanged.
    FilterText out{QString(), text};
    for (const char *two : {">=", "<=", "<>"})
        if (out.value.startsWith(QLatin1String(two))) {
            out.op = QLatin1Char(' ') + QLatin1String(two) + QLatin1Char(' ');
            out.value = out.value.mid(2);
            break;
        }
    // Checked after the pair, so "<>=5" ends as " = " on 5.
    for (const char *one : {"<", "=", ">"})
        if (out.value.startsWith(QLatin1String(one))) {
            out.op = QLatin1Char(' ') + QLatin1String(one) + QLatin1Char(' ');
            out.value = out.value.mid(1);
            break;
        }
    return out;
}

std::optional<QDateTime> ReadShortDateTime(const QString &value, int year)
{
    const QString t = value.trimmed();
    // A colon means a time of day; anything else is read as a short date in the given year.
    if (t.contains(QLatin1Char(':'))) {
        const QTime time = nvx::parseTime(t);
        if (!time.isValid())
            return std::nullopt;
        return nvx::timeOfDayValue(time);
    }
    const QDate d = ReadTypedDate(t, year);
    if (!d.isValid())
        return std::nullopt;
    return nvx::wallClock(d);
}

QDate ReadTypedDate(const QString &text, int year)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // Anything but exactly two dot-separated parts, such as a full day.month.year text, goes to
    // the general parser.
    if (parts.size() != 2)
        return nvx::parseDate(text);
    bool okD = false, okM = false;
    const int d = parts.at(0).toInt(&okD);
    const int m = parts.at(1).toInt(&okM);
    // Each part must be one or two digits; a day or month out of range gives an invalid QDate.
    if (!okD || !okM || parts.at(0).size() > 2 || parts.at(1).size() > 2)
        return QDate();
    return QDate(year, m, d);
}

QString ColumnCondition(const ListQueryColumn &c, const ListQueryInput &in)
{
    if (!c.hasEdit || c.text.isEmpty())
        return QString();
    // The whole text is checked before it is split, so a refusal comes before any condition is
    // built.
    core::CheckTypedValue(c.fieldName, c.text);
    const FilterText f = SplitOperator(c.text);
    // An operator alone, such as ">=", leaves no value and so gives no condition.
    if (f.value.isEmpty())
        return QString();
    const QString sqlColumn = sqlColumnOf(c);
    // Only a data field, a lookup and the account code column filter the list.
    if (c.cls != FieldClass::Data && c.cls != FieldClass::Lookup && sqlColumn != kKodu)
        return QString();
    if (sqlColumn.isEmpty())
        return QString();
    const QString column = QLatin1Char('[') + sqlColumn + QStringLiteral("] ");
    QString condition;
    if (isWholeNumberKind(c.kind))
        condition = numberCondition(column, f);
    else if (c.kind == FieldKind::Date || c.kind == FieldKind::DateTime)
        condition = dateCondition(sqlColumn, column, f, in);
    else
        condition = textCondition(sqlColumn, column, f, in);
    if (condition.isEmpty() || c.cls != FieldClass::Lookup)
        return condition;
    // A lookup column keeps rows whose keys match a lookup row, e.g. (K IN (SELECT LK FROM T WHERE
    // [R] LIKE 'A%')).
    return QLatin1Char('(') + c.keyFields + QStringLiteral(" IN (SELECT ") + c.lookupKeyFields + QStringLiteral(" FROM ")
        + c.lookupTable + QStringLiteral(" WHERE ") + condition + QStringLiteral("))");
}

ListQuery BuildListQuery(const ListQueryInput &in)
{
    QStringList parts;
    for (const ListQueryColumn &c : in.columns) {
        const QString condition = ColumnCondition(c, in);
        if (!condition.isEmpty())
            parts << condition;
    }
    // Column conditions are ANDed before the tab filter joins them, so only these two decide
    // whether a row limit applies.
    const QString conditions = JoinCondition(parts.join(QStringLiteral(" AND ")), in.tabFilter);
    ListQuery q;
    q.where = JoinCondition(in.filter, conditions);
    // In parentheses: an OR in the extra filter cannot lift the form's own condition, and the
    // filter's own parentheses cannot close them.
    if (!in.extraFilter.trimmed().isEmpty()) {
        core::CheckTypedCondition(kExtraFilter, in.extraFilter, core::sqltok::dialectFor(in.dialect.server));
        q.where = JoinCondition(q.where, QLatin1Char('(') + in.extraFilter + QLatin1Char(')'));
    }
    // The row limit applies only to an unfiltered list; the dataset filter and the extra filter do
    // not count as filtering here.
    q.top = conditions.isEmpty() ? in.recordCount : QString();

    q.select = in.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    if (!q.top.isEmpty())
        q.select += QStringLiteral("TOP ") + q.top + QLatin1Char(' ');
    q.select += (in.selectColumns.isEmpty() ? QStringLiteral(" *") : in.selectColumns) + QStringLiteral(" FROM [")
        + in.tableName + QLatin1Char(']');
    if (!q.where.isEmpty())
        q.select += QStringLiteral(" WHERE ") + q.where;
    // A marked column wins over the dataset's order, and the account code column sorts on KODU.
    const QString sort = sameName(in.sortColumn, kHesapKodu) ? kKodu : in.sortColumn;
    if (!sort.isEmpty())
        q.select += QStringLiteral(" ORDER BY ") + sort + QLatin1Char(' ');
    else if (!in.order.isEmpty())
        q.select += QStringLiteral(" ORDER BY ") + in.order + QLatin1Char(' ');
    return q;
}

} // namespace stdforms::stdado
