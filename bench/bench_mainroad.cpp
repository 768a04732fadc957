// The main road of a waiter, timed through the real program block on the file engine (a
// restaurant of 2,000 products, 40 tables and 10 open bills): start-up to the touch login,
// opening a table's bill, adding a line, sending an order of 10 lines to 3 places, printing the
// bill and taking payment. Beside each action, "<action>_Storage" issues by hand on a bare SQLite
// connection the statements the action cannot do without; that is the action's storage limit.
// Counters: stmts and commits are the statements and durable commits the action sent to SQLite,
// connects the connections it opened; spool_ms is the spooler's share of a printing touch and
// own_ms the rest of its wall time, the program's own part. Printing goes to a private spooler;
// "SpoolerJob" is one ticket's job alone.
#include "mainroad.h"

#include "app/program.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"
#include "platform/print/spooler.h"
#include "platform/scripteddialogs.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/quantitykeypad.h"
#include "pos/payment/payment.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/pagebar.h"
#include "testspooler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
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

// Runs a step that is not part of the action; returns the statements it ran. The message loop's
// turn between two touches follows it (what changed is painted), as in the program, so a touch
// that waits for the spooler does not paint what came before it.
StatementCount untimed(const std::function<void()> &step)
{
    const StatementCount before = statementCount();
    step();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    StatementCount d = statementCount();
    d -= before;
    return d;
}

// The spooler's share of the touches timed: per touch, from the first request to the last answer
// of each conversation with the spooler (the tickets of an order go at once, so their share is
// about the longest job); the rest of the touch's wall time is the program's own part.
class SpoolerShare
{
public:
    SpoolerShare()
        : m_previous(nvx::setSpoolObserver([this](const QList<nvx::SpoolResult> &results) { seen(results); }))
    {
    }
    ~SpoolerShare() { nvx::setSpoolObserver(m_previous); }
    void time(const std::function<void()> &touch)
    {
        QElapsedTimer clock;
        clock.start();
        touch();
        m_wallNs += clock.nsecsElapsed();
        ++m_touches;
    }
    void countersTo(benchmark::State &state) const
    {
        const double n = double(std::max(m_touches, 1));
        state.counters["spool_ms"] = double(m_spoolNs) / n / 1e6;
        state.counters["own_ms"] = double(m_wallNs - m_spoolNs) / n / 1e6;
    }

private:
    void seen(const QList<nvx::SpoolResult> &results)
    {
        qint64 first = 0, last = 0;
        for (const nvx::SpoolResult &r : results) {
            if (r.startedNs && (!first || r.startedNs < first))
                first = r.startedNs;
            last = std::max(last, r.endedNs);
        }
        if (first && last > first)
            m_spoolNs += last - first;
    }
    nvx::SpoolObserver m_previous;
    qint64 m_wallNs = 0;
    qint64 m_spoolNs = 0;
    int m_touches = 0;
};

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
        int touch = 0;
        resetStatementCount();
        for (auto _ : state) {
            traceTouch(touch++);
            touchBill(b);
            b = (b + 1) % kOpenBills;
            traceTouch(-1);
        }
        countersFrom(state);
        if (FDM->tAdsSatir->RecordCount() != seed.linesPerBill())
            state.SkipWithError("the bill's lines were not opened");
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_OpenTableBill)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
        // The touch ends on the menu page with the products of the group.
        bare.run("SELECT KODU,ADI,FIYAT FROM URUN WHERE GRUP=? ORDER BY ADI", {QStringLiteral("G00")});
        b = (b + 1) % kOpenBills;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_OpenTableBill_Storage)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// ---- adding a line: a product touched on the menu page of an open bill

void BM_MainRoad_AddLine(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    inProgram(state, seed, [&] {
        touchBill(1);
        pos::QuantityKeypad keypad(FMain->TAdet, FMain->CBIade);
        int p = 0;
        int touch = 0;
        resetStatementCount();
        StatementCount undone;
        for (auto _ : state) {
            traceTouch(touch++);
            pos::AddProduct(productCode(p), keypad, 0);
            traceTouch(-1);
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
BENCHMARK(BM_MainRoad_AddLine)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_MainRoad_AddLine_Storage)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// ---- sending an order: 10 new lines of the kitchen, the cold kitchen and the bar

// Ten products of open bill b, so the merge folds the new lines into the bill's own and the bill
// keeps its size from round to round.
QStringList orderOfTen(int b)
{
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes << productCode(seededProduct(b + 1, i));
    return codes;
}

void enterOrder(int b)
{
    touchBill(b);
    pos::QuantityKeypad keypad(FMain->TAdet, FMain->CBIade);
    for (const QString &code : orderOfTen(b))
        pos::AddProduct(code, keypad, 0);
}

void BM_MainRoad_SendOrder(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    testsupport::TestSpooler *sp = spooler();
    inProgram(state, seed, [&] {
        StatementCount untimedCount;
        resetStatementCount();
        SpoolerShare share;
        int touch = 0;
        for (auto _ : state) {
            state.PauseTiming();
            untimedCount += untimed([] { enterOrder(2); });
            traceTouch(touch++);
            state.ResumeTiming();
            share.time([] { FMain->BtnSiparisClick(); });
            traceTouch(-1);
        }
        statementCount() -= untimedCount;
        countersFrom(state);
        share.countersTo(state);
        if (sp->waitForBytes(QStringLiteral("BAR"), 1).isEmpty())
            state.SkipWithError("no ticket reached the bar");
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_SendOrder)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The waiter stamped on the bill, the unsent lines of each place read, the lines marked sent, the
// identical lines merged in one transaction, the table states refreshed and the tables read.
void tableRefresh(Bare &bare)
{
    bare.run("UPDATE MASALAR SET STATU=0 WHERE STATU<2 AND MASANO NOT IN (SELECT DISTINCT MASANO FROM ADISYON "
             "WHERE DEPKODU='01' AND MASANO IS NOT NULL) AND DEPART='01'");
    bare.run("UPDATE MASALAR SET STATU=1 WHERE STATU<2 AND MASANO IN (SELECT DISTINCT MASANO FROM ADISYON "
             "WHERE DEPKODU='01' AND MASANO IS NOT NULL) AND DEPART='01'");
    bare.run("SELECT MASANO,STATU,KISIS,(SELECT KISI FROM ADISYON WHERE ADISYON.MASANO=MASALAR.MASANO AND DEPKODU='01' "
             "LIMIT 1) FROM MASALAR WHERE DEPART='01' ORDER BY MASANO");
}

void mergeLines(Bare &bare)
{
    bare.begin();
    bare.run("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,H,HHOUR,INDORAN,"
             "INDID,GGRUP) SELECT FISCOUNTER,URUNKODU,MAX(ACIKLAMA),SUM(ADET),BIRIMFIYAT,SUM(TUTAR),YAZ,2,GARSONKODU,H,"
             "HHOUR,INDORAN,INDID,GGRUP FROM ADSSATIR WHERE FISCOUNTER=? GROUP BY FISCOUNTER,URUNKODU,BIRIMFIYAT,"
             "GARSONKODU,H,YAZ,HHOUR,INDORAN,INDID,GGRUP",
             {kBareBill});
    bare.run("DELETE FROM ADSSATIR WHERE FISCOUNTER=? AND SIP<>2", {kBareBill});
    bare.run("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {kBareBill});
    bare.commit();
}

void BM_MainRoad_SendOrder_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    Bare bare(seed.dbPath());
    for (auto _ : state) {
        state.PauseTiming();
        bare.begin();
        for (const QString &code : orderOfTen(kBareBill - 1))
            bare.run("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,H,SIP,YAZ,GARSONKODU,HHOUR,INDORAN) "
                     "SELECT ?,KODU,1,FIYAT,FIYAT,0,0,0,'1',0,0 FROM URUN WHERE KODU=?",
                     {kBareBill, code});
        bare.commit();
        state.ResumeTiming();
        bare.run("UPDATE ADISYON SET GARSONKODU='1' WHERE FISCOUNTER=?", {kBareBill});
        for (int place = 1; place <= 3; ++place)
            bare.run("SELECT URUN.ADI AS URUNADI, ADSSATIR.* FROM ADSSATIR,URUN WHERE ADSSATIR.URUNKODU=URUN.KODU "
                     "AND SIP=0 AND URUN.HYERI=? AND FISCOUNTER=?",
                     {place, kBareBill});
        bare.run("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND SIP=0", {kBareBill});
        mergeLines(bare);
        tableRefresh(bare);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_SendOrder_Storage)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The spooler's share of a ticket: one raw job of a ticket's size on the private spooler.
void BM_MainRoad_SpoolerJob(benchmark::State &state)
{
    spooler();
    nvx::SpoolJob ticket;
    ticket.printer = QStringLiteral("SOGUK");
    ticket.title = QStringLiteral("SIPARIS.RPF");
    ticket.data = QByteArray(700, 'x');
    for (auto _ : state) {
        const nvx::SpoolResult r = nvx::sendRawJobs({ticket}).value(0);
        if (!r.sent()) {
            state.SkipWithError(qPrintable(r.error));
            break;
        }
    }
}
BENCHMARK(BM_MainRoad_SpoolerJob)->Unit(benchmark::kMillisecond);

// ---- printing the bill ("Adisyon") of an open bill

void BM_MainRoad_PrintBill(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    spooler();
    inProgram(state, seed, [&] {
        StatementCount untimedCount;
        resetStatementCount();
        SpoolerShare share;
        int touch = 0;
        for (auto _ : state) {
            state.PauseTiming();
            untimedCount += untimed([] { touchBill(3); });
            traceTouch(touch++);
            state.ResumeTiming();
            share.time([] { FMain->BtnAdisyonClick(); });
            traceTouch(-1);
        }
        statementCount() -= untimedCount;
        countersFrom(state);
        share.countersTo(state);
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_PrintBill)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Food and drink split, the shares and closing time written, the lines merged and read for the
// print, marked printed, the table's state 2, the table refresh.
void BM_MainRoad_PrintBill_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    Bare bare(seed.dbPath());
    for (auto _ : state) {
        bare.run("SELECT SUM(ADET*BIRIMFIYAT),URUN.TURU FROM ADSSATIR INNER JOIN URUN ON ADSSATIR.URUNKODU=URUN.KODU "
                 "WHERE FISCOUNTER=? GROUP BY URUN.TURU",
                 {kBareBill});
        bare.run("UPDATE ADISYON SET YTOPLAM=1,ITOPLAM=1,KSAATI=0.5 WHERE FISCOUNTER=?", {kBareBill});
        mergeLines(bare);
        bare.run("SELECT ADSSATIR.*,URUN.ADI,URUN.GRUP FROM ADSSATIR LEFT JOIN URUN ON URUN.KODU=ADSSATIR.URUNKODU "
                 "WHERE FISCOUNTER=? ORDER BY H",
                 {kBareBill});
        bare.run("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?", {kBareBill});
        bare.run("UPDATE MASALAR SET STATU=2 WHERE MASANO='04' AND DEPART='01'");
        tableRefresh(bare);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_PrintBill_Storage)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// ---- taking payment: the whole bill on a customer's account

// A new open bill of `lines` lines on table 11, current in the bills dataset.
void openBillOnTable11(int lines, int number)
{
    TMoravinDB &db = *FSDM->DB;
    db.inTransaction([&] {
        db.ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,GARSONKODU,YETKILIKODU,TUR,"
                                  "MUSTERIKODU,MODANO,KISI,FISLI) SELECT ?,'01','11',TARIH,0.5,'1','1','SATIS','T9999',"
                                  "'T9999',2,1 FROM PTARIH"),
                   {number});
        for (int i = 0; i < lines; ++i)
            db.ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,H,SIP,YAZ,GARSONKODU) "
                                      "SELECT ?,KODU,1,FIYAT,FIYAT,0,1,1,'1' FROM URUN WHERE KODU=?"),
                       {number, productCode(seededProduct(number, i))});
        db.ExecSQL(QStringLiteral("UPDATE ADISYON SET STOPLAM=(SELECT SUM(TUTAR) FROM ADSSATIR WHERE FISCOUNTER=?),"
                                  "TOPLAM=(SELECT SUM(TUTAR) FROM ADSSATIR WHERE FISCOUNTER=?) WHERE FISCOUNTER=?"),
                   {number, number, number});
    });
    FMain->RefreshTables();
    FMain->DBCMasaClick(10);
    if (FDM->CurrentTable != u"11" || FDM->tAdsSatir->RecordCount() != lines)
        qFatal("bill %d not opened", number);
}

// Removes a paid bill, its lines and its account posting; returns the postings removed.
int removePaidBill(int number)
{
    TMoravinDB &db = *FSDM->DB;
    int posted = 0;
    db.inTransaction([&] {
        posted = db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM MUSTISL WHERE ACOUNTER=?"), {number}).rows.value(0).value(0).toInt();
        db.ExecSQL(QStringLiteral("DELETE FROM MUSTISL WHERE ACOUNTER=?"), {number});
        db.ExecSQL(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=?"), {number});
        db.ExecSQL(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=?"), {number});
    });
    return posted;
}

void BM_MainRoad_TakePayment(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    inProgram(state, seed, [&] {
        core::SetModalRunner([](QWidget *form) {
            auto *payment = qobject_cast<TFPosOdeme *>(form);
            if (!payment)
                return 0;
            payment->show();
            payment->BtnKredi->click();
            for (int r = 0; r < payment->DBLM->count(); ++r)
                if (payment->DBLM->item(r)->data(Qt::UserRole).toString() == kCustomer)
                    payment->DBLM->setCurrentRow(r);
            payment->BtnOk->click();
            return payment->result();
        });
        StatementCount untimedCount;
        resetStatementCount();
        int touch = 0;
        qint64 posted = 0;
        int paid = 0;
        for (auto _ : state) {
            state.PauseTiming();
            untimedCount += untimed([&] {
                // As the storage limit does: the bill paid last, its lines and its posting go
                // again, so every touch meets the same database (else the customer's account
                // lines and the hall's closed bills grow with the iterations, and the touch with
                // them).
                if (paid)
                    posted += removePaidBill(paid);
                paid = int(NextDocumentNo(QStringLiteral("ADISYON")));
                openBillOnTable11(seed.linesPerBill(), paid);
            });
            traceTouch(touch++);
            state.ResumeTiming();
            FMain->BtnOdemeAlClick();
            traceTouch(-1);
        }
        statementCount() -= untimedCount;
        countersFrom(state);
        if (paid)
            posted += removePaidBill(paid);
        if (posted < state.iterations())
            state.SkipWithError("payments were not posted");
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_TakePayment)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The customers of the dialog read; in one transaction the bill and its lines read again (another
// station may have changed them since they were shown), the amounts and closing of the bill, the
// account posting and the table's state 3; the table refresh and the hall's bills read again.
void BM_MainRoad_TakePayment_Storage(benchmark::State &state)
{
    const Seed &seed = Seed::get(int(state.range(0)));
    Bare bare(seed.dbPath());
    for (auto _ : state) {
        bare.run("SELECT * FROM MUSTERI");
        bare.begin();
        bare.run("SELECT MASANO,DEPKODU,INDORAN,SERVISORAN,STOPLAM,TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {kBareBill});
        bare.run("SELECT COUNTER,URUNKODU,ADET,BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=?", {kBareBill});
        bare.run("UPDATE ADISYON SET OACIK=TOPLAM,MUSTERIKODU=?,KSAATI=0.5,MASANO='Z99' WHERE FISCOUNTER=?",
                 {kCustomer, kBareBill});
        bare.run("INSERT INTO MUSTISL (DEPT,TARIH,KODU,BORC,ACOUNTER) VALUES ('99',46000,?,100,?)", {kCustomer, kBareBill});
        bare.run("UPDATE MASALAR SET STATU=3 WHERE MASANO='99' AND DEPART='99'");
        bare.commit();
        tableRefresh(bare);
        bare.run("SELECT * FROM ADISYON WHERE DEPKODU=? AND MASANO NOT LIKE 'Z%'", {kHall});
        state.PauseTiming();
        bare.run("UPDATE ADISYON SET MASANO='99' WHERE FISCOUNTER=?", {kBareBill});
        bare.run("DELETE FROM MUSTISL WHERE ACOUNTER=?", {kBareBill});
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainRoad_TakePayment_Storage)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
