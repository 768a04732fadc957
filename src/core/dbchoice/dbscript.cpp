/*
 * Runs a company's SQL Server script on a master connection. First the server's data folder is
 * found, through a helper function created on the server when absent, and the classic folder is
 * used if that fails. Then each script line has its placeholders filled with the company code and
 * that folder. The lines are grouped into batches at GO lines, and the batches run in order.
 */
#include "core/dbchoice/dbscript.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

#include <QFileInfo>

namespace core {

namespace {

const QString kCodePlaceholder = QStringLiteral("OTELADI");
const QString kDirPlaceholder = QStringLiteral("DATADIR");
const QString kDefaultDataDir = QStringLiteral("C:\\Program Files\\Microsoft SQL Server\\MSSQL\\Data");

const QString kCreateDataDirFunction = QStringLiteral(
    "if not exists (select * from dbo.sysobjects where id = OBJECT_ID(N'[dbo].[fn_SQLServerDataDir]') "
    "and type in (N'FN', N'IF', N'TF', N'FS', N'FT'))\r\n"
    "execute dbo.sp_executesql @statement = N'CREATE FUNCTION [dbo].[fn_SQLServerDataDir]() RETURNS nvarchar(4000) AS "
    "BEGIN DECLARE @rc int, @dir nvarchar(4000) "
    "EXEC @rc = master.dbo.xp_instance_regread N''HKEY_LOCAL_MACHINE'', N''Software\\Microsoft\\MSSQLServer\\MSSQLServer'', "
    "N''DefaultData'', @dir output, ''no_output'' "
    "IF (@dir IS NULL) BEGIN "
    "EXEC @rc = master.dbo.xp_instance_regread N''HKEY_LOCAL_MACHINE'', N''Software\\Microsoft\\MSSQLServer\\Setup'', "
    "N''SQLDataRoot'', @dir output, ''no_output'' "
    "SELECT @dir = @dir + N''\\Data'' END "
    "RETURN @dir END'");

} // namespace

bool IsCompanyCode(const QString &code)
{
    // QChar::isLetter accepts any Unicode letter, while digits are limited to 0-9. So 'OTEL_1'
    // passes, and an empty text or one with a blank fails.
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (!(c.isLetter() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')))
            return false;
    return true;
}

QString FillScriptLine(const QString &line, const QString &code, const QString &dataDir)
{
    // Single quotes in the folder are doubled for use inside SQL literals: D:\Veri'ler becomes
    // D:\Veri''ler. The code is inserted as given.
    const QString dir = QString(dataDir).replace(QLatin1String("'"), QLatin1String("''"));
    QString out;
    out.reserve(line.size());
    int i = 0;
    while (i < line.size()) {
        // The line is scanned left to right, and inserted text is never scanned again. With code
        // ACME, 'CREATE DATABASE OTELADI' becomes 'CREATE DATABASE ACME'.
        if (line.mid(i, kCodePlaceholder.size()) == kCodePlaceholder) {
            out += code;
            i += int(kCodePlaceholder.size());
        } else if (line.mid(i, kDirPlaceholder.size()) == kDirPlaceholder) {
            out += dir;
            i += int(kDirPlaceholder.size());
        } else {
            out += line.at(i++);
        }
    }
    return out;
}

QStringList ScriptBatches(const QStringList &lines, const QString &code, const QString &dataDir)
{
    QStringList batches;
    QString collected;
    for (const QString &raw : lines) {
        const QString line = FillScriptLine(raw, code, dataDir);
        // A line starting with GO closes the batch collected so far and is itself dropped. A batch
        // that is only blanks is skipped, and the kept lines are joined with CRLF.
        if (line.startsWith(QLatin1String("GO"))) {
            if (!collected.trimmed().isEmpty())
                batches << collected;
            collected.clear();
        } else {
            collected += line + QStringLiteral("\r\n");
        }
    }
    return batches;
}

QString ServerDataDir(TMoravinDB &master)
{
    QString dir = kDefaultDataDir;
    // Any failure, whether creating the function, querying it or getting other than one row,
    // leaves the classic folder.
    try {
        master.ExecSQL(kCreateDataDirFunction);
        TDDSet q;
        q.setConnection(&master);
        q.ParamCheck = false;
        q.CommandText = QStringLiteral("SELECT master.dbo.fn_SQLServerDataDir() AS DATADIR");
        q.Open();
        if (q.RecordCount() == 1) {
            const QString found = q.FieldByName(QStringLiteral("DATADIR"))->AsString();
            if (!found.isEmpty())
                dir = found;
        }
        q.Close();
    } catch (const std::exception &) {
        // The classic folder stays.
    }
    return dir;
}

} // namespace core

void RunDbScript(TMoravinDB &master, const QString &scriptFile, const QString &companyCode)
{
    // The data folder is looked up before the script file is checked, so the helper function is
    // created even when the script is missing.
    const QString dataDir = core::ServerDataDir(master);
    const QString path = nvx::programPath(scriptFile);
    // A missing script must not pass for a created company.
    if (!QFileInfo(path).isFile())
        nvx::refuse(Translate(scriptFile + QStringLiteral(" Bulunamadi ; Database Yaratilmaz.")));
    QStringList lines = nvx::readTextLines(path);
    // A leading byte order mark would otherwise stick to the first line and hide a placeholder or
    // GO at its start.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    for (const QString &batch : core::ScriptBatches(lines, companyCode, dataDir))
        master.ExecBatch(batch);
}
