/*
 * Creates SQL Server views once per version and remembers each one in a Guncelleme parameter.
 */
#include "core/upgrade.h"

#include "core/globals.h"
#include "core/params.h"
#include "core/sqlroutines.h"

void CreateViewOnce(const QString &version, const QString &view, const QString &body)
{
    if (!SqlServerMode)
        return;
    // View V1 at version 3 is flagged as "V1 3 Olusturuldu"; a missing flag reads "0".
    const QString flag = view + QLatin1Char(' ') + version + QStringLiteral(" Olusturuldu");
    if (GetParam(QStringLiteral("Guncelleme"), flag, QStringLiteral("0")) != QLatin1String("0"))
        return;
    RunSQLQuiet(QStringLiteral(" DROP VIEW ") + view);
    RunSQLQuiet(QStringLiteral(" CREATE VIEW ") + view + QStringLiteral(" AS ") + QStringLiteral("\r\n") + body);
    SetParam(QStringLiteral("Guncelleme"), flag, QStringLiteral("1"));
}

void UpgradeSchema()
{
    if (!SqlServerMode)
        return;
}
