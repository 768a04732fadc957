// A 200-line bill: expanding the template against its datasets, and handing the lines to the
// spooler (a private cupsd with a capture backend). The combined run reports both shares.
#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templateexpander.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "testfolder.h"
#include "testspooler.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QElapsedTimer>

#include <memory>

using namespace core;

namespace {

// Bracketed names ADISNO, MASA, GARSON, TOPLAM, AD, ADET, FIYAT and TUTAR are fields of Bill's two
// sources; the braced line uses only fields of the lines source.
const QStringList kBillTemplate = {
    QStringLiteral("<027064><027015>      [UNVAN1                        ]"),
    QStringLiteral("ADISYON NO: [>ADISNO ]    MASA: [MASA ]"),
    QStringLiteral("TARIH: [BUGUN     ]  SAAT: [BUSAAT  ]  GARSON: [GARSON    ]"),
    QStringLiteral("URUN                 ADET      FIYAT      TUTAR"),
    QStringLiteral("-------------------- ---- ---------- ----------"),
    QStringLiteral("{[AD                ][>ADET][$FIYAT   ][$TUTAR   ]}"),
    QStringLiteral("                          TOPLAM: [$TOPLAM    ]"),
    QStringLiteral("[%TOPLAM                                      ]"),
};

// One header record and 200 line records, filled once per Bill and reused by every expansion.
struct Bill {
    MemoryRecordSource header;
    MemoryRecordSource lines;
    Bill()
    {
        header.addField(QStringLiteral("ADISNO"), ValueKind::Integer);
        header.addField(QStringLiteral("MASA"));
        header.addField(QStringLiteral("GARSON"));
        header.addField(QStringLiteral("TOPLAM"), ValueKind::Currency);
        lines.addField(QStringLiteral("AD"));
        lines.addField(QStringLiteral("ADET"), ValueKind::Float);
        lines.addField(QStringLiteral("FIYAT"), ValueKind::Currency);
        lines.addField(QStringLiteral("TUTAR"), ValueKind::Currency);
        double total = 0;
        for (int i = 0; i < 200; ++i) {
            const double qty = 1 + i % 3, price = 12.5 + i;
            lines.addRecord({QStringLiteral("Ürün %1 Çorba").arg(i), qty, price, qty * price});
            total += qty * price;
        }
        header.addRecord({4711, QStringLiteral("M12"), QStringLiteral("AYŞE"), total});
    }
    ExpandedReport expand() { return expandTemplate(kBillTemplate, QStringLiteral("ADISYON.RPF"), &header, &lines); }
};

struct Printing {
    testsupport::TestFolder folder;
    testsupport::TestSpooler spooler;
    bool ready = false;
    Printing()
    {
        nvx::setDialogs(std::make_shared<nvx::ScriptedDialogs>());
        // The && skips adding the queue when the spooler fails to start; ready is true only if
        // both succeed.
        ready = spooler.start() && spooler.addQueue(QStringLiteral("BENCH"));
    }
};

Printing &printing()
{
    // Static, so the spooler is started once and shared by both spooling benchmarks.
    static Printing p;
    return p;
}

void BM_ExpandBill(benchmark::State &state)
{
    Bill bill;
    for (auto _ : state)
        benchmark::DoNotOptimize(bill.expand());
}
BENCHMARK(BM_ExpandBill)->Unit(benchmark::kMillisecond);

void BM_SpoolBill(benchmark::State &state)
{
    Printing &p = printing();
    if (!p.ready) {
        state.SkipWithError("private spooler did not start");
        return;
    }
    Bill bill;
    // Expanded once before the loop, so only PrintDos is timed here.
    const ExpandedReport r = bill.expand();
    for (auto _ : state)
        if (!PrintDos(r.lines, QStringLiteral("BENCH"), r.pageHeaderLine1, r.pageHeaderLine2, {}))
            state.SkipWithError("print failed");
}
BENCHMARK(BM_SpoolBill)->Unit(benchmark::kMillisecond);

// Expansion and spooling in one run, with each share reported as a counter.
void BM_ExpandAndSpoolBill(benchmark::State &state)
{
    Printing &p = printing();
    if (!p.ready) {
        state.SkipWithError("private spooler did not start");
        return;
    }
    Bill bill;
    qint64 expandNs = 0, spoolNs = 0;
    // A separate timer splits each iteration into its expand and spool parts, summed in
    // nanoseconds.
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const ExpandedReport r = bill.expand();
        expandNs += t.nsecsElapsed();
        t.start();
        // The result is not checked here, so a failed print still adds its time to spoolNs.
        PrintDos(r.lines, QStringLiteral("BENCH"), r.pageHeaderLine1, r.pageHeaderLine2, {});
        spoolNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["expand_ms"] = expandNs / n / 1e6;
    state.counters["spool_ms"] = spoolNs / n / 1e6;
    // Fraction of the combined time spent spooling: 2 ms expanding and 6 ms spooling give 0.75.
    state.counters["spool_share"] = double(spoolNs) / double(expandNs + spoolNs);
}
BENCHMARK(BM_ExpandAndSpoolBill)->Unit(benchmark::kMillisecond);

} // namespace
