// "F2 SQL Çalıştır" of the report design front end on 10,000 products into its grid DBG (the
// LOG row, the query opened, the columns made, the record count and title), beside the bare
// TDDSet open of the same SQL. RaporTasShares measures both in one run; show_share is what
// showing adds beyond the open.
#include "benchfixture.h"
#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "reports/querydesign/tfraportas.h"
#include "reports/reportforms.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

constexpr int kRows = 10000;
const QString kSql = QStringLiteral("SELECT KODU, ADI, FIYAT, HYERI, GRUP FROM URUN");

struct DesignBench {
    DesignBench()
    {
        module = benchfix::fileModule(folder, QStringLiteral("BENCH.MDB"));
        module->DB->inTransaction([&] {
            for (int i = 0; i < kRows; ++i)
                module->DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,GRUP) VALUES (?,?,?,?,?)"),
                                    {QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("Ürün adı %1").arg(i), 1.25 * i, qint64(i % 7),
                                     QStringLiteral("G%1").arg(i % 20)});
        });
        core::registerCoreForms();
        reports::registerReportForms();
        form = std::make_unique<TFRaporTas>();
        form->show();
        form->setMemoLine(0, kSql);
    }
    // One F2, with the footer's count that follows it.
    int run()
    {
        form->N2RaporuYkle1->trigger();
        QCoreApplication::processEvents();
        return form->q->RecordCount();
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> module;
    std::unique_ptr<TFRaporTas> form;
};

// Kept to the end of the process: the form must not outlive the application object's teardown.
DesignBench &bench()
{
    static DesignBench *b = new DesignBench;
    return *b;
}

int bareOpen()
{
    TDDSet ds;
    ds.setConnection(FSDM->DB);
    ds.CommandText = kSql;
    ds.Open();
    return ds.RecordCount();
}

void BM_RaporTasRun(benchmark::State &state)
{
    DesignBench &b = bench();
    int rows = 0;
    for (auto _ : state)
        rows = b.run();
    if (rows != kRows)
        state.SkipWithError("the grid did not get the rows");
}
BENCHMARK(BM_RaporTasRun)->Unit(benchmark::kMillisecond);

void BM_RaporTasBareOpen(benchmark::State &state)
{
    bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareOpen());
}
BENCHMARK(BM_RaporTasBareOpen)->Unit(benchmark::kMillisecond);

void BM_RaporTasShares(benchmark::State &state)
{
    DesignBench &b = bench();
    qint64 formNs = 0, bareNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(b.run());
        formNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(bareOpen());
        bareNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["form_ms"] = formNs / n / 1e6;
    state.counters["bare_ms"] = bareNs / n / 1e6;
    state.counters["show_share"] = double(formNs - bareNs) / double(bareNs);
}
BENCHMARK(BM_RaporTasShares)->Unit(benchmark::kMillisecond);

} // namespace
