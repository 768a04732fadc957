// Printing of the older list form base: the default list template written from the list grid,
// the record print through the design the layout file names (text template or one of the two
// designed-report engines), the list print with only the list's columns, the detail's record
// print and list, the template commands, the report design front end and the statements LOGO
// shows.
#include "stdadoprinttest.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/textreport/outputkind.h"
#include "platform/text/ini.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

using namespace stdformtest;
using namespace stdadoprinttest;
using stdadotest::TFKartAdo;

namespace {

// The lines of the viewer without their padding, blank ones left out.
QString trimmedLines(const QStringList &lines)
{
    // The lines are joined with '|' so that a whole viewer reads as one string, such as "Kayıt
    // A1|Ayşe|Burak".
    QStringList out;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out.join('|');
}

// Gives the names of the fields with Visible set, in field order; the tests use it to see which
// columns a print shows.
QStringList visibleFields(const core::DataSet *ds)
{
    QStringList out;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible)
            out << ds->Fields(i)->FieldName;
    return out;
}

// Writes each section, key and value into the INI file at path, in the order given.
void writeLayout(const QString &path, const QList<std::array<QString, 3>> &entries)
{
    nvx::IniFile ini(path);
    for (const auto &[section, key, value] : entries)
        ini.writeString(section, key, value);
}

// The texts of a workbook.
QString sharedStrings(const QString &xlsx)
{
    // Runs the unzip program to print the workbook's xl/sharedStrings.xml, where xlsx keeps its
    // cell texts, and waits up to 30 seconds. If unzip can't run, the result is empty.
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

void clickLabel(QLabel *label)
{
    // A click at 4,4 lands inside the label.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

// The first header line: padded to 87 characters, then the 18-character date label and slot, 105
// characters in all.
const QString kUsersHeader1 = QStringLiteral(" Moravin").leftJustified(87) + QStringLiteral("Tarih : [BUGUN   ]");

} // namespace

class TestStdAdoPrint : public QObject
{
    Q_OBJECT

private slots:
    void listTemplateOfTheUsers()
    {
        UserStation fx;
        TFUserAdo f;
        f.show();
        // WriteListDesign builds Tsr/FUser.Lst from the DBG grid. It writes the header lines, the
        // form caption, the column captions, a row of dashes and the detail line in braces with
        // one slot per column.
        f.WriteListDesign(f.DBG);
        QCOMPARE(fx.lines("Tsr/FUser.Lst"),
                 (QStringList{"", kUsersHeader1,
                              QString(" [UNVAN1").leftJustified(85) + "] Saat  : [>BUSAAT ]",
                              QString(" [UNVAN2").leftJustified(85) + "] Yetki.: [PYETKILI]",
                              " Kullanıcılar",
                              "",
                              " Kodu     Adı Soyadı           Yetkisi   ",
                              " -------- -------------------- ----------",
                              "{[KODU  ] [ADI               ] [>YETKISI]}"}));
        // indexOf counts from 0, so adding 1 gives the column: the label starts at 88 and the slot
        // at 96.
        QCOMPARE(kUsersHeader1.indexOf("Tarih : ") + 1, 88);
        QCOMPARE(kUsersHeader1.indexOf("[BUGUN   ]") + 1, 96);
        QCOMPARE(kUsersHeader1.size(), 105);
    }

    void listTemplateColumns_data()
    {
        QTest::addColumn<QByteArray>("columns"); // [Alanlar] of the layout file
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("translate");
        QTest::addColumn<QString>("dateLabel"); // columns 88 to 95 of the first header line
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("detail");
        // ENGLISH turns the date label into "Date  : ". With translated messages the label stays
        // Turkish, and the YETKISI slot begins with | instead of >.
        QTest::newRow("english") << kUserColumns << "ENGLISH" << false << "Date  : "
                                 << " Kodu     Adı Soyadı           Yetkisi   "
                                 << "{[KODU  ] [ADI               ] [>YETKISI]}";
        QTest::newRow("messages translated") << kUserColumns << "TURKISH" << true << "Tarih : "
                                             << " Kodu     Adı Soyadı           Yetkisi   "
                                             << "{[KODU  ] [ADI               ] [|YETKISI]}";
        // In these rows a column of 64 gets the 8-wide slot "[KODU  ]", while the date column of
        // 40 gets the 10-wide "[TARIH   ]".
        QTest::newRow("date column of 40") << QByteArray("TARIH=Tarih,40\r\nKODU=Kodu,64\r\n") << "TURKISH" << false
                                           << "Tarih : " << " Tarih      Kodu    " << "{[TARIH   ] [KODU  ]}";
        // A title wider than its column is cut; the slot still holds its name.
        QTest::newRow("narrow column") << QByteArray("ADI=Adı Soyadı,16\r\n") << "TURKISH" << false << "Tarih : "
                                       << " Adı S" << "{[ADI]}";
    }
    void listTemplateColumns()
    {
        QFETCH(QByteArray, columns);
        QFETCH(QString, language);
        QFETCH(bool, translate);
        QFETCH(QString, dateLabel);
        QFETCH(QString, captions);
        QFETCH(QString, detail);
        UserStation fx(columns);
        LanguageName = language;
        TranslateMessages = translate;
        TFUserAdo f;
        f.show();
        f.WriteListDesign(f.DBG);
        const QStringList lines = fx.lines("Tsr/FUser.Lst");
        QCOMPARE(lines.size(), 9);
        // mid(87, 8) takes columns 88 to 95, counted from 1.
        QCOMPARE(lines.at(1).mid(87, 8), dateLabel);
        QCOMPARE(lines.at(4), QString(" Kullanıcılar"));
        QCOMPARE(lines.at(6), captions);
        QCOMPARE(lines.at(8), detail);
    }

    // --- the record print

    void recordPrintGoesWhereTheLayoutSays_data()
    {
        // In the text-template rows the braces repeat once per row. The users' list gives the
        // header and the lines Ayşe, Burak and Cem; the card gives its detail lines Mehmet and
        // Ali.
        QTest::addColumn<bool>("card");         // the account card (record grid and detail), else the users
        QTest::addColumn<QString>("entry");     // "Raporlar" entry key=value; none when empty
        QTest::addColumn<QString>("designed");  // "FRF Dizaynı Kullan"
        QTest::addColumn<QStringList>("files"); // written below the program folder
        QTest::addColumn<QString>("viewer");    // caption|lines of the text viewer; none when empty
        QTest::addColumn<QStringList>("journal"); // of the designed-report hosts
        const QStringList rpf{"Tsr/KART.Rpf"};
        QTest::newRow("users, text template, list as master and detail")
            << false << "" << "0" << QStringList{"Tsr/FUser.Rpf"} << "FUser.Rpf|Kayıt A1|Ayşe|Burak|Cem|==========" << QStringList{};
        QTest::newRow("card, text template, detail lines")
            << true << "Kart Formu=KART" << "0" << rpf << "KART.Rpf|Kayıt 120|Mehmet|Ali|==========" << QStringList{};
        // With both designs present the first engine is used: the .FRF file is loaded and the
        // detail is bound to frDB4. With only the .FR3 file, the detail goes to frDB6.
        QTest::newRow("card, first engine")
            << true << "Kart Formu=KART" << "1" << QStringList{"FRF/KART.FRF", "FR3/KART.FR3"} << ""
            << QStringList{"bind frDB=tDBG", "bind frDB2=tSatir", "bind frDB4=tDetay", "load KART.FRF", "prepare", "preview"};
        QTest::newRow("card, second engine without a first-engine design")
            << true << "Kart Formu=KART" << "1" << QStringList{"FR3/KART.FR3"} << ""
            << QStringList{"bind frDB=tDBG", "bind frDB2=tSatir", "bind frDB6=tDetay", "load KART.FR3", "prepare", "preview"};
    }
    void recordPrintGoesWhereTheLayoutSays()
    {
        QFETCH(bool, card);
        QFETCH(QString, entry);
        QFETCH(QString, designed);
        QFETCH(QStringList, files);
        QFETCH(QString, viewer);
        QFETCH(QStringList, journal);
        UserStation fx;
        fx.recordHosts();
        Modals modals;
        // Text templates get a master line and a detail line in braces; the other files get just
        // the word design.
        for (const QString &file : files)
            fx.st.folder.writeFile(file, file.endsWith(".Rpf") ? "Kayıt [KODU]\r\n{[ADI     ]}\r\n" : "design");
        std::unique_ptr<TFStdAdo> f;
        if (card) {
            auto kart = std::make_unique<TFKartAdo>();
            // The detail shows only codes that begin with 2, sorted by code.
            kart->tDetay->eFilter = "KODU LIKE '2%'";
            kart->tDetay->eOrder = "KODU";
            f = std::move(kart);
        } else {
            f = std::make_unique<TFUserAdo>();
        }
        f->show();
        // The designed flag is always written. The Raporlar entry is written only when the row has
        // one, split at its = into key and value.
        QList<std::array<QString, 3>> layout{{"Yazdır", "FRF Dizaynı Kullan", designed}};
        if (!entry.isEmpty())
            layout.append({"Raporlar", entry.section('=', 0, 0), entry.section('=', 1)});
        writeLayout(f->layoutFilePath(), layout);
        QList<core::DataSet *> extras;
        // For the card, the record grid and the detail join the list in the checks below.
        if (card)
            extras = {f->recordGridDataSet(), f->detailDataSet()};
        bool quietAndOpen = false;
        // Runs while a viewer is up. It gives true only if every dataset has its controls disabled
        // and each extra dataset is open.
        modals.onViewer = [&] {
            quietAndOpen = f->listDataSet()->ControlsDisabled();
            for (core::DataSet *ds : extras)
                quietAndOpen = quietAndOpen && ds->ControlsDisabled() && ds->Active();
        };
        f->PrintRec->click();
        QStringList shown;
        for (const Modals::Viewer &v : modals.viewers)
            shown << v.caption + '|' + trimmedLines(v.lines);
        QCOMPARE(shown.join("//"), viewer);
        QCOMPARE(runnertest::journal(), journal);
        // Only a text template opens a viewer, so the capture is checked only then.
        if (!viewer.isEmpty())
            QVERIFY(quietAndOpen);
        // Afterwards the extra datasets are closed and no screen update waits.
        QVERIFY(!f->listDataSet()->ControlsDisabled());
        // Each extra dataset is closed and has its controls enabled again.
        for (core::DataSet *ds : extras)
            QVERIFY(!ds->Active() && !ds->ControlsDisabled());
        // With no entry, the users' print writes its own entry into Raporlar: "FUser Formu" =
        // "FUser".
        if (!card)
            QCOMPARE(nvx::IniFile(f->layoutFilePath()).readString("Raporlar", "FUser Formu"), QString("FUser"));
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void recordPrintGivesItsDataSetsBackAfterAFailure()
    {
        UserStation fx;
        fx.recordHosts();
        // The designed-report host refuses at prepare, so the print fails after binding its
        // datasets.
        runnertest::script().prepareRefuses = true;
        Modals modals;
        fx.st.folder.writeFile("FR3/FKartAdo.FR3", "design");
        TFKartAdo f;
        f.show();
        f.PrintRec->click();
        QVERIFY(runnertest::journal().contains("prepare"));
        // The failure is reported in a message that contains YOK.
        QVERIFY2(fx.st.dialogs->lastText().contains("YOK"), qPrintable(fx.st.dialogs->lastText()));
        // Despite the failure, the detail and the record grid are closed, and every dataset's
        // controls are enabled again.
        QVERIFY(!f.tDetay->Active() && !f.tSatir->Active());
        for (core::DataSet *ds : {static_cast<core::DataSet *>(f.ListDataSet()), static_cast<core::DataSet *>(f.tDetay),
                                  static_cast<core::DataSet *>(f.tSatir)})
            QVERIFY(!ds->ControlsDisabled());
    }

    void recordPrintAsksWhichDesign()
    {
        UserStation fx;
        Modals modals;
        fx.st.folder.writeFile("Tsr/E1.Rpf", "Etiket [KODU]\r\n");
        TFUserAdo f;
        f.show();
        // Two designs in Raporlar make the print ask which one to use. Only E1's template is
        // written, and the designed flag is off.
        writeLayout(f.layoutFilePath(),
                    {{"Raporlar", "Kart", "K1"}, {"Raporlar", "Etiket", "E1"}, {"Yazdır", "FRF Dizaynı Kullan", "0"}});
        QStringList offered;
        int answer = 11;
        // The chooser's handler records the offered names, marking the preselected one with *. It
        // then picks Etiket and returns answer as the chooser's result.
        modals.handlers["TFRPFSec"] = [&](QWidget *w) {
            auto *list = w->findChild<QListWidget *>("LB");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text() + (i == list->currentRow() ? "*" : "");
            list->setCurrentRow(1);
            return answer;
        };
        f.PrintRecClick();
        QCOMPARE(offered, (QStringList{"Kart*", "Etiket"}));
        QCOMPARE(modals.viewerCaptions(), QStringList{"E1.Rpf"});
        answer = 10; // cancelled: nothing printed
        f.PrintRecClick();
        // The captions still hold only the first viewer.
        QCOMPARE(modals.viewerCaptions(), QStringList{"E1.Rpf"});
        // The chooser is shown on both calls, but only the accepted one printed.
        QCOMPARE(modals.shown.count("TFRPFSec"), 2);
    }

    // --- the list print

    void listPrintStopsAtTheChooserAndOnAnEmptyList()
    {
        UserStation fx;
        Modals modals;
        TFUserAdo f;
        fx.exec("DELETE FROM KULLANICI");
        f.show();
        // Result 2 from the print-type chooser stops the print before anything is said. Result 1
        // goes on and finds the list empty.
        modals.results["TFLCTuru"] = 2;
        f.Report->click();
        QVERIFY(fx.st.dialogs->shown.isEmpty()); // cancelled: not even the empty list is said
        modals.results["TFLCTuru"] = 1;
        f.Report->click();
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Yazdırılacak Kayıt Yok ! "});
        QCOMPARE(modals.shown, (QStringList{"TFLCTuru", "TFLCTuru"}));
        // Neither path writes the list template.
        QVERIFY(!QFile::exists(fx.path("Tsr\\FUser.Lst")));
    }

    void listPrintShowsOnlyTheListsColumns()
    {
        UserStation fx;
        Modals modals;
        TFUserAdo f;
        f.show();
        // Five fields are visible at first, more than the three the print shows.
        TDDSet *list = f.ListDataSet();
        QCOMPARE(visibleFields(list).size(), 5);
        ListOutputKind = core::lokTextViewer;
        QStringList during;
        // Captured while the viewer is up: the visible fields, whether controls are disabled, and
        // the report title.
        modals.onViewer = [&] {
            during << visibleFields(list).join(',') << (list->ControlsDisabled() ? "quiet" : "loud") << ReportTitle;
        };
        // No to the question stops the print, yet the template is already on disk.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f.Report->click();
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Kullanıcılar Yazdırılacaktır. Emin misiniz ? "});
        QVERIFY(modals.viewers.isEmpty());
        QVERIFY(QFile::exists(fx.path("Tsr\\FUser.Lst"))); // written before the question
        // No answer is queued this time; the comment marks it as Yes.
        f.Report->click(); // Yes
        QCOMPARE(during, (QStringList{"KODU,ADI,YETKISI", "quiet", "Kullanıcılar"}));
        QCOMPARE(modals.viewerCaptions(), QStringList{"FUser.Lst"});
        QVERIFY(trimmedLines(modals.viewers.first().lines).contains(QRegularExpression("B2 +Burak")));
        // After the print all five fields are visible again and controls are enabled.
        QCOMPARE(visibleFields(list).size(), 5);
        QVERIFY(!list->ControlsDisabled());
        // A print that fails gives the fields back too.
        modals.onViewer = [] { nvx::refuse("Yazıcı hazır değil"); };
        // The refusal raised inside the viewer makes the print fail. Its message is shown, and the
        // fields still come back.
        f.Report->click();
        QCOMPARE(fx.st.dialogs->lastText(), QString("Yazıcı hazır değil"));
        QCOMPARE(visibleFields(list).size(), 5);
        QVERIFY(!list->ControlsDisabled());
    }

    // The users' list by component names: the list to a text file, then the statement of the list.
    void listToAFileAndTheStatementByComponentNames()
    {
        UserStation fx;
        Modals modals;
        TFUserAdo f;
        f.show();
        // Text-file output asks for a path, which the queued input answers. The button is found by
        // its object name.
        ListOutputKind = core::lokTextFile;
        const QString out = fx.path("Text/kullanicilar.txt");
        fx.st.dialogs->inputs.enqueue(out);
        f.findChild<QPushButton *>("Report")->click(); // the chooser answers 1, the question Yes
        QCOMPARE(modals.shown, QStringList{"TFLCTuru"});
        const QStringList lines = fx.lines("Text/kullanicilar.txt");
        // Each code starts exactly one line of the file.
        for (const char *code : {"A1", "B2", "C3"})
            QCOMPARE(lines.filter(QRegularExpression("^\\s*" + QString(code) + "\\s")).size(), 1);
        // Clicking LOGO shows the list's statement as a message.
        clickLabel(f.findChild<QLabel *>("LOGO"));
        QCOMPARE(fx.st.dialogs->lastText(), f.ListDataSet()->CommandText);
        QVERIFY(f.ListDataSet()->CommandText.contains("KULLANICI"));
    }

    // --- the detail page

    void detailRecordPrint()
    {
        UserStation fx;
        Modals modals;
        TFKartAdo f;
        // The detail is filtered to code 201 and opened before the record print.
        f.tDetay->eFilter = "KODU='201'";
        f.show();
        f.BtnDetayClick();
        QVERIFY(f.tDetay->Active());
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f.BitBtn7->click();
        // With no template present, one is written: each field name padded to 20 characters, then
        // : and its slot.
        QCOMPARE(fx.lines("Tsr/DFKartAd.Rpf"),
                 (QStringList{"KODU" + QString(16, ' ') + " : [KODU]", "ADI" + QString(17, ' ') + " : [ADI]"}));
        // The question comes after the template is written, and No leaves no viewer.
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Kayıt Yazdırılacaktır. Emin misiniz ? "});
        QVERIFY(modals.viewers.isEmpty());
        // A template that loads stays; the detail record is its master.
        fx.st.folder.writeFile("Tsr/DFKartAd.Rpf", "Özel [KODU]\r\n");
        f.BitBtn7->click(); // Yes
        QCOMPARE(modals.viewerCaptions(), QStringList{"DFKartAd.Rpf"});
        // The written template is kept and filled from the detail record, so [KODU] reads 201.
        QCOMPARE(trimmedLines(modals.viewers.first().lines), QString("Özel 201"));
    }

    void detailRecordPrintNeedsListRecords()
    {
        UserStation fx;
        Modals modals;
        TFKartAdo f;
        // A filter that matches nothing leaves the list empty.
        f.tDBG->eFilter = "1=0";
        f.show();
        f.BtnDetayClick();
        f.BitBtn7Click();
        // With no list records, the detail print says nothing and writes no template.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        QVERIFY(!QFile::exists(fx.path("Tsr\\DFKartAd.Rpf")));
    }

    void detailListToASpreadsheetOrThroughItsTemplate()
    {
        UserStation fx;
        Modals modals;
        TFKartAdo f;
        f.tDetay->eFilter = "KODU LIKE '2%'";
        f.show();
        f.BtnDetayClick();
        ListOutputKind = core::lokTextViewer;
        f.BitBtn8->click(); // "Detay Listede Excel Aktif" is "1" by default
        // The spreadsheet is opened through the launcher and named after the form's title.
        QCOMPARE(fx.launcher->opened.size(), 1);
        QCOMPARE(QFileInfo(fx.launcher->opened.first()).fileName(), QString("Cari Kart.xlsx")); // the title
        const QString sheet = sharedStrings(fx.launcher->opened.first());
        // Mehmet is a detail row, while Zeynep is only in the list.
        QVERIFY(sheet.contains("Mehmet") && !sheet.contains("Zeynep")); // the detail's rows, not the list's
        QVERIFY(!QFile::exists(fx.path("Tsr\\DFKartAd.Lst")));

        // Turning the parameter off sends the detail list through its template instead.
        SetParam("StdForm", "Detay Listede Excel Aktif", "0");
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f.BitBtn8->click();
        const QStringList lines = fx.lines("Tsr/DFKartAd.Lst");
        QCOMPARE(lines.value(4), QString(" Cari Kart Raporu"));
        QCOMPARE(lines.value(8), QString("{[KODU      ] [ADI       ]}")); // the detail grid's columns
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Cari Kart Yazdırılacaktır. Emin misiniz ? "});
        QVERIFY(modals.viewers.isEmpty());
        f.BitBtn8->click(); // Yes
        QCOMPARE(modals.viewerCaptions(), QStringList{"DFKartAd.Lst"});
        QCOMPARE(trimmedLines(modals.viewers.first().lines).count("Mehmet"), 1);
        // The count is still the one spreadsheet from before: the template path opens nothing
        // through the launcher.
        QCOMPARE(fx.launcher->opened.size(), 1);
    }

    void emptyDetailListIsNotSent()
    {
        UserStation fx;
        Modals modals;
        TFKartAdo f;
        f.tDetay->eFilter = "1=0";
        f.show();
        f.BtnDetayClick();
        f.BitBtn8->click();
        // An empty detail list stops with a message and opens nothing.
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Gönderilecek Kayıt Yok ! "});
        QVERIFY(fx.launcher->opened.isEmpty());
    }

    // --- template commands, report design, statements

    void automaticDesignWritesTheListTemplateAgain()
    {
        UserStation fx;
        TFUserAdo f;
        f.show();
        fx.st.folder.writeFile("Tsr/FUser.Lst", "eski tasarım\r\n");
        f.WriteListDesign(f.DBG); // a template that is there stays
        QCOMPARE(fx.lines("Tsr/FUser.Lst"), QStringList{"eski tasarım"});
        // The action asks first, and No keeps the old template.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f.ListektsnOtomaikDizaynEt1->trigger();
        QCOMPARE(fx.lines("Tsr/FUser.Lst"), QStringList{"eski tasarım"});
        f.ListektsnOtomaikDizaynEt1->trigger();
        QCOMPARE(fx.lines("Tsr/FUser.Lst").value(8), QString("{[KODU  ] [ADI               ] [>YETKISI]}"));
        QCOMPARE(fx.st.dialogs->texts(),
                 (QStringList{"Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak",
                              "Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak",
                              "Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"}));
    }

    void templateCommandsOpenTheFourTemplates()
    {
        UserStation fx;
        Modals modals;
        // The system password guards the template commands.
        SetParam(core::keys::SecSistem, core::keys::KeySystemPassword, "sistem");
        TFKartAdo f;
        f.show();
        modals.passwords.enqueue("yanlış");
        // A wrong password stops the command with the no-permission message, and nothing is
        // edited.
        f.RaporFormat1->trigger();
        QVERIFY(fx.launcher->edited.isEmpty());
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Bu İşlemi Yapmak İçin Yetkiniz Yok !"});
        for (int i = 0; i < 4; ++i)
            modals.passwords.enqueue("sistem");
        // Each command opens its template in turn: first the form's list and record templates,
        // then the detail's.
        for (QAction *a : {f.RaporFormat1, f.YazdrFormat1, f.DetayRaporFormu1, f.DetayYazdrFormu1})
            a->trigger();
        QCOMPARE(fx.launcher->edited, (QStringList{fx.path("Tsr\\FKartAdo.Lst"), fx.path("Tsr\\FKartAdo.Rpf"),
                                                   fx.path("Tsr\\DFKartAd.Lst"), fx.path("Tsr\\DFKartAd.Rpf")}));
    }

    void reportDesignStartsWithTheListsStatement()
    {
        UserStation fx;
        Modals modals;
        // Report design has a password of its own.
        SetParam(core::keys::SecSistem, "Rapor Tasarıma Giriş Şifresi", "rapor");
        TFUserAdo f;
        f.show();
        QStringList firstLines;
        modals.handlers["TFRaporTas"] = [&](QWidget *w) {
            // Records the first line of the MM editor each time the design window opens.
            firstLines << w->findChild<QPlainTextEdit *>("MM")->toPlainText().section('\n', 0, 0);
            return 1;
        };
        modals.passwords.enqueue("yanlış");
        f.RaporTasarm1->trigger();
        // A wrong password keeps the design window closed.
        QVERIFY(firstLines.isEmpty());
        modals.passwords.enqueue("rapor");
        f.RaporTasarm1->trigger();
        modals.passwords.enqueue("rapor");
        // Clicking RapImg is a second way into the design, and it needs the password too.
        clickLabel(f.RapImg);
        // Both openings start with the list's statement.
        QCOMPARE(firstLines, QStringList(2, f.ListDataSet()->CommandText));
    }

    void logoShowsTheStatementsOfTheLists()
    {
        UserStation fx;
        TFKartAdo f;
        f.show();
        const QString list = f.ListDataSet()->CommandText;
        clickLabel(f.LOGO);
        // While the detail is not opened, the message marks it closed but still gives its
        // statement.
        QCOMPARE(fx.st.dialogs->lastText(), list + "\nDetay : (Kapalı) " + f.tDetay->CommandText);
        f.BtnDetayClick();
        clickLabel(f.LOGO);
        // Once opened, the detail's statement names CARI, and the message marks the detail open.
        QVERIFY(f.tDetay->CommandText.contains("CARI"));
        QCOMPARE(fx.st.dialogs->lastText(), list + "\nDetay : (Acık) " + f.tDetay->CommandText);
    }
};

NUVREX_TEST(TestStdAdoPrint)
#include "tst_stdadoprint.moc"
