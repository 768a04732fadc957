// Dataset speed on the file engine: opening a 10,000-row table and scrolling through it, and
// posting 1,000 inserts one record at a time.
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kInserts = 1000;

// BenchDb creates two tables with the same columns: BIG, filled once with kRows rows for reading,
// and INS, left empty for the insert benchmark.
struct BenchDb {
    BenchDb()
    {
        const QString path = folder.makeDatabase(QStringLiteral("BENCH.MDB"));
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
        db.KeepConnection = true;
        db.ExecSQL(QStringLiteral("CREATE TABLE BIG (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU VARCHAR(20) COLLATE NOCASE, "
                                  "ADI TEXT COLLATE NOCASE, TARIH DATETIME, TUTAR REAL, AKTIF BIT DEFAULT 0)"));
        db.ExecSQL(QStringLiteral("CREATE TABLE INS (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU VARCHAR(20) COLLATE NOCASE, "
                                  "ADI TEXT COLLATE NOCASE, TARIH DATETIME, TUTAR REAL, AKTIF BIT DEFAULT 0)"));
        // All 10,000 inserts run in one transaction, so the setup commits once.
        db.inTransaction([&] {
            const QDateTime when(QDate(2026, 12, 31), QTime(18, 0));
            // Each row gets values derived from its index: TARIH moves one second per row, TUTAR
            // is i * 1.25 (row 4 gives 5.0), and AKTIF alternates true and false by parity.
            for (int i = 0; i < kRows; ++i)
                db.ExecSQL(QStringLiteral("INSERT INTO BIG (KODU,ADI,TARIH,TUTAR,AKTIF) VALUES (?,?,?,?,?)"),
                           {QStringLiteral("K%1").arg(i), QStringLiteral("Ürün adı %1").arg(i), when.addSecs(i), i * 1.25,
                            i % 2 == 0});
        });
    }
    testsupport::TestFolder folder;
    TMoravinDB db;
};

BenchDb &bench()
{
    // Built on first use by whichever benchmark calls bench() first, before its timed loop, so the
    // table setup is never timed and both benchmarks share the same file.
    static BenchDb b;
    return b;
}

void BM_OpenAndScroll10k(benchmark::State &state)
{
    BenchDb &b = bench();
    TDDSet ds;
    ds.setConnection(&b.db);
    ds.eTableName = QStringLiteral("BIG");
    double total = 0;
    for (auto _ : state) {
        // Open and Close sit inside the loop, so every iteration pays for opening the dataset as
        // well as reading its rows.
        ds.Open();
        // The fields are looked up once per opening, outside the row loop, so name lookup is not
        // counted per row.
        core::Field *tutar = ds.FieldByName(QStringLiteral("TUTAR"));
        core::Field *adi = ds.FieldByName(QStringLiteral("ADI"));
        while (!ds.Eof()) {
            total += tutar->AsFloat();
            benchmark::DoNotOptimize(adi->AsString());
            ds.Next();
        }
        ds.Close();
    }
    benchmark::DoNotOptimize(total);
    // kIsRate divides iterations × kRows by the total time; for example, 4 iterations over 2 s
    // report 20,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenAndScroll10k)->Unit(benchmark::kMillisecond);

void BM_Post1000Inserts(benchmark::State &state)
{
    BenchDb &b = bench();
    TDDSet ds;
    ds.setConnection(&b.db);
    ds.eTableName = QStringLiteral("INS");
    ds.eNotClrCT = true;
    const QDateTime when(QDate(2026, 12, 31), QTime(18, 0));
    for (auto _ : state) {
        // The table is emptied and the dataset reopened with timing paused, so every iteration
        // posts its 1,000 rows into an empty INS table.
        state.PauseTiming();
        b.db.ExecSQL(QStringLiteral("DELETE FROM INS"));
        ds.Open();
        state.ResumeTiming();
        for (int i = 0; i < kInserts; ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("K%1").arg(i));
            ds.FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("Satır"));
            ds.FieldByName(QStringLiteral("TARIH"))->setAsDateTime(when);
            ds.FieldByName(QStringLiteral("TUTAR"))->setAsFloat(i * 0.5);
            ds.Post();
        }
        // Closing is also left out of the timed part, so only Append, field writes and Post are
        // measured.
        state.PauseTiming();
        ds.Close();
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kInserts, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Post1000Inserts)->Unit(benchmark::kMillisecond);

} // namespace
