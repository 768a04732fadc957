#pragma once
// A touch station for the tests of the main form and the touch login: a program folder with its
// own database (optionally with the demo data), the framework and point-of-sale data modules on
// it, scripted dialogs, the forms registered, and modal forms answered by the test.
#include "../core/coretest.h"

#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "platform/station.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"

#include <sqlite3.h>

#include <QFile>
#include <memory>

namespace touchtest {

inline void runScript(const QString &dbPath, const QString &scriptPath)
{
    QFile f(scriptPath);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing script %s", qPrintable(scriptPath));
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    char *error = nullptr;
    if (sqlite3_exec(db, f.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("script failed: %s", error);
    sqlite3_close(db);
}

// The business date of today, as a station that has run before has it.
inline void setBusinessDate(const QString &dbPath)
{
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    sqlite3_exec(db, "INSERT INTO PTARIH (TARIH) VALUES (CAST(julianday('now','localtime') - 2415018.5 AS INTEGER))",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct TouchStation {
    explicit TouchStation(bool demoData = false)
    {
        nvx::setComputerNameOverride(QStringLiteral("KASA1"));
        st.folder.writeFile(QStringLiteral("Database.ini"),
                            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n");
        if (demoData)
            runScript(st.dbPath, testsupport::sourcePath(QStringLiteral("db/demo-sqlite.sql")));
        setBusinessDate(st.dbPath);
        core::registerCoreForms();
        pos::registerPosForms();
        core::ClearTerminateRequest();
        fsdm = std::make_unique<TFSDM>();
        fdm = std::make_unique<TFDM>();
    }
    ~TouchStation()
    {
        core::SetModalRunner({});
        core::ClearTerminateRequest();
        fdm.reset();
        fsdm.reset();
        nvx::setComputerNameOverride(QString());
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { FSDM->DB->ExecSQL(sql, binds); }
    void setConfig(const QString &section, const QString &key, const QString &value)
    {
        exec(QStringLiteral("DELETE FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"), {section, key});
        exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX',?,?,?)"),
             {section, key, value});
    }
    // The stored value, or "<none>".
    QString config(const QString &section, const QString &key)
    {
        const QVariant v = coretest::scalar(*FSDM->DB,
                                            QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"),
                                            {section, key});
        return v.isValid() ? v.toString() : QStringLiteral("<none>");
    }

    coretest::Station st;
    std::unique_ptr<TFSDM> fsdm;
    std::unique_ptr<TFDM> fdm;
};

} // namespace touchtest
