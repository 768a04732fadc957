/*
 * Reads document numbers, the business date and exchange rates through the framework module FSDM.
 * A database error becomes a refusal for document numbers, today's date for the business date, and
 * a rate of 1 for exchange rates.
 */
#include "core/counters.h"

#include "core/counterdraw.h"
#include "core/fsdm.h"
#include "core/globals.h"
#include "core/moravindb.h"
#include "platform/dialogs.h"

qint64 NextDocumentNo(const QString &series)
{
    try {
        // With no module, this throws so that the case reaches the same refusal as a database
        // error.
        if (!FSDM)
            throw core::DbError(QStringLiteral("bağlantı yok"));
        return core::drawCounter(*FSDM->DB, series, [] { return qint64(1); });
    } catch (const core::DbError &e) {
        nvx::refuse(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + e.message()
                    + QLatin1Char(')'));
    }
}

QDate ProgramDate()
{
    const QDate today = QDate::currentDate();
    // Modules above 32, a switched-off program date or no module all give the calendar date.
    if (ProgramModule > 32 || !UseProgramDate || !FSDM)
        return today;
    try {
        const core::ResultSet rs = FSDM->DB->OpenQuery(QStringLiteral("SELECT TARIH FROM PTARIH"));
        // The stored value is read as a date-time, and its date part is returned.
        if (!rs.rows.isEmpty())
            return rs.rows.first().value(0).toDateTime().date();
        // Read without error and no row: the date is set to today.
        FSDM->DB->inTransaction([&] {
            // The clear and the insert share one transaction, so the next call reads today's date
            // back.
            FSDM->DB->ExecSQL(QStringLiteral("DELETE FROM  PTARIH "));
            FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {QVariant(today)});
        });
    } catch (const core::DbError &) {
    }
    // Also reached when the read or the write fails.
    return today;
}

// Minimal form; the counters and rates work completes it.
double GetRate(const QString &currency, const QString &column, const QDate &date)
{
    if (currency.isEmpty() || !FSDM)
        return 1.0;
    try {
        const core::ResultSet rs = FSDM->DB->OpenQuery(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DOVIZISL WHERE KODU=? AND TARIH=?"),
            {currency, QVariant(date)});
        const double r = rs.rows.isEmpty() ? 0.0 : rs.rows.first().value(0).toDouble();
        // A missing row and a zero rate both give 1.
        return r == 0.0 ? 1.0 : r;
    } catch (const core::DbError &) {
        return 1.0;
    }
}
