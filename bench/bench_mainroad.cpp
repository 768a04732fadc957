// The main road of a waiter, timed through the real program block on the file engine (a
// restaurant of 2,000 products, 40 tables and 10 open bills): start-up to the touch login,
// opening a table's bill, adding a line, sending an order of 10 lines to 3 places, printing the
// bill and taking payment. Beside each action, "<action>_Storage" issues by hand on a bare SQLite
// connection the statements the action cannot do without; that is the action's storage limit.
// Counters: stmts and commits are the statements and durable commits the action sent to SQLite,
// connects the connections it opened. Printing goes to a private spooler; "SpoolerJob" is the
// spooler's share of one ticket.
#include "mainroad.h"

#include "app/program.h"
#include "core/ddset.h"
#include "core/formopen.h"
#include "core/fsdm.h"
#include "core/globals.h"
#include "core/moravindb.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "platform/spooler.h"
#include "pos/billing/billbuttons.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/quantitykeypad.h"
#include "pos/payment/payment.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/pagebar.h"
#include "testspooler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace mainroad;

namespace {

QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

// The private spooler with the queues of the seed, started on first use.
testsupport::TestSpooler *spooler()
{
    static std::unique_ptr<testsupport::TestSpooler> s = [] {
        auto sp = std::make_unique<testsupport::TestSpooler>();
        QString error;
        if (!sp->start(&error))
            qFatal("spooler: %s", qPrintable(error));
        for (const char *q : {"MUTFAK", "SOGUK", "BAR", "KASA"})
            if (!sp->addQueue(QString::fromLatin1(q), &error))
                qFatal("spooler: %s", qPrintable(error));
        return sp;
    }();
    return s.get();
}

void answerLogin(TFTSLogin *login)
{
    login->show();
    login->EDepKodu->setText(kHall);
    login->EGarsonKodu->setText(kWaiter);
    login->BtnOk->click();
}

// Runs the real program block on the seed's folder: the waiter logs in, then body runs in place
// of the message loop. Messages shown on the way fail the benchmark.
void inProgram(benchmark::State &state, const Seed &seed, const std::function<void()> &body)
{
    seed.activate();
    installTracer();
    core::resetGlobals();
    auto dialogs = std::make_shared<nvx::ScriptedDialogs>();
    auto oldDialogs = nvx::setDialogs(dialogs);
    core::SetModalRunner([](QWidget *form) {
        if (auto *login = qobject_cast<TFTSLogin *>(form)) {
            answerLogin(login);
            return login->result();
        }
        return 0;
    });
    bool ran = false;
    program::run(application(), {}, [&] {
        ran = true;
        body();
        return 0;
    });
    core::SetModalRunner({});
    nvx::setDialogs(oldDialogs);
    if (!ran)
        state.SkipWithError("the program did not reach its main form");
    else if (!dialogs->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("message: ") + dialogs->texts().join(QLatin1Char('|'))));
}

// Statements, durable commits and connections per iteration of the loop just run.
void countersFrom(benchmark::State &state)
{
    const StatementCount &c = statementCount();
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["stmts"] = double(c.statements) / n;
    state.counters["commits"] = double(c.commits) / n;
    state.counters["connects"] = double(c.connects) / n;
}

// Runs a step that is not part of the action; returns the statements it ran.
StatementCount untimed(const std::function<void()> &step)
{
    const StatementCount before = statementCount();
    step();
    StatementCount d = statementCount();
    d -= before;
    return d;
}

pos::BillingScreen screenOf(TFMain *form)
{
    pos::BillingScreen screen;
    screen.selectTablesPage = [form] { form->MR->setCurrentIndex(TFMain::PageMasa); };
    screen.refreshTables = [form] { form->RefreshTables(); };
    return screen;
}

// Touches the table of open bill b (0-based) as the waiter does.
void touchBill(int b)
{
    FMain->DBCMasaClick(b);
    if (FDM->CurrentTable != QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0')))
        qFatal("table %d not opened", b + 1);
}

// ---- start-up

void BM_MainRoad_StartupToLogin(benchmark::State &state)
{
    const Seed &seed = Seed::get(50);
    seed.activate();
    installTracer();
    auto dialogs = std::make_shared<nvx::ScriptedDialogs>();
    auto oldDialogs = nvx::setDialogs(dialogs);
    resetStatementCount();
    for (auto _ : state) {
        core::resetGlobals();
        QElapsedTimer clock;
        double shownAfter = -1;
        core::SetModalRunner([&](QWidget *form) {
            if (auto *login = qobject_cast<TFTSLogin *>(form)) {
                login->show();
                shownAfter = double(clock.nsecsElapsed()) / 1e9;
                core::TerminateApplication();
            }
            return 0;
        });
        clock.start();
        program::run(application(), {}, [] { return 0; });
        if (shownAfter < 0) {
            state.SkipWithError("the touch login was not shown");
            break;
        }
        state.SetIterationTime(shownAfter);
    }
    countersFrom(state);
    core::SetModalRunner({});
    nvx::setDialogs(oldDialogs);
    if (!dialogs->shown.isEmpty())
        state.SkipWithError(qPrintable(dialogs->texts().join(QLatin1Char('|'))));
}
BENCHMARK(BM_MainRoad_StartupToLogin)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening the file, the program's settings, the business date, the waiters and halls of the login.
void BM_MainRoad_StartupToLogin_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(50);
    for (auto _ : state) {
        Bare bare(seed.dbPath());
        bare.run("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE PROGNAME='NUVREX'");
        bare.run("SELECT TARIH FROM PTARIH");
        bare.run("SELECT GKODU,GADI,GSIFRE FROM GARSON ORDER BY GADI");
        bare.run("SELECT * FROM DEPART ORDER BY KODU");
    }
}
BENCHMARK(BM_MainRoad_StartupToLogin_Storage)->Unit(benchmark::kMillisecond);

// The main connection opened again with its settings reloaded, as it is after its last dataset
// closed; beside it the bare open of the file.
void BM_MainRoad_Reconnect(benchmark::State &state)
{
    inProgram(state, Seed::get(50), [&] {
        TMoravinDB db;
        db.BeforeConnect = [](TMoravinDB &c) { FSDM->DBBeforeConnect(c); };
        for (auto _ : state) {
            db.Open();
            db.Close();
        }
    });
}
BENCHMARK(BM_MainRoad_Reconnect)->Unit(benchmark::kMillisecond);

void BM_MainRoad_Reconnect_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(50);
    for (auto _ : state)
        Bare::openClose(seed.dbPath());
}
BENCHMARK(BM_MainRoad_Reconnect_Storage)->Unit(benchmark::kMillisecond);

// ---- opening a table's bill: the bills of the hall, the bill located, its lines opened

void BM_MainRoad_OpenTableBill(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    inProgram(state, seed, [&] {
        int b = 0;
        resetStatementCount();
        setTracePrinting(true);
        for (auto _ : state) {
            touchBill(b);
            b = (b + 1) % kOpenBills;
            setTracePrinting(false);
        }
        countersFrom(state);
        if (FDM->tAdsSatir->RecordCount() != seed.linesPerBill())
            state.SkipWithError("the bill's lines were not opened");
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_OpenTableBill)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_MainRoad_OpenTableBill_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    Bare bare(seed.dbPath());
    int b = 0;
    for (auto _ : state) {
        bare.run("SELECT * FROM ADISYON WHERE DEPKODU=? AND MASANO NOT LIKE 'Z%'", {kHall});
        bare.run("SELECT ADSSATIR.*,URUN.ADI,URUN.GRUP FROM ADSSATIR LEFT JOIN URUN ON URUN.KODU=ADSSATIR.URUNKODU "
                 "WHERE FISCOUNTER=? ORDER BY H",
                 {b + 1});
        b = (b + 1) % kOpenBills;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_OpenTableBill_Storage)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// ---- adding a line: a product touched on the menu page of an open bill

void BM_MainRoad_AddLine(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    inProgram(state, seed, [&] {
        touchBill(1);
        pos::QuantityKeypad keypad(FMain->TAdet, FMain->CBIade);
        int p = 0;
        resetStatementCount();
        setTracePrinting(true);
        StatementCount undone;
        for (auto _ : state) {
            pos::AddProduct(productCode(p), keypad, 0);
            setTracePrinting(false);
            state.PauseTiming();
            p = (p + 7) % kProducts;
            undone += untimed([] { FDM->tAdsSatir->Delete(); });
            state.ResumeTiming();
        }
        statementCount() -= undone;
        countersFrom(state);
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_AddLine)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The product and its options read, the line inserted, the bill's totals written.
void BM_MainRoad_AddLine_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    Bare bare(seed.dbPath());
    int p = 0;
    for (auto _ : state) {
        const QString code = productCode(p);
        bare.run("SELECT KODU,DOVIZ,FIYAT,MALIYET FROM URUN WHERE KODU=?", {code});
        bare.run("SELECT COUNT(*) FROM OZELLIK WHERE KODU=?", {code});
        bare.run("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,H,SIP,YAZ,GARSONKODU) "
                 "VALUES (?,?,1,?,?,0,0,0,'1')",
                 {kBareBill, code, productPrice(p), productPrice(p)});
        bare.run("UPDATE ADISYON SET STOPLAM=STOPLAM+?,TOPLAM=TOPLAM+? WHERE FISCOUNTER=?",
                 {productPrice(p), productPrice(p), kBareBill});
        state.PauseTiming();
        bare.run("DELETE FROM ADSSATIR WHERE COUNTER=?", {qint64(sqlite3_last_insert_rowid(bare.handle()))});
        p = (p + 7) % kProducts;
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_AddLine_Storage)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
