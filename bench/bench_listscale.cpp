// Both list form bases over 1,000, 10,000 and 100,000 accounts without a row limit, beside the bare
// SQLite C API on the same file: the form opened until its first screen is painted, and scrolled
// to its end (every row read), against the bare statement's first screenful of rows and all its
// rows. The bare handle has the file engine's functions, and its statement orders by name as the
// form's does (COLLATE TURKCE: the name index is a NOCASE one, so both sort the table for their
// first rows). A broad filter on the newer base is the same against its bare statement. Peak
// memory is measured per benchmark with /usr/bin/time -v (docs/performance.md); `ListScaleIdle`
// gives the process without a form.
#include "benchfixture.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/db/sqlitefunctions.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/grid/dbgrid.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridview.h"
#include "stdforms/stdado/tfstdado.h"
#include "stdforms/stddev/tfstddev.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kMaxRows = 100000;
constexpr int kScreen = 40; // rows of a screen
constexpr int kSmallRows = 1000; // the small table (CARIK) the fixed cost is measured on

class TFScaleDev : public TFStdDev
{
public:
    explicit TFScaleDev(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FScaleDev"));
        setWindowTitle(QStringLiteral("Cari Kartlar"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("ADI");
    }
};

// The same list over a table of 1,000 accounts: its opening is the form's fixed cost and a
// small sort, without a cap over the large table whose sort would swamp it.
class TFScaleSmall : public TFScaleDev
{
public:
    explicit TFScaleSmall(QWidget *parent = nullptr)
        : TFScaleDev(parent)
    {
        setObjectName(QStringLiteral("FScaleSmall"));
        tDBG->eTableName = QStringLiteral("CARIK");
    }
};

class TFScaleAdo : public TFStdAdo
{
public:
    explicit TFScaleAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FScaleAd"));
        setWindowTitle(QStringLiteral("Cari"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("ADI");
    }
};

struct ScaleBench {
    ScaleBench()
    {
        module = benchfix::iniModule(folder, QStringLiteral("SCALE.MDB"));
        benchfix::seedAccounts(*module->DB, kMaxRows,
                               [](int i) { return QStringLiteral("Cari hesap %1").arg((i * 7919) % kMaxRows); });
        copyAccounts(QStringLiteral("CARIK"), kSmallRows);
        core::RegisterFormClass<TFScaleDev>(QStringLiteral("TFScaleDev"));
        core::RegisterFormClass<TFScaleSmall>(QStringLiteral("TFScaleSmall"));
        core::SetModalRunner([](QWidget *form) {
            form->show();
            return 1;
        });
        // the settings rows are made
        OpenForm(QStringLiteral("TFScaleDev"), nullptr, 0, QString(), true);
        OpenForm(QStringLiteral("TFScaleSmall"), nullptr, 0, QString(), true);
        sqlite3_open_v2(QFile::encodeName(folder.filePath(QStringLiteral("DB/SCALE.MDB"))).constData(), &bare,
                        SQLITE_OPEN_READONLY, nullptr);
        core::registerFileEngineFunctions(bare);
    }
    ~ScaleBench() { sqlite3_close(bare); }
    // A table like CARI (same columns and collations) holding its first `rows` accounts.
    void copyAccounts(const QString &table, int rows)
    {
        QString ddl = module->DB->OpenQuery(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name='CARI'"))
                          .rows.value(0)
                          .value(0)
                          .toString();
        const int name = ddl.indexOf(QLatin1String("CARI"));
        if (name < 0)
            qFatal("no CARI table");
        ddl.replace(name, 4, table);
        module->DB->ExecSQL(ddl);
        module->DB->ExecSQL(QStringLiteral("INSERT INTO %1 SELECT * FROM CARI ORDER BY rowid LIMIT %2").arg(table).arg(rows));
    }
    void setLimit(int rows)
    {
        module->DB->ExecSQL(QStringLiteral("UPDATE FORMLAR SET MAXKAYIT=? WHERE FORMADI='FScaleDev'"),
                            {rows < kMaxRows ? QVariant(qint64(rows)) : QVariant()});
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> module;
    sqlite3 *bare = nullptr;
};

ScaleBench &bench()
{
    static ScaleBench *b = new ScaleBench; // left to the process: no form outlives the application
    return *b;
}

// The first screen painted: the view's visible cells asked for their texts.
void paintFirstScreen(QAbstractItemView *view)
{
    benchmark::DoNotOptimize(view->viewport()->grab());
}

// Scrolls until the view has every row of the dataset.
int scrollToEnd(QAbstractItemView *view)
{
    int rows = -1;
    while (view->model()->rowCount() != rows) {
        rows = view->model()->rowCount();
        view->scrollToBottom();
        QApplication::processEvents();
    }
    return rows;
}

// One opening of the newer base in list mode (as OpenForm shows it), with its count read as the
// position text shows it and its first screen painted; optionally scrolled to its end.
int openDev(bool toEnd, const QString &formClass = QStringLiteral("TFScaleDev"))
{
    int rows = 0;
    core::SetModalRunner([&](QWidget *form) {
        form->resize(1000, 700);
        form->show();
        auto *dev = static_cast<TFStdDev *>(form);
        rows = dev->ListDataSet()->RecordCount();
        paintFirstScreen(dev->DBG);
        if (toEnd)
            rows = scrollToEnd(dev->DBG);
        return 1;
    });
    OpenForm(formClass, nullptr, 0, QString(), true);
    return rows;
}

// The older base's row limit (its layout file's "Max" section), read when the form is made.
void setAdoLimit(int limitRows)
{
    bench().folder.writeFile(QStringLiteral("Tnm/FScaleAd.tnm"),
                             QStringLiteral("[Alanlar]\r\nADI=Adı,120\r\nKODU=Kodu,60\r\nTEL1=Tel,80\r\n[Max]\r\n"
                                            "Açılırken Max Kayıt=%1\r\n")
                                 .arg(limitRows)
                                 .toUtf8());
}

// The older base opened with the count label written and the first screen painted.
int openAdo(bool toEnd)
{
    TFScaleAdo form;
    form.resize(1000, 700);
    form.show();
    int rows = form.tDBG->RecordCount();
    paintFirstScreen(form.DBG);
    if (toEnd)
        rows = scrollToEnd(form.DBG);
    return rows;
}

// The bare statement: its first screenful of rows, or all of them, every column read.
int bareRead(int limit, int rows, const char *where = nullptr, const char *table = "CARI")
{
    sqlite3 *db = bench().bare;
    const QByteArray sql = QByteArray("SELECT * FROM ") + table + ' ' + (where ? QByteArray(" WHERE ") + where : QByteArray())
        + " ORDER BY ADI COLLATE TURKCE" + (limit < kMaxRows ? " LIMIT " + QByteArray::number(limit) : QByteArray());
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    int n = 0;
    qint64 bytes = 0;
    while (n < rows && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(st, c);
            if (type == SQLITE_TEXT)
                bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
            else if (type == SQLITE_INTEGER)
                bytes += sqlite3_column_int64(st, c) != 0;
            else if (type == SQLITE_FLOAT)
                bytes += sqlite3_column_double(st, c) != 0;
        }
        ++n;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return n;
}

void BM_ListScaleIdle(benchmark::State &state)
{
    bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_ListScaleIdle)->Iterations(1);

void BM_ListScaleDevOpen(benchmark::State &state)
{
    bench().setLimit(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = openDev(false);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleDevOpen)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

// The list over the table of 1,000 accounts, opened until its first screen is painted.
void BM_ListScaleSmallOpen(benchmark::State &state)
{
    bench();
    int rows = 0;
    for (auto _ : state)
        rows = openDev(false, QStringLiteral("TFScaleSmall"));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleSmallOpen)->Unit(benchmark::kMillisecond);

void BM_ListScaleDevToEnd(benchmark::State &state)
{
    bench().setLimit(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = openDev(true);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleDevToEnd)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

void BM_ListScaleAdoOpen(benchmark::State &state)
{
    setAdoLimit(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = openAdo(false);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleAdoOpen)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

void BM_ListScaleAdoToEnd(benchmark::State &state)
{
    setAdoLimit(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = openAdo(true);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleAdoToEnd)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

void BM_ListScaleBareScreen(benchmark::State &state)
{
    bench();
    int rows = 0;
    for (auto _ : state)
        rows = bareRead(int(state.range(0)), kScreen);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleBareScreen)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMicrosecond);

void BM_ListScaleBareAll(benchmark::State &state)
{
    bench();
    int rows = 0;
    for (auto _ : state)
        rows = bareRead(int(state.range(0)), kMaxRows);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleBareAll)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

// The list's dataset alone reading every row (held packed), for its memory beside the bare reader.
void BM_ListScaleDataSetAll(benchmark::State &state)
{
    ScaleBench &b = bench();
    int rows = 0;
    for (auto _ : state) {
        TDDSet ds;
        ds.setConnection(b.module->DB);
        ds.FetchOnDemand = true;
        ds.CommandText = QStringLiteral("SELECT * FROM CARI ORDER BY ADI LIMIT %1").arg(state.range(0));
        ds.eNotClrCT = true;
        ds.Open();
        ds.fetchAll();
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListScaleDataSetAll)->Arg(1000)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond);

// The ratios in one run: the opening at 100,000 rows against the bare first screen plus the form's
// fixed cost (the opening over the table of 1,000 rows less the bare first screen there), and a broad filter
// (every name starting "Cari hesap 1": 11,111 rows) against its bare first screen.
void BM_ListScaleCost(benchmark::State &state)
{
    ScaleBench &b = bench();
    double small = 0, smallBare = 0, open1k = 0, open100k = 0, bare1k = 0, bare100k = 0, filter = 0, filterBare = 0;
    QElapsedTimer t;
    auto filterOnce = [&] {
        TFScaleDev form;
        form.resize(1000, 700);
        form.show();
        core::grid::FilterRow *row = form.DBG->filterRow();
        row->setText(QStringLiteral("ADI"), QStringLiteral("Cari hesap 1"));
        t.start();
        row->commit();
        benchmark::DoNotOptimize(form.ListDataSet()->RecordCount());
        paintFirstScreen(form.DBG);
        filter += double(t.nsecsElapsed());
    };
    for (auto _ : state) {
        t.start();
        openDev(false, QStringLiteral("TFScaleSmall"));
        small += double(t.nsecsElapsed());
        t.start();
        bareRead(kMaxRows, kScreen, nullptr, "CARIK");
        smallBare += double(t.nsecsElapsed());
        b.setLimit(1000);
        t.start();
        openDev(false);
        open1k += double(t.nsecsElapsed());
        b.setLimit(kMaxRows);
        t.start();
        openDev(false);
        open100k += double(t.nsecsElapsed());
        t.start();
        bareRead(1000, kScreen);
        bare1k += double(t.nsecsElapsed());
        t.start();
        bareRead(kMaxRows, kScreen);
        bare100k += double(t.nsecsElapsed());
        filterOnce();
        t.start();
        bareRead(kMaxRows, kScreen, "ADI LIKE 'Cari hesap 1%'");
        filterBare += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    const double fixed = (small - smallBare) / n;
    state.counters["small_ms"] = small / n / 1e6;
    state.counters["small_bare_ms"] = smallBare / n / 1e6;
    // The older measure: 1,000 rows as a cap on the large table, where both sides sort it.
    state.counters["capped_fixed_ms"] = (open1k - bare1k) / n / 1e6;
    state.counters["open1k_ms"] = open1k / n / 1e6;
    state.counters["open100k_ms"] = open100k / n / 1e6;
    state.counters["bare_screen100k_ms"] = bare100k / n / 1e6;
    state.counters["fixed_ms"] = fixed / 1e6;
    state.counters["open_ratio"] = (open100k / n - fixed) / (bare100k / n);
    state.counters["filter_ms"] = filter / n / 1e6;
    state.counters["filter_bare_ms"] = filterBare / n / 1e6;
}
BENCHMARK(BM_ListScaleCost)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
