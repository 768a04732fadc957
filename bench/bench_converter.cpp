// The text template converter: a 30-column list template over 5,000 rows of a TDDSet on the file
// engine, converted on the second engine's host and laid out, beside laying out the same report
// loaded from its saved design (what a run does once FR3\<name>.FR3 exists):
//   TemplateConvertPrepare  beside TemplateSavedPrepare; the difference is the conversion
//   TemplateConvert         the conversion alone (template read, scan, base report, memos)
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "reports/hosts/templateconversion.h"
#include "reports/hosts/tffastreport3.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 30;
constexpr int kRows = 5000;

QString column(int i)
{
    return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Every third column an amount with a total, the rest texts; detail of 7 to 9 characters.
QByteArray listTemplate()
{
    QString captions = QStringLiteral(" "), detail = QStringLiteral("{");
    for (int i = 1; i <= kColumns; ++i) {
        const QString inner = (i % 3 == 0 ? QStringLiteral("~2") : QString()) + column(i);
        const QString slot = u'[' + inner.leftJustified(5 + i % 3) + u']';
        detail += slot;
        captions += (QStringLiteral("K") + column(i)).leftJustified(slot.size());
    }
    const QString lines = QStringLiteral(" Moravin\r\n Satış Listesi\r\n\r\n") + captions + QStringLiteral("\r\n\r\n")
                          + detail + QStringLiteral("}\r\n");
    return lines.toUtf8();
}

struct ConverterBench {
    ConverterBench()
    {
        const QString path = folder.makeDatabase(QStringLiteral("LISTE.MDB"));
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
        db.KeepConnection = true;
        QStringList defs, names, marks;
        for (int i = 1; i <= kColumns; ++i) {
            defs << column(i) + (i % 3 == 0 ? QStringLiteral(" REAL") : QStringLiteral(" TEXT"));
            names << column(i);
            marks << QStringLiteral("?");
        }
        db.ExecSQL(QStringLiteral("CREATE TABLE LISTE (") + defs.join(u',') + u')');
        const QString insert = QStringLiteral("INSERT INTO LISTE (") + names.join(u',') + QStringLiteral(") VALUES (")
                               + marks.join(u',') + u')';
        db.inTransaction([&] {
            for (int r = 0; r < kRows; ++r) {
                QVariantList values;
                for (int i = 1; i <= kColumns; ++i)
                    values << (i % 3 == 0 ? QVariant(r * 0.5 + i) : QVariant(QStringLiteral("s%1").arg(r % 97)));
                db.ExecSQL(insert, values);
            }
        });
        ds.setConnection(&db);
        ds.CommandText = QStringLiteral("SELECT * FROM LISTE");
        ds.Open();
        folder.writeFile(QStringLiteral("Tsr/SATIS.LST"), listTemplate());
        host.BindSlot(QStringLiteral("frDB"), &ds);
        host.TemplateFileName = QStringLiteral("SATIS.LST");
        convert();
        saved = folder.filePath(QStringLiteral("FR3/SATIS.FR3"));
        host.SaveToFile(saved);
    }

    void convert() { reports::TextTemplateToReport(host); }

    testsupport::TestFolder folder;
    TMoravinDB db;
    TDDSet ds;
    TFFastReport3 host;
    QString saved;
};

ConverterBench &bench()
{
    static ConverterBench b;
    return b;
}

void BM_TemplateConvertPrepare(benchmark::State &state)
{
    ConverterBench &b = bench();
    for (auto _ : state) {
        b.convert();
        b.host.Prepare();
    }
    state.counters["pages"] = b.host.fr->prepared.pages.size();
}
BENCHMARK(BM_TemplateConvertPrepare)->Unit(benchmark::kMillisecond);

// What a run does without the conversion: the saved design loaded and laid out.
void BM_TemplateSavedPrepare(benchmark::State &state)
{
    ConverterBench &b = bench();
    for (auto _ : state) {
        b.host.LoadFromFile(b.saved);
        b.host.Prepare();
    }
    state.counters["pages"] = b.host.fr->prepared.pages.size();
}
BENCHMARK(BM_TemplateSavedPrepare)->Unit(benchmark::kMillisecond);

void BM_TemplateConvert(benchmark::State &state)
{
    ConverterBench &b = bench();
    for (auto _ : state)
        b.convert();
}
BENCHMARK(BM_TemplateConvert)->Unit(benchmark::kMicrosecond);

} // namespace
