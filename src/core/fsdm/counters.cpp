// Document counters from SAYACLAR and the business date from PTARIH.
#include "core/fsdm/counters.h"

#include "core/dataset/ddset.h"
#include "core/db/counterdraw.h"
#include "core/db/moravindb.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

qint64 NextDocumentNo(const QString &series)
{
    QString reason;
    try {
        if (!FSDM)
            throw core::DbError(QStringLiteral("bağlantı yok"));
        // A new series hands out 1 and keeps 2 as the next number.
        return core::drawCounter(*FSDM->DB, series, [] { return qint64(1); });
    } catch (const core::DbError &e) {
        reason = e.message();
    }
    // No number is invented: the operation that needs it is refused.
    const QString text = QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + reason
        + QLatin1Char(')');
    AppendErrorLog(text);
    nvx::refuse(text);
}

namespace {

enum class DateRead { Found, Missing, Failed };

DateRead readBusinessDate(QDate &date)
{
    const bool found = OpenRaporTarih(QStringLiteral("SELECT TARIH FROM PTARIH"));
    TDDSet *ds = FSDM->qRaporTarih;
    // A failed open leaves the dataset closed; an open one without rows means the row is missing.
    if (!ds->Active())
        return DateRead::Failed;
    // A row without a date holds no business date either.
    if (!found || ds->Fields(0)->IsNull())
        return DateRead::Missing;
    date = ds->Fields(0)->AsDateTime().date();
    return DateRead::Found;
}

bool writeBusinessDate(const QDate &today)
{
    const QString del = QStringLiteral("DELETE FROM  PTARIH ");
    const QString ins = QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES(") + SqlDate(today) + QLatin1Char(')');
    try {
        // Both or neither: a failed insert must not leave the table without its row.
        FSDM->DB->inTransaction([&] {
            FSDM->DB->ExecSQL(del);
            FSDM->DB->ExecSQL(ins);
        });
        return true;
    } catch (const core::DbError &e) {
        HandleError(e.message() + QLatin1Char(' ') + ins);
        return false;
    }
}

} // namespace

bool ProgramDateIsStored()
{
    return ProgramModule <= 32 && UseProgramDate && FSDM;
}

QDate ProgramDate()
{
    const QDate today = QDate::currentDate();
    if (!ProgramDateIsStored())
        return today;
    QDate date;
    DateRead r = readBusinessDate(date);
    if (r == DateRead::Found)
        return date;
    ShowInfo(QStringLiteral("Tarih Okunamıyor; Yeniden Denenecek"));
    r = readBusinessDate(date);
    if (r == DateRead::Found)
        return date;
    // Only a table that answered and holds no row is given today's date; a failing read changes nothing.
    if (r == DateRead::Failed)
        return today;
    const QString shown = nvx::formatDate(today);
    ShowInfo(QStringLiteral("Tarih Programdan Okunmadı; Değeri ") + shown + QStringLiteral(" Olarak Ayarlanacak."));
    if (!writeBusinessDate(today))
        return today;
    ShowInfo(QStringLiteral("Tarih Değeri ") + shown + QStringLiteral(" Olarak Ayarlandı. ") + QLatin1Char('\r')
             + QStringLiteral("Yanlış ise Sistem-Kuruluş-Program Tarihi Değiştir den Düzeltiniz..."));
    HandleError(QStringLiteral("Günün Tarihi Okunmadı ve Yeni Tarih ") + shown + QStringLiteral(" Olarak Set Edildi."));
    return today;
}
