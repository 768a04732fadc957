/*
 * Refuses to go on without a database, blaming the empty server name in SQL Server mode, or the
 * missing file otherwise.
 */
#include "core/dbchoice.h"

#include "core/globals.h"
#include "platform/dialogs.h"

void ShowDatabaseChoice()
{
    nvx::refuse(SqlServerMode
                    ? QStringLiteral("Veritabanı seçilmemiş: Database.ini dosyasında SQL Server adı (Server Name) boş.")
                    : QStringLiteral("Veritabanı seçilmemiş: Database.ini dosyasında belirtilen veritabanı dosyası bulunamadı."));
}
