// Statements of the file dialect, as users store them and as a list's typed search text ends up
// in them: translated, then run on a small table of the file engine with its registered
// functions, collations and LIKE (for a bounded number of steps).
#include "fuzzdriver.h"

#include "core/db/sqlitefunctions.h"
#include "core/sql/sqltranslate.h"

#include <sqlite3.h>

namespace {

constexpr int kMostSteps = 200000; // SQLite virtual machine steps per statement

class FileEngine
{
public:
    FileEngine()
    {
        sqlite3_open(":memory:", &m_db);
        core::registerFileEngineFunctions(m_db);
        sqlite3_exec(m_db,
                     "CREATE TABLE CARI (ID INTEGER PRIMARY KEY, KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE,"
                     " TUTAR REAL, TARIH DATETIME, AKTIF BIT);"
                     "CREATE INDEX IX_CARI_ADI ON CARI (ADI);"
                     "INSERT INTO CARI (KODU, ADI, TUTAR, TARIH, AKTIF) VALUES ('C1', 'İsmail', 12.5, 46000.5, 1),"
                     " ('c2', 'ılgaz', -3, 2, 0), ('C3', 'Şeker', NULL, NULL, NULL), ('12', '%_', 1e300, -1e9, 1);",
                     nullptr, nullptr, nullptr);
        sqlite3_progress_handler(m_db, 1000, [](void *steps) -> int { return ++*static_cast<int *>(steps) > kMostSteps / 1000; },
                                 &m_steps);
    }
    ~FileEngine() { sqlite3_close(m_db); }

    // What the statement gave: rows, or the kind of error.
    QString run(const QString &sql)
    {
        m_steps = 0;
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
            return QStringLiteral("not prepared: ") + fuzz::outcomeOf(QString::fromUtf8(sqlite3_errmsg(m_db)));
        int rows = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c, ++rows)
                sqlite3_column_text(st, c);
        const QString failed = QStringLiteral("failed: ") + fuzz::outcomeOf(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? QStringLiteral("rows %1").arg(qMin(rows, 3)) : failed;
    }

private:
    sqlite3 *m_db = nullptr;
    int m_steps = 0;
};

} // namespace

fuzz::Driver fuzz::driver()
{
    static FileEngine engine;
    return {"filesql",
            [](const QByteArray &input) {
                const core::TranslateResult r = core::translateFileSql(fuzz::text(input), {QStringLiteral("TUTAR")});
                if (!r.ok)
                    return QStringLiteral("refused: ") + fuzz::outcomeOf(r.error);
                // Only what SELECT reads: the table stays as it is for the next input.
                if (!r.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                    return QStringLiteral("translated");
                return engine.run(r.sql);
            },
            {"SELECT ", " FROM CARI", " WHERE ", " ORDER BY ", "TOP 2 ", " PERCENT", "ISNULL(", "IIF(", "LEFT(", "RIGHT(",
             "MID(", "UPPER(", "LOWER(", "DATEDIFF(d, ", "DATEADD(m, 1, ", "DATEPART(yyyy, ", "#12/31/2026#",
             "#10:30#", " + ", " & ", " || ", "'", "''", "'%'", " LIKE '", "%'", "_", " ESCAPE '\\'", " IN (",
             " BETWEEN ", " AND ", " OR ", " NOT ", "(", ")", ",", "ADI", "KODU", "TUTAR", "TARIH", "[ADI]", "\"ADI\"",
             " UNION SELECT ", " GROUP BY ", " HAVING ", "CASE WHEN ", " THEN ", " ELSE ", " END", "COLLATE NOCASE",
             "ı", "İ", "ş", "Ş", "ğ", "ö", "ü", "ç", "i", "I", "FORMAT(", "CSTR(", "VAL(", "CDATE(", "JPLUS(", "--", "/*",
             "*/", ";", "?"}};
}
