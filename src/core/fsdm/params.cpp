// The parameter store in CONFIG and its cache.
#include "core/fsdm/params.h"

#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

namespace {

// Function-local static, so the opener exists on first use; it stays empty until
// SetEditConfigOpener stores one.
std::function<bool(const QString &)> &configOpener()
{
    static std::function<bool(const QString &)> opener;
    return opener;
}

QString cacheKey(const QString &section, const QString &key)
{
    // Same "section key" form as the ini cache in paramini.cpp, so CONFIG entries and ini entries
    // with equal section and key share one ParamCache slot.
    return section + QLatin1Char(' ') + key;
}

void remember(const QString &section, const QString &key, const QString &value)
{
    // Dereferences FSDM without a check; its only caller has already returned when FSDM is null.
    FSDM->ParamCacheCreated = true;
    const QString ck = cacheKey(section, key);
    if (!FSDM->ParamCache.contains(ck))
        FSDM->ParamCache.insert(ck, value);
}

void forget(const QString &section, const QString &key)
{
    // Nothing is removed before the cache has been created.
    if (FSDM && FSDM->ParamCacheCreated)
        FSDM->ParamCache.remove(cacheKey(section, key));
}

QString stationSection(const QString &section)
{
    // For example, computer PC1 and section Print give the section PC1-Print.
    return ComputerName + QLatin1Char('-') + section;
}

// Replaces the row in place, or adds it; both or neither.
void replaceRow(TMoravinDB &db, const QString &section, const QString &key, const QString &value)
{
    auto replace = [&] {
        const qint64 n = db.ExecSQL(
            QStringLiteral("UPDATE [CONFIG] SET VALUESTR=? WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
            {value, ProgramCode, section, key});
        // A count of 0 means no row matched, so the row is inserted instead.
        if (n == 0)
            db.ExecSQL(QStringLiteral("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                       {ProgramCode, section, key, value});
    };
    // Without an open transaction, inTransaction wraps the update and the insert together.
    if (db.InTransaction())
        replace(); // part of the caller's transaction
    else
        db.inTransaction(replace);
}

} // namespace

// The success flag is dropped. After a failed read, value keeps whatever the caller passed in.
void ReadConfig(const QString &section, const QString &key, const QString &def, QString &value)
{
    ReadConfigChecked(section, key, def, value);
}

bool ReadConfigChecked(const QString &section, const QString &key, const QString &def, QString &value, QString *error)
{
    if (!FSDM) {
        if (error)
            *error = QStringLiteral("FSDM");
        return false;
    }
    const QString ck = cacheKey(section, key);
    // Reads come from the cache only while ParamCacheActive is on, but remember below fills the
    // cache whatever that flag says.
    if (ParamCacheActive && FSDM->ParamCacheCreated && FSDM->ParamCache.contains(ck)) {
        value = FSDM->ParamCache.value(ck);
        return true;
    }
    try {
        const core::ResultSet rs = FSDM->DB->OpenQuery(
            QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
            {ProgramCode, section, key});
        // With no row, the default is returned and inserted. A failed insert is only recorded as a
        // status, and the default is still cached.
        if (rs.rows.isEmpty()) {
            value = def;
            try {
                FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
                                  {ProgramCode, section, key, def});
            } catch (const core::DbError &e) {
                RecordStatus(0, QStringLiteral("Config tablosuna yazilamadi: ") + e.message());
            }
        } else {
            // Column 2 is VALUESTR, the third column of the SELECT.
            value = rs.rows.first().value(2).toString();
        }
    } catch (const core::DbError &e) {
        // A failed read is not "missing": nothing is written and the caller's value stays.
        nvx::dialogs().message(nvx::MsgKind::Info, e.message());
        if (error)
            *error = e.message();
        return false;
    }
    remember(section, key, value);
    return true;
}

void GetParam(const QString &section, const QString &key, const QString &def, QString &value)
{
    // On a failed read, value is left as the caller passed it, so the caller should preset it.
    ReadConfig(section, key, def, value);
}

QString GetParam(const QString &section, const QString &key, const QString &def)
{
    // Preset to the default so that a failed read still returns it.
    QString value = def;
    ReadConfig(section, key, def, value);
    return value;
}

void WriteConfig(const QString &section, const QString &key, const QString &value)
{
    if (!FSDM)
        return;
    // Database errors are shown and not rethrown.
    try {
        replaceRow(*FSDM->DB, section, key, value);
    } catch (const core::DbError &e) {
        ShowInfo(e.message());
    }
    // The cache entry is dropped even after a failed write, so the next read goes to the table.
    forget(section, key);
}

void SetParam(const QString &section, const QString &key, const QString &value)
{
    WriteConfig(section, key, value);
    forget(section, key);
}

QString GetStationParam(const QString &section, const QString &key, const QString &def)
{
    return GetParam(stationSection(section), key, def);
}

void GetStationParam(const QString &section, const QString &key, const QString &def, QString &value)
{
    GetParam(stationSection(section), key, def, value);
}

void SetStationParam(const QString &section, const QString &key, const QString &value)
{
    SetParam(stationSection(section), key, value);
    forget(stationSection(section), key);
}

// Returns false when no cache has been created yet. Otherwise it empties every entry, CONFIG and
// ini alike.
bool ClearParamCache()
{
    if (!FSDM || !FSDM->ParamCacheCreated)
        return false;
    FSDM->ParamCache.clear();
    return true;
}

void SetEditConfigOpener(std::function<bool(const QString &filter)> opener)
{
    configOpener() = std::move(opener);
}

bool EditConfigAvailable()
{
    // True once a non-empty opener has been registered.
    return bool(configOpener());
}

void EditConfig()
{
    if (!configOpener())
        return; // the list form is not registered in this build
    // The opener gets a filter on this program's rows, and the cache is cleared only when it
    // returns true.
    if (configOpener()(QStringLiteral("PROGNAME=") + SqlQuote(ProgramCode)))
        ClearParamCache();
}
