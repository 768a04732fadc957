/*
 * Reads and writes text parameters in the CONFIG table and in ini files beside the program, with a
 * cache kept on FSDM. ReadConfig answers from FSDM->ParamCache when ParamCacheActive is set;
 * otherwise it queries CONFIG, stores the default for a missing row, and caches what it read.
 * Writes replace the row inside a transaction and drop the cached entry. ReadIni follows the same
 * read-with-default rule, using a sentinel to detect a missing key, and caches only non-DATA
 * files.
 */
#include "core/params.h"

#include "core/fsdm.h"
#include "core/globals.h"
#include "core/moravindb.h"
#include "core/settingkeys.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

// Example: section "Log" and key "Database LogTut Aktif" give the cache key "Log Database LogTut
// Aktif".
QString cacheKey(const QString &section, const QString &key)
{
    return section + QLatin1Char(' ') + key;
}

void forget(const QString &section, const QString &key)
{
    if (FSDM && FSDM->ParamCacheCreated)
        FSDM->ParamCache.remove(cacheKey(section, key));
}

// A base name starting with DATA in any letter case, e.g. DataMuh, is opened owner-only and
// bypasses the cache.
bool isDataIni(const QString &fileBase)
{
    return fileBase.toUpper().startsWith(QLatin1String("DATA"));
}

QString iniPath(const QString &fileBase)
{
    return nvx::programPath(fileBase + QStringLiteral(".Ini"));
}

} // namespace

void ReadConfig(const QString &section, const QString &key, const QString &def, QString &value)
{
    if (!FSDM)
        return;
    const QString ck = cacheKey(section, key);
    // The cache is consulted only when ParamCacheActive is set, but the code below fills it either
    // way.
    if (ParamCacheActive && FSDM->ParamCacheCreated && FSDM->ParamCache.contains(ck)) {
        value = FSDM->ParamCache.value(ck);
        return;
    }
    try {
        const core::ResultSet rs = FSDM->DB->OpenQuery(
            QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
            {ProgramCode, section, key});
        // A missing row yields def and stores it. A failed insert is ignored, so the call still
        // returns def.
        if (rs.rows.isEmpty()) {
            value = def;
            try {
                FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                                  {ProgramCode, section, key, def});
            } catch (const core::DbError &) {
            }
        } else {
            // Column 2 is VALUESTR.
            value = rs.rows.first().value(2).toString();
        }
    } catch (const core::DbError &e) {
        nvx::dialogs().message(nvx::MsgKind::Error, e.message());
        return;
    }
    FSDM->ParamCacheCreated = true;
    // An entry already in the cache is not overwritten.
    if (!FSDM->ParamCache.contains(ck))
        FSDM->ParamCache.insert(ck, value);
}

void GetParam(const QString &section, const QString &key, const QString &def, QString &value)
{
    ReadConfig(section, key, def, value);
}

QString GetParam(const QString &section, const QString &key, const QString &def)
{
    QString value = def;
    ReadConfig(section, key, def, value);
    return value;
}

void WriteConfig(const QString &section, const QString &key, const QString &value)
{
    if (!FSDM)
        return;
    try {
        // DELETE then INSERT in one transaction replaces the value whether or not a row existed.
        // An error shows as a message, and the cache entry is dropped in both cases.
        FSDM->DB->inTransaction([&] {
            FSDM->DB->ExecSQL(QStringLiteral("DELETE FROM [CONFIG] WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
                              {ProgramCode, section, key});
            FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                              {ProgramCode, section, key, value});
        });
    } catch (const core::DbError &e) {
        nvx::dialogs().message(nvx::MsgKind::Info, e.message());
    }
    forget(section, key);
}

void SetParam(const QString &section, const QString &key, const QString &value)
{
    WriteConfig(section, key, value);
    forget(section, key);
}

QString GetStationParam(const QString &section, const QString &key, const QString &def)
{
    // Example: on computer PC1, section X is read as PC1-X.
    return GetParam(ComputerName + QLatin1Char('-') + section, key, def);
}

void SetStationParam(const QString &section, const QString &key, const QString &value)
{
    SetParam(ComputerName + QLatin1Char('-') + section, key, value);
}

bool ClearParamCache()
{
    // Returns false when FSDM is missing or nothing has been cached yet.
    if (!FSDM || !FSDM->ParamCacheCreated)
        return false;
    FSDM->ParamCache.clear();
    return true;
}

QString ReadIni(const QString &fileBase, const QString &section, const QString &key, const QString &def)
{
    // An empty section or key becomes XXX, the same as in WriteIni.
    const QString sec = section.isEmpty() ? QStringLiteral("XXX") : section;
    const QString k = key.isEmpty() ? QStringLiteral("XXX") : key;
    const bool data = isDataIni(fileBase);
    const QString ck = cacheKey(sec, k);
    if (!data && ParamCacheActive && FSDM && FSDM->ParamCacheCreated && FSDM->ParamCache.contains(ck))
        return FSDM->ParamCache.value(ck);
    QString value = def;
    try {
        nvx::IniFile ini(iniPath(fileBase));
        ini.setOwnerOnly(data);
        // readString returns the marker only when the key is absent or holds the marker itself. An
        // empty stored value is therefore kept, while an absent key gets def written.
        const QString marker = QStringLiteral("xyz123");
        value = ini.readString(sec, k, marker);
        if (value == marker) {
            value = def;
            ini.writeString(sec, k, def);
        }
    } catch (...) {
        return def;
    }
    if (!data && ParamCacheActive && FSDM) {
        FSDM->ParamCacheCreated = true;
        FSDM->ParamCache.insert(ck, value);
    }
    return value;
}

void WriteIni(const QString &fileBase, const QString &section, const QString &key, const QString &value)
{
    nvx::IniFile ini(iniPath(fileBase));
    ini.setOwnerOnly(isDataIni(fileBase));
    ini.writeString(section.isEmpty() ? QStringLiteral("XXX") : section, key.isEmpty() ? QStringLiteral("XXX") : key,
                    value);
}

QString DbIniFileBase()
{
    // Module 64 selects the DataMuh base; every other module uses the Database base.
    return ProgramModule == 64 ? core::keys::DataMuhIniBase : core::keys::DatabaseIniBase;
}

QString ReadDbIni(const QString &section, const QString &key, const QString &def)
{
    return ReadIni(DbIniFileBase(), section, key, def);
}

void WriteDbIni(const QString &section, const QString &key, const QString &value)
{
    WriteIni(DbIniFileBase(), section, key, value);
}
