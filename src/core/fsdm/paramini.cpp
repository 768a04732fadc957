// The ini routines of the parameter store: files beside the program and the layout files in Tnm.
#include "core/fsdm/params.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/settingkeys.h"
#include "platform/paths.h"
#include "platform/text/ini.h"

namespace {

// Passed as the read default so that a missing key can be told apart from a key stored empty. A
// stored value equal to this text is also treated as missing.
const QString kMissing = QStringLiteral("xyz123");

// An empty section or key becomes XXX, for reads, writes and the cache key alike.
QString orXXX(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("XXX") : s;
}

// The database settings files never go through the cache.
bool isDataIni(const QString &fileBase)
{
    // Matches any file base that starts with DATA in any case. Such files bypass the cache and are
    // opened owner-only.
    return fileBase.toUpper().startsWith(QLatin1String("DATA"));
}

QString iniPath(const QString &fileBase)
{
    return nvx::programPath(fileBase + QStringLiteral(".Ini"));
}

bool cacheUsable(const QString &fileBase)
{
    // The cache is used only while ParamCacheActive is on and FSDM exists, and never for data
    // files.
    return !isDataIni(fileBase) && ParamCacheActive && FSDM;
}

} // namespace

void ReadIni(const QString &fileBase, const QString &section, const QString &key, QString &value, const QString &def)
{
    const QString sec = orXXX(section);
    const QString k = orXXX(key);
    const QString ck = sec + QLatin1Char(' ') + k;
    // The cache is checked before the file, so a cached value wins even if the file has changed
    // since.
    if (cacheUsable(fileBase) && FSDM->ParamCacheCreated && FSDM->ParamCache.contains(ck)) {
        value = FSDM->ParamCache.value(ck);
        return;
    }
    try {
        nvx::IniFile ini(iniPath(fileBase));
        ini.setOwnerOnly(isDataIni(fileBase));
        value = ini.readString(sec, k, kMissing);
        // A missing key gets the default written back to the file, so the next read finds it
        // stored.
        if (value == kMissing) {
            value = def;
            ini.writeString(sec, k, def);
        }
    } catch (...) {
        // Any error gives the default and skips the cache, so a later call tries the file again.
        value = def;
        return;
    }
    if (cacheUsable(fileBase)) {
        FSDM->ParamCacheCreated = true;
        // The first value cached wins, and an existing entry is not overwritten.
        if (!FSDM->ParamCache.contains(ck))
            FSDM->ParamCache.insert(ck, value);
    }
}

QString ReadIni(const QString &fileBase, const QString &section, const QString &key, const QString &def)
{
    QString value;
    ReadIni(fileBase, section, key, value, def);
    return value;
}

// Writes straight to the file without touching the cache, so a cached value for the same key stays
// until the cache is cleared.
void WriteIni(const QString &fileBase, const QString &section, const QString &key, const QString &value)
{
    nvx::IniFile ini(iniPath(fileBase));
    ini.setOwnerOnly(isDataIni(fileBase));
    ini.writeString(orXXX(section), orXXX(key), value);
}

QString DbIniFileBase()
{
    // Module 64 reads and writes the DataMuh file, and every other module uses the Database file.
    return ProgramModule == 64 ? core::keys::DataMuhIniBase : core::keys::DatabaseIniBase;
}

QString ReadDbIni(const QString &section, const QString &key, const QString &def)
{
    return ReadIni(DbIniFileBase(), section, key, def);
}

void ReadDbIni(const QString &section, const QString &key, const QString &def, QString &value)
{
    ReadIni(DbIniFileBase(), section, key, value, def);
}

void WriteDbIni(const QString &section, const QString &key, const QString &value)
{
    WriteIni(DbIniFileBase(), section, key, value);
}

void ReadTnm(const QString &name, const QString &section, const QString &key, QString &value, const QString &def)
{
    const QString sec = orXXX(section);
    const QString k = orXXX(key);
    try {
        // The Tnm folder is created before the file inside it is opened.
        nvx::ensureDir(nvx::programPath(QStringLiteral("Tnm")));
        nvx::IniFile ini(nvx::programPath(QStringLiteral("Tnm\\") + name + QStringLiteral(".Tnm")));
        value = ini.readString(sec, k);
        // Unlike the ini files, a stored empty value counts as missing here.
        if (value.isEmpty()) {
            value = def;
            ini.writeString(sec, k, def);
        }
    } catch (...) {
        // On error the default is returned and nothing is written.
        value = def;
    }
}

QString ReadTnm(const QString &name, const QString &section, const QString &key, const QString &def)
{
    QString value;
    ReadTnm(name, section, key, value, def);
    return value;
}
