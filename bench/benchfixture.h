#pragma once
// What the form benchmarks share: a framework data module on a fresh file database of the bench's
// folder, accounts seeded into CARI, the rows of a bare statement read in full, and the counters
// of a form's step beside its bare work.
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>

namespace benchfix {

inline void resetProcess()
{
    nvx::setDialogs(std::make_shared<nvx::ScriptedDialogs>());
    core::resetGlobals();
}

// The database DB\<file> named by the folder's Database.ini, as the program finds it; the
// connection stays open between statements.
inline std::unique_ptr<TFSDM> iniModule(const testsupport::TestFolder &folder,
                                        const QString &file = QStringLiteral("TEST.MDB"))
{
    resetProcess();
    folder.makeDatabase(file);
    folder.writeFile(QStringLiteral("Database.ini"),
                     QStringLiteral("[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\%1\r\n")
                         .arg(file)
                         .toUtf8());
    auto module = std::make_unique<TFSDM>(nullptr, false);
    module->DB->KeepConnection = true;
    return module;
}

// The file database `file` of the folder by its connection string, without the Database.ini
// settings; the connection stays open between statements.
inline std::unique_ptr<TFSDM> fileModule(const testsupport::TestFolder &folder, const QString &file)
{
    resetProcess();
    const QString db = folder.makeDatabase(file);
    auto module = std::make_unique<TFSDM>(nullptr, false);
    module->DB->BeforeConnect = nullptr;
    module->DB->KeepConnection = true;
    module->DB->setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + db);
    return module;
}

// `count` accounts in one transaction: code C00000.., the name `name(i)`, every third passive.
inline void seedAccounts(TMoravinDB &db, int count, const std::function<QString(int)> &name)
{
    db.inTransaction([&] {
        for (int i = 0; i < count; ++i)
            db.ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,ADI,AKTIF,UNVANI,TEL1) VALUES (?,?,?,?,?)"),
                       {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), name(i), i % 3 != 0,
                        QStringLiteral("Unvan %1 Ltd.").arg(i), QStringLiteral("0212 555 %1").arg(i)});
    });
}

// The rows of a bare statement with every column of every row read; the number of rows.
inline int readAll(const core::ResultSet &rs)
{
    qint64 touched = 0;
    for (const auto &row : rs.rows)
        for (const QVariant &v : row)
            touched += v.isNull() ? 0 : 1;
    benchmark::DoNotOptimize(touched);
    return int(rs.rows.size());
}

// <name>_ms and <name>_bare_ms per run of `runs` summed timings (ns), and <name>_ratio: the form's
// time less its fixed cost (ns per run) over the bare time.
inline void shareCounters(benchmark::State &state, const std::string &name, double form, double bare,
                          double runs, double fixed)
{
    state.counters[name + "_ms"] = form / runs / 1e6;
    state.counters[name + "_bare_ms"] = bare / runs / 1e6;
    state.counters[name + "_ratio"] = bare > 0 ? (form / runs - fixed) / (bare / runs) : 0;
}

} // namespace benchfix
