/*
 * Runs one-time schema changes on SQL Server through the framework data module's connection. Each
 * step is tied to a flag in a parameter section. pending reads the flag with "0" as its default,
 * the statement runs through runStep, and markDone writes "1" only when runStep reports success,
 * so a failed step runs again at the next call. Whether failures are shown is read per station
 * through loud. UpgradeSchema drives the fixed steps for ERISIM, OTEL and USER, reusing
 * CreateTableIfMissing and AddColumnIfMissing for OTEL.
 */
#include "core/fsdm/upgrade.h"

#include "core/db/dbtypes.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"

#include <utility>

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");
const QString kTab = QStringLiteral("\t");

// Upgrades belong to SQL Server and need the framework data module's connection.
bool active()
{
    return SqlServerMode && FSDM;
}

// A flag never written reads as the default "0", so every step is pending on a fresh database; any
// stored value other than "0" counts as done.
bool pending(const QString &section, const QString &flag)
{
    return GetParam(section, flag, kZero) == kZero;
}

void markDone(const QString &section, const QString &flag)
{
    SetParam(section, flag, kOne);
}

// "1": failures are shown and logged as RunSQL does; otherwise they stay quiet as with
// RunSQLQuiet (whose status line this program does not have).
bool loud()
{
    return GetStationParam(core::keys::SecDatabaseIslemleri, core::keys::KeyTechnicalErrors, kZero) == kOne;
}

// Runs one guarded statement; true when it went through.
bool runStep(const QString &sql, bool reportErrors)
{
    // Only core::DbError and std::exception are caught here; any other exception reaches the
    // caller before markDone, so the flag stays unset in every failing case.
    try {
        RunSQL2(sql);
        return true;
    } catch (const core::DbError &e) {
        if (reportErrors)
            HandleError(e.message() + QLatin1Char(' ') + sql);
    } catch (const std::exception &e) {
        if (reportErrors)
            HandleError(QString::fromUtf8(e.what()) + QLatin1Char(' ') + sql);
    }
    return false;
}

// The existence test and the CREATE TABLE form one statement; the caller's columns text must close
// the parenthesis opened here, as UpgradeSchema does with kOtelColumns + ") ON [PRIMARY] ".
QString createTableText(const QString &table, const QString &columns)
{
    return QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + table
        + QStringLiteral("]') ") + QStringLiteral("and OBJECTPROPERTY(id, N'IsUserTable') = 1)")
        + QStringLiteral(" CREATE TABLE [dbo].") + table + QStringLiteral(" ( ") + columns;
}

// Unlike kErisimKey, this text has no existence test. For table OTEL with key OTEL it adds
// PK_OTEL, clustered on [OTEL], and IX_OTEL, unique on the same field; the tabs are only
// whitespace inside the statement.
QString primaryKeyText(const QString &table, const QString &key)
{
    return QStringLiteral("ALTER TABLE [dbo].[") + table + QStringLiteral("] WITH NOCHECK ADD CONSTRAINT [PK_") + table
        + QStringLiteral("] PRIMARY KEY  CLUSTERED ") + kTab + QStringLiteral("( [") + key
        + QStringLiteral("] )  ON [PRIMARY] ,") + kTab + QStringLiteral("CONSTRAINT [IX_") + table
        + QStringLiteral("] UNIQUE  NONCLUSTERED ") + kTab + QStringLiteral("(") + kTab + kTab + QStringLiteral("[") + key
        + QStringLiteral("] ") + kTab + QStringLiteral(")  ON [PRIMARY] ");
}

// The access table; both statements test for what exists, so they go through on a database
// where another program of the family created it already.
const QString kErisimTable = QStringLiteral(
    "if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[ERISIM]') "
    "and OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].[ERISIM] ( "
    "[ERISIMID] [int] IDENTITY (1, 1) NOT NULL , [USERID] [int] NULL , [SUBEID] [int] NULL , "
    "[TARIH] [datetime] NULL , [SAAT] [datetime] NULL , [STATU] [nvarchar] (1) NULL ) ON [PRIMARY]");
// Tests for the PK_ERISIM object first, so running it again after the table step succeeded alone
// does not fail.
const QString kErisimKey = QStringLiteral(
    "if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[PK_ERISIM]') "
    "and OBJECTPROPERTY(id, N'IsPrimaryKey') = 1) ALTER TABLE [dbo].[ERISIM] WITH NOCHECK ADD "
    "CONSTRAINT [PK_ERISIM] PRIMARY KEY  CLUSTERED ( [ERISIMID] )  ON [PRIMARY] ");

const QString kOtelColumns = QStringLiteral(
    "[OTEL] [nvarchar] (50) NOT NULL , [ODASAYI] [int] NULL , [KISISAYI] [int] NULL , "
    "[UNVAN] [nvarchar] (250) NULL , [ADRES] [nvarchar] (250) NULL , [VD] [nvarchar] (30) NULL , "
    "[VDNO] [nvarchar] (15) NULL , [YETKILI] [nvarchar] (20) NULL , [TEL] [nvarchar] (20) NULL , "
    "[FAX] [nvarchar] (50) NULL , [CEP] [nvarchar] (20) NULL , [OTELADI] [nvarchar] (50) NULL ");

// Each pair becomes one AddColumnIfMissing call with its own flag, such as "OTEL KISISAYI
// Eklendi". When the column already exists, the IF NOT EXISTS guard skips the ALTER, the statement
// still succeeds, and the flag is set.
const std::pair<const char *, const char *> kOtelAddedColumns[] = {
    {"OTELADI", "NVARCHAR(20)"}, {"UNVAN", "NVARCHAR(100)"}, {"ADRES", "NVARCHAR(100)"},
    {"VD", "NVARCHAR(30)"},      {"VDNO", "NVARCHAR(15)"},   {"TEL", "NVARCHAR(20)"},
    {"FAX", "NVARCHAR(20)"},     {"CEP", "NVARCHAR(20)"},    {"YETKILI", "NVARCHAR(30)"},
    {"KISISAYI", "INT"},
};

} // namespace

void CreateViewOnce(const QString &version, const QString &view, const QString &body)
{
    if (!active())
        return;
    // The version is part of the flag, so a new version string makes the view pending again. For
    // example, view V and version 2 give the flag "V 2 Olusturuldu".
    const QString flag = view + QLatin1Char(' ') + version + QStringLiteral(" Olusturuldu");
    if (!pending(core::keys::SecGuncelleme, flag))
        return;
    RunSQLQuiet(QStringLiteral(" DROP VIEW ") + view); // a view that does not exist yet is fine
    // The drop runs as its own statement before this one, since SQL Server requires CREATE VIEW to
    // open its batch; the line break puts the body below the header.
    if (runStep(QStringLiteral(" CREATE VIEW ") + view + QStringLiteral(" AS ") + QStringLiteral("\r\n") + body, loud()))
        markDone(core::keys::SecGuncelleme, flag);
}

void CreateTableIfMissing(const QString &table, const QString &key, const QString &columns)
{
    if (!active())
        return;
    const QString flag = table + QStringLiteral(" Olusturuldu");
    if (!pending(core::keys::SecGuncellemeTablolar, flag))
        return;
    // Read once, so the create and key statements report failures the same way.
    const bool report = loud();
    const bool created = runStep(createTableText(table, columns), report);
    // Fails on a table that has its keys already; that is the expected case for an old table.
    runStep(primaryKeyText(table, key), report);
    // The flag depends on the CREATE statement alone; the key step's outcome does not change it.
    if (created)
        markDone(core::keys::SecGuncellemeTablolar, flag);
}

void AddColumnIfMissing(const QString &table, const QString &column, const QString &type)
{
    if (!active())
        return;
    const QString flag = table + QLatin1Char(' ') + column + QStringLiteral(" Eklendi");
    if (!pending(core::keys::SecGuncellemeAlanlar, flag))
        return;
    // SqlQuote turns both names into literals for the catalog lookup; the ALTER runs only when no
    // column of that name exists on an object of that name.
    const QString sql = QStringLiteral("IF NOT EXISTS (SELECT * FROM SYSCOLUMNS INNER JOIN SYSOBJECTS ON SYSOBJECTS.id = "
                                       "SYSCOLUMNS.id  WHERE SYSCOLUMNS.NAME = ")
        + SqlQuote(column) + QStringLiteral(" AND SYSOBJECTS.name = ") + SqlQuote(table) + QStringLiteral(") ")
        + QStringLiteral(" ALTER TABLE [") + table + QStringLiteral("] ADD ") + column + QLatin1Char(' ') + type;
    if (runStep(sql, loud()))
        markDone(core::keys::SecGuncellemeAlanlar, flag);
}

void UpgradeSchema()
{
    if (!active())
        return;
    // The ERISIM flag also gates every step below. Once it is set, this function returns here and
    // the OTEL steps and the USER change no longer run.
    if (!pending(core::keys::SecGuncelleme, core::keys::KeyErisimCreated))
        return;
    const bool created = runStep(kErisimTable, false);
    // The key is tried only after the table statement went through; both run without reporting,
    // whatever loud says.
    const bool keyed = created && runStep(kErisimKey, false);
    if (keyed)
        markDone(core::keys::SecGuncelleme, core::keys::KeyErisimCreated);
    // The table and its key field share the name OTEL, so the constraints become PK_OTEL and
    // IX_OTEL.
    CreateTableIfMissing(QStringLiteral("OTEL"), QStringLiteral("OTEL"), kOtelColumns + QStringLiteral(") ON [PRIMARY] "));
    for (const auto &[column, type] : kOtelAddedColumns)
        AddColumnIfMissing(QStringLiteral("OTEL"), QString::fromLatin1(column), QString::fromLatin1(type));
    // This statement has no flag, so it runs on each pass that reaches this line; any failure,
    // such as a table that already has USERID, is not reported.
    RunSQLQuiet(QStringLiteral("ALTER TABLE dbo.[USER] ADD USERID int NOT NULL IDENTITY (1, 1)"));
}
