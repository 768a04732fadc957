#pragma once
// Reading handles of a file database: a query held open for a dataset that reads its rows as
// they are shown runs on a handle of its own, so the connection's writes commit as ever (an
// open statement on the writing handle would hold its implicit transaction open) and the rows
// all come from the snapshot the query started on.
#include <QString>

#include <vector>

struct sqlite3;

namespace core {

class SqliteReaderPool
{
public:
    SqliteReaderPool(const QString &path, int busyTimeoutMs);
    ~SqliteReaderPool();
    SqliteReaderPool(const SqliteReaderPool &) = delete;
    SqliteReaderPool &operator=(const SqliteReaderPool &) = delete;

    // An idle handle, or a new one; throws DbError.
    sqlite3 *take();
    // A handle whose statements are all finished; a few are kept for the next query.
    void give(sqlite3 *db);

private:
    QString m_path;
    int m_busyTimeoutMs;
    std::vector<sqlite3 *> m_idle;
};

} // namespace core
