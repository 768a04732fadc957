// The band report engine on 1,000 records (NUVREX_BENCH_ROWS) in 10 groups with group and report
// sums: laying the pages out, writing them to PDF and painting them as the preview does, each
// beside what it cannot do without:
//   ReportPrepare  beside ReportWalkBaseline: walking the same TDDSet and formatting the same
//                  values (group texts, names, amounts, sums) into strings;
//   ReportPdf      beside ReportPdfBaseline:  a bare QPdfWriter drawing the same texts at the
//                  same places (no fills, lines or clipping);
//   ReportPreview  beside ReportPreviewBaseline: the same on a page image at 96 dpi;
//   ReportCsv and ReportText, the exports of the same prepared pages, beside ReportPdf.
// ReportPages holds the prepared pages once: its peak memory (/usr/bin/time -v) less that of
// ReportIdle is what the pages hold; its counter heap_per_row is the heap they hold, per record.
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/textreport/template/ddsetsource.h"
#include "platform/text/formats.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/export/exporttable.h"
#include "reports/engine/export/exporttext.h"
#include "reports/engine/reportpaint.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <malloc.h>

using namespace reports;

namespace {

const int kRecords = qEnvironmentVariableIsSet("NUVREX_BENCH_ROWS") ? qEnvironmentVariableIntValue("NUVREX_BENCH_ROWS") : 1000;
constexpr int kGroups = 10;

struct ReportBench {
    ReportBench()
    {
        const QString path = folder.makeDatabase(QStringLiteral("RAPOR.MDB"));
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
        db.KeepConnection = true;
        db.ExecSQL(QStringLiteral("CREATE TABLE SATIS (ID INTEGER PRIMARY KEY AUTOINCREMENT, GRUP TEXT COLLATE NOCASE, "
                                  "ADI TEXT COLLATE NOCASE, TUTAR REAL)"));
        db.inTransaction([&] {
            for (int i = 0; i < kRecords; ++i)
                db.ExecSQL(QStringLiteral("INSERT INTO SATIS (GRUP,ADI,TUTAR) VALUES (?,?,?)"),
                           {QStringLiteral("Grup %1").arg(i * kGroups / kRecords), QStringLiteral("Ürün adı %1").arg(i),
                            12.5 + i % 37});
        });
        ds.setConnection(&db);
        ds.CommandText = QStringLiteral("SELECT GRUP,ADI,TUTAR FROM SATIS ORDER BY ID");
        ds.Open();
        build();
    }

    void build()
    {
        ReportPage *page = report.addPage(QStringLiteral("Page1"));
        auto memo = [](Band *b, const QString &name, const QRectF &r, const QString &text) {
            Memo *m = b->add<Memo>(name, r);
            m->text = text;
            m->wordWrap = false;
            return m;
        };
        Band *ph = page->addBand(QStringLiteral("PageHeader1"), BandKind::PageHeader, 30);
        memo(ph, QStringLiteral("Baslik"), QRectF(0, 0, 400, 20), QStringLiteral("Satışlar"));
        memo(ph, QStringLiteral("Sayfa"), QRectF(518, 0, 200, 20), QStringLiteral("Sayfa [PAGE#] / [TOTALPAGES]"))->hAlign =
            HAlign::Right;
        Band *gh = page->addBand(QStringLiteral("GroupHeader1"), BandKind::GroupHeader, 24);
        gh->condition = QStringLiteral("frDB.\"GRUP\"");
        memo(gh, QStringLiteral("GMemo"), QRectF(0, 2, 718, 20), QStringLiteral("[frDB.\"GRUP\"]"))->fill = QColor(0xd3, 0xd3, 0xd3);
        Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 18);
        md->slot = QStringLiteral("frDB");
        memo(md, QStringLiteral("Adi"), QRectF(0, 0, 500, 18), QStringLiteral("[frDB.\"ADI\"]"));
        Memo *tutar = memo(md, QStringLiteral("Tutar"), QRectF(518, 0, 200, 18), QStringLiteral("[frDB.\"TUTAR\"]"));
        tutar->displayFormat = QStringLiteral("%2.2f");
        tutar->hAlign = HAlign::Right;
        Band *gf = page->addBand(QStringLiteral("GroupFooter1"), BandKind::GroupFooter, 24);
        Memo *gsum = memo(gf, QStringLiteral("GToplam"), QRectF(318, 2, 400, 20), QStringLiteral("Grup toplamı [SUM(<frDB.\"TUTAR\">,MasterData1)]"));
        gsum->displayFormat = QStringLiteral("%2.2f");
        gsum->hAlign = HAlign::Right;
        gsum->frame.top = true;
        Band *f = page->addBand(QStringLiteral("Footer1"), BandKind::Footer, 24);
        Memo *sum = memo(f, QStringLiteral("Toplam"), QRectF(318, 2, 400, 20), QStringLiteral("[COUNT()] kayıt, toplam [SUM(frDB.\"TUTAR\")]"));
        sum->displayFormat = QStringLiteral("%2.2f");
        sum->hAlign = HAlign::Right;
    }

    PreparedReport prepare()
    {
        core::DDSetSource source(&ds);
        DataSlots s;
        s.bind(QStringLiteral("frDB"), &source);
        return prepareReport(report, s);
    }

    testsupport::TestFolder folder;
    TMoravinDB db;
    TDDSet ds;
    Report report;
    QTemporaryDir out;
};

ReportBench &bench()
{
    static ReportBench b;
    return b;
}

// The texts of the pages with their fonts and places, taken out of the prepared pages before the
// bare painters run, so they read nothing of the engine's representation.
struct BareText {
    QFont font;
    QRectF rect;
    int flags;
    QString text;
};
using BarePages = std::vector<std::vector<BareText>>;

BarePages bareTexts(const PreparedReport &prepared)
{
    BarePages pages;
    for (const PreparedPage &page : prepared.pages) {
        pages.emplace_back();
        for (const DrawItem &it : page.items())
            if (it.kind == DrawItem::Kind::Text)
                pages.back().push_back({it.font(), it.rect().adjusted(kTextGap, 0, -kTextGap, 0), it.flags(), page.text(it)});
    }
    return pages;
}

void drawBare(QPainter &p, const std::vector<BareText> &texts)
{
    for (const BareText &t : texts) {
        p.setFont(t.font);
        p.drawText(t.rect, t.flags, t.text);
    }
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd; // small blocks and those mapped on their own
}

void BM_ReportPrepare(benchmark::State &state)
{
    ReportBench &b = bench();
    int pages = 0;
    for (auto _ : state)
        pages = int(b.prepare().pages.size());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportPrepare)->Unit(benchmark::kMillisecond);

// What the layout cannot do without: the same walk and the same texts.
void BM_ReportWalkBaseline(benchmark::State &state)
{
    ReportBench &b = bench();
    TDDSet &ds = b.ds;
    core::Field *grup = ds.FieldByName(QStringLiteral("GRUP"));
    core::Field *adi = ds.FieldByName(QStringLiteral("ADI"));
    core::Field *tutar = ds.FieldByName(QStringLiteral("TUTAR"));
    QStringList texts;
    texts.reserve(3 * kRecords);
    for (auto _ : state) {
        texts.clear();
        ds.DisableControls();
        QString current;
        double group = 0, total = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString g = grup->AsString();
            if (g != current) {
                if (!current.isEmpty())
                    texts << QStringLiteral("Grup toplamı ") + nvx::formatNumber(group, 2, false);
                texts << g;
                current = g;
                group = 0;
            }
            const double v = tutar->AsFloat();
            group += v;
            total += v;
            texts << adi->AsString() << nvx::formatNumber(v, 2, false);
        }
        texts << QStringLiteral("Grup toplamı ") + nvx::formatNumber(group, 2, false);
        texts << QString::number(kRecords) + QStringLiteral(" kayıt, toplam ") + nvx::formatNumber(total, 2, false);
        ds.EnableControls();
        benchmark::DoNotOptimize(texts.size());
    }
}
BENCHMARK(BM_ReportWalkBaseline)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State &state)
{
    ReportBench &b = bench();
    const PreparedReport prepared = b.prepare();
    const QString path = b.out.filePath(QStringLiteral("rapor.pdf"));
    for (auto _ : state)
        writePdf(prepared, path);
    state.counters["pages"] = prepared.pages.size();
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

// What the PDF cannot do without: the same texts in the same fonts at the same places.
void BM_ReportPdfBaseline(benchmark::State &state)
{
    ReportBench &b = bench();
    const BarePages pages = bareTexts(b.prepare());
    const QString path = b.out.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            drawBare(p, pages[i]);
        }
    }
}
BENCHMARK(BM_ReportPdfBaseline)->Unit(benchmark::kMillisecond);

// Every page painted on one page image, as the preview paints the page it shows.
void BM_ReportPreview(benchmark::State &state)
{
    const PreparedReport prepared = bench().prepare();
    QImage image(prepared.pages.first().size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        for (const PreparedPage &page : prepared.pages) {
            image.fill(Qt::white);
            QPainter p(&image);
            paintPage(p, page);
        }
    state.counters["pages"] = prepared.pages.size();
}
BENCHMARK(BM_ReportPreview)->Unit(benchmark::kMillisecond);

void BM_ReportPreviewBaseline(benchmark::State &state)
{
    const PreparedReport prepared = bench().prepare();
    const BarePages pages = bareTexts(prepared);
    QImage image(prepared.pages.first().size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        for (const std::vector<BareText> &texts : pages) {
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            drawBare(p, texts);
        }
}
BENCHMARK(BM_ReportPreviewBaseline)->Unit(benchmark::kMillisecond);

// The process with the records read and nothing laid out.
void BM_ReportIdle(benchmark::State &state)
{
    bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_ReportIdle)->Iterations(1);

// The prepared pages held: the heap they take, per record.
void BM_ReportPages(benchmark::State &state)
{
    ReportBench &b = bench();
    for (auto _ : state) {
        const size_t before = heapInUse();
        const PreparedReport prepared = b.prepare();
        const size_t held = heapInUse() - before;
        state.counters["pages"] = prepared.pages.size();
        state.counters["heap_per_row"] = double(held) / kRecords;
    }
}
BENCHMARK(BM_ReportPages)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReportCsv(benchmark::State &state)
{
    const PreparedReport prepared = bench().prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(exportCsv(prepared).size());
}
BENCHMARK(BM_ReportCsv)->Unit(benchmark::kMillisecond);

void BM_ReportText(benchmark::State &state)
{
    const PreparedReport prepared = bench().prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(textFileBytes(exportTextLines(prepared)).size());
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMillisecond);

} // namespace
