#pragma once
// What the template expander needs of a dataset: its fields and a cursor over its records.
// The framework's dataset sits behind it through an adapter; tests and the command-line tool
// use MemoryRecordSource.
#include <QString>
#include <QVariant>

namespace core {

// Named apart from the dataset's field kinds: both live in core and meet in the dataset adapter.
enum class ValueKind { Text, Integer, Float, Currency, DateTime, Boolean };

class RecordSource
{
public:
    virtual ~RecordSource() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int i) const = 0;
    virtual ValueKind fieldKind(int i) const = 0;
    // The current record's value; an invalid or null QVariant is a null field. Past the end the
    // last record's: a dataset stays on it (and its Last() alone reads as the end), so headers
    // read there print the same whatever holds the records. Without records, null.
    virtual QVariant value(int i) const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordIndex() const = 0; // zero-based; -1 when there is no current record
    // Moves to a record by its index (zero-based); past the last one gives eof. The default walks
    // from the first record.
    virtual void seek(int index);

    // A numeric field shown with the currency format (always for currency fields).
    virtual bool showsCurrency(int i) const { return fieldKind(i) == ValueKind::Currency; }
    // The field's display text; null gives "". Dates dd.MM.yyyy, times HH:mm:ss, numbers as
    // typed ("1234,5"), booleans "True"/"False".
    virtual QString text(int i) const;
    // Views bound to the dataset stop following it while the expander walks the records.
    virtual void disableControls() {}
    virtual void enableControls() {}

    // Field index by name without regard to case; -1 when there is none.
    int indexOf(const QString &name) const;
    bool isNull(int i) const;
};

// True for kinds the detail line treats as numbers.
inline bool isNumericKind(ValueKind k)
{
    return k == ValueKind::Integer || k == ValueKind::Float || k == ValueKind::Currency;
}

} // namespace core
