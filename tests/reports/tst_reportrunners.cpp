// The four designed-report runners over a recording host: who is asked, what is shown or printed,
// the report right, the named memos and logos, and what is undone when a run fails.
#include "runnertest.h"
#include "testcalls.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "core/reportrunners/installrunners.h"
#include "core/reportrunners/reportrunners.h"
#include "core/textreport/laterouts.h"

#include <QTest>

using namespace runnertest;

namespace {

using testsupport::refusalOf;

// The four runners under test; Frf and FrfQuery load designs from the FRF folder, Fr3 and
// Fr3Record from the FR3 folder.
enum class Runner { Frf, FrfQuery, Fr3, Fr3Record };

// Path of the design inside the store, which RunnerStation::design puts in place before a run.
QString designOf(Runner r)
{
    return r == Runner::Frf || r == Runner::FrfQuery ? QStringLiteral("FRF/X.FRF") : QStringLiteral("FR3/X.FR3");
}

// The bare name the runners get, which they look up in the design folder themselves.
QString nameOf(Runner r)
{
    return r == Runner::Frf || r == Runner::FrfQuery ? QStringLiteral("X.FRF") : QStringLiteral("X.FR3");
}

// Calls one runner with ds as its first dataset and no further datasets; direct reaches only
// RunFrfReport and RunFr3RecordReport, the other two take no such argument.
void run(Runner r, core::DataSet *ds, bool direct = false)
{
    switch (r) {
    case Runner::Frf:
        RunFrfReport(nameOf(r), ds, nullptr, nullptr, nullptr, direct);
        break;
    case Runner::FrfQuery:
        RunFrfQueryReport(nameOf(r), ds);
        break;
    case Runner::Fr3:
        RunFr3Report(nameOf(r), ds);
        break;
    case Runner::Fr3Record:
        RunFr3RecordReport(nameOf(r), ds, nullptr, nullptr, nullptr, nullptr, nullptr, direct);
        break;
    }
}

} // namespace

// Lets Runner be used as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Runner)

class TestReportRunners : public QObject
{
    Q_OBJECT

private slots:
    // answer -1: the dialog must not be shown.
    void actions_data()
    {
        // level is set as UserLevel, answer is queued as the reply to the choice dialog, queryForm
        // creates a widget named FFilitre, and done lists the journal entries after the load,
        // separated by '|'.
        QTest::addColumn<Runner>("runner");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("queryForm");
        QTest::addColumn<QString>("done"); // what follows the load
        const QString shown = QStringLiteral("prepare|preview");
        // At level 5 no dialog is shown and the report is previewed; with direct it is printed.
        QTest::newRow("frf level 5") << Runner::Frf << 5 << false << -1 << false << shown;
        QTest::newRow("frf level 5 direct") << Runner::Frf << 5 << true << -1 << false << "prepare|print";
        QTest::newRow("frf level 6 direct") << Runner::Frf << 6 << true << -1 << false << "prepare|print";
        // With the dialog, 11 previews, 12 does nothing more, 13 opens the designer, 14 prints,
        // and closing the dialog (0) previews.
        QTest::newRow("frf 11") << Runner::Frf << 6 << false << 11 << false << shown;
        QTest::newRow("frf 12") << Runner::Frf << 6 << false << 12 << false << "";
        QTest::newRow("frf 13") << Runner::Frf << 6 << false << 13 << false << "design";
        QTest::newRow("frf 14") << Runner::Frf << 6 << false << 14 << false << "prepare|print";
        QTest::newRow("frf close box") << Runner::Frf << 6 << false << 0 << false << shown;
        // For the query runner and the plain second-engine runner, 14 previews instead of
        // printing.
        QTest::newRow("frf query 14 previews") << Runner::FrfQuery << 6 << false << 14 << false << shown;
        QTest::newRow("frf query level 5") << Runner::FrfQuery << 5 << false << -1 << false << shown;
        QTest::newRow("fr3 14 previews") << Runner::Fr3 << 6 << false << 14 << false << shown;
        QTest::newRow("fr3 12") << Runner::Fr3 << 7 << false << 12 << false << "";
        QTest::newRow("fr3 inside the query form") << Runner::Fr3 << 7 << false << -1 << true << shown;
        // The record runner prints with a print dialog where Frf prints without one.
        QTest::newRow("fr3 record 14") << Runner::Fr3Record << 6 << false << 14 << false << "prepare|print with dialog";
        QTest::newRow("fr3 record 13") << Runner::Fr3Record << 9 << false << 13 << false << "design";
        QTest::newRow("fr3 record level 5 direct") << Runner::Fr3Record << 5 << true << -1 << false
                                                   << "prepare|print with dialog";
        // Inside the query form the second-engine runner shows no dialog, while the record runner
        // still asks.
        QTest::newRow("fr3 record inside the query form") << Runner::Fr3Record << 7 << false << 11 << true << shown;
    }
    void actions()
    {
        QFETCH(Runner, runner);
        QFETCH(int, level);
        QFETCH(bool, direct);
        QFETCH(int, answer);
        QFETCH(bool, queryForm);
        QFETCH(QString, done);
        RunnerStation rs;
        rs.recordHosts();
        rs.design(designOf(runner));
        // UserLevel is a global, and the runners read it to decide whether to ask.
        UserLevel = level;
        if (answer >= 0)
            rs.answers.enqueue(answer);
        // A live widget with this name stands for an open query form during the run.
        QWidget filitre;
        if (queryForm)
            filitre.setObjectName(QStringLiteral("FFilitre"));
        run(runner, nullptr, direct);

        // The journal must hold the load, then the dialog's class name when a reply was queued,
        // then the steps listed in done.
        QStringList expected{QStringLiteral("load ") + nameOf(runner)};
        if (answer >= 0)
            expected << QStringLiteral("TFRSor");
        if (!done.isEmpty())
            expected << done.split(QLatin1Char('|'));
        QCOMPARE(journal(), expected);
        // Every host opened during the run has been freed, and both global host pointers are null
        // again.
        QCOMPARE(runnertest::script().alive, 0);
        QVERIFY(!FFastReport && !FFastReport3);
    }

    void designAnswerNeedsThePassword()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FRF/X.FRF"));
        // With a design password stored, answer 13 opens the password dialog before the designer.
        rs.storePassword(QStringLiteral("FR Rapor Tasarım"), QStringLiteral("Gizli1"));
        UserLevel = 6;
        rs.typed = QStringLiteral("yanlış");
        rs.answers.enqueue(13);
        // A wrong password refuses with a message and no designer is opened.
        QCOMPARE(refusalOf([] { run(Runner::Frf, nullptr); }), QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
        QCOMPARE(journal(), (QStringList{"load X.FRF", "TFRSor", "TFSifreGir"}));
        // The journal is cleared so that the second run's entries are compared on their own.
        journal().clear();
        rs.typed = QStringLiteral("Gizli1");
        rs.answers.enqueue(13);
        run(Runner::Frf, nullptr);
        QCOMPARE(journal(), (QStringList{"load X.FRF", "TFRSor", "TFSifreGir", "design"}));
    }

    void reportRight_data()
    {
        QTest::addColumn<Runner>("runner");
        QTest::newRow("frf") << Runner::Frf;
        QTest::newRow("frf query") << Runner::FrfQuery;
        QTest::newRow("fr3") << Runner::Fr3;
        QTest::newRow("fr3 record") << Runner::Fr3Record;
    }
    void reportRight()
    {
        QFETCH(Runner, runner);
        RunnerStation rs;
        rs.recordHosts();
        rs.setParam(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("1"));
        rs.module.DB->ExecSQL(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('G1',?,0)"), {nameOf(runner)});
        rs.module.UserGroup = QStringLiteral("G1");
        RightsActive = true;
        UserLevel = 7;
        QCOMPARE(refusalOf([&] { run(runner, nullptr); }), nameOf(runner) + QStringLiteral(" raporunu almaya yetkili degilsiniz."));
        // The refusal comes before the load: nothing is journaled and no design file is put in
        // place.
        QVERIFY(journal().isEmpty());
        QVERIFY(!rs.exists(designOf(runner)));
        // Allowed once the list right is given.
        rs.module.DB->ExecSQL(QStringLiteral("UPDATE USERD SET LISTE=-1"));
        rs.design(designOf(runner));
        run(runner, nullptr);
        QCOMPARE(journal().last(), QStringLiteral("preview"));
    }

    void memos_data()
    {
        QTest::addColumn<Runner>("runner");
        QTest::addColumn<QStringList>("filled");
        // Unvan1 is filled empty, Unvan2 gets ReportSubtitle and Kosullar gets ReportConditions
        // for every runner.
        const QStringList common{"memo Unvan1=", "memo Unvan2=Merkez Şube", "memo Kosullar=Tarih >= 01.03.2026"};
        // The first engine fills Picture1 with LOGO1.JPG and the second engine with LOGO.JPG; only
        // the second engine fills YetkiliAdi with the user name.
        QTest::newRow("first engine") << Runner::Frf << (QStringList{"picture Picture1=LOGO1.JPG"} + common);
        QTest::newRow("first engine query") << Runner::FrfQuery << (QStringList{"picture Picture1=LOGO1.JPG"} + common);
        QTest::newRow("second engine") << Runner::Fr3
                                       << (QStringList{"picture Picture1=LOGO.JPG"} + common + QStringList{"memo YetkiliAdi=AYŞE"});
        QTest::newRow("second engine record")
            << Runner::Fr3Record << (QStringList{"picture Picture1=LOGO.JPG"} + common + QStringList{"memo YetkiliAdi=AYŞE"});
    }
    void memos()
    {
        QFETCH(Runner, runner);
        QFETCH(QStringList, filled);
        RunnerStation rs;
        rs.recordHosts();
        rs.design(designOf(runner));
        rs.st.folder.writeFile(QStringLiteral("LOGO/LOGO1.JPG"), "jpeg 1");
        rs.st.folder.writeFile(QStringLiteral("LOGO/LOGO.JPG"), "jpeg");
        // Both logo files exist, so the choice between them is made by the runner, not by which
        // file is present.
        rs.module.DB->eSUBEID = QStringLiteral("1");
        rs.module.UserName = QStringLiteral("AYŞE");
        // The design objects the scripted engine reports; Baslik is among them but gets no entry
        // because ReportTitle is cleared.
        runnertest::script().objects = {"picture1", "unvan1", "unvan2", "kosullar", "baslik", "yetkiliadi"};
        ReportSubtitle = QStringLiteral("Merkez Şube");
        ReportConditions = QStringLiteral("Tarih >= 01.03.2026");
        ReportTitle.clear(); // the design's own title stays
        // Level 5 skips the dialog, so the memos are followed directly by prepare and preview.
        UserLevel = 5;
        run(runner, nullptr);
        QCOMPARE(journal(), (QStringList{"load " + nameOf(runner)} + filled + QStringList{"prepare", "preview"}));
    }

    void queryRunnersClearTheirTexts_data()
    {
        QTest::addColumn<Runner>("runner");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("frf") << Runner::Frf << false;
        QTest::newRow("frf query") << Runner::FrfQuery << true;
        QTest::newRow("fr3") << Runner::Fr3 << true;
        QTest::newRow("fr3 record") << Runner::Fr3Record << false;
    }
    // Every runner writes ReportTitle into Baslik; only FrfQuery and Fr3 clear ReportTitle and
    // ReportConditions afterwards.
    void queryRunnersClearTheirTexts()
    {
        QFETCH(Runner, runner);
        QFETCH(bool, cleared);
        RunnerStation rs;
        rs.recordHosts();
        rs.design(designOf(runner));
        runnertest::script().objects = {"baslik"};
        ReportTitle = QStringLiteral("Satışlar");
        ReportConditions = QStringLiteral("Şube 1");
        run(runner, nullptr);
        QVERIFY(journal().contains(QStringLiteral("memo Baslik=Satışlar")));
        QCOMPARE(ReportTitle.isEmpty(), cleared);
        QCOMPARE(ReportConditions.isEmpty(), cleared);
    }

    // A run that fails frees its host and clears the global; the query runners give the master's
    // controls back and clear their texts.
    void throwCleansUp_data()
    {
        QTest::addColumn<Runner>("runner");
        QTest::newRow("frf") << Runner::Frf;
        QTest::newRow("frf query") << Runner::FrfQuery;
        QTest::newRow("fr3") << Runner::Fr3;
        QTest::newRow("fr3 record") << Runner::Fr3Record;
    }
    // prepareRefuses makes the scripted prepare step throw a refusal starting with "Memo4 : ".
    void throwCleansUp()
    {
        QFETCH(Runner, runner);
        RunnerStation rs;
        rs.recordHosts();
        rs.design(designOf(runner));
        runnertest::script().prepareRefuses = true;
        // A named master dataset is passed so that the test can check its controls are enabled
        // again after the failure.
        TDDSet master;
        master.setObjectName(QStringLiteral("q"));
        ReportTitle = QStringLiteral("Satışlar");
        const QString error = refusalOf([&] { run(runner, &master); });
        QVERIFY(error.startsWith(QStringLiteral("Memo4 : ")));
        QCOMPARE(runnertest::script().alive, 0);
        QVERIFY(FFastReport.isNull());
        QVERIFY(FFastReport3.isNull());
        // The master's controls are enabled again even though the run threw.
        QVERIFY(!master.ControlsDisabled());
        // Only FrfQuery and Fr3 clear ReportTitle on the way out; the other two leave it as it
        // was.
        const bool queryRunner = runner == Runner::FrfQuery || runner == Runner::Fr3;
        QCOMPARE(ReportTitle.isEmpty(), queryRunner);
    }

    void globalsPointAtTheHostDuringTheRun()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FR3/X.FR3"));
        UserLevel = 6;
        bool pointed = false;
        // Runs while the choice dialog is open: FFastReport3 must point at the host named
        // FFastReport3 and FFastReport must be null; the returned 11 picks preview.
        rs.onModal = [&](QWidget *) {
            pointed = FFastReport3 && FFastReport3->objectName() == QLatin1String("FFastReport3") && !FFastReport;
            return 11;
        };
        run(Runner::Fr3Record, nullptr);
        QVERIFY(pointed);
        // After the run the global points at nothing again.
        QVERIFY(FFastReport3.isNull());
    }

    void memoErrorsOnlyStopTheFirstEngines_data()
    {
        QTest::addColumn<Runner>("runner");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("frf") << Runner::Frf << false;
        QTest::newRow("fr3") << Runner::Fr3 << false;
        QTest::newRow("fr3 record") << Runner::Fr3Record << true;
    }
    // Filling Unvan1 fails; Frf and Fr3 stop with a refusal and show nothing, while Fr3Record goes
    // on to the preview.
    void memoErrorsOnlyStopTheFirstEngines()
    {
        QFETCH(Runner, runner);
        QFETCH(bool, goesOn);
        RunnerStation rs;
        rs.recordHosts();
        rs.design(designOf(runner));
        runnertest::script().objects = {"unvan1"};
        runnertest::script().failingMemo = QStringLiteral("Unvan1");
        const QString error = refusalOf([&] { run(runner, nullptr); });
        QCOMPARE(error.isEmpty(), goesOn);
        QCOMPARE(journal().contains(QStringLiteral("preview")), goesOn);
        // Whether the run stopped or went on, every host has been freed.
        QCOMPARE(runnertest::script().alive, 0);
    }

    // A caller may prepare the second engine's host under its name; the record runner uses that
    // one and frees it at the end like its own.
    void recordRunnerTakesThePreparedHost()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FR3/X.FR3"));
        // The host is created ahead of the run under the class name and gets the object name the
        // record runner looks for.
        QPointer<QWidget> prepared = core::CreateFormByClass(QStringLiteral("TFFastReport3"));
        QCOMPARE(prepared->objectName(), QStringLiteral("FFastReport3"));
        // Creating the host may add entries, so the journal is cleared to compare only the run's
        // own entries.
        journal().clear();
        run(Runner::Fr3Record, nullptr);
        QCOMPARE(journal(), (QStringList{"load X.FR3", "prepare", "preview"}));
        // The runner frees the host it was given at the end, as it does with one it creates
        // itself.
        QVERIFY(prepared.isNull());
        QCOMPARE(runnertest::script().alive, 0);
    }

    void datasetsBound()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FR3/X.FR3"));
        rs.design(QStringLiteral("FRF/X.FRF"));
        TDDSet a, b, c, d, e, f;
        const QList<TDDSet *> sets{&a, &b, &c, &d, &e, &f};
        for (int i = 0; i < sets.size(); ++i)
            sets[i]->setObjectName(QString(QChar('a' + i)));
        // RunFrfReport binds its arguments out of order: the third dataset goes to frDB4 and the
        // fourth to frDB3.
        RunFrfReport(QStringLiteral("X.FRF"), &a, &b, &c, &d, false);
        QCOMPARE(journal().mid(0, 4), (QStringList{"bind frDB=a", "bind frDB2=b", "bind frDB3=d", "bind frDB4=c"}));
        journal().clear();
        // The record runner binds the first two in order and the last four in reverse: f to frDB3,
        // e to frDB4, d to frDB5, c to frDB6.
        RunFr3RecordReport(QStringLiteral("X.FR3"), &a, &b, &c, &d, &e, &f, false);
        QCOMPARE(journal().mid(0, 6), (QStringList{"bind frDB=a", "bind frDB2=b", "bind frDB3=f", "bind frDB4=e",
                                                   "bind frDB5=d", "bind frDB6=c"}));
        // Without a sixth dataset the branch table takes frDB6 when it is open.
        journal().clear();
        // Opening the branch table makes it the source the runners fall back to for frDB6.
        rs.module.tSube->setConnection(rs.module.DB);
        rs.module.tSube->CommandText = QStringLiteral("SELECT * FROM SUBELER");
        rs.module.tSube->Open();
        // With only the first dataset given, frDB6 is bound to the open branch table.
        RunFr3RecordReport(QStringLiteral("X.FR3"), &a, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        QVERIFY(journal().contains(QStringLiteral("bind frDB6=") + rs.module.tSube->objectName()));
        journal().clear();
        // RunFr3Report binds its single dataset and then the branch table to frDB6.
        RunFr3Report(QStringLiteral("X.FR3"), &a);
        QCOMPARE(journal().mid(0, 2), (QStringList{"bind frDB=a", "bind frDB6=" + rs.module.tSube->objectName()}));
    }

    void nameLeavingTheFolderRefused()
    {
        RunnerStation rs;
        rs.recordHosts();
        // A name that goes up out of the design folder is refused as a missing file.
        const QString error = refusalOf([] { RunFr3RecordReport(QStringLiteral("../X.FR3"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false); });
        QVERIFY2(error.endsWith(QStringLiteral("/X.FR3 Dosyası Bulunamadı")), qPrintable(error));
        // The run stops before loading, and nothing named X.FR3 is put in place in the store.
        QVERIFY(journal().isEmpty());
        QVERIFY(!rs.exists(QStringLiteral("X.FR3")));
    }

    // The text-report engine's list design (output kind 5) runs through RunFr3Report.
    void listDesignRunsTheSecondEngine()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FR3/LISTE.FR3"));
        // Installing the runners hooks list designs up to the second engine before
        // RunListDesignReport is called.
        core::InstallReportRunners();
        TDDSet detail;
        detail.setObjectName(QStringLiteral("detay"));
        QVERIFY(core::RunListDesignReport(QStringLiteral("LISTE.FR3"), &detail));
        // The detail dataset is bound to frDB before the design is loaded, then the report is
        // prepared and previewed.
        QCOMPARE(journal(), (QStringList{"bind frDB=detay", "load LISTE.FR3", "prepare", "preview"}));
    }
};

// Registers the runner tests with the project's test registry.
NUVREX_TEST(TestReportRunners)
#include "tst_reportrunners.moc"
