/*
 * Records in ERISIM the logged-in user's last access. It first brings the schema up to date and
 * checks the tracking parameter, which defaults to on. It then updates the user's row when one
 * exists, or inserts it, storing date, time, branch id and the given status.
 */
#include "core/fsdm/accesstrack.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"
#include "core/fsdm/upgrade.h"

QString NumericIdText(const QString &id)
{
    // Any character that is not an ASCII digit gives empty: " 42 " gives "42", "4a" gives "".
    const QString t = id.trimmed();
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return QString();
    return t;
}

void TrackAccess(const QString &status)
{
    TrackAccess(status, QDateTime::currentDateTime());
}

void TrackAccess(const QString &status, const QDateTime &now)
{
    if (!SqlServerMode || !FSDM)
        return;
    UpgradeSchema();
    if (GetParam(core::keys::SecSistem, core::keys::KeyTrackAccess, QStringLiteral("1")) != QLatin1String("1"))
        return;
    const QString u = NumericIdText(SqlLookup(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + SqlQuote(FSDM->UserCode)));
    const QString branch = NumericIdText(UserBranchId);
    const QString date = SqlDate(now.date());
    const QString time = SqlTime(now.time());
    // The "0" before u keeps the statement valid when the id is empty: it then reads USERID=0, and
    // "42" reads USERID=042.
    if (OpenRapor(QStringLiteral("SELECT * FROM ERISIM WHERE USERID=0") + u)) {
        RunSQL(QStringLiteral("UPDATE ERISIM SET TARIH=") + date + QStringLiteral(",SAAT=") + time
               + QStringLiteral(",SUBEID=0") + branch + QStringLiteral(",STATU=") + SqlQuote(status)
               + QStringLiteral(" WHERE USERID=0") + u);
    } else {
        RunSQL(QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (0") + u + QLatin1Char(',')
               + date + QLatin1Char(',') + time + QStringLiteral(",0") + branch + QLatin1Char(',') + SqlQuote(status)
               + QStringLiteral(") "));
    }
}
