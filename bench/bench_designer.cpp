// The report designer on a design of n objects (bands of 30 memos; n = 300 is the reference):
//   DesignerOpenSave/n   the design loaded into a host, opened in the designer (shown and
//                        painted) and saved with "Kaydet";
//   DesignLoadSave/n     beside it: the same file loaded and saved without the designer.
#include "reports/banddesigner/tfraportasarimci.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QHash>

using namespace reports;

namespace {

struct DesignBench {
    DesignBench() { QDir().mkpath(folder.filePath(QStringLiteral("FR3"))); }

    // The design file of that many memos, written once.
    QString design(int objects)
    {
        if (paths.contains(objects))
            return paths.value(objects);
        const QString path = folder.filePath(QStringLiteral("FR3/DESIGN%1.FR3").arg(objects));
        Report r;
        r.kind = ReportKind::FR3;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        Band *band = nullptr;
        for (int m = 0; m < objects; ++m) {
            if (m % 30 == 0) {
                band = page->addBand(QStringLiteral("MasterData%1").arg(m / 30 + 1), BandKind::MasterData, 60);
                band->slot = QStringLiteral("frDB");
            }
            const int k = m % 30;
            Memo *memo = band->add<Memo>(QStringLiteral("Memo%1").arg(m + 1), QRectF((k % 6) * 120, (k / 6) * 12, 116, 12));
            memo->text = QStringLiteral("[frDB.\"ALAN%1\"] toplam [SUM(frDB.\"TUTAR\")]").arg(k);
            memo->displayFormat = QStringLiteral("%2.2f");
            memo->frame.bottom = k % 2 == 0;
        }
        saveReportFile(r, path);
        paths.insert(objects, path);
        return path;
    }

    testsupport::TestFolder folder;
    QHash<int, QString> paths;
};

DesignBench &bench()
{
    static DesignBench b;
    return b;
}

void BM_DesignerOpenSave(benchmark::State &state)
{
    const QString path = bench().design(int(state.range(0)));
    TFFastReport3 host;
    for (auto _ : state) {
        host.LoadFromFile(path);
        TFRaporTasarimci designer(host);
        designer.show();
        QApplication::processEvents();
        designer.KaydetClick();
    }
}
BENCHMARK(BM_DesignerOpenSave)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// What the designer cannot do without: the file read and written.
void BM_DesignLoadSave(benchmark::State &state)
{
    const QString path = bench().design(int(state.range(0)));
    TFFastReport3 host;
    for (auto _ : state) {
        host.LoadFromFile(path);
        host.SaveToFile(path);
    }
}
BENCHMARK(BM_DesignLoadSave)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
