#pragma once
// The values of one record, plain (a variant per cell) or packed into a single buffer: a tag
// byte per cell and the value's bytes after it (numbers as they are, texts as UTF-8), so a row
// of a long list costs about what its data does. Read as variants, written back cell by cell; a
// copy shares its storage until one of them changes.
#include "core/db/dbtypes.h"

#include <QByteArray>
#include <QVariant>

namespace core {

class PackedRow
{
public:
    PackedRow() = default;
    PackedRow(const Row &values) // NOLINT: rows convert both ways, as the storage of a record
        : m_plain(values)
    {
    }
    static PackedRow packed(const Row &values);
    bool isPacked() const { return !m_data.isEmpty(); }

    int size() const;
    bool isEmpty() const { return size() == 0; }
    // The value of cell i; an invalid variant when out of range.
    QVariant value(int i) const;
    QVariant at(int i) const { return value(i); }
    void set(int i, const QVariant &v);
    // Grows with empty cells or drops the last ones.
    void resize(int n);
    Row toRow() const;
    operator Row() const { return toRow(); } // NOLINT

    class CellRef
    {
    public:
        CellRef(PackedRow *row, int i)
            : m_row(row)
            , m_i(i)
        {
        }
        CellRef &operator=(const QVariant &v)
        {
            m_row->set(m_i, v);
            return *this;
        }
        operator QVariant() const { return m_row->value(m_i); } // NOLINT

    private:
        PackedRow *m_row;
        int m_i;
    };
    CellRef operator[](int i) { return CellRef(this, i); }

    bool operator==(const PackedRow &other) const;
    bool operator!=(const PackedRow &other) const { return !(*this == other); }


private:
    static QByteArray pack(const Row &values);
    // Where cell i starts in the buffer; -1 when out of range.
    qsizetype cellStart(int i) const;
    qsizetype cellEnd(qsizetype start) const;

    QByteArray m_data; // packed: [cell count: 2 bytes][tag, bytes]...; empty for a plain row
    Row m_plain;
};

} // namespace core
