/*
 * Draws the next number of a series from SAYACLAR so that concurrent stations never share one.
 * drawCounter picks the path. On SQL Server it uses an atomic UPDATE with OUTPUT, plus a guarded
 * insert when the row is missing. On the file engine it runs an update and then a read, inside the
 * caller's open transaction or a new one.
 */
#include "core/db/counterdraw.h"

#include "core/db/moravindb.h"

namespace core {

namespace {

qint64 drawOnServer(TMoravinDB &db, const QString &series, const std::function<qint64()> &firstNumber)
{
    // The UPDATE with OUTPUT is one atomic step; a missing row is created only when no other
    // station created it in between, else the UPDATE is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ResultSet rs = db.Execute(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 "
                                                       "OUTPUT INSERTED.SIRANO WHERE [TABLENAME] = ?"),
                                        {series}, true);
        // OUTPUT gives the value after the increment, so one is taken away: SIRANO 41 becomes 42
        // and 41 is returned. A NULL counter yields 0.
        if (!rs.rows.isEmpty())
            return rs.rows.first().value(0).toLongLong() - 1;
        // firstNumber is called on each attempt that finds no row, so up to three times.
        const qint64 k = firstNumber();
        const qint64 n = db.ExecSQL(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) SELECT ?,? WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM SAYACLAR WITH (UPDLOCK, HOLDLOCK) WHERE [TABLENAME] = ?)"),
                                    {series, k + 1, series});
        // Zero inserted rows means another station created the row meanwhile, so the next
        // attempt's UPDATE draws from that row.
        if (n > 0)
            return k;
    }
    throw DbError(QStringLiteral("Sayaç satırı oluşturulamadı: ") + series);
}

qint64 drawOnFile(TMoravinDB &db, const QString &series, const std::function<qint64()> &firstNumber)
{
    // Runs inside one write transaction, so other connections wait for it.
    const qint64 n = db.ExecSQL(QStringLiteral("UPDATE SAYACLAR SET SIRANO = IIF(SIRANO IS NULL, 0, SIRANO) + 1 "
                                               "WHERE [TABLENAME] = ?"),
                                {series});
    if (n > 0) {
        const ResultSet rs = db.OpenQuery(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = ?"), {series});
        if (rs.rows.isEmpty())
            throw DbError(QStringLiteral("Sayaç okunamadı: ") + series);
        return rs.rows.first().value(0).toLongLong() - 1;
    }
    const qint64 k = firstNumber();
    db.ExecSQL(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES (?,?)"), {series, k + 1});
    return k;
}

} // namespace

qint64 drawCounter(TMoravinDB &db, const QString &series, const std::function<qint64()> &firstNumber)
{
    if (db.isSqlServer())
        return drawOnServer(db, series, firstNumber);
    if (db.InTransaction())
        return drawOnFile(db, series, firstNumber);
    // Without an open transaction, the update and the read are wrapped in one of their own.
    return db.inTransaction([&] { return drawOnFile(db, series, firstNumber); });
}

} // namespace core
