#pragma once
// What a cell of the filter row stands for. A text cell gives "=" with the typed text (the list
// makes it a prefix search); a number, date or time cell takes an optional leading operator
// ("=", "<>", "<", "<=", ">", ">=") and, numbers and dates, "a..b" for BETWEEN. A cell that does
// not read gives no condition at all, so a half-typed value never reaches a query.
#include "core/grid/gridfilter.h"

#include <QString>
#include <QValidator>

#include <optional>

namespace core {
class Field;
}

namespace core::grid {

enum class FilterCellKind { Text, Number, Date, Time, Flag, Lookup };

// How a column's filter cell is edited; a form may change it per column (GridView::setPropertiesForEdit).
struct FilterCellProperties {
    FilterCellKind kind = FilterCellKind::Text;
    // A lookup cell completes the typed text from the lookup's values.
    bool incrementalSearch = true;
};

// The editor a field gets by its kind: flags a check, lookups a list of their values, dates a
// date (a time for the display format "HH:MM"), numbers a number, anything else text.
FilterCellProperties defaultCellProperties(const Field &field);

// The condition of a typed cell: nullopt for an empty text; ok is false when the text does not read.
std::optional<FilterItem> parseFilterCell(const QString &field, FilterCellKind kind, const QString &text, bool *ok);

// The validator of a number, date or time cell: refuses characters that can never make a value.
class FilterCellValidator : public QValidator
{
    Q_OBJECT
public:
    FilterCellValidator(FilterCellKind kind, QObject *parent);
    State validate(QString &input, int &pos) const override;

private:
    FilterCellKind m_kind;
};

} // namespace core::grid
