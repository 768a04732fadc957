// Point-of-sale speed on the file engine: pricing every line of a bill of 10, 100 and 1,000 lines
// (currency rate, department price and happy hour on) and recalculating the bill once. The cost
// has to grow linearly with the number of lines.
#include "core/db/moravindb.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "pos/fdm.h"
#include "pos/settingkeys.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Products P0 to P39 are created; bill lines cycle through them by taking the line index modulo
// this count, so bills longer than 40 lines repeat products.
constexpr int kProducts = 40;

// Builds one file database with a department, a waiter, a USD rate and 40 products, turns on
// department prices and an all-day happy hour, and gives a TFDM that prices with a fixed clock.
// billOf then lays out the bill each benchmark measures.
struct PosBench {
    PosBench()
        : fsdm(nullptr, false)
    {
        const QString path = folder.makeDatabase(QStringLiteral("POSBENCH.MDB"));
        fsdm.DB->BeforeConnect = nullptr;
        fsdm.DB->KeepConnection = true;
        fsdm.DB->setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
        ParamCacheActive = true; // as in a running program
        TMoravinDB &db = *fsdm.DB;
        db.inTransaction([&] {
            db.ExecSQL(QStringLiteral("INSERT INTO DEPART (KODU,ADI) VALUES ('01','SALON')"));
            db.ExecSQL(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('G1','Ali')"));
            // Dated ProgramDate() with a rate of 30, so USD-priced products are converted at that
            // rate.
            db.ExecSQL(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR4) VALUES (?,'USD',30)"), {QVariant(ProgramDate())});
            // Mixes every pricing path. Products with p % 3 == 0 are in USD, even products get a
            // department '01' price two below their list price, and groups run 0 to 3. For
            // example, P6 lists at 16 in USD, is in group 2 and has a department price of 14.
            for (int p = 0; p < kProducts; ++p) {
                db.ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,DOVIZ) VALUES (?,?,?,?,?)"),
                           {QStringLiteral("P%1").arg(p), QStringLiteral("Ürün %1").arg(p), 10.0 + p,
                            QStringLiteral("%1").arg(p % 4), p % 3 == 0 ? QStringLiteral("USD") : QStringLiteral("TL")});
                if (p % 2 == 0)
                    db.ExecSQL(QStringLiteral("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('01',?,?)"),
                               {QStringLiteral("P%1").arg(p), 8.0 + p});
            }
        });
        using namespace pos::keys;
        SetParam(SecFiyat, KeyDepartmentPrices, QStringLiteral("1"));
        // Happy hour for SALON covers the whole day and groups 0 and 1, so half of the products
        // fall under it.
        SetParam(SecHappyHour1, QStringLiteral("SALON"), QStringLiteral("1"));
        SetParam(SecHappyHour1, QStringLiteral("SALON") + KeyHappyHourTimes, QStringLiteral("00:00-24:00"));
        SetParam(SecHappyHour1, QStringLiteral("SALON") + KeyHappyHourGroups, QStringLiteral("0,1"));
        fdm = std::make_unique<TFDM>();
        fdm->DepartmentCode = QStringLiteral("01");
        fdm->WaiterCode = QStringLiteral("G1");
        fdm->StdDiscountRate = QStringLiteral("10");
        fdm->StdServiceRate = QStringLiteral("10");
        // A fixed time keeps the run's results independent of when it runs.
        fdm->Clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 30)); };
    }

    // A bill of n lines on table n, current in the bills dataset.
    void billOf(int n)
    {
        // The table number equals n, so each bill size keeps its own bill in the shared database.
        const QString table = QString::number(n);
        fdm->ReopenBills();
        // A bill already made for this table, for instance by the other benchmark, is reused as it
        // stands.
        if (!fdm->tAdisyon->Locate(QStringLiteral("MASANO"), table)) {
            fdm->tAdisyon->Insert();
            fdm->tAdisyon->FieldByName(QStringLiteral("MASANO"))->setAsString(table);
            fdm->tAdisyon->Post();
            // FISCOUNTER is read after the post and links the inserted lines to this bill.
            const QVariant bill = fdm->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value();
            fsdm.DB->inTransaction([&] {
                for (int i = 0; i < n; ++i)
                    fsdm.DB->ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,GARSONKODU,H) VALUES (?,?,1,'G1',?)"),
                                     {bill, QStringLiteral("P%1").arg(i % kProducts), i % 7});
            });
            // Reopening lets the datasets see the lines inserted by SQL, and Locate makes this
            // bill current again.
            fdm->ReopenBills();
            fdm->tAdisyon->Locate(QStringLiteral("MASANO"), table);
        }
    }

    testsupport::TestFolder folder;
    TFSDM fsdm;
    std::unique_ptr<TFDM> fdm;
};

PosBench &bench()
{
    // A static instance means the database is built once and shared by every benchmark and size.
    static PosBench b;
    return b;
}

// Each round gives every line another product, so every line is priced and written.
void BM_PriceAndRecalcBill(benchmark::State &state)
{
    PosBench &b = bench();
    const int n = int(state.range(0));
    b.billOf(n);
    TFDM &fdm = *b.fdm;
    TDDSet *lines = fdm.tAdsSatir;
    core::Field *product = lines->FieldByName(QStringLiteral("URUNKODU"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        fdm.SendingOrders = true; // one recalculation for the whole bill, below
        for (lines->First(); !lines->Eof(); lines->Next()) {
            lines->Edit();
            // Adding the round shifts each line to the next product every round, so no line keeps
            // its product. For example, RecNo 3 gets P4 in round 1 and P5 in round 2.
            product->setAsString(QStringLiteral("P%1").arg((lines->RecNo() + round) % kProducts));
            lines->Post();
        }
        fdm.SendingOrders = false;
        fdm.RecalcBill();
    }
    benchmark::DoNotOptimize(fdm.tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->AsFloat());
    state.SetComplexityN(n);
    // Counts iterations times n lines as a rate per second.
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PriceAndRecalcBill)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Recalculating a bill alone, as every line post and the order and bill buttons do.
void BM_RecalcBill(benchmark::State &state)
{
    PosBench &b = bench();
    const int n = int(state.range(0));
    b.billOf(n);
    for (auto _ : state) {
        b.fdm->tAdisyon->Edit();
        // Writing -1 each round leaves the stored total unlike any total the lines give.
        b.fdm->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->setAsFloat(-1);
        b.fdm->tAdisyon->Post();
        b.fdm->RecalcBillIfChanged();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RecalcBill)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
