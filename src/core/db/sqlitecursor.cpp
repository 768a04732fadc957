#include "core/db/sqlitecursor.h"

#include "core/db/sqlitebackend.h"

#include <QFile>

#include <optional>

#include <sqlite3.h>

namespace core {

namespace {

constexpr size_t kIdleReaders = 2;
// Up to this cap a capped count reads its rows (well under a millisecond); above it the whole
// statement is counted, from an index or the table's pages, and the cap taken after.
constexpr qint64 kCountReadUpTo = 4096;

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
        || (static_cast<unsigned char>(c) & 0x80);
}

// Whether the word `w` (upper case) starts at i of t, as a whole word.
bool wordAt(const QByteArray &t, qsizetype i, const char *w)
{
    const qsizetype n = qsizetype(qstrlen(w));
    if (i + n > t.size() || (i > 0 && isWordChar(t.at(i - 1))) || (i + n < t.size() && isWordChar(t.at(i + n))))
        return false;
    for (qsizetype k = 0; k < n; ++k)
        if ((t.at(i + k) & ~0x20) != w[k])
            return false;
    return true;
}

// The statement as counted: without the blanks and semicolon after it and without its last
// ORDER BY (the order changes no count, and an ordered subquery is read row by row where an
// unordered one is counted from an index). A plain "LIMIT n" after it becomes the cap of the
// count; any other limit keeps the statement whole.
struct Counted {
    QByteArray sql;
    qint64 cap = -1;
    QByteArray uncapped; // with a cap: the statement without its LIMIT
};

Counted countedStatement(const QByteArray &text)
{
    QByteArray t = text.trimmed();
    while (t.endsWith(';'))
        t = t.chopped(1).trimmed();
    qsizetype orderAt = -1;
    qsizetype limitAt = -1;
    int depth = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t.at(i);
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++i; i < t.size() && t.at(i) != close; ++i) {
            }
        } else if (c == '-' && i + 1 < t.size() && t.at(i + 1) == '-') {
            while (i < t.size() && t.at(i) != '\n')
                ++i;
        } else if (c == '/' && i + 1 < t.size() && t.at(i + 1) == '*') {
            const qsizetype end = t.indexOf("*/", i + 2);
            i = end < 0 ? t.size() : end + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && wordAt(t, i, "ORDER")) {
            qsizetype j = i + 5;
            while (j < t.size() && (t.at(j) == ' ' || t.at(j) == '\t' || t.at(j) == '\r' || t.at(j) == '\n'))
                ++j;
            if (wordAt(t, j, "BY")) {
                orderAt = i;
                limitAt = -1;
            }
        } else if (depth == 0 && orderAt >= 0 && wordAt(t, i, "LIMIT")) {
            limitAt = i;
        }
    }
    if (orderAt <= 0)
        return {t, -1, {}};
    if (limitAt < 0)
        return {t.left(orderAt), -1, {}};
    bool plain = false;
    const qint64 cap = t.mid(limitAt + 5).trimmed().toLongLong(&plain);
    if (!plain || cap < 0)
        return {t, -1, {}}; // the order chooses the rows counted
    return {t.left(orderAt), cap, t.left(limitAt)};
}

// The count of a statement's rows: a small cap is counted by reading at most one row more than
// it (so a count above the cap says the rows pass it), a large one by counting the whole statement.
QByteArray countStatement(const Counted &counted)
{
    const bool readCapped = counted.cap >= 0 && counted.cap <= kCountReadUpTo;
    return "SELECT COUNT(*) FROM (\n" + counted.sql
        + (readCapped ? "\nLIMIT " + QByteArray::number(counted.cap + 1) : QByteArray()) + "\n)";
}

// The first column of the first row of sql with the statement's parameters (-1 when it cannot
// be had), its statement left active: while it is, the handle's read transaction stays open, so
// a statement started meanwhile reads the same snapshot.
class HeldCount
{
public:
    HeldCount(sqlite3 *db, const QByteArray &sql, const QVariantList &binds)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_st, nullptr) != SQLITE_OK || !m_st)
            return;
        bool bound = true;
        for (int i = 1; i <= sqlite3_bind_parameter_count(m_st) && bound; ++i)
            bound = i <= binds.size() && bindSqliteValue(m_st, i, binds.at(i - 1)) == SQLITE_OK;
        if (bound && sqlite3_step(m_st) == SQLITE_ROW)
            m_value = sqlite3_column_int64(m_st, 0);
    }
    ~HeldCount() { sqlite3_finalize(m_st); }
    HeldCount(const HeldCount &) = delete;
    HeldCount &operator=(const HeldCount &) = delete;
    qint64 value() const { return m_value; }

private:
    sqlite3_stmt *m_st = nullptr;
    qint64 m_value = -1;
};

// The statement a cursor reads, and its row count when known before (-1).
struct ReadStatement {
    QByteArray sql;
    qint64 total = -1;
};

// SQLite keeps the rows of "ORDER BY ... LIMIT n" in a tree of n rows, slower than sorting them
// when the rows do not reach n (a list's cap over a smaller table, or set at its table's size). A
// plain cap is counted first on the snapshot the statement then reads (held): a small one by
// reading at most one row more than it, unsorted, a large one whole. A cap the rows do not reach
// changes nothing, and the statement is read without it; the count is the cursor's total either way.
ReadStatement readStatement(sqlite3 *db, const QByteArray &text, const QVariantList &binds,
                            std::optional<HeldCount> &held)
{
    const Counted counted = countedStatement(text);
    if (counted.cap < 0)
        return {text};
    held.emplace(db, countStatement(counted), binds);
    const qint64 rows = held->value();
    if (rows < 0) {
        held.reset();
        return {text};
    }
    if (rows > counted.cap)
        return {text, counted.cap};
    return {counted.uncapped, rows};
}

class SqliteCursor : public RowCursor
{
public:
    SqliteCursor(std::shared_ptr<SqliteReaderPool> pool, sqlite3 *db, sqlite3_stmt *st, QList<ColumnInfo> columns,
                 bool hasRow, QByteArray text, QVariantList binds, qint64 total)
        : m_pool(std::move(pool))
        , m_db(db)
        , m_st(st)
        , m_columns(std::move(columns))
        , m_hasRow(hasRow)
        , m_text(std::move(text))
        , m_binds(std::move(binds))
        , m_total(total)
    {
        if (!m_hasRow)
            finish();
    }
    ~SqliteCursor() override { finish(); }

    const QList<ColumnInfo> &columns() const override { return m_columns; }
    bool atEnd() const override { return !m_hasRow; }

    bool fetch(int count, QList<Row> &out) override
    {
        const int n = int(m_columns.size());
        for (; count > 0 && m_hasRow; --count) {
            Row row(n);
            for (int c = 0; c < n; ++c)
                row[c] = sqliteValue(m_st, c, m_columns.at(c).kind);
            out.append(std::move(row));
            ++m_read;
            const int rc = sqlite3_step(m_st);
            if (rc == SQLITE_ROW)
                continue;
            m_hasRow = false;
            if (rc != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
                finish();
                throw DbError(message, QString(), QString::number(rc));
            }
            if (m_total < 0)
                m_total = m_read;
            finish();
        }
        return m_hasRow;
    }

    qint64 totalRows() override
    {
        if (m_total >= 0)
            return m_total;
        if (!m_hasRow)
            return m_total = m_read;
        // On the reading handle while the query is still open: the same read transaction, so
        // the same snapshot as the rows still to come.
        const Counted counted = countedStatement(m_text);
        const qint64 total = HeldCount(m_db, countStatement(counted), m_binds).value();
        return m_total = total >= 0 && counted.cap >= 0 ? qMin(counted.cap, total) : total;
    }

private:
    void finish()
    {
        if (!m_st)
            return;
        sqlite3_finalize(m_st);
        m_st = nullptr;
        m_pool->give(m_db);
        m_db = nullptr;
    }

    std::shared_ptr<SqliteReaderPool> m_pool;
    sqlite3 *m_db;
    sqlite3_stmt *m_st;
    QList<ColumnInfo> m_columns;
    bool m_hasRow;
    QByteArray m_text;
    QVariantList m_binds;
    qint64 m_read = 0;
    qint64 m_total = -1;
};

} // namespace

SqliteReaderPool::SqliteReaderPool(const QString &path, int busyTimeoutMs)
    : m_path(path)
    , m_busyTimeoutMs(busyTimeoutMs)
{
}

SqliteReaderPool::~SqliteReaderPool()
{
    for (sqlite3 *db : m_idle)
        sqlite3_close_v2(db);
}

sqlite3 *SqliteReaderPool::take()
{
    if (!m_idle.empty()) {
        sqlite3 *db = m_idle.back();
        m_idle.pop_back();
        return db;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("open failed");
        sqlite3_close(db);
        throw DbError(message);
    }
    try {
        configureSqliteHandle(db, m_busyTimeoutMs);
        if (sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void SqliteReaderPool::give(sqlite3 *db)
{
    if (!db)
        return;
    if (m_idle.size() < kIdleReaders)
        m_idle.push_back(db);
    else
        sqlite3_close_v2(db);
}

std::unique_ptr<RowCursor> SqliteBackend::openCursor(const QString &sql, const QVariantList &binds)
{
    // Inside a transaction the rows must include this handle's own writes.
    if (!m_db || !m_readers || !sqlite3_get_autocommit(m_db))
        return nullptr;
    sqlite3 *reader = nullptr;
    try {
        reader = m_readers->take();
    } catch (const DbError &) {
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    std::optional<HeldCount> count; // finalized after the statement's first step
    const ReadStatement read = readStatement(reader, text, binds, count);
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    const auto giveUp = [&]() -> std::unique_ptr<RowCursor> {
        sqlite3_finalize(st);
        count.reset();
        m_readers->give(reader);
        return nullptr;
    };
    if (sqlite3_prepare_v2(reader, read.sql.constData(), int(read.sql.size()), &st, &tail) != SQLITE_OK || !st)
        return giveUp();
    // One statement that reads, with rows: anything else is the ordinary path's business.
    const QByteArray rest = tail ? QByteArray(tail).trimmed() : QByteArray();
    if ((!rest.isEmpty() && rest != ";") || startsWithEmptyStatement(text) || !sqlite3_stmt_readonly(st)
        || sqlite3_column_count(st) == 0)
        return giveUp();
    try {
        int next = 0;
        bindAll(st, binds, next);
    } catch (const DbError &) {
        return giveUp();
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return giveUp();
    // Columns without a declared type are typed by every value they hold: read all at once.
    QList<ColumnInfo> columns;
    QVector<bool> typed;
    readColumns(st, columns, typed);
    for (bool t : std::as_const(typed))
        if (!t)
            return giveUp();
    return std::make_unique<SqliteCursor>(m_readers, reader, st, std::move(columns), rc == SQLITE_ROW, text, binds,
                                          read.total);
}

} // namespace core
