// The engines' host forms under the runners: their components, details from the design's SQL,
// new designs from the built-in reports, printing to the spooler.
#include "runnertest.h"
#include "testregistry.h"
#include "testspooler.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/reportrunners.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/preview/tfraporonizle.h"

#include <QDir>
#include <QTest>

using namespace runnertest;
using namespace reports;

namespace {

// The exact message expected when a design has a detail SQL but no MFIELD; detailFromTheDesign
// checks for it by full text.
const QString kNoMasterField = QStringLiteral("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?");

// A bill per master row and its lines as the detail.
void writeBillDesign(const QString &path, const QHash<QString, QString> &variables)
{
    Report r;
    r.kind = ReportKind::FRF;
    // The given variables become report variables, so a test controls SQLD, MFIELD and DFIELD only
    // through this hash.
    for (auto it = variables.begin(); it != variables.end(); ++it)
        r.setVariable(it.key(), it.value());
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    // The master band reads the query result through slot frDB and the detail band reads the
    // detail rows through frDB2; each memo prints a field as [slot."FIELD"].
    Band *md = page->addBand(QStringLiteral("Md"), BandKind::MasterData, 20);
    md->slot = QStringLiteral("frDB");
    md->add<Memo>(QStringLiteral("Fis"), QRectF(0, 0, 300, 20))->text = QStringLiteral("Fiş [frDB.\"FISCOUNTER\"]");
    Band *dd = page->addBand(QStringLiteral("Dd"), BandKind::DetailData, 20);
    dd->slot = QStringLiteral("frDB2");
    dd->add<Memo>(QStringLiteral("Urun"), QRectF(20, 0, 300, 20))->text = QStringLiteral("[frDB2.\"URUNKODU\"]");
    // The parent folder is created first so the design can be written under a folder that does not
    // yet exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    saveReportFile(r, path);
}

// The texts of every page of the preview, in drawing order.
QStringList previewTexts(QWidget *form)
{
    // Stays empty when the modal form is not a preview, so any comparison against expected texts
    // then fails.
    QStringList out;
    if (auto *p = qobject_cast<TFRaporOnizle *>(form))
        for (const PreparedPage &page : p->report().pages)
            for (const DrawItem &it : page.items())
                if (it.kind == DrawItem::Kind::Text)
                    out << page.text(it);
    return out;
}

} // namespace

class TestReportHosts : public QObject
{
    Q_OBJECT

private slots:
    void firstEngineCreate()
    {
        // The station supplies the database in which the host's settings are stored and read back
        // below.
        RunnerStation rs;
        TFFastReport form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Fast Report"));
        // Names the host must create as children; frDB5 must not exist, which keeps this host at
        // four data slots.
        for (const char *name : {"fr", "frDB", "frDB2", "frDB3", "frDB4", "qFRD"})
            QVERIFY2(form.findChild<QObject *>(QString::fromLatin1(name)), name);
        QVERIFY(!form.findChild<QObject *>(QStringLiteral("frDB5")));
        QCOMPARE(form.SlotNames(), (QStringList{"frDB", "frDB2", "frDB3", "frDB4"}));
        // The two settings are registered with their defaults.
        auto stored = [&](const char *key) {
            // Reads a stored setting from the CONFIG table under the section "Fast Report".
            return coretest::scalar(*rs.module.DB,
                                    QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Fast Report' AND KEYNAME=?"),
                                    {QString::fromLatin1(key)});
        };
        QCOMPARE(stored("Bilgi Font Size").toString(), QStringLiteral("8"));
        QCOMPARE(stored("Font-Alan Genislik Katsayisi").toString(), QStringLiteral("10"));
        QVERIFY(form.HasVariable(QStringLiteral("hesaplar")));
        // "hesaplar" exists with an empty value, while " 100B", leading space included, holds a
        // value.
        QCOMPARE(form.Variable(QStringLiteral("hesaplar")), QString());
        QCOMPARE(form.Variable(QStringLiteral(" 100B")), QStringLiteral("1111"));
        QCOMPARE(form.fr->report.kind, ReportKind::FRF);
    }

    void secondEngineCreate()
    {
        TFFastReport3 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("FastReport3"));
        // This host has six data slots against the first host's four.
        QCOMPARE(form.SlotNames(), (QStringList{"frDB", "frDB2", "frDB3", "frDB4", "frDB5", "frDB6"}));
        // Three detail queries are found by name and a fourth is not, so this host has exactly
        // three of them.
        for (const char *name : {"qFRD", "QFRD2", "QFRD3"})
            QVERIFY2(form.DetailQueryByName(QString::fromLatin1(name)), name);
        QVERIFY(!form.DetailQueryByName(QStringLiteral("QFRD4")));
        QCOMPARE(form.frxDesigner1->Paper, QStringLiteral("A4"));
        QVERIFY(!form.frxDesigner1->Landscape);
        QCOMPARE(form.frxDesigner1->MarginsMm, QMarginsF(10, 10, 10, 10));
        // The " 100B" variable of the first host is not defined in this one.
        QVERIFY(!form.HasVariable(QStringLiteral(" 100B")));
        QCOMPARE(form.fr->report.kind, ReportKind::FR3);
    }

    // The design's SQLD runs as the detail of the query result, one bill's lines under each bill.
    void detailFromTheDesign_data()
    {
        // With MFIELD, each bill gets only the lines whose FISCOUNTER matches it (bill 1: CAY, SU,
        // KOLA; bill 2: TOST, AYRAN); without it, every bill gets all five lines and the
        // missing-MFIELD message is shown.
        QTest::addColumn<bool>("withMasterField");
        QTest::addColumn<QStringList>("texts");
        const QStringList all{"CAY", "TOST", "SU", "AYRAN", "KOLA"};
        QTest::newRow("linked") << true
                                << QStringList{"Fiş 1", "CAY", "SU", "KOLA", "Fiş 2", "TOST", "AYRAN"};
        QTest::newRow("no MFIELD") << false << (QStringList{"Fiş 1"} + all + QStringList{"Fiş 2"} + all);
    }
    void detailFromTheDesign()
    {
        QFETCH(bool, withMasterField);
        QFETCH(QStringList, texts);
        RunnerStation rs;
        fillBills(*rs.module.DB);
        QHash<QString, QString> vars{{"SQLD", "SELECT FISCOUNTER,URUNKODU FROM ADSSATIR ORDER BY COUNTER"},
                                     {"DFIELD", "FISCOUNTER"}};
        if (withMasterField)
            vars.insert(QStringLiteral("MFIELD"), QStringLiteral("FISCOUNTER"));
        writeBillDesign(rs.st.folder.filePath(QStringLiteral("FRF/X.FRF")), vars);
        RunSQL(QStringLiteral("SELECT FISCOUNTER FROM ADISYON ORDER BY FISCOUNTER"));
        // The cursor is moved off the first record so the test can check that the runner puts it
        // back where it was.
        FSDM->q->setRecNo(2);
        UserLevel = 5;
        QStringList shown;
        // Stands in for the modal preview: it records the texts drawn on every page and returns 0
        // as the modal result.
        rs.onModal = [&](QWidget *form) {
            shown = previewTexts(form);
            return 0;
        };
        RunFrfQueryReport(QStringLiteral("X.FRF"), FSDM->q);
        QCOMPARE(shown, texts);
        QCOMPARE(rs.st.dialogs->texts().contains(kNoMasterField), !withMasterField);
        // The query result is where it was, with its controls on.
        QCOMPARE(FSDM->q->RecNo(), 2);
        QVERIFY(!FSDM->q->ControlsDisabled());
        // The runner's global host reference must be cleared once the run is over.
        QVERIFY(FFastReport.isNull());
    }

    // A failing detail SQL reaches the caller as the database's own DbError: no preview is shown,
    // the global host is cleared and the design file keeps its bytes.
    void detailSqlErrorIsTheDatabases()
    {
        RunnerStation rs;
        fillBills(*rs.module.DB);
        writeBillDesign(rs.st.folder.filePath(QStringLiteral("FRF/X.FRF")),
                        {{"SQLD", "SELECT * FROM YOKTABLO"}, {"MFIELD", "FISCOUNTER"}, {"DFIELD", "FISCOUNTER"}});
        const QByteArray before = rs.st.folder.readFile(QStringLiteral("FRF/X.FRF"));
        RunSQL(QStringLiteral("SELECT FISCOUNTER FROM ADISYON"));
        UserLevel = 5;
        bool shown = false;
        rs.onModal = [&](QWidget *) {
            shown = true;
            return 0;
        };
        QString error;
        try {
            RunFrfQueryReport(QStringLiteral("X.FRF"), FSDM->q);
        } catch (const core::DbError &e) {
            error = e.message();
        }
        QVERIFY2(error.contains(QStringLiteral("YOKTABLO")), qPrintable(error));
        QVERIFY(!shown);
        QVERIFY(FFastReport.isNull());
        QCOMPARE(rs.st.folder.readFile(QStringLiteral("FRF/X.FRF")), before);
    }

    // A design the reader refuses stops the record runner before any form is shown, and the
    // Refusal text has the same path and line form as a direct load.
    void brokenDesignShowsNothing()
    {
        RunnerStation rs;
        rs.design(QStringLiteral("FR3/X.FR3"), "<?xml version=\"1.0\"?>\n<NuvrexReport version=\"2\" engine=\"FR3\"/>\n");
        UserLevel = 6;
        bool shown = false;
        rs.onModal = [&](QWidget *) {
            shown = true;
            return 11;
        };
        QString error;
        try {
            RunFr3RecordReport(QStringLiteral("X.FR3"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        } catch (const nvx::Refusal &e) {
            error = e.message();
        }
        QCOMPARE(error, rs.st.folder.filePath(QStringLiteral("FR3/X.FR3"))
                     + QStringLiteral(" satır 2: rapor sürümü 2 desteklenmiyor (en çok 1)"));
        QVERIFY(!shown);
        QVERIFY(FFastReport3.isNull());
    }

    // A missing design: the question, the design password, the built-in saved, the designer.
    void missingDesign_data()
    {
        // Rows cover answering no, answering yes with no password stored, and yes with the right
        // or a wrong password; "created" says whether the design file should appear.
        QTest::addColumn<bool>("firstEngine");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("password"); // typed; empty: none stored
        QTest::addColumn<bool>("created");
        QTest::newRow("second engine no") << false << false << "" << false;
        QTest::newRow("second engine yes") << false << true << "" << true;
        QTest::newRow("second engine right password") << false << true << "Gizli1" << true;
        QTest::newRow("second engine wrong password") << false << true << "yanlış" << false;
        QTest::newRow("first engine yes") << true << true << "" << true;
        QTest::newRow("first engine wrong password") << true << true << "yanlış" << false;
    }
    void missingDesign()
    {
        QFETCH(bool, firstEngine);
        QFETCH(bool, yes);
        QFETCH(QString, password);
        QFETCH(bool, created);
        RunnerStation rs;
        // A password is stored, and the typed answer queued, only for rows that name one, so rows
        // with an empty password are never asked for it.
        if (!password.isEmpty()) {
            rs.storePassword(QStringLiteral("FR Rapor Tasarım"), QStringLiteral("Gizli1"));
            rs.typed = password;
        }
        // Exactly one answer is queued, for the question of whether to create the missing design.
        rs.st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        QStringList designed;
        // Replaces the designer with a recorder of the host's object name and title, so the test
        // can see which host would have been opened.
        SetDesignerOpener([&](ReportHostForm &host) { designed << host.objectName() + QLatin1Char(' ') + host.windowTitle(); });
        const QString rel = firstEngine ? QStringLiteral("FRF/X.FRF") : QStringLiteral("FR3/X.FR3");
        QString error;
        try {
            if (firstEngine)
                RunFrfQueryReport(QStringLiteral("X.FRF"), FSDM->q);
            else
                RunFr3Report(QStringLiteral("X.FR3"), FSDM->q);
        } catch (const nvx::Refusal &e) {
            error = e.message();
        }
        // The opener captures a local list by reference, so it is removed before the test returns.
        SetDesignerOpener({});
        QCOMPARE(rs.exists(rel), created);
        // The engine's folder itself exists only when a design was created.
        QCOMPARE(rs.exists(firstEngine ? QStringLiteral("FRF") : QStringLiteral("FR3")), created);
        // The refusal is expected only when the user agreed but no design appeared, i.e. when a
        // wrong password was typed.
        const bool refused = yes && !created;
        QCOMPARE(error, refused ? QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.") : QString());
        // The first dialog shown is always the question, whatever the answer or the password.
        QCOMPARE(rs.st.dialogs->shown.first().text,
                 firstEngine ? QStringLiteral("FRF dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? ")
                             : QStringLiteral("FR3 dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? "));
        if (!created) {
            QVERIFY(designed.isEmpty());
            return;
        }
        QCOMPARE(designed, QStringList{firstEngine ? QStringLiteral("FFastReport Fast Report")
                                                   : QStringLiteral("FFastReport3 FastReport3")});
        QCOMPARE(rs.st.dialogs->lastText(), QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız..."));
        // The new design is the host's built-in report.
        std::unique_ptr<ReportHostForm> fresh(firstEngine ? static_cast<ReportHostForm *>(new TFFastReport)
                                                          : static_cast<ReportHostForm *>(new TFFastReport3));
        // The new file must be byte-identical to a fresh host's built-in report written as XML.
        QCOMPARE(rs.st.folder.readFile(rel), reportToXml(fresh->fr->report));
    }

    // The record runner asks nothing; without a designer installed the host says so.
    void missingRecordDesignWithoutDesigner()
    {
        RunnerStation rs;
        SetDesignerOpener({});
        // The record runner creates the missing design without asking anything, then reports that
        // no designer is installed.
        RunFr3RecordReport(QStringLiteral("Etiket.FR3"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        QVERIFY(rs.exists(QStringLiteral("FR3/Etiket.FR3")));
        QCOMPARE(rs.st.dialogs->texts(), QStringList{QStringLiteral("Rapor tasarımcısı bu sürümde kullanılamıyor.")});
    }

    void printedReportReachesTheSpooler()
    {
        // A local spooler with a RAPOR queue is required; without cupsd the test is skipped rather
        // than failed.
        auto spooler = testsupport::startSpoolerWithQueues({QStringLiteral("RAPOR")});
        if (!spooler)
            QSKIP("cupsd is not installed");
        QVERIFY(spooler->setDefaultQueue(QStringLiteral("RAPOR")));
        RunnerStation rs;
        fillBills(*rs.module.DB);
        // The design names no printer, so the job is expected on the default queue set just above.
        writeBillDesign(rs.st.folder.filePath(QStringLiteral("FRF/X.FRF")), {});
        RunSQL(QStringLiteral("SELECT FISCOUNTER FROM ADISYON ORDER BY FISCOUNTER"));
        UserLevel = 6;
        rs.answers.enqueue(14);
        RunFrfReport(QStringLiteral("X.FRF"), FSDM->q, nullptr, nullptr, nullptr, false);
        const QByteArray bytes = spooler->waitForBytes(QStringLiteral("RAPOR"));
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(spooler->capturedJobs(QStringLiteral("RAPOR")), 1);
        // Printing to an available printer shows no dialog at all.
        QVERIFY(rs.st.dialogs->shown.isEmpty());
    }

    void missingPrinterSaysSo()
    {
        auto spooler = testsupport::startSpoolerWithQueues({QStringLiteral("RAPOR")});
        if (!spooler)
            QSKIP("cupsd is not installed");
        RunnerStation rs;
        TFFastReport3 host;
        host.fr->report.printerName = QStringLiteral("YOK");
        // Prepare must succeed before Print, so a false result from Print comes only from the
        // printer lookup.
        QVERIFY(host.Prepare());
        QVERIFY(!host.Print(false));
        QCOMPARE(rs.st.dialogs->lastText(), QStringLiteral("YOK yazıcısı bulunamadı."));
        // The print dialog cancelled prints nothing and says nothing more.
        rs.st.dialogs->clear();
        // An empty QVariant is queued as the print dialog's result, which the host treats as a
        // cancel.
        rs.st.dialogs->inputs.enqueue(QVariant());
        QVERIFY(!host.Print(true));
        QVERIFY(rs.st.dialogs->shown.isEmpty());
        // Neither print attempt put a job in the queue.
        QCOMPARE(spooler->capturedJobs(QStringLiteral("RAPOR")), 0);
    }
};

NUVREX_TEST(TestReportHosts)
#include "tst_reporthosts.moc"
