/*
 * Turns the text of a filter-row cell into a FilterItem by the cell's kind. Flag, text and lookup
 * cells map straight to Equal. Number, date and time text goes through parseTyped, which looks
 * first for an "a..b" range and then for a leading operator; readValue reads each bound with the
 * nvx parsers. defaultCellProperties picks the kind from the field, and FilterCellValidator reuses
 * parseFilterCell to tell a finished value from one still being typed.
 */
#include "core/grid/filtercell.h"

#include "core/dataset/field.h"
#include "platform/text/formats.h"

#include <array>
#include <utility>

namespace core::grid {

namespace {

// Longer operators first, so "<=" is not read as "<" followed by "=".
const std::array<std::pair<const char *, FilterOperator>, 6> kOperators = {{
    {"<=", FilterOperator::LessEqual},
    {">=", FilterOperator::GreaterEqual},
    {"<>", FilterOperator::NotEqual},
    {"<", FilterOperator::Less},
    {">", FilterOperator::Greater},
    {"=", FilterOperator::Equal},
}};

// The value of one bound; an invalid QVariant when it does not read.
QVariant readValue(FilterCellKind kind, const QString &text)
{
    // Kinds without a parser keep the text itself as a QString value.
    switch (kind) {
    case FilterCellKind::Number: {
        bool ok = false;
        const double n = nvx::parseNumber(text, &ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FilterCellKind::Date: {
        const QDate d = nvx::parseDate(text);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FilterCellKind::Time: {
        const QTime t = nvx::parseTime(text);
        return t.isValid() ? QVariant(t) : QVariant();
    }
    default:
        return text;
    }
}

std::optional<FilterItem> parseTyped(const QString &field, FilterCellKind kind, const QString &text, bool *ok)
{
    QString s = text.trimmed();
    const qsizetype range = s.indexOf(QLatin1String(".."));
    // A time cell never takes a range; its whole text goes on to the operator step.
    if (range >= 0 && kind != FilterCellKind::Time) {
        const QVariant a = readValue(kind, s.left(range).trimmed());
        const QVariant b = readValue(kind, s.mid(range + 2).trimmed());
        // Both bounds must read, or there is no condition and ok stays false: "10..x" gives
        // nullopt.
        if (!a.isValid() || !b.isValid())
            return std::nullopt;
        *ok = true;
        return FilterItem::condition(field, FilterOperator::Between, {a, b});
    }
    FilterOperator op = FilterOperator::Equal;
    // The table order decides the match: "<=5" meets "<=" before "<" and leaves "5".
    for (const auto &[mark, which] : kOperators)
        if (s.startsWith(QLatin1String(mark))) {
            op = which;
            // The operator is stripped and the rest trimmed, so "> 3" becomes Greater with 3.
            s = s.mid(qsizetype(qstrlen(mark))).trimmed();
            break;
        }
    const QVariant v = readValue(kind, s);
    if (!v.isValid())
        return std::nullopt;
    *ok = true;
    return FilterItem::condition(field, op, {v});
}

} // namespace

FilterCellProperties defaultCellProperties(const Field &field)
{
    FilterCellProperties p;
    // The lookup test comes first, so a lookup field is a Lookup cell whatever its data type.
    if (field.Kind == FieldClass::Lookup)
        p.kind = FilterCellKind::Lookup;
    else if (field.DataType == FieldKind::Boolean)
        p.kind = FilterCellKind::Flag;
    else if (isDateKind(field.DataType))
        p.kind = field.DisplayFormat.compare(QLatin1String("HH:MM"), Qt::CaseInsensitive) == 0 ? FilterCellKind::Time
                                                                                              : FilterCellKind::Date;
    else if (isNumericKind(field.DataType))
        p.kind = FilterCellKind::Number;
    return p;
}

std::optional<FilterItem> parseFilterCell(const QString &field, FilterCellKind kind, const QString &text, bool *ok)
{
    bool dummy = false;
    // ok may be null; the writes then go to a local.
    bool &good = ok ? *ok : dummy;
    // Empty text means "no condition", which is not an error: nullopt comes back with ok true.
    good = true;
    const bool typed = kind == FilterCellKind::Number || kind == FilterCellKind::Date || kind == FilterCellKind::Time;
    // Only typed cells treat blanks-only text as empty; a text cell of spaces still gives Equal
    // with those spaces.
    if (text.isEmpty() || (typed && text.trimmed().isEmpty()))
        return std::nullopt;
    switch (kind) {
    case FilterCellKind::Flag:
        // Only "1" means true; any other non-empty flag text compares with false.
        return FilterItem::condition(field, FilterOperator::Equal, {text == QLatin1String("1")});
    case FilterCellKind::Text:
    case FilterCellKind::Lookup:
        return FilterItem::condition(field, FilterOperator::Equal, {text});
    default:
        // Reset to false; parseTyped sets it to true only once a value reads.
        good = false;
        return parseTyped(field, kind, text, &good);
    }
}

FilterCellValidator::FilterCellValidator(FilterCellKind kind, QObject *parent)
    : QValidator(parent)
    , m_kind(kind)
{
}

QValidator::State FilterCellValidator::validate(QString &input, int &) const
{
    // Digits, space and the comparison signs are allowed in every typed cell. Number and date
    // cells also allow ".", so they can hold "..", while a time cell has no "." and so no range.
    QString allowed = QStringLiteral("0123456789 <>=");
    switch (m_kind) {
    case FilterCellKind::Number:
        allowed += QStringLiteral(".,-+");
        break;
    case FilterCellKind::Date:
        allowed += QLatin1Char('.');
        break;
    case FilterCellKind::Time:
        allowed += QLatin1Char(':');
        break;
    default:
        // Text, lookup and flag cells accept any input.
        return Acceptable;
    }
    for (const QChar c : std::as_const(input))
        if (!allowed.contains(c))
            return Invalid;
    bool ok = false;
    // Only ok matters here, so the field name is empty. Empty input reads as "no condition" and is
    // Acceptable, while allowed characters that do not yet read are Intermediate.
    parseFilterCell(QString(), m_kind, input, &ok);
    return ok ? Acceptable : Intermediate;
}

} // namespace core::grid
