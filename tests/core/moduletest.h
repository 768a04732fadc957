#pragma once
// The framework data module over a test program folder: on the file engine (Database.ini names
// DB\TEST.MDB) or on SQL Server through a recording connection.
#include "coretest.h"

#include "core/fsdm/fsdm.h"

namespace coretest {

struct FileModule {
    explicit FileModule(const QByteArray &extraIni = QByteArray())
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni + extraIni);
        module = std::make_unique<TFSDM>(nullptr, false);
        module->DB->KeepConnection = true;
        module->DB->Open();
    }
    TMoravinDB &db() { return *module->DB; }
    Station st;
    std::unique_ptr<TFSDM> module;
};

struct ServerModule {
    ServerModule()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\n"
                                                            "Server Name=SRV\r\nDatabase Name=MYDB\r\n");
        module = std::make_unique<TFSDM>(nullptr, false);
        rec = module->DB->useRecording();
        module->DB->Open();
        rec->clear();
    }
    Station st;
    std::unique_ptr<TFSDM> module;
    core::RecordingBackend *rec = nullptr;
};

} // namespace coretest
