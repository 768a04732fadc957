// The older list form base on a table of 10,000 accounts whose names all start with "Cari":
// ListRefresh of a typed filter that matches every row (build, reopen, count, model reset)
// beside the bare open of the same SELECT, and Bul of the last row's name beside a plain loop
// over the loaded names. StdAdoCost measures each pair side by side in one run.
#include "benchfixture.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "stdforms/stdado/filterstrip.h"
#include "stdforms/stdado/tfstdado.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>

#include <memory>

namespace {

constexpr int kRows = 10000;
const QString kLast = QStringLiteral("cari %1").arg(kRows - 1, 5, 10, QLatin1Char('0'));

class TFBenchAdo : public TFStdAdo
{
public:
    explicit TFBenchAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FBenchAd"));
        setWindowTitle(QStringLiteral("Cari"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("KODU");
    }
};

struct AdoBench {
    AdoBench()
    {
        module = benchfix::iniModule(folder, QStringLiteral("BENCH.MDB"));
        folder.writeFile(QStringLiteral("Tnm/FBenchAd.tnm"), "[Alanlar]\r\nADI=Adı,120\r\nKODU=Kodu,60\r\nTEL1=Tel,80\r\n");
        benchfix::seedAccounts(*module->DB, kRows,
                               [](int i) { return QStringLiteral("Cari %1").arg(i, 5, 10, QLatin1Char('0')); });
        form = std::make_unique<TFBenchAdo>();
        form->show();
        name = qobject_cast<QLineEdit *>(stdforms::stdado::StripChild(form->PFilter, QStringLiteral("ADI")));
        refresh();
        loadAll();
        form->EAra->setText(kLast);
    }
    // A typed filter that matches every row, different from the last one so the list reopens.
    int refresh()
    {
        name->setText(m_flip ? QStringLiteral("C") : QStringLiteral("Ca"));
        m_flip = !m_flip;
        form->ListRefresh();
        return form->tDBG->RecordCount();
    }
    QString lastSelect() const { return form->tDBG->CommandText; }
    int bareOpen(const QString &sql)
    {
        return benchfix::readAll(module->DB->OpenQuery(sql));
    }
    // From the first record; the search box holds the name already (set once: typing over the
    // limit searches nothing).
    int search()
    {
        form->Bul();
        return form->tDBG->RecNo();
    }
    // The list reads its rows as they are shown; the search compares the rows it holds.
    void loadAll() { form->tDBG->Last(); }
    void toFirst() { form->tDBG->First(); }
    int plainLoop()
    {
        const TDDSet *ds = form->tDBG;
        const int adi = ds->FieldByName(QStringLiteral("ADI"))->Index();
        for (int r = 0; r < ds->rowCount(); ++r)
            if (ds->valueAt(r, adi).toString().startsWith(kLast, Qt::CaseInsensitive))
                return r + 1;
        return 0;
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> module;
    std::unique_ptr<TFBenchAdo> form;
    QLineEdit *name = nullptr;
    bool m_flip = false;
};

AdoBench &bench()
{
    static AdoBench *b = new AdoBench; // left to the process: the form outlives no application
    return *b;
}

void BM_StdAdoListRefresh(benchmark::State &state)
{
    AdoBench &b = bench();
    int rows = 0;
    for (auto _ : state)
        rows = b.refresh();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdAdoListRefresh)->Unit(benchmark::kMillisecond);

void BM_StdAdoListRefreshBare(benchmark::State &state)
{
    AdoBench &b = bench();
    const QString sql = b.lastSelect();
    int rows = 0;
    for (auto _ : state)
        rows = b.bareOpen(sql);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdAdoListRefreshBare)->Unit(benchmark::kMillisecond);

void BM_StdAdoBul(benchmark::State &state)
{
    AdoBench &b = bench();
    int at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.loadAll();
        b.toFirst();
        state.ResumeTiming();
        at = b.search();
    }
    state.counters["recno"] = at;
}
BENCHMARK(BM_StdAdoBul)->Unit(benchmark::kMicrosecond);

void BM_StdAdoBulPlainLoop(benchmark::State &state)
{
    AdoBench &b = bench();
    int at = 0;
    for (auto _ : state)
        at = b.plainLoop();
    state.counters["recno"] = at;
}
BENCHMARK(BM_StdAdoBulPlainLoop)->Unit(benchmark::kMicrosecond);

// Each pair side by side in every iteration; the targets are 1.5 for the refresh, 2 for Bul.
void BM_StdAdoCost(benchmark::State &state)
{
    AdoBench &b = bench();
    double refresh = 0, bare = 0, bul = 0, loop = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        b.refresh();
        refresh += double(t.nsecsElapsed());
        const QString sql = b.lastSelect();
        t.start();
        b.bareOpen(sql);
        bare += double(t.nsecsElapsed());
        b.loadAll();
        b.toFirst();
        t.start();
        b.search();
        bul += double(t.nsecsElapsed());
        t.start();
        b.plainLoop();
        loop += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    state.counters["refresh_ms"] = refresh / n / 1e6;
    state.counters["bare_ms"] = bare / n / 1e6;
    state.counters["refresh_ratio"] = bare > 0 ? refresh / bare : 0;
    state.counters["bul_us"] = bul / n / 1e3;
    state.counters["loop_us"] = loop / n / 1e3;
    state.counters["bul_ratio"] = loop > 0 ? bul / loop : 0;
}
BENCHMARK(BM_StdAdoCost)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
