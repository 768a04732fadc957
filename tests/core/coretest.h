#pragma once
// Shared fixtures of the core tests: a program folder with its own database, scripted dialogs,
// file-engine and recording connections.
#include "core/db/moravindb.h"
#include "core/db/recordingbackend.h"
#include "core/fsdm/globals.h"
#include "platform/scripteddialogs.h"
#include "testfolder.h"

#include <memory>

namespace coretest {

// Database.ini of a program folder on the file engine: DB\TEST.MDB.
inline const QByteArray kFileIni = "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n";

// A program folder with DB/TEST.MDB, scripted dialogs and the globals at their start values.
struct Station {
    Station()
        : dialogs(std::make_shared<nvx::ScriptedDialogs>())
        , oldDialogs(nvx::setDialogs(dialogs))
    {
        core::resetGlobals();
        dbPath = folder.makeDatabase();
    }
    ~Station()
    {
        nvx::setDialogs(oldDialogs);
        core::resetGlobals();
    }
    // Jet-form connection string of the test database.
    QString fileConnectionString() const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dbPath
            + QStringLiteral(";Persist Security Info=False");
    }
    // A connection to the test database.
    std::unique_ptr<TMoravinDB> fileDb() const
    {
        auto db = std::make_unique<TMoravinDB>();
        db->setConnectionString(fileConnectionString());
        return db;
    }
    // A database in use has its business date; without it the framework's start-up announces
    // that it sets one.
    void storeBusinessDate(const QDate &day = QDate::currentDate()) const
    {
        fileDb()->ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {QDateTime(day, QTime(0, 0))});
    }
    testsupport::TestFolder folder;
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    std::shared_ptr<nvx::Dialogs> oldDialogs;
    QString dbPath;
};

inline const QString kServerString = QStringLiteral(
    "Provider=SQLOLEDB;User ID=sa;Password=pw;Persist Security Info=True;Initial Catalog=MYDB;Data Source=SRV");

// A SQL Server connection that records what it is sent.
inline std::unique_ptr<TMoravinDB> recordingServer(core::RecordingBackend **rec)
{
    auto db = std::make_unique<TMoravinDB>();
    db->setConnectionString(kServerString);
    *rec = db->useRecording();
    return db;
}

// One value of the first row.
inline QVariant scalar(TMoravinDB &db, const QString &sql, const QVariantList &binds = {})
{
    const core::ResultSet rs = db.OpenQuery(sql, binds);
    return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
}

} // namespace coretest
