/*
 * Turns a grid's filter tree, sort keys, date range and branch settings into SQL condition and
 * order texts for a list. GridFilterSql walks the filter with Converter: list joins the pieces of
 * one level, nested wraps a sublist in brackets, and withNot adds NOT for the negated operators.
 * condition writes a single field test, looking the field up in the dataset to choose between a
 * lookup subquery, a date form and a plain comparison. ListDialect decides the flag values and how
 * dates and times are written for the server or the file engine.
 */
#include "stdforms/stddev/listconditions.h"

#include "core/dataset/ddset.h"
#include "core/forms/branchfilter.h"
#include "core/fsdm/sqlroutines.h"
#include "core/sql/typedsql.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"


namespace stdforms {

using core::grid::BoolOperator;
using core::grid::FilterItem;
using core::grid::FilterList;
using core::grid::FilterOperator;

namespace {

// The LIKE wildcard appended to text values.
const QChar kWildcard = QLatin1Char('%');

bool negated(BoolOperator op)
{
    return op == BoolOperator::NotAnd || op == BoolOperator::NotOr;
}

QDate dateOf(const QVariant &v)
{
    QDate d;
    // A date may come as a QDate, as a QDateTime (its time dropped) or as text read by
    // nvx::parseDate; an invalid result is passed to nvx::refuse.
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = nvx::parseDate(v.toString());
    if (!d.isValid())
        nvx::refuse(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    return d;
}

QTime timeOf(const QVariant &v)
{
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else
        t = nvx::parseTime(v.toString());
    if (!t.isValid())
        nvx::refuse(QStringLiteral("'%1' is not a valid time").arg(v.toString()));
    return t;
}

// The text of a value as the statement writes it, before quoting: flags as the database
// stores them, numbers from their value.
QString valueText(const QVariant &v, const ListDialect &d)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True is written as -1 on the server and 1 otherwise; false is 0 on both.
        return v.toBool() ? (d.server ? QStringLiteral("-1") : QStringLiteral("1")) : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToSql(v.toDouble());
    case QMetaType::QDate:
        return nvx::formatDate(v.toDate());
    default:
        return v.toString();
    }
}

// The table of a lookup's dataset: its eTableName, else the word after "FROM " in its SQL.
QString lookupTable(const core::DataSet *lookup)
{
    if (!lookup)
        return QString();
    if (const auto *t = qobject_cast<const TDDSet *>(lookup))
        return t->TableNameFind();
    // toUpper makes the search ignore case, and the table is the text after "FROM " up to the next
    // blank: "select * from STOK where x" gives "STOK".
    const qsizetype at = lookup->CommandText.toUpper().indexOf(QLatin1String("FROM "));
    return at < 0 ? QString() : lookup->CommandText.mid(at + 5).section(QLatin1Char(' '), 0, 0);
}

class Converter
{
public:
    Converter(const core::DataSet &ds, const ListDialect &d)
        : m_ds(ds)
        , m_d(d)
    {
    }

    // The conditions of a list joined by its operator; conditions that write nothing take no joiner.
    QString list(const FilterList &l) const
    {
        // Only Or and NotOr join with OR; And, NotAnd and any other operator join with AND.
        const QString join = (l.op == BoolOperator::Or || l.op == BoolOperator::NotOr) ? QStringLiteral(" OR ")
                                                                                         : QStringLiteral(" AND ");
        QStringList pieces;
        for (const FilterItem &item : l.items) {
            const QString piece = item.isList() ? nested(*item.list) : condition(item);
            // Empty pieces are dropped before joining, so a midnight time test or an empty sublist
            // leaves no stray AND or OR.
            if (!piece.isEmpty())
                pieces << piece;
        }
        return pieces.join(join);
    }

    // The list with its NOT, for the root and nested lists alike.
    QString withNot(const FilterList &l) const
    {
        const QString text = list(l);
        // NOT applies only to NotAnd and NotOr, and never to an empty text.
        if (text.isEmpty() || !negated(l.op))
            return text;
        return QStringLiteral("NOT") + QStringLiteral(" (") + text + QLatin1Char(')');
    }

private:
    QString nested(const FilterList &l) const
    {
        const QString text = withNot(l);
        // A sublist that writes nothing gives nothing, so its parent adds no joiner for it.
        return text.isEmpty() ? QString() : QStringLiteral(" (") + text + QLatin1Char(')');
    }

    QString quoted(const QVariant &v) const { return SqlQuote(valueText(v, m_d)); }

    // The values after the operator: both bounds, the members of an IN list, or the one value.
    QString values(const FilterItem &c, const QString &single) const
    {
        // Between reads the first two values and InList every value, each passed through valueText
        // and then quoted. The single value arrives already as text, with any wildcard, and is
        // only quoted.
        if (c.op == FilterOperator::Between || c.op == FilterOperator::NotBetween)
            return quoted(c.values.value(0)) + QStringLiteral(" AND ") + quoted(c.values.value(1));
        if (c.op == FilterOperator::InList || c.op == FilterOperator::NotInList) {
            QStringList members;
            for (const QVariant &v : c.values)
                members << quoted(v);
            return QLatin1Char('(') + members.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return SqlQuote(single);
    }

    QString blankTest(const FilterItem &c, const core::Field *f) const
    {
        // A lookup column is no column of the table: its key is what is blank.
        const QString column = (f && f->Kind == core::FieldClass::Lookup && !f->KeyFields.isEmpty()) ? f->KeyFields
                                                                                                       : c.fieldName;
        // Equal tests for NULL and NotEqual for NOT NULL; any other operator writes nothing and so
        // takes no joiner.
        if (c.op == FilterOperator::Equal)
            return QStringLiteral(" (") + column + QStringLiteral(" IS NULL)");
        if (c.op == FilterOperator::NotEqual)
            return QStringLiteral(" (") + column + QStringLiteral(" IS NOT NULL)");
        return QString();
    }

    QString dateCondition(const FilterItem &c, const core::Field &f, const QString &op) const
    {
        const QString &F = c.fieldName;
        // Each date is read by dateOf and written by the dialect's sqlDate; op is the operator
        // text chosen by the caller.
        if (c.op == FilterOperator::Between || c.op == FilterOperator::NotBetween)
            return QStringLiteral(" (") + F + QLatin1Char(' ') + op + QLatin1Char(' ') + m_d.sqlDate(dateOf(c.values.value(0)))
                + QStringLiteral(" AND ") + m_d.sqlDate(dateOf(c.values.value(1))) + QLatin1Char(')');
        if (c.op == FilterOperator::InList || c.op == FilterOperator::NotInList) {
            QStringList members;
            for (const QVariant &v : c.values)
                members << m_d.sqlDate(dateOf(v));
            return QStringLiteral(" (") + F + QLatin1Char(' ') + op + QStringLiteral(" (") + members.join(QLatin1Char(','))
                + QStringLiteral("))");
        }
        // A field shown as HH:MM compares only the time of day of the first value.
        if (f.DisplayFormat.compare(QLatin1String("HH:MM"), Qt::CaseInsensitive) == 0) {
            const QTime t = timeOf(c.values.value(0));
            if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
                return QString(); // midnight: no condition, and no joiner
            // On the server the column is converted with style 8 to a time text. On the file
            // engine the fraction of the day becomes minutes: half a day gives ROUND(720).
            if (m_d.server)
                return QStringLiteral(" (CONVERT(NVARCHAR(10),") + F + QStringLiteral(",8)") + op + QLatin1Char(' ')
                    + m_d.sqlTime(t) + QLatin1Char(')');
            return QStringLiteral(" (ROUND((") + F + QStringLiteral("-INT(") + F + QStringLiteral("))*1440)") + op
                + QStringLiteral(" ROUND(") + m_d.sqlTime(t) + QStringLiteral("*1440))");
        }
        return QStringLiteral(" (") + F + op + QLatin1Char(' ') + m_d.sqlDate(dateOf(c.values.value(0))) + QLatin1Char(')');
    }

    QString condition(const FilterItem &c) const
    {
        // When the field is not in the dataset, f is null and the item is written as a plain
        // comparison on its name.
        const core::Field *f = m_ds.FindField(c.fieldName);
        if (c.special)
            return blankTest(c, f);
        // Each value is checked against the field's type by CheckTypedValue before any text is
        // built.
        for (const QVariant &v : c.values)
            core::CheckTypedValue(c.fieldName, v.toString());
        // Every non-empty text becomes a prefix search with LIKE, whatever its operator.
        const bool oneValue = c.op != FilterOperator::Between && c.op != FilterOperator::NotBetween
                              && c.op != FilterOperator::InList && c.op != FilterOperator::NotInList;
        const QVariant first = c.values.value(0);
        const bool isDate = f && f->Kind != core::FieldClass::Lookup && core::isDateKind(f->DataType);
        const bool isText = oneValue && !isDate && first.typeId() == QMetaType::QString;
        QString text = oneValue ? valueText(first, m_d) : QString();
        // The text "AB" becomes "AB%" and is compared with LIKE, and "AB%" keeps its own wildcard;
        // an empty text gets no wildcard and keeps its operator.
        if (isText && !text.isEmpty() && !text.endsWith(kWildcard))
            text += kWildcard;
        const QString op = (isText && text.endsWith(kWildcard)) ? QStringLiteral(" LIKE ")
                                                                 : core::grid::operatorText(c.op);
        // A lookup column is tested through its key. For key K, lookup key LK, table T and result
        // field R, the output is (K IN (SELECT LK FROM T WHERE (R LIKE 'a%' ))).
        if (f && f->Kind == core::FieldClass::Lookup)
            return QLatin1Char('(') + f->KeyFields + QStringLiteral(" IN ") + QStringLiteral("(SELECT ")
                + f->LookupKeyFields + QStringLiteral(" FROM ") + lookupTable(f->LookupDataSet) + QStringLiteral(" WHERE ")
                + QStringLiteral(" (") + f->LookupResultField + QLatin1Char(' ') + op + QLatin1Char(' ')
                + values(c, text) + QStringLiteral(" ))) ");
        // Date fields that are not lookups go to dateCondition, which writes its dates from the
        // values and does not use the text.
        if (isDate)
            return dateCondition(c, *f, op);
        return QStringLiteral(" (") + c.fieldName + QLatin1Char(' ') + op + QLatin1Char(' ') + values(c, text)
            + QLatin1Char(')');
    }

    const core::DataSet &m_ds;
    const ListDialect &m_d;
};

} // namespace

QString GridFilterSql(const core::FilterCriteria &filter, const core::DataSet &ds, const ListDialect &dialect)
{
    // An inactive or empty filter gives an empty text.
    if (!filter.active || filter.isEmpty())
        return QString();
    return Converter(ds, dialect).withNot(filter.root);
}

QString SortOrderText(const QList<core::grid::SortKey> &keys, const core::DataSet &ds)
{
    QStringList parts;
    for (const core::grid::SortKey &k : keys) {
        const core::Field *f = ds.FindField(k.FieldName);
        // Keys whose field is missing or is not a data field are skipped; each written key uses
        // the field's own FieldName, not the key's spelling.
        if (!f || !f->isDataField())
            continue;
        parts << f->FieldName + (k.Descending ? QStringLiteral(" DESC") : QString());
    }
    return parts.join(QLatin1Char(','));
}

QString DateRangeCondition(const QString &field, const QDate &first, const QDate &last, const ListDialect &dialect)
{
    // The time of day is cut away, so the last day is included up to its last minute.
    const QString day = dialect.server ? QStringLiteral("( CAST(FLOOR(CAST(") + field + QStringLiteral(" AS FLOAT)) AS DATETIME)")
                                       : QStringLiteral("( INT(") + field + QLatin1Char(')');
    return day + QStringLiteral("  BETWEEN ") + dialect.sqlDate(first) + QStringLiteral(" AND ") + dialect.sqlDate(last)
        + QLatin1Char(')');
}

BranchSources BranchSourcesOf(const QStringList &ownFields, const QStringList &listFields, bool subeZorunlu)
{
    BranchSources s;
    // Names are matched ignoring case, and SUBEID counts only when branches are required.
    s.KSKODU = ownFields.contains(QStringLiteral("KSKODU"), Qt::CaseInsensitive);
    s.SKODU = ownFields.contains(QStringLiteral("SKODU"), Qt::CaseInsensitive);
    s.SUBEKODU = ownFields.contains(QStringLiteral("SUBEKODU"), Qt::CaseInsensitive);
    s.SUBEIDRequired = subeZorunlu && listFields.contains(QStringLiteral("SUBEID"), Qt::CaseInsensitive);
    return s;
}

QString BranchCondition(const BranchSources &s)
{
    // The picker: each later rule replaces the earlier one.
    QString picked;
    // With both KSKODU and SUBEKODU set, only the branch codes filter remains as the picker's
    // condition.
    if (s.pickerShown) {
        if (s.KSKODU)
            picked = LikeListFilter(s.pickerValue, QStringLiteral("KSKODU"));
        if (s.SKODU)
            picked = LikeListFilter(s.pickerValue, QStringLiteral("SKODU"));
        if (s.SUBEKODU || s.SUBEIDRequired)
            picked = BranchCodesFilter(s.pickerValue);
    }
    // The picker's condition comes first even when it is empty; empty parts are removed below.
    QStringList parts{picked};
    // The user's own branches: one condition per rule that applies.
    if (!s.userCodes.isEmpty()) {
        if (s.KSKODU)
            parts << LikeListFilter(s.userCodes, QStringLiteral("KSKODU"));
        if (s.SKODU)
            parts << LikeListFilter(s.userCodes, QStringLiteral("SKODU"));
        if (s.SUBEKODU)
            parts << BranchCodesFilter(s.userCodes);
        if (s.SUBEIDRequired)
            parts << BranchCodesFilter(s.userCodes);
    }
    parts.removeIf([](const QString &p) { return p.trimmed().isEmpty(); });
    // A single part is returned without brackets, two or more are each bracketed and joined with
    // AND, and no parts give an empty string.
    if (parts.size() == 1)
        return parts.first();
    for (QString &p : parts)
        p = QLatin1Char('(') + p + QLatin1Char(')');
    return parts.join(QStringLiteral(" AND "));
}

} // namespace stdforms
