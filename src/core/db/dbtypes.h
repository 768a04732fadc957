#pragma once
// Types shared by the connection, its backends and the datasets.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <stdexcept>

namespace core {

enum class FieldKind {
    Unknown,
    String,
    WideString,
    Memo,
    Blob,
    SmallInt,
    Word,
    Integer,
    LargeInt,
    AutoInc,
    Float,
    Currency,
    BCD,
    Boolean,
    Date,
    Time,
    DateTime,
};

bool isIntegerKind(FieldKind k);   // small, word, integer, large, autoincrement
bool isNumericKind(FieldKind k);   // integers, float, currency, BCD (Boolean not included)
bool isDateKind(FieldKind k);      // date, time, date and time
bool isTextKind(FieldKind k);      // string, wide string, memo
QString fieldKindName(FieldKind k);

// One column of a result as the backend describes it.
struct ColumnInfo {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;
    bool autoInc = false;
    bool required = false;
    QString table;  // base table when known (empty for expressions or when the engine does not tell)
    QString origin; // base column name when known
    bool expression = false; // the engine says the column is computed, not a table column
};

using Row = QVector<QVariant>;

struct ResultSet {
    QList<ColumnInfo> columns;
    QList<Row> rows;
    qint64 rowsAffected = -1;
    QVariant lastInsertId;
    bool hasColumns() const { return !columns.isEmpty(); }
};

// A database error. lostConnection is set by the connection when the error means the
// link is gone (error type, SQLSTATE 08xxx, or the provider's "Bağlantı " text).
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &sqlState = QString(),
                     const QString &nativeCode = QString(), bool connectionError = false);
    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }
    QString nativeCode() const { return m_nativeCode; }
    bool connectionError() const { return m_connectionError; }
    bool lostConnection() const { return m_lost; }
    void setLostConnection(bool on) { m_lost = on; }

private:
    QString m_message;
    QString m_sqlState;
    QString m_nativeCode;
    bool m_connectionError = false;
    bool m_lost = false;
};

// The message of an error of any kind as it is shown: a database error's own message, a
// refusal's text, else what() says.
QString errorText(const std::exception &e);

// A small set over an enum with at most 32 members (the class library's "set of").
template <typename E>
class EnumSet
{
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> items)
    {
        for (E e : items)
            m_bits |= bit(e);
    }
    constexpr bool contains(E e) const { return m_bits & bit(e); }
    constexpr void insert(E e) { m_bits |= bit(e); }
    constexpr void remove(E e) { m_bits &= ~bit(e); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const EnumSet &o) const { return m_bits == o.m_bits; }

private:
    static constexpr unsigned bit(E e) { return 1u << static_cast<unsigned>(e); }
    unsigned m_bits = 0;
};

} // namespace core
