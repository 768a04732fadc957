// Applying a stored design: ApplyStoredForm of 200 mixed FORMDETAY rows (labels, bound editors,
// check and combo boxes, memos, buttons, shapes over four panels) on the file engine, beside the
// same 200 controls built and bound in C++. Both build the form's own panels and dataset and free
// the form in every iteration.
#include "benchfixture.h"
#include "core/dataset/ddset.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/db/moravindb.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/designwidgets.h"
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QFrame>

#include <memory>

namespace {

constexpr int kRows = 200;
constexpr int kPanels = 4;
const char *const kClasses[] = {"TcxLabel", "TcxDBTextEdit", "TcxDBCheckBox", "TcxDBComboBox",
                                "TBitBtn",  "TcxDBMemo",     "TShape",        "TDBEdit"};
constexpr int kClassCount = int(sizeof(kClasses) / sizeof(kClasses[0]));

QRect placeOf(int i)
{
    // Column is i % 5 (120 px apart) and row is i / 20 (30 px apart), so index 23 lands at (370,
    // 40) with size 110×24; both build paths call this, so stored and coded controls get the same
    // geometry.
    return QRect(10 + (i % 5) * 120, 10 + (i / 20) * 30, 110, 24);
}

// Builds the form skeleton both paths share: form FBench, frame Panel3 holding Panel10..Panel13,
// and the tMusteri dataset with its dsMusteri source, all owned by the form so that dropping the
// unique_ptr frees the whole tree.
struct Shell {
    Shell(TMoravinDB *db)
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("FBench"));
        auto *panel3 = new QFrame(form.get());
        panel3->setObjectName(QStringLiteral("Panel3"));
        for (int p = 0; p < kPanels; ++p) {
            panels[p] = new QFrame(panel3);
            // Names Panel10..Panel13 match the PARENT values the stored rows write as Panel(10 + i
            // % 4).
            panels[p]->setObjectName(QStringLiteral("Panel%1").arg(p + 10));
        }
        tMusteri = new TADODataSet(form.get());
        tMusteri->setObjectName(QStringLiteral("tMusteri"));
        tMusteri->setConnection(db);
        // The query is only set here, not opened.
        tMusteri->CommandText = QStringLiteral("SELECT * FROM MUSTERI");
        dsMusteri = new TDataSource(form.get(), tMusteri);
        dsMusteri->setObjectName(QStringLiteral("dsMusteri"));
    }
    std::unique_ptr<QWidget> form;
    QFrame *panels[kPanels] = {};
    TADODataSet *tMusteri;
    TDataSource *dsMusteri;
};

struct StoredFormBench {
    StoredFormBench()
    {
        fsdm = benchfix::iniModule(folder);
        TMoravinDB &db = *fsdm->DB;
        // All 200 rows go in one transaction, once, when the fixture is first built.
        db.inTransaction([&] {
            for (int i = 0; i < kRows; ++i) {
                const QRect r = placeOf(i);
                const QString cls = QString::fromLatin1(kClasses[i % kClassCount]);
                // Five of the eight classes count as bound (every TcxDB* class plus TDBEdit);
                // TcxLabel, TBitBtn and TShape rows get NULL table and field.
                const bool bound = cls.startsWith(QLatin1String("TcxDB")) || cls == QLatin1String("TDBEdit");
                // OBJEADI drops the class's first letter and appends i + 1, so row 1 is
                // cxDBTextEdit2, the same name buildInCode gives; every row gets the choice list
                // A, B.
                db.ExecSQL(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,"
                                          "YUKSEKLIK,GORUNUR,SIRALAMA,CAPTION,TABLOADI,ALANADI,SECIMLISTESI) "
                                          "VALUES ('FBench',?,?,?,?,?,?,?,1,0,?,?,?,?)"),
                           {cls.mid(1) + QString::number(i + 1), cls, QStringLiteral("Panel%1").arg(10 + i % kPanels),
                            r.x(), r.y(), r.width(), r.height(), QStringLiteral("Etiket %1").arg(i),
                            bound ? QVariant(QStringLiteral("dsMusteri")) : QVariant(),
                            bound ? QVariant(QStringLiteral("UNVAN")) : QVariant(), QStringLiteral("A\r\nB\r\n")});
            }
        });
    }
    // The stored rows applied to a new form.
    int applyStored()
    {
        Shell shell(fsdm->DB);
        // The designer is a child of the form, so it is freed with the shell at the end of each
        // call.
        auto *designer = new TMoravinDesigner(shell.form.get());
        designer->InitScripter();
        // It is given the same database the constructor filled with the FBench rows.
        designer->setConnection(fsdm->DB);
        designer->ApplyStoredForm();
        // findChildren is recursive, so the count also takes in Panel3, the four panels and any
        // inner widgets the controls make, not only the 200 controls.
        return int(shell.form->findChildren<QWidget *>().size());
    }
    // The same controls made, placed and bound by the program.
    int buildInCode()
    {
        Shell shell(fsdm->DB);
        for (int i = 0; i < kRows; ++i) {
            QWidget *parent = shell.panels[i % kPanels];
            QWidget *w = nullptr;
            // Cases 0 to 7 follow kClasses order, so index i gets the same class as stored row i.
            switch (i % kClassCount) {
            case 0: {
                auto *l = new TcxLabel(parent);
                l->setText(QStringLiteral("Etiket %1").arg(i));
                w = l;
                break;
            }
            case 1: {
                auto *e = new TcxDBTextEdit(parent);
                e->DataBinding()->setDataField(QStringLiteral("UNVAN"));
                e->DataBinding()->setDataSource(shell.dsMusteri);
                w = e;
                break;
            }
            case 2: {
                auto *c = new TcxDBCheckBox(parent);
                c->DataBinding()->setDataField(QStringLiteral("UNVAN"));
                c->DataBinding()->setDataSource(shell.dsMusteri);
                w = c;
                break;
            }
            case 3: {
                auto *c = new TcxDBComboBox(parent);
                c->DataBinding()->setDataField(QStringLiteral("UNVAN"));
                c->DataBinding()->setDataSource(shell.dsMusteri);
                // Only the combo box takes the A, B items that every stored row carries in
                // SECIMLISTESI.
                c->Properties()->setItems({QStringLiteral("A"), QStringLiteral("B")});
                w = c;
                break;
            }
            case 4: w = new TBitBtn(parent); break;
            case 5: {
                auto *m = new TcxDBMemo(parent);
                m->DataBinding()->setDataField(QStringLiteral("UNVAN"));
                m->DataBinding()->setDataSource(shell.dsMusteri);
                w = m;
                break;
            }
            case 6: w = new TShape(parent); break;
            // Index 7 is TDBEdit, which binds through its own setters rather than DataBinding().
            default: {
                auto *e = new TDBEdit(parent);
                e->setDataField(QStringLiteral("UNVAN"));
                e->setDataSource(shell.dsMusteri);
                w = e;
                break;
            }
            }
            w->setObjectName(QString::fromLatin1(kClasses[i % kClassCount]).mid(1) + QString::number(i + 1));
            w->setGeometry(placeOf(i));
            // Matches GORUNUR = 1 in the stored rows.
            w->setVisible(true);
        }
        return int(shell.form->findChildren<QWidget *>().size());
    }
    testsupport::TestFolder folder;
    std::unique_ptr<TFSDM> fsdm;
};

StoredFormBench &bench()
{
    // One static fixture per process: the rows are inserted once and shared by both benchmarks,
    // and the folder and engine live until exit.
    static StoredFormBench b;
    return b;
}

void BM_StoredFormApply(benchmark::State &state)
{
    StoredFormBench &b = bench();
    int widgets = 0;
    // Each iteration builds and destroys a whole Shell, so freeing the form is part of the
    // measured time.
    for (auto _ : state)
        widgets = b.applyStored();
    // Taken from the last iteration; equal counters in both benchmarks show the two paths built
    // the same widget tree.
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_StoredFormApply)->Unit(benchmark::kMillisecond);

void BM_StoredFormInCode(benchmark::State &state)
{
    StoredFormBench &b = bench();
    int widgets = 0;
    for (auto _ : state)
        widgets = b.buildInCode();
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_StoredFormInCode)->Unit(benchmark::kMillisecond);

} // namespace
