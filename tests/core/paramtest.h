#pragma once
// A framework data module on the test database (file engine) or on a recording SQL Server
// connection, for the parameter and SQL routine tests.
#include "coretest.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/quietstatus.h"

namespace coretest {

inline const QByteArray kFileEngineIni =
    "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\TEST.MDB\r\n";
inline const QByteArray kServerIni =
    "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=MYDB\r\n";

struct Module {
    explicit Module(bool server = false)
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), server ? kServerIni : kFileEngineIni);
        ClearStatus();
        module = std::make_unique<TFSDM>(nullptr, false);
        if (server) {
            rec = module->DB->useRecording();
            SqlServerMode = true;
        }
    }
    TMoravinDB &db() { return *module->DB; }
    Station st;
    std::unique_ptr<TFSDM> module;
    core::RecordingBackend *rec = nullptr;
};

} // namespace coretest
