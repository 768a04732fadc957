/*
 * Creates the framework tables on SQL Server and applies the one-time FORMLAR schema changes.
 * CreateTableIfMissing creates each table from a column list and its key column. Each upgrade
 * pairs a flag parameter in the system section with its statements and a check of whether the
 * change is in place. The flag becomes "1" only after the check passes, so a failed upgrade is
 * tried again on a later call. Statements run through runQuietly, which records a database error
 * on the status line instead of letting it escape.
 */
#include "stdforms/stddev/frameworktables.h"

#include "core/db/dbtypes.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "core/fsdm/upgrade.h"
#include "stdforms/stdformkeys.h"

#include <QStringList>

#include <functional>

namespace stdforms {

namespace {

// This column list already has WIDTH, HEIGHT, FSCRIPT and a 150-character EFILTER, but not
// SCRIPTEVENTS, which only the last upgrade adds.
const QString kFormlarColumns = QStringLiteral(
    "[FORMADI] [nvarchar] (50) NOT NULL , [CAPTION] [nvarchar] (50) NULL , [WSTATE] [tinyint] NULL , "
    "[MAXKAYIT] [int] NULL , [LBASLIK] [nvarchar] (50) NULL , [KBASLIK] [nvarchar] (50) NULL , "
    "[DBASLIK] [nvarchar] (50) NULL , [WIDTH] [int] NULL , [HEIGHT] [int] NULL , [LGIRIS] [tinyint] NULL , "
    "[DGIRIS] [tinyint] NULL , [TARIHALANI] [nvarchar] (15) NULL , [TABALAN] [nvarchar] (15) NULL , "
    "[TABGENISLIK] [int] NULL , [TABSQL] [nvarchar] (100) NULL , [ETIKETLER] [nvarchar] (255) NULL , "
    "[TABS] [nvarchar] (150) NULL , [ETABLENAME] [nvarchar] (50) NULL , [EFILTER] [nvarchar] (150) NULL , "
    "[ECOLUMNS] [nvarchar] (100) NULL , [EORDER] [nvarchar] (15) NULL , [FSCRIPT] [ntext] NULL , "
    "[ZORUNLUALAN] [nvarchar] (100) NULL ) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]");

const QString kFormDetayColumns = QStringLiteral(
    "[FORMDETAYID] [int] IDENTITY (1, 1) NOT NULL , [FORMADI] [nvarchar] (50) NOT NULL , "
    "[OBJEADI] [nvarchar] (100) NULL , [CLASSNAME] [nvarchar] (100) NULL , [PARENT] [nvarchar] (100) NULL , "
    "[UST] [int] NULL , [SOL] [int] NULL , [YUKSEKLIK] [int] NULL , [GENISLIK] [int] NULL , [GORUNUR] [bit] NULL , "
    "[SIRALAMA] [int] NULL , [CAPTION] [nvarchar] (50) NULL , [ALANADI] [nvarchar] (50) NULL , "
    "[TABLOADI] [nvarchar] (50) NULL , [ALANTIPI] [nvarchar] (25) NULL , [ALANUZUNLUK] [int] NULL , "
    "[ALANETIKETI] [nvarchar] (100) NULL , [SECIMLISTESI] [nvarchar] (255) NULL , "
    "[LVERIKAYNAGI] [nvarchar] (50) NULL , [LTABLOSQL] [nvarchar] (255) NULL , [LLISTEALANI] [nvarchar] (50) NULL , "
    "[LKEYALANI] [nvarchar] (50) NULL , [SAHIBI] [nvarchar] (50) NULL , [ETIKETUZAKLIGI] [int] NULL ) ON [PRIMARY]");

const QString kLangCaptColumns = QStringLiteral(
    "[LANGID] [int] IDENTITY (1, 1) NOT NULL , [FORMNAME] [nvarchar] (255) NULL , [COMPNAME] [nvarchar] (50) NULL , "
    "[CAPTION] [nvarchar] (50) NULL , [LANG1] [nvarchar] (50) NULL , [LANG2] [nvarchar] (50) NULL , "
    "[LANG3] [nvarchar] (50) NULL , [LANG4] [nvarchar] (50) NULL , [LANG5] [nvarchar] (50) NULL ) ON [PRIMARY]");

const QString kTdMenuColumns = QStringLiteral(
    "[MENUID] [int] IDENTITY (1, 1) NOT NULL , [FORMADI] [nvarchar] (50) NULL , [CAPTION] [nvarchar] (200) NULL , "
    "[USTMENU] [int] NULL , [TUR] [nvarchar] (15) NULL , [KOMUT] [nvarchar] (200) NULL ) ON [PRIMARY]");

const QString kTdConnStrColumns = QStringLiteral(
    "[TDCONNSTRID] [int] IDENTITY (1, 1) NOT NULL , [DEFAULTSTR] [nvarchar] (250) NULL , "
    "[CONNSTR] [nvarchar] (250) NULL , [ADI] [nvarchar] (50) NULL , [DBNAME] [nvarchar] (50) NULL ) ON [PRIMARY]");

// Runs a statement as RunSQLQuiet does (the error goes to the status line); true when it went through.
bool runQuietly(const QString &sql)
{
    try {
        // Only core::DbError is caught: its message goes to RecordStatus with code 0, and the
        // caller gets false.
        RunSQL5(sql);
        return true;
    } catch (const core::DbError &e) {
        RecordStatus(0, e.message());
        return false;
    }
}

// The columns answer a query: the change that adds them is in place.
bool columnsPresent(const QString &columns)
{
    // A WHERE 1=0 query returns no rows but still fails when a named column is missing; any result
    // other than Failed counts as present.
    return CheckRecord(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM FORMLAR WHERE 1=0"))
        != RecordCheck::Failed;
}

// One flagged change: flag is the parameter name that records it as done, and the statements run
// in order, on SQL Server only.
struct Upgrade {
    QString flag;
    QStringList statements;
    // After the statements ran (or on the file engine, instead): is the change in place?
    std::function<bool(bool statementsWent)> inPlace;
};

} // namespace

void CreateFrameworkTables()
{
    // Nothing happens outside SQL Server mode or without FSDM.
    if (!SqlServerMode || !FSDM)
        return;
    CreateTableIfMissing(QStringLiteral("FORMLAR"), QStringLiteral("FORMADI"), kFormlarColumns);
    CreateTableIfMissing(QStringLiteral("FORMDETAY"), QStringLiteral("FORMDETAYID"), kFormDetayColumns);
    CreateTableIfMissing(QStringLiteral("LANGCAPT"), QStringLiteral("LANGID"), kLangCaptColumns);
    CreateTableIfMissing(QStringLiteral("TDMENU"), QStringLiteral("MENUID"), kTdMenuColumns);
    CreateTableIfMissing(QStringLiteral("TDCONNSTR"), QStringLiteral("TDCONNSTRID"), kTdConnStrColumns);
}

void UpgradeFormlarTable()
{
    // Without FSDM no flag is read or set.
    if (!FSDM)
        return;
    using namespace keys;
    // The WIDTH/HEIGHT and FSCRIPT/SCRIPTEVENTS upgrades query their columns whatever the
    // statements did, because an ALTER that adds a column already there fails. The EFILTER
    // widening has nothing to query, so it counts as done when its statement went through, or when
    // not on SQL Server.
    const Upgrade upgrades[] = {
        {KeyFormlarUpgrade1,
         {QStringLiteral("ALTER TABLE FORMLAR ADD WIDTH  Integer"), QStringLiteral("ALTER TABLE FORMLAR ADD HEIGHT Integer")},
         [](bool) { return columnsPresent(QStringLiteral("WIDTH,HEIGHT")); }},
        // Widening keeps the values the column holds; it goes through again on a column widened before.
        {KeyFormlarUpgrade3,
         {QStringLiteral("ALTER TABLE FORMLAR ALTER COLUMN EFILTER nvarchar(150) NULL")},
         [](bool went) { return went || !SqlServerMode; }},
        {KeyFormlarUpgrade5,
         {QStringLiteral("ALTER TABLE FORMLAR ADD FSCRIPT [ntext] NULL "),
          QStringLiteral("ALTER TABLE FORMLAR ADD SCRIPTEVENTS [ntext] NULL ")},
         [](bool) { return columnsPresent(QStringLiteral("FSCRIPT,SCRIPTEVENTS")); }},
    };
    for (const Upgrade &u : upgrades) {
        // A flag already at "1" skips the upgrade; DefFormlarUpgrade is the value used when the
        // parameter is absent.
        if (GetParam(SecSistem, u.flag, DefFormlarUpgrade) == QLatin1String("1"))
            continue;
        // went starts true, so off SQL Server, where no statement runs, the check is called with
        // true.
        bool went = true;
        // Every statement runs even after one fails, because runQuietly is evaluated before the
        // &&; went ends false if any statement failed.
        if (SqlServerMode)
            for (const QString &sql : u.statements)
                went = runQuietly(sql) && went;
        // A failed check leaves the flag as it was, so the upgrade runs again on the next call.
        if (u.inPlace(went))
            SetParam(SecSistem, u.flag, QStringLiteral("1"));
    }
}

} // namespace stdforms
