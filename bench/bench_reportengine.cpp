// The band report engine on 1,000 records in 10 groups with group and report sums: laying the
// pages out and writing them to PDF, each beside what it cannot do without:
//   ReportPrepare  beside ReportWalkBaseline: walking the same TDDSet and formatting the same
//                  values (group texts, names, amounts, sums) into strings;
//   ReportPdf      beside ReportPdfBaseline:  a bare QPdfWriter drawing the same texts at the
//                  same places (no fills, lines or clipping);
//   ReportCsv and ReportText, the exports of the same prepared pages, beside ReportPdf.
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

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace reports;

namespace {

constexpr int kRecords = 1000;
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
    const PreparedReport prepared = b.prepare();
    const QString path = b.out.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        for (int i = 0; i < prepared.pages.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            for (const DrawItem &it : prepared.pages.at(i).items)
                if (it.kind == DrawItem::Kind::Text) {
                    p.setFont(it.font);
                    p.drawText(it.rect.adjusted(kTextGap, 0, -kTextGap, 0), it.flags, it.text);
                }
        }
    }
}
BENCHMARK(BM_ReportPdfBaseline)->Unit(benchmark::kMillisecond);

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
