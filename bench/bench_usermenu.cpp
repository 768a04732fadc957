// Rebuilding a form's user menu: BuildFormMenu over 200 TDMENU rows (20 items of the menu bar
// with 9 children each) on the file engine, one statement per item as the rows are read, beside
// one SELECT of the same rows read into a list. The rebuild frees the 200 items of the previous
// iteration and makes them again.
#include "benchfixture.h"
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/usermenu/usermenu.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QMenuBar>

#include <memory>

namespace {

constexpr int kTop = 20;
constexpr int kChildren = 9;

struct UserMenuBench {
    UserMenuBench()
    {
        fsdm = benchfix::iniModule(folder);
        TMoravinDB &db = *fsdm->DB;
        db.inTransaction([&] {
            qint64 id = 0;
            for (int t = 0; t < kTop; ++t) {
                const qint64 parent = ++id;
                db.ExecSQL(QStringLiteral("INSERT INTO TDMENU (MENUID,FORMADI,CAPTION,USTMENU,KOMUT) VALUES (?,'FBench',?,0,NULL)"),
                           {parent, QStringLiteral("Menü %1").arg(t)});
                for (int c = 0; c < kChildren; ++c)
                    db.ExecSQL(QStringLiteral("INSERT INTO TDMENU (MENUID,FORMADI,CAPTION,USTMENU,KOMUT) VALUES (?,'FBench',?,?,?)"),
                               {++id, QStringLiteral("Komut %1.%2").arg(t).arg(c), parent, QStringLiteral("ShowMessage('x')")});
            }
        });
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> fsdm;
};

UserMenuBench &bench()
{
    static UserMenuBench b;
    return b;
}

void BM_UserMenuBuild(benchmark::State &state)
{
    bench();
    // The form goes before the program does: its items leave the event table on the way.
    QMainWindow form;
    form.setObjectName(QStringLiteral("FBench"));
    form.setMenuBar(new QMenuBar(&form));
    for (auto _ : state)
        BuildFormMenu(&form);
    state.counters["items"] = double(form.menuBar()->actions().size() * (1 + kChildren));
}
BENCHMARK(BM_UserMenuBuild)->Unit(benchmark::kMillisecond);

void BM_UserMenuOneSelect(benchmark::State &state)
{
    UserMenuBench &b = bench();
    int rows = 0;
    for (auto _ : state) {
        TDDSet ds;
        ds.setConnection(b.fsdm->DB);
        ds.CommandText = QStringLiteral("SELECT * FROM TDMENU WHERE FORMADI='FBench'");
        ds.Open();
        QList<QPair<qint64, QString>> read;
        for (ds.First(); !ds.Eof(); ds.Next())
            read.append({ds.FieldByName(QStringLiteral("MENUID"))->AsLargeInt(),
                         ds.FieldByName(QStringLiteral("CAPTION"))->AsString()});
        rows = int(read.size());
    }
    state.counters["items"] = rows;
}
BENCHMARK(BM_UserMenuOneSelect)->Unit(benchmark::kMillisecond);

} // namespace
