// Readers of outside input at 1 KB, 10 KB and 100 KB: their time must grow no faster than the
// input. A typed search text through the file dialect's LIKE (long runs of letters, the i's that
// multiply its spellings at the end), a list layout file read as the list forms read it, and
// report display formats whose patterns run long. bytes_per_second falling with the size would
// show a reader that is more than linear.
#include "core/grid/gridlayout.h"
#include "core/sql/sqltranslate.h"
#include "platform/text/ini.h"
#include "reports/engine/reportformat.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

namespace {

void sized(benchmark::State &state, qsizetype bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
}

// What a user may paste into a list's search box: a long text whose last letters are i's.
void BM_SearchText(benchmark::State &state)
{
    const qsizetype n = state.range(0);
    const QString typed = QString(n - 3, u'a') + QStringLiteral("ııi");
    const QString sql = QStringLiteral("SELECT ADI FROM CARI WHERE ADI LIKE '") + typed + QStringLiteral("%'");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::translateFileSql(sql));
    sized(state, n);
}

// A layout file of column keys (about 25 bytes each): the stored layout and the lines it cannot
// use, as a list form reads both when it opens.
void BM_LayoutFile(benchmark::State &state)
{
    const qsizetype n = state.range(0);
    testsupport::TestFolder folder;
    QByteArray text = "[Genel]\r\nTab Genislik=80\r\n[DBG]\r\n";
    for (int key = 0; text.size() < n; ++key)
        text += "ALAN" + QByteArray::number(key) + "=1," + QByteArray::number(40 + key % 100) + ","
            + QByteArray::number(key) + ",,\r\n";
    folder.writeFile(QStringLiteral("Layout.tnm"), text);
    const nvx::IniFile ini(folder.filePath(QStringLiteral("Layout.tnm")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::grid::ReadGridLayout(ini, QStringLiteral("DBG")));
        benchmark::DoNotOptimize(core::grid::UnreadableLayoutLines(ini, {QStringLiteral("DBG")}));
    }
    sized(state, text.size());
}

// A memo's display format of n characters, applied to its value.
void BM_DisplayFormat(benchmark::State &state, const QString &head, const QString &unit, const QVariant &value)
{
    const qsizetype n = state.range(0);
    QString format = head;
    while (format.size() < n)
        format += unit;
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::formatValue(value, format, false));
    sized(state, n);
}

} // namespace

#define SIZES Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Complexity(benchmark::oN)

BENCHMARK(BM_SearchText)->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutFile)->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, Printf, QStringLiteral("%255.2f"), QStringLiteral(" TL"), QVariant(1234.5))
    ->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, NumberPattern, QStringLiteral("#,##0.00"), QStringLiteral(" TL"), QVariant(1234.5))
    ->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, DatePattern, QString(), QStringLiteral("dd.mm.yyyy "),
                  QVariant(QDateTime(QDate(2026, 3, 14), QTime(9, 5))))
    ->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, NumberQuoteRun, QStringLiteral("#,##0.00 "), QStringLiteral("'"), QVariant(1234.5))
    ->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, DateQuoteRun, QStringLiteral("dd.mm.yyyy "), QStringLiteral("\""),
                  QVariant(QDateTime(QDate(2026, 3, 14), QTime(9, 5))))
    ->SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayFormat, DateQuotedWords, QStringLiteral("dd.mm.yyyy "), QStringLiteral("'a'"),
                  QVariant(QDateTime(QDate(2026, 3, 14), QTime(9, 5))))
    ->SIZES->Unit(benchmark::kMicrosecond);
