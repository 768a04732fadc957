// Opening a list form (OpenForm in list mode) on a table of 10,000 accounts, with the form's row
// limit MAXKAYIT at 1000 and empty, beside the bare SELECT of the same rows. StdFormCost works
// out from one run the cost per row of each and the form's fixed cost (creation, settings row,
// bars, grid, freeing) that does not grow with the rows.
#include "benchfixture.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formhost.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridview.h"
#include "core/excel/excelexport.h"
#include "core/grid/gridhtml.h"
#include "core/grid/gridpages.h"
#include "core/grid/gridprint.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "stdforms/stddev/gridexports.h"
#include "stdforms/admin/tflog.h"
#include "stdforms/stddev/tfstddev.h"
#include "testfolder.h"
#include "testlauncher.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QTime>

#include <memory>

namespace {

constexpr int kAccounts = 10000;
constexpr int kLimit = 1000;

class TFBenchCari : public TFStdDev
{
public:
    explicit TFBenchCari(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FBenchCari"));
        setWindowTitle(QStringLiteral("Cari Kartlar"));
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("ADI");
    }
};

struct StdFormBench {
    StdFormBench()
    {
        fsdm = benchfix::iniModule(folder);
        benchfix::seedAccounts(*fsdm->DB, kAccounts,
                               [](int i) { return QStringLiteral("Cari hesap %1").arg((i * 7919) % kAccounts); });
        core::RegisterFormClass<TFBenchCari>(QStringLiteral("TFBenchCari"));
        // The modal runner shows the form (its list opens at show time) and ends it at once.
        core::SetModalRunner([](QWidget *form) {
            form->show();
            return 1;
        });
        openForm(); // the settings row is made on the first opening
    }
    void setLimit(int limit)
    {
        fsdm->DB->ExecSQL(QStringLiteral("UPDATE FORMLAR SET MAXKAYIT=? WHERE FORMADI='FBenchCari'"),
                          {limit > 0 ? QVariant(qint64(limit)) : QVariant()});
    }
    // One opening in list mode; the rows the list showed.
    int openForm()
    {
        int rows = 0;
        core::SetModalRunner([&rows](QWidget *form) {
            form->show();
            rows = dynamic_cast<core::ListFormAccess *>(form)->ListDataSet()->RecordCount();
            return 1;
        });
        OpenForm(QStringLiteral("TFBenchCari"), nullptr, 0, QString(), true);
        return rows;
    }
    // The same rows by the bare statement, every column of every row read.
    int bareSelect(int limit)
    {
        const QString top = limit > 0 ? QStringLiteral("TOP %1 ").arg(limit) : QString();
        return benchfix::readAll(
            fsdm->DB->OpenQuery(QStringLiteral("SELECT ") + top + QStringLiteral(" * FROM [CARI] ORDER BY ADI ")));
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> fsdm;
};

StdFormBench &bench()
{
    static StdFormBench b;
    return b;
}

void BM_StdFormOpen(benchmark::State &state)
{
    StdFormBench &b = bench();
    const int limit = int(state.range(0));
    b.setLimit(limit);
    int rows = 0;
    for (auto _ : state)
        rows = b.openForm();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormOpen)->Arg(kLimit)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StdFormBareSelect(benchmark::State &state)
{
    StdFormBench &b = bench();
    const int limit = int(state.range(0));
    int rows = 0;
    for (auto _ : state)
        rows = b.bareSelect(limit);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormBareSelect)->Arg(kLimit)->Arg(0)->Unit(benchmark::kMillisecond);

// Per-row and fixed costs from the two limits, measured side by side in each iteration.
void BM_StdFormCost(benchmark::State &state)
{
    StdFormBench &b = bench();
    double form1k = 0, formAll = 0, bare1k = 0, bareAll = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        b.setLimit(kLimit);
        t.start();
        b.openForm();
        form1k += double(t.nsecsElapsed());
        b.setLimit(0);
        t.start();
        b.openForm();
        formAll += double(t.nsecsElapsed());
        t.start();
        b.bareSelect(kLimit);
        bare1k += double(t.nsecsElapsed());
        t.start();
        b.bareSelect(0);
        bareAll += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    const double extraRows = double(kAccounts - kLimit);
    const double formPerRow = (formAll - form1k) / n / extraRows; // ns
    const double barePerRow = (bareAll - bare1k) / n / extraRows;
    state.counters["form_us_row"] = formPerRow / 1000.0;
    state.counters["bare_us_row"] = barePerRow / 1000.0;
    state.counters["row_ratio"] = barePerRow > 0 ? formPerRow / barePerRow : 0;
    state.counters["form_fixed_ms"] = (form1k / n - formPerRow * kLimit) / 1e6;
    state.counters["bare_fixed_ms"] = (bare1k / n - barePerRow * kLimit) / 1e6;
}
BENCHMARK(BM_StdFormCost)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- the list refresh: a typed filter and a sort change on an open list form, each beside the
// bare statement the form sends for it. The form's list is the accounts ordered by name with
// the row limit at 1000; "Cari hesap 1" and "Cari hesap 2" each match 1,111 of the 10,000 names.

struct OpenList {
    OpenList()
    {
        bench().setLimit(kLimit);
        form = std::make_unique<TFBenchCari>();
        form->show();
    }
    ~OpenList() { form->close(); }
    // The text typed into the name's filter cell and Enter; the rows then listed.
    int typeFilter(const QString &text)
    {
        core::grid::FilterRow *row = form->DBG->filterRow();
        row->setText(QStringLiteral("ADI"), text);
        row->commit();
        return form->ListDataSet()->RecordCount();
    }
    // A click on a column header (the second click on it reverses the order); the rows listed.
    int clickHeader(const QString &field)
    {
        form->DBG->sortByField(field);
        return form->ListDataSet()->RecordCount();
    }
    std::unique_ptr<TFBenchCari> form;
};

// The statement of a typed name filter, as the form builds it.
QString filteredSelect(const QString &text)
{
    return QStringLiteral("SELECT  * FROM [CARI] WHERE ( ( (ADI  LIKE  '") + text + QStringLiteral("%')) ) ORDER BY ADI ");
}

QString sortedSelect(const QString &field, bool descending)
{
    return QStringLiteral("SELECT TOP %1  * FROM [CARI] ORDER BY ").arg(kLimit) + field
        + (descending ? QStringLiteral(" DESC ") : QStringLiteral(" "));
}

int bareRows(const QString &sql)
{
    return benchfix::readAll(bench().fsdm->DB->OpenQuery(sql));
}

const QString kNames[2] = {QStringLiteral("Cari hesap 1"), QStringLiteral("Cari hesap 2")};
const QString kNone[2] = {QStringLiteral("Yok 1"), QStringLiteral("Yok 2")};

void BM_StdFormTypedFilter(benchmark::State &state)
{
    OpenList list; // each benchmark its own form, gone before the application
    int rows = 0, i = 0;
    for (auto _ : state)
        rows = list.typeFilter(kNames[i++ % 2]);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormTypedFilter)->Unit(benchmark::kMillisecond);

void BM_StdFormTypedFilterBare(benchmark::State &state)
{
    int rows = 0, i = 0;
    for (auto _ : state)
        rows = bareRows(filteredSelect(kNames[i++ % 2]));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormTypedFilterBare)->Unit(benchmark::kMillisecond);

void BM_StdFormSortChange(benchmark::State &state)
{
    OpenList list; // each benchmark its own form, gone before the application
    int rows = 0;
    for (auto _ : state)
        rows = list.clickHeader(QStringLiteral("UNVANI"));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormSortChange)->Unit(benchmark::kMillisecond);

void BM_StdFormSortChangeBare(benchmark::State &state)
{
    int rows = 0, i = 0;
    for (auto _ : state)
        rows = bareRows(sortedSelect(QStringLiteral("UNVANI"), i++ % 2 == 1));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StdFormSortChangeBare)->Unit(benchmark::kMillisecond);

// Side by side in each iteration: the filter, the sort change and a filter that lists nothing
// (the refresh's fixed cost: conditions, re-open, grid and filter row made again), each with its
// bare statement. ratio = (form - fixed) / bare; the target is 2 or less.
void BM_StdFormRefreshCost(benchmark::State &state)
{
    OpenList list; // each benchmark its own form, gone before the application
    double filter = 0, filterBare = 0, sort = 0, sortBare = 0, none = 0, noneBare = 0;
    QElapsedTimer t;
    int i = 0;
    for (auto _ : state) {
        const int k = i++ % 2;
        t.start();
        list.typeFilter(kNone[k]);
        none += double(t.nsecsElapsed());
        t.start();
        bareRows(filteredSelect(kNone[k]));
        noneBare += double(t.nsecsElapsed());
        t.start();
        list.typeFilter(kNames[k]);
        filter += double(t.nsecsElapsed());
        t.start();
        bareRows(filteredSelect(kNames[k]));
        filterBare += double(t.nsecsElapsed());
        list.typeFilter(QString());
        t.start();
        list.clickHeader(QStringLiteral("UNVANI"));
        sort += double(t.nsecsElapsed());
        t.start();
        bareRows(sortedSelect(QStringLiteral("UNVANI"), list.form->DBG->sorting().value(0).Descending));
        sortBare += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    const double fixed = (none - noneBare) / n;
    benchfix::shareCounters(state, "filter", filter, filterBare, n, fixed);
    benchfix::shareCounters(state, "sort", sort, sortBare, n, fixed);
    state.counters["fixed_ms"] = fixed / 1e6;
}
BENCHMARK(BM_StdFormRefreshCost)->Unit(benchmark::kMillisecond)->Iterations(20);

// --- exports and the grid print of the whole list (10,000 rows, every column of CARI): each
// export the form writes from its grid beside the same file written from the bare SELECT's
// rows (the spreadsheet: the framework's ExportToExcel of the list dataset), and the page layout
// of the grid print beside the bare text. Files are written to Temp\; nothing is opened.

struct ExportList {
    ExportList()
    {
        bench().setLimit(0);
        nvx::setLauncher(std::make_shared<testsupport::RecordingLauncher>());
        form = std::make_unique<TFBenchCari>();
        form->show();
    }
    ~ExportList() { form->close(); }
    // One export command of the form; the file's size.
    qint64 run(const char *action, const char *extension)
    {
        form->findChild<QAction *>(QString::fromLatin1(action))->trigger();
        return QFile(nvx::programPath(QStringLiteral("Temp\\Cari Kartlar.") + QLatin1String(extension))).size();
    }
    std::unique_ptr<TFBenchCari> form;
};

// The bare statement's rows as the grid's table (texts as stored, captions the field names).
core::grid::GridTable bareTable()
{
    const core::ResultSet rs = bench().fsdm->DB->OpenQuery(QStringLiteral("SELECT * FROM [CARI] ORDER BY ADI "));
    core::grid::GridTable table;
    for (int c = 0; c < rs.columns.size(); ++c)
        table.columns << core::grid::ShownColumn{rs.columns[c].name, rs.columns[c].name, 64, false, c};
    table.rows.reserve(rs.rows.size());
    for (const auto &row : rs.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant &v : row)
            cells << v.toString();
        table.rows << cells;
    }
    return table;
}

qint64 writeBare(const QString &name, const QByteArray &bytes)
{
    QFile f(nvx::programPath(QStringLiteral("Temp\\") + name));
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    return f.write(bytes);
}

enum ExportKind { Text, Html, Xml, Sheet };
const char *const kActionOf[] = {"ATextGonder", "AHTMLGonder", "AXMLGonder", "AExceleGonder"};
const char *const kExtensionOf[] = {"txt", "html", "xml", "xlsx"};

qint64 bareExport(ExportKind kind, TDDSet *list)
{
    switch (kind) {
    case Text:
        return writeBare(QStringLiteral("bare.txt"), stdforms::gridText(bareTable()).toUtf8());
    case Html:
        return writeBare(QStringLiteral("bare.html"), core::grid::gridHtml(bareTable(), QStringLiteral("Cari Kartlar")).toUtf8());
    case Xml:
        return writeBare(QStringLiteral("bare.xml"), stdforms::gridXml(bareTable(), QStringLiteral("Cari Kartlar")));
    case Sheet:
        return core::ExportToExcel(list, QStringLiteral("Cari Kartlar")) ? 1 : 0;
    }
    return 0;
}

void BM_StdFormExport(benchmark::State &state)
{
    ExportList list;
    const auto kind = ExportKind(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = list.run(kActionOf[kind], kExtensionOf[kind]);
    state.counters["bytes"] = double(bytes);
    state.SetLabel(kExtensionOf[kind]);
}
BENCHMARK(BM_StdFormExport)->DenseRange(Text, Sheet)->Unit(benchmark::kMillisecond);

// The page layout of the list's grid print (A4 at a printer's 1200 dpi, fit to width), with
// the table read from the grid as the preview reads it.
struct PrintDevice {
    PrintDevice()
        : image(QSize(9921, 14031), QImage::Format_Mono)
    {
        image.setDotsPerMeterX(47244);
        image.setDotsPerMeterY(47244);
    }
    int layout(TFStdDev &form)
    {
        const core::grid::GridPageSetup setup = core::grid::pageSetupOf(*form.dxStdCPLink1);
        return int(core::grid::layoutGridPages(core::grid::gridTable(*form.DBG, true), setup, &image).pages.size());
    }
    QImage image;
};

void BM_StdFormGridPrintLayout(benchmark::State &state)
{
    ExportList list;
    PrintDevice device;
    int pages = 0;
    for (auto _ : state)
        pages = device.layout(*list.form);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StdFormGridPrintLayout)->Unit(benchmark::kMillisecond);

// Side by side in each iteration: every export of the form and its bare counterpart, and the
// grid print's page layout beside the bare text. ratio = form / bare; the target is 2 or less.
void BM_StdFormExportCost(benchmark::State &state)
{
    ExportList list;
    PrintDevice device;
    double form[4] = {}, bare[4] = {}, layout = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        device.layout(*list.form);
        layout += double(t.nsecsElapsed());
        for (int k = Text; k <= Sheet; ++k) {
            t.start();
            list.run(kActionOf[k], kExtensionOf[k]);
            form[k] += double(t.nsecsElapsed());
            t.start();
            bareExport(ExportKind(k), list.form->ListDataSet());
            bare[k] += double(t.nsecsElapsed());
        }
    }
    const double n = double(state.iterations());
    for (int k = Text; k <= Sheet; ++k) {
        const std::string name = kExtensionOf[k];
        state.counters[name + "_ms"] = form[k] / n / 1e6;
        state.counters[name + "_bare_ms"] = bare[k] / n / 1e6;
        state.counters[name + "_ratio"] = bare[k] > 0 ? form[k] / bare[k] : 0;
    }
    state.counters["layout_ms"] = layout / n / 1e6;
    state.counters["layout_ratio"] = bare[Text] > 0 ? layout / bare[Text] : 0;
}
BENCHMARK(BM_StdFormExportCost)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// --- the audit log browser TFLog on a LOG of 100,000 rows (20 per record, 5,000 records of ten
// tables): opened unfiltered (the newest 1000 rows) and on one record's history, each beside the
// bare statement the form sends through the view LOGLISTESI. An opening on a record without
// history is the form's fixed cost. The plans say which index serves each statement.

namespace {

constexpr int kLogRows = 100000;
constexpr int kLogRecords = 5000;
const char *const kLogTables[] = {"CARI", "STOK", "MASALAR", "USER", "CONFIG", "FORMLAR", "SALON", "GARSON", "KASA", "URUN"};

// The key and table of log row i: each record has its rows spread over the whole period.
QString logKey(int i)
{
    return QString::number(i % kLogRecords);
}

QString logTable(int i)
{
    return QString::fromLatin1(kLogTables[i % 10]);
}

struct LogBench {
    LogBench()
    {
        TMoravinDB &db = *bench().fsdm->DB;
        const QDate first(2020, 1, 1);
        db.inTransaction([&] {
            for (int i = 0; i < kLogRows; ++i)
                db.ExecSQL(QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) "
                                          "VALUES (?,?,?,?,?,?,?,?)"),
                           {first.addDays(i / 50), QTime(8, 0).addSecs((i % 50) * 600).toString(QStringLiteral("HH:mm:ss")),
                            QStringLiteral("AYSE"), i % 3 == 0 ? QStringLiteral("EKLE") : QStringLiteral("YENILE"),
                            logTable(i), logKey(i), QStringLiteral("BP : ADI:Eski->Yeni / "),
                            QStringLiteral("KODU        : C%1\rADI         : Eski\t--> Yeni\r").arg(i)});
        });
        core::RegisterFormClass<TFLog>(QStringLiteral("TFLog"));
        open(QString()); // the settings row is made on the first opening
    }
    // One opening in list mode on the filter; the rows listed and the statement sent.
    int open(const QString &filter, QString *statement = nullptr)
    {
        int rows = 0;
        core::SetModalRunner([&](QWidget *form) {
            form->show();
            TDDSet *ds = dynamic_cast<core::ListFormAccess *>(form)->ListDataSet();
            rows = ds->RecordCount();
            if (statement)
                *statement = ds->CommandText;
            return 1;
        });
        OpenForm(QStringLiteral("TFLog"), nullptr, 0, filter, true);
        return rows;
    }
    // The plan of a statement, its steps joined.
    QString plan(const QString &sql)
    {
        QStringList steps;
        for (const auto &row : bench().fsdm->DB->OpenQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).rows)
            steps << row.value(row.size() - 1).toString();
        return steps.join(QStringLiteral("; "));
    }
    const QString recordFilter = QStringLiteral("KAYITNO='1234' AND [TABLOADI]='") + logTable(1234) + QLatin1Char('\'');
    const QString noneFilter = QStringLiteral("KAYITNO='yok' AND [TABLOADI]='CARI'");
};

LogBench &logBench()
{
    static LogBench b;
    return b;
}

void BM_LogFormOpen(benchmark::State &state)
{
    LogBench &b = logBench();
    const QString filter = state.range(0) == 0 ? QString() : b.recordFilter;
    QString sql;
    int rows = 0;
    for (auto _ : state)
        rows = b.open(filter, &sql);
    state.counters["rows"] = rows;
    state.SetLabel((state.range(0) == 0 ? "unfiltered: " : "record: ") + b.plan(sql).toStdString());
}
BENCHMARK(BM_LogFormOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Side by side in each iteration: the two openings, the opening on a record without history,
// and the bare statements they send. ratio = (form - fixed) / bare; the target is 2 or less.
void BM_LogFormCost(benchmark::State &state)
{
    LogBench &b = logBench();
    QString all, record, none;
    b.open(QString(), &all);
    b.open(b.recordFilter, &record);
    b.open(b.noneFilter, &none);
    double formAll = 0, bareAll = 0, formRecord = 0, bareRecord = 0, formNone = 0, bareNone = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        b.open(QString());
        formAll += double(t.nsecsElapsed());
        t.start();
        bareRows(all);
        bareAll += double(t.nsecsElapsed());
        t.start();
        b.open(b.recordFilter);
        formRecord += double(t.nsecsElapsed());
        t.start();
        bareRows(record);
        bareRecord += double(t.nsecsElapsed());
        t.start();
        b.open(b.noneFilter);
        formNone += double(t.nsecsElapsed());
        t.start();
        bareRows(none);
        bareNone += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations());
    const double fixed = (formNone - bareNone) / n;
    benchfix::shareCounters(state, "all", formAll, bareAll, n, fixed);
    benchfix::shareCounters(state, "record", formRecord, bareRecord, n, fixed);
    state.counters["fixed_ms"] = fixed / 1e6;
}
BENCHMARK(BM_LogFormCost)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
