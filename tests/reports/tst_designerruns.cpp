// The designer with the framework around it: detail variables designed and then run by
// RunFr3Report, the query form's design of its second-engine counterpart, and the record
// runner's new design opened in the designer.
#include "runnertest.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/reportrunners.h"
#include "reports/banddesigner/datatree.h"
#include "reports/banddesigner/designdocument.h"
#include "reports/banddesigner/pagecanvas.h"
#include "reports/banddesigner/palette.h"
#include "reports/banddesigner/propgrid.h"
#include "reports/banddesigner/querydesign.h"
#include "reports/banddesigner/tfraportasarimci.h"
#include "reports/banddesigner/varlist.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/preview/tfraporonizle.h"

#include "core/reportrunners/querydesignhook.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace runnertest;
using namespace reports;
using namespace reports::design;

namespace {

const QString kDesignCreated = QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız...");

// Texts of the named objects on every page of a preview, in drawing order.
QStringList shownTexts(QWidget *form, const QStringList &objects)
{
    QStringList out;
    if (auto *p = qobject_cast<TFRaporOnizle *>(form))
        for (const PreparedPage &page : p->report().pages)
            for (const DrawItem &it : page.items())
                if (it.kind == DrawItem::Kind::Text && objects.contains(it.object()))
                    out << page.text(it);
    return out;
}

// A variable added in VarList and typed into its two cells.
void addVariable(TFRaporTasarimci &d, const QString &name, const QString &value)
{
    d.VarList->BtnDegiskenEkle->click();
    const int row = d.VarList->VarTable->rowCount() - 1;
    d.VarList->VarTable->item(row, 0)->setText(name);
    d.VarList->VarTable->item(row, 1)->setText(value);
    QApplication::processEvents();
}

} // namespace

class TestDesignerRuns : public QObject
{
    Q_OBJECT

private slots:
    // SQLD over ADSSATIR with MFIELD and DFIELD "FISCOUNTER" set in VarList, a detail band on
    // frDB2, saved; RunFr3Report over two bills shows each bill's lines under it.
    void detailDesignedThenRun()
    {
        RunnerStation rs;
        fillBills(*rs.module.DB);
        const QString path = rs.st.folder.filePath(QStringLiteral("FR3/FIS.FR3"));
        {
            TFFastReport3 host;
            QDir().mkpath(rs.st.folder.filePath(QStringLiteral("FR3")));
            host.SaveToFile(path);
            TFRaporTasarimci d(host);
            d.show();
            addVariable(d, QStringLiteral("SQLD"), QStringLiteral("SELECT FISCOUNTER,URUNKODU FROM ADSSATIR ORDER BY COUNTER"));
            addVariable(d, QStringLiteral("MFIELD"), QStringLiteral("FISCOUNTER"));
            addVariable(d, QStringLiteral("DFIELD"), QStringLiteral("FISCOUNTER"));
            QCOMPARE(d.VarList->VarTable->rowCount(), 3);
            QCOMPARE(d.VarList->VarTable->item(0, 0)->text(), QStringLiteral("SQLD"));
            d.Document->select({QStringLiteral("Memo4")});
            QVERIFY(d.PropGrid->setValue(QStringLiteral("Text"), QStringLiteral("Fiş [frDB.\"FISCOUNTER\"]")));
            d.Document->selectBand(QStringLiteral("MasterData1"));
            rs.st.dialogs->inputs.enqueue(1); // frDB2
            d.TBPalet->bandAction(BandKind::DetailData)->trigger();
            d.TBPalet->action(ObjectKind::Memo)->trigger();
            QTest::mouseClick(d.Canvas, Qt::LeftButton, {}, d.Canvas->widgetPoint(QStringLiteral("DetailData1"), QPointF(20, 0)));
            QVERIFY(d.PropGrid->setValue(QStringLiteral("Text"), QStringLiteral("[frDB2.\"URUNKODU\"]")));
            d.Kaydet->trigger();
            QVERIFY(rs.st.dialogs->shown.isEmpty());
        }
        Report saved;
        loadReportFile(path, saved);
        QCOMPARE(saved.variable(QStringLiteral("SQLD")), QStringLiteral("SELECT FISCOUNTER,URUNKODU FROM ADSSATIR ORDER BY COUNTER"));
        QCOMPARE(saved.variable(QStringLiteral("MFIELD")), QStringLiteral("FISCOUNTER"));
        QCOMPARE(saved.variable(QStringLiteral("DFIELD")), QStringLiteral("FISCOUNTER"));
        QVERIFY(!saved.hasVariable(QStringLiteral("Degisken1")));

        RunSQL(QStringLiteral("SELECT FISCOUNTER FROM ADISYON ORDER BY FISCOUNTER"));
        UserLevel = 5;
        QStringList shown;
        rs.onModal = [&](QWidget *form) {
            shown = shownTexts(form, {QStringLiteral("Memo4"), QStringLiteral("Memo6")});
            return 0;
        };
        RunFr3Report(QStringLiteral("FIS.FR3"), FSDM->q);
        QCOMPARE(shown, (QStringList{"Fiş 1", "CAY", "SU", "KOLA", "Fiş 2", "TOST", "AYRAN"}));
        QVERIFY(rs.st.dialogs->shown.isEmpty());
    }

    // The query form's design without FR3/URUNLER.FR3: made from the built-in report and said so,
    // the designer lists the fields of q; afterwards no host and no report texts are left.
    void queryDesignMadeFromBuiltIn()
    {
        RunnerStation rs;
        ReportConditions = QStringLiteral("KODU = 'A'");
        ReportTitle = QStringLiteral("Ürünler");
        FSDM->q->Close();
        FSDM->q->CommandText = QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN");
        QStringList listed;
        QString file;
        bool hostAlive = false;
        rs.onModal = [&](QWidget *form) {
            if (auto *d = qobject_cast<TFRaporTasarimci *>(form)) {
                listed = d->DataTree->fieldPaths();
                file = d->fileName();
                hostAlive = core::FindOpenForm(QStringLiteral("FFastReport3")) != nullptr && !FFastReport3.isNull();
            }
            return 0;
        };
        DesignFr3QueryReport(QStringLiteral("URUNLER.FR3"), FSDM->q);
        const QString path = rs.st.folder.filePath(QStringLiteral("FR3/URUNLER.FR3"));
        TFFastReport3 fresh;
        QCOMPARE(rs.st.folder.readFile(QStringLiteral("FR3/URUNLER.FR3")), reportToXml(fresh.fr->report));
        QCOMPARE(rs.st.dialogs->texts(), QStringList{kDesignCreated});
        QCOMPARE(journal(), QStringList{"TFRaporTasarimci"});
        QCOMPARE(listed, (QStringList{"frDB.KODU", "frDB.ADI", "frDB.FIYAT"}));
        QCOMPARE(file, path);
        QVERIFY(hostAlive);
        QVERIFY(FFastReport3.isNull());
        QVERIFY(!core::FindOpenForm(QStringLiteral("FFastReport3")));
        QVERIFY(ReportConditions.isEmpty());
        QVERIFY(ReportTitle.isEmpty());
    }

    // The query form reaches the designer through the core's hook, which the report forms fill.
    void queryDesignThroughTheHook()
    {
        RunnerStation rs;
        FSDM->q->Close();
        FSDM->q->CommandText = QStringLiteral("SELECT KODU FROM URUN");
        rs.onModal = [](QWidget *) { return 0; };
        core::DesignQueryReport(QStringLiteral("HOOK.FR3"), FSDM->q);
        QCOMPARE(journal(), QStringList{"TFRaporTasarimci"});
        QVERIFY(rs.exists(QStringLiteral("FR3/HOOK.FR3")));
    }

    // An existing design: loaded, its detail query set up from its variables (the missing master
    // field said), no new file.
    void queryDesignExisting()
    {
        RunnerStation rs;
        {
            TFFastReport3 host;
            host.fr->report.setVariable(QStringLiteral("SQLD"), QStringLiteral("SELECT FISCOUNTER, URUNKODU FROM ADSSATIR"));
            host.fr->report.setVariable(QStringLiteral("DFIELD"), QStringLiteral("FISCOUNTER"));
            QDir().mkpath(rs.st.folder.filePath(QStringLiteral("FR3")));
            host.SaveToFile(rs.st.folder.filePath(QStringLiteral("FR3/SATIR.FR3")));
        }
        const QByteArray before = rs.st.folder.readFile(QStringLiteral("FR3/SATIR.FR3"));
        FSDM->q->Close();
        FSDM->q->CommandText = QStringLiteral("SELECT FISCOUNTER FROM ADISYON");
        QStringList listed;
        rs.onModal = [&](QWidget *form) {
            if (auto *d = qobject_cast<TFRaporTasarimci *>(form))
                listed = d->DataTree->fieldPaths();
            return 0;
        };
        DesignFr3QueryReport(QStringLiteral("SATIR.FR3"), FSDM->q);
        QCOMPARE(rs.st.dialogs->texts(), QStringList{QStringLiteral("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?")});
        QCOMPARE(listed, (QStringList{"frDB.FISCOUNTER", "frDB2.FISCOUNTER", "frDB2.URUNKODU"}));
        QCOMPARE(rs.st.folder.readFile(QStringLiteral("FR3/SATIR.FR3")), before);
        QVERIFY(FFastReport3.isNull());
    }

    // A design that cannot be read: the engine's message, and still no host nor texts left.
    void queryDesignBroken()
    {
        RunnerStation rs;
        rs.design(QStringLiteral("FR3/BOZUK.FR3"), "bozuk");
        ReportTitle = QStringLiteral("Başlık");
        QString error;
        try {
            DesignFr3QueryReport(QStringLiteral("BOZUK.FR3"), FSDM->q);
        } catch (const nvx::Refusal &e) {
            error = e.message();
        }
        QVERIFY2(error.startsWith(rs.st.folder.filePath(QStringLiteral("FR3/BOZUK.FR3")) + QStringLiteral(" satır 1: ")),
                 qPrintable(error));
        QVERIFY(journal().isEmpty());
        QVERIFY(FFastReport3.isNull());
        QVERIFY(ReportTitle.isEmpty());
    }

    // With the designer installed, the record runner's new design opens in it.
    void recordRunnerOpensTheDesigner()
    {
        RunnerStation rs;
        QString file;
        rs.onModal = [&](QWidget *form) {
            if (auto *d = qobject_cast<TFRaporTasarimci *>(form))
                file = d->fileName();
            return 0;
        };
        RunFr3RecordReport(QStringLiteral("Etiket.FR3"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        QCOMPARE(journal(), QStringList{"TFRaporTasarimci"});
        QCOMPARE(file, rs.st.folder.filePath(QStringLiteral("FR3/Etiket.FR3")));
        QVERIFY(rs.st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestDesignerRuns)
#include "tst_designerruns.moc"
