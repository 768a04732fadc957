// A query report of 10,000 rows (NUVREX_BENCH_ROWS) to the text viewer: from "&Raporla" of TFFilitre (conditions built,
// the query opened on FSDM->q, the template expanded) to the lines the viewer gets, beside the
// bare work it cannot do without (a TDDSet open of the same SQL and expandTemplate of the same
// rows) and the viewer taking the lines. The combined run reports the form's own share.
#include "benchfixture.h"
#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "core/textreport/template/templateexpander.h"
#include "core/textreport/viewer/tfcikti.h"
#include "reports/queryreport/tffilitre.h"
#include "reports/reportforms.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>

namespace {

// NUVREX_BENCH_ROWS sets the number of products (10,000 unless given).
const int kRows = qEnvironmentVariableIsSet("NUVREX_BENCH_ROWS") ? qEnvironmentVariableIntValue("NUVREX_BENCH_ROWS") : 10000;
const QString kDesign = QStringLiteral("URUN LİSTESİ\r\n{[KODU    ] [ADI                 ] [$FIYAT:N  ]}");
const QString kSql = QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1");

struct QueryBench {
    QueryBench()
    {
        module = benchfix::fileModule(folder, QStringLiteral("BENCH.MDB"));
        module->DB->inTransaction([&] {
            for (int i = 0; i < kRows; ++i)
                module->DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT) VALUES (?,?,?)"),
                                    {QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("Ürün adı %1").arg(i), 1.25 * i});
        });
        folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), (kSql + QStringLiteral("\r\n0\r\n") + kDesign + QStringLiteral("\r\n")).toUtf8());
        core::registerCoreForms();
        reports::registerReportForms();
        core::FillTemplateContext();
        core::SetModalRunner([this](QWidget *form) {
            if (auto *viewer = qobject_cast<core::TFCikti *>(form))
                shownLines = viewer->lineCount(); // lines() would give the memo every line
            return 0;
        });
        form = std::make_unique<TFFilitre>();
        form->setReportFileName(QStringLiteral("URUNLER.RPR"));
        form->show();
        // One condition that keeps every row, so the conditions are built and inserted.
        form->TableCB[0]->setEditText(QStringLiteral("FIYAT"));
        form->EDeger[0]->setText(QStringLiteral("0"));
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> module;
    std::unique_ptr<TFFilitre> form;
    int shownLines = 0;
};

QueryBench &bench()
{
    static QueryBench b;
    return b;
}

// The bare work: the same SQL opened on a dataset and the same rows expanded.
QStringList bareReport()
{
    TDDSet ds;
    ds.setConnection(FSDM->DB);
    ds.CommandText = kSql;
    ds.Open();
    core::DDSetSource rows(&ds);
    return core::expandTemplate(kDesign.split(QStringLiteral("\r\n")), QStringLiteral("URUNLER.RPR"), &rows, &rows).lines;
}

void viewerTakes(const QStringList &lines)
{
    core::TFCikti viewer;
    viewer.setLines(lines);
}

void BM_QueryReportToViewer(benchmark::State &state)
{
    QueryBench &b = bench();
    for (auto _ : state)
        b.form->RaporlaClick();
    if (b.shownLines < kRows)
        state.SkipWithError("the viewer did not get the rows");
}
BENCHMARK(BM_QueryReportToViewer)->Unit(benchmark::kMillisecond);

void BM_QueryReportBare(benchmark::State &state)
{
    bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareReport());
}
BENCHMARK(BM_QueryReportBare)->Unit(benchmark::kMillisecond);

// The three in one run; form_share is what the form adds beyond the bare work and the viewer.
void BM_QueryReportShares(benchmark::State &state)
{
    QueryBench &b = bench();
    const QStringList lines = bareReport();
    qint64 formNs = 0, bareNs = 0, viewerNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        b.form->RaporlaClick();
        formNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(bareReport());
        bareNs += t.nsecsElapsed();
        t.start();
        viewerTakes(lines);
        viewerNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["form_ms"] = formNs / n / 1e6;
    state.counters["bare_ms"] = bareNs / n / 1e6;
    state.counters["viewer_ms"] = viewerNs / n / 1e6;
    state.counters["form_share"] = double(formNs - bareNs - viewerNs) / double(formNs);
    state.counters["ratio"] = double(formNs) / double(bareNs); // the form with its viewer over the bare work
}
BENCHMARK(BM_QueryReportShares)->Unit(benchmark::kMillisecond);

} // namespace
