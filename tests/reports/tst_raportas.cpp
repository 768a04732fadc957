// The report design front end TFRaporTas driven by component name offscreen: running memo line 1
// (refusals, statements, queries), the template, trying the report, the grid designs of RprX\,
// the wizard, the outputs and the editing switch.
#include "../core/excel/xlsxread.h"
#include "sheetreadback.h"
#include "designtest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/fsdm/globals.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridfooter.h"
#include "core/grid/gridnavigator.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/text/ini.h"
#include "reports/querydesign/sqlwizard.h"
#include "reports/querydesign/tfalansec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace designtest;

namespace {

// Walks shownColumns in the order it returns them and keeps the FieldName of each column whose
// Visible flag is set. Tests can then compare the grid's visible layout as one list, with hidden
// columns left out rather than given as empty entries.
QStringList visibleFields(core::grid::GridView *view)
{
    QStringList out;
    for (const core::grid::GridColumn &c : view->shownColumns())
        if (c.Visible)
            out << c.FieldName;
    return out;
}

} // namespace

// Each slot builds its own DesignStation and opens the form through it. It then drives the form by
// member name and checks the dialog texts, the grid, log rows and the files written under the
// station folder.
class TestRaporTas : public QObject
{
    Q_OBJECT

private slots:
    void componentsAndShowing()
    {
        DesignStation s;
        // The station font parameter is set to a string that is not a number before open(). The
        // point-size check below then covers the fallback.
        SetStationParam(QStringLiteral("Printer"), QStringLiteral("Ekran Çıktı Font Büyüklüğü"), QStringLiteral("x"));
        auto f = s.open();
        QCOMPARE(f->windowTitle(), QStringLiteral("Rapor Tasarim "));
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        // Opening registers the form in the FRaporTas global and raises QueryFormActive. Closing
        // lowers the flag again and leaves the query inactive.
        QCOMPARE(FRaporTas.data(), f.get());
        QVERIFY(QueryFormActive);
        QCOMPARE(f->PC->currentIndex(), 0);
        QCOMPARE(f->PC->tabText(1), QStringLiteral("SQL Sihirbazı"));
        QCOMPARE(f->MM->font().pointSize(), 9); // a size that is no number gives 9
        QCOMPARE(f->MM->font().family(), QStringLiteral("Courier"));
        QCOMPARE(f->tableCB->maxVisibleItems(), 30);
        QVERIFY(f->tableCB->findText(QStringLiteral("URUN")) >= 0);
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("LCetvel"))->text(),
                 QStringLiteral(".........1.........2.........3.........4.........5.........6.........7.........8........."
                                "9.........100(A4).......110"));
        QCOMPARE(f->N2RaporuYkle1->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(f->BitBtn2->text(), QStringLiteral("Tablo Yapısı "));
        QVERIFY(f->DBG->multiSelect() && !f->DBG->editing() && !f->DBG->gridMode());
        QVERIFY(f->cxStdGrid->filterRowVisible());
        f->close();
        QVERIFY(!QueryFormActive);
        QVERIFY(!f->q->Active());
    }

    // Each row is expected to give the same single refusal message: a user-id column of ADISYON,
    // the CONFIG table and a DELETE on FOLYOISL.
    void refusedStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("user id") << "SELECT USERID FROM ADISYON";
        QTest::newRow("settings") << "SELECT * FROM CONFIG";
        QTest::newRow("folio delete") << "DELETE FROM FOLYOISL";
    }
    // A refused statement shows exactly one dialog, writes no log row and leaves the query
    // inactive. So the refusal is decided before anything runs or is logged.
    void refusedStatements()
    {
        QFETCH(QString, sql);
        DesignStation s;
        auto f = s.open();
        s.run(*f, sql);
        QCOMPARE(s.st.dialogs->texts(), QStringList{"Bu tablolarla bu islemler yapilamaz"});
        QCOMPARE(s.logRows(), 0);
        QVERIFY(!f->q->Active());
    }

    // URUN holds 12 rows. No title was typed, so the title is built from the table name. The run
    // logs one SQL/UPDDEL row carrying the statement text, and the command timeout is 300 when no
    // timeout parameter is set.
    void aQueryFillsTheGrid()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT * FROM URUN"));
        QVERIFY(s.st.dialogs->texts().isEmpty());
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 12"));
        QCOMPARE(f->EBaslik->text(), QStringLiteral("URUN Listesi"));
        QCOMPARE(visibleFields(f->DBG), kUrunFields);
        QCOMPARE(f->DBG->model()->rowCount(), 12);
        QCOMPARE(s.logRows(QStringLiteral("[TABLE]='SQL' AND ISLEM='UPDDEL' AND DEGISIKLIK='SELECT * FROM URUN'")), 1);
        QCOMPARE(f->q->CommandTimeout, 300);
        // The footer counts the shown rows and sums the numbers.
        f->DBGFooter->refresh();
        // KODU and HYERI both read 12, while FIYAT is a sum shown with two decimals and a decimal
        // comma (117,00).
        QCOMPARE(f->DBGFooter->text(QStringLiteral("KODU")), QStringLiteral("12"));
        QCOMPARE(f->DBGFooter->text(QStringLiteral("FIYAT")), QStringLiteral("117,00"));
        QCOMPARE(f->DBGFooter->text(QStringLiteral("HYERI")), QStringLiteral("12"));
        // A title typed before is kept.
        f->EBaslik->setText(QStringLiteral("Ürünler"));
        // The rerun keeps only the two products priced above 15 and the single KODU column. The
        // title typed in between survives it.
        s.run(*f, QStringLiteral("SELECT KODU FROM URUN WHERE FIYAT > 15"));
        QCOMPARE(f->EBaslik->text(), QStringLiteral("Ürünler"));
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 2"));
        QCOMPARE(visibleFields(f->DBG), QStringList{"KODU"});
    }

    void aFailingQueryKeepsGridAndMemo()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT * FROM URUN"));
        // The second line of the text checks that the whole text, not only the first line,
        // survives a failed run.
        f->MM->setPlainText(QStringLiteral("SELECT YOKALAN FROM URUN\nikinci satır"));
        f->N2RaporuYkle1->trigger();
        // The unknown column gives exactly one dialog naming it. The grid, label and text keep the
        // results of the previous good run. No override cursor is left set after the error.
        QCOMPARE(s.st.dialogs->texts().size(), 1);
        QVERIFY(s.st.dialogs->lastText().contains(QStringLiteral("YOKALAN")));
        QCOMPARE(f->MM->toPlainText(), QStringLiteral("SELECT YOKALAN FROM URUN\nikinci satır"));
        QCOMPARE(f->DBG->model()->rowCount(), 12);
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 12"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void statementsReportTheirOutcome()
    {
        DesignStation s;
        auto f = s.open();
        // A failing statement shows its error and no success.
        s.run(*f, QStringLiteral("UPDATE YOKTABLO SET A=1"));
        QCOMPARE(s.st.dialogs->texts().size(), 1);
        QVERIFY(s.st.dialogs->lastText().contains(QStringLiteral("YOKTABLO")));
        QVERIFY(!s.st.dialogs->texts().contains(QStringLiteral("İşlem Başarıyla Tamamlandı")));
        s.st.dialogs->clear();
        s.run(*f, QStringLiteral("UPDATE URUN SET FIYAT=99 WHERE KODU='U01'"));
        QCOMPARE(s.st.dialogs->texts(), QStringList{"İşlem Başarıyla Tamamlandı"});
        // Reading the value straight from the database confirms that the update was applied, not
        // just reported.
        QCOMPARE(coretest::scalar(*s.module.DB, QStringLiteral("SELECT FIYAT FROM URUN WHERE KODU='U01'")).toDouble(), 99.0);
        // A SELECT after position 4 is executed as a statement: nothing is listed.
        s.st.dialogs->clear();
        s.run(*f, QStringLiteral("/*x*/ SELECT KODU FROM URUN"));
        QCOMPARE(s.st.dialogs->texts(), QStringList{"İşlem Başarıyla Tamamlandı"});
        // The label stays empty, the query stays inactive and no log row is written, unlike a
        // listed SELECT.
        QVERIFY(f->RCLABEL->text().isEmpty());
        QVERIFY(!f->q->Active());
        QCOMPARE(s.logRows(), 0);
    }

    void timeOutThatIsNoNumber()
    {
        DesignStation s;
        // "uzun" is not a number, so the run falls back to 300. The value set to 45 afterwards is
        // honoured on the next run without reopening the form, so the parameter is read at run
        // time.
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("uzun"));
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT KODU FROM URUN"));
        QCOMPARE(f->q->CommandTimeout, 300);
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("45"));
        s.run(*f, QStringLiteral("SELECT KODU FROM URUN"));
        QCOMPARE(f->q->CommandTimeout, 45);
    }

    void templateFromTheGrid()
    {
        DesignStation s;
        auto f = s.open();
        f->MM->setPlainText(QStringLiteral("SELECT KODU, FIYAT FROM URUN"));
        // Building the template before any run gives the "run first" message and leaves the text
        // alone.
        f->ablonuOlutur1->trigger();
        QCOMPARE(s.st.dialogs->texts(), QStringList{"Önce SQL i Yazıp, Çalıştırmalısınız."});
        s.st.dialogs->clear();
        f->N2RaporuYkle1->trigger();
        // Column widths feed the template: section 0 at 80 pixels becomes an 8-character KODU
        // field, and section 1 at 200 pixels becomes an 18-character field holding "$FIYAT:N".
        f->DBG->horizontalHeader()->resizeSection(0, 80);
        f->DBG->horizontalHeader()->resizeSection(1, 200);
        f->ablonuOlutur1->trigger();
        const QStringList lines = f->memoLines();
        // The result is 13 lines. The first is the SQL and the last is the band line, with each
        // field inside brackets padded to its width.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.first(), QStringLiteral("SELECT KODU, FIYAT FROM URUN"));
        QCOMPARE(lines.last(), QStringLiteral("{ [KODU    ] [$FIYAT:N          ]}"));
        QVERIFY(s.st.dialogs->texts().isEmpty());
        // A memo that already holds a design asks first; No leaves it.
        s.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->TasarmHazrla1->trigger();
        QCOMPARE(s.st.dialogs->texts(), QStringList{"Önceki Tasarım Silinmemiş ; Emin misiniz ?  "});
        // The line count is still 13, so answering No leaves the existing design untouched.
        QCOMPARE(f->memoLines().size(), 13);
    }

    // The file name comes from the user code. Both an empty code and "../x" give "Rapor".
    // "KASIYER01" gives "KASIYER0", its first eight characters.
    void tryingTheReportWithoutAUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("file");
        QTest::newRow("no user") << "" << "Rapor";
        QTest::newRow("path characters") << "../x" << "Rapor";
        QTest::newRow("user") << "KASIYER01" << "KASIYER0";
    }
    void tryingTheReportWithoutAUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, file);
        DesignStation s;
        s.module.UserCode = user;
        auto f = s.open();
        f->MM->setPlainText(QStringLiteral("SELECT KODU FROM URUN WHERE 1=1\n{[KODU    ]}"));
        QString reportName;
        // The hook records the ReportFileName property of the modal form and returns 0 as its
        // result.
        s.onModal = [&reportName](QWidget *form) {
            reportName = form->property("ReportFileName").toString();
            return 0;
        };
        QTest::mouseClick(f->ToolButton2, Qt::LeftButton);
        QCOMPARE(s.modalForms, QStringList{"FFilitre"});
        QCOMPARE(reportName, file);
        QCOMPARE(s.st.folder.readFile(QStringLiteral("Rpr/") + file), QByteArray("SELECT KODU FROM URUN WHERE 1=1\r\n{[KODU    ]}\r\n"));
        QCOMPARE(s.module.UserCode, user);
    }

    void gridDesigns()
    {
        DesignStation s;
        {
            auto f = s.open();
            s.run(*f, QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN"));
            // Hiding ADI, widening KODU to 123 and moving FIYAT to the front are all expected to
            // be stored in the design and restored by the load below.
            f->DBG->setColumnVisible(QStringLiteral("ADI"), false);
            f->DBG->horizontalHeader()->resizeSection(f->DBG->modelColumn(QStringLiteral("KODU")), 123);
            f->DBG->horizontalHeader()->moveSection(2, 0); // FIYAT first
            f->EBaslik->setText(QStringLiteral("Satışlar"));
            s.st.dialogs->clear();
            f->AKaydet->trigger();
            QCOMPARE(s.st.dialogs->texts(), QStringList{"Satışlar Adlı Rapor Tasarımı Saklanacak ; Emin misiniz ?"});
            const nvx::IniFile ini(s.st.folder.filePath(QStringLiteral("RprX/Satışlar")));
            QCOMPARE(ini.readString(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL")),
                     QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN"));
            // The DBG keys follow the visual order after the move, and the hidden ADI is still
            // listed.
            QCOMPARE(ini.keys(QStringLiteral("DBG")), (QStringList{"FIYAT", "KODU", "ADI"}));
            // A second save asks to overwrite.
            s.st.dialogs->clear();
            // Yes to the save question, then No to the overwrite question. Both questions must
            // appear, in that order.
            s.st.dialogs->answers << nvx::Answer::Yes << nvx::Answer::No;
            f->AKaydet->trigger();
            QCOMPARE(s.st.dialogs->texts(), (QStringList{"Satışlar Adlı Rapor Tasarımı Saklanacak ; Emin misiniz ?",
                                                         "Satışlar Eski Tasarımın Üzerine Kopyalanacak ; Emin misiniz ?"}));
        }
        // The first form is destroyed at the end of the scope. AYukle on a fresh form reads the
        // path from the queued input, reruns the stored SQL (12 rows) and restores order,
        // visibility, the 123 width and the title.
        auto g = s.open();
        s.st.dialogs->inputs.enqueue(s.st.folder.filePath(QStringLiteral("RprX/Satışlar")));
        g->AYukle->trigger();
        QCOMPARE(g->memoLine(0), QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN"));
        QCOMPARE(g->RCLABEL->text(), QStringLiteral(" Listelenen  : 12"));
        QCOMPARE(visibleFields(g->DBG), (QStringList{"FIYAT", "KODU"}));
        QCOMPARE(g->DBG->horizontalHeader()->sectionSize(g->DBG->modelColumn(QStringLiteral("KODU"))), 123);
        QCOMPARE(g->EBaslik->text(), QStringLiteral("Satışlar"));
    }

    // An empty title has its own message. Names containing ".." or a backslash are refused with
    // the name quoted.
    void designTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Lütfen Rapor Adını/Başlığını Giriniz";
        QTest::newRow("parent folder") << "../x" << "Dosya adı geçersiz: ../x";
        QTest::newRow("back slash") << "a\\b" << "Dosya adı geçersiz: a\\b";
    }
    void designTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, message);
        DesignStation s;
        auto f = s.open();
        f->EBaslik->setText(title);
        f->AKaydet->trigger();
        QCOMPARE(s.st.dialogs->texts(), QStringList{message});
        // Nothing may be written: RprX is either absent or empty. For "../x" no file named x
        // appears one level up, in the station folder itself.
        QVERIFY(!QDir(s.st.folder.filePath(QStringLiteral("RprX"))).exists()
                || QDir(s.st.folder.filePath(QStringLiteral("RprX"))).isEmpty());
        QVERIFY(!QFileInfo::exists(s.st.folder.filePath(QStringLiteral("x"))));
    }

    // Loading a design file that does not exist shows one message: the full path followed by "
    // okunamadı".
    void anUnreadableDesignShowsItsPath()
    {
        DesignStation s;
        auto f = s.open();
        const QString path = s.st.folder.filePath(QStringLiteral("RprX/Yok"));
        s.st.dialogs->inputs.enqueue(path);
        f->AYukle->trigger();
        QCOMPARE(s.st.dialogs->texts(), QStringList{path + QStringLiteral(" okunamadı")});
    }

    void wizardToDesign()
    {
        DesignStation s;
        auto f = s.open();
        // The table list includes URUN but leaves out SQLite's internal sqlite_sequence table.
        const QStringList tables = TFAlanSec::items(f->Sihirbaz->TableList);
        QVERIFY(tables.contains(QStringLiteral("URUN")));
        QVERIFY(!tables.contains(QStringLiteral("sqlite_sequence")));
        QVERIFY(f->Sihirbaz->addTable(QStringLiteral("URUN")));
        f->Sihirbaz->setTicked(QStringLiteral("URUN"), QStringLiteral("KODU"), true);
        f->PC->setCurrentIndex(1);
        // Button1 builds the statement from the ticked fields, with TOP 100 added.
        QTest::mouseClick(f->Sihirbaz->Button1, Qt::LeftButton);
        QCOMPARE(f->Sihirbaz->SyntaxMemo->toPlainText(), QStringLiteral("SELECT TOP 100 KODU FROM URUN"));
        // The text is split over two lines before sending, to check that BtnTasGonder joins the
        // lines into one and switches back to tab 0.
        f->Sihirbaz->SyntaxMemo->setPlainText(QStringLiteral("SELECT TOP 100 KODU\nFROM URUN"));
        QTest::mouseClick(f->Sihirbaz->BtnTasGonder, Qt::LeftButton);
        QCOMPARE(f->PC->currentIndex(), 0);
        QCOMPARE(f->memoLine(0), QStringLiteral("SELECT TOP 100 KODU FROM URUN"));
        f->ASQLRun->trigger();
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 12"));
    }

    void wizardJoinsTwoTables()
    {
        DesignStation s;
        // One group G1 is given two products, so the inner join below can match exactly two rows.
        s.module.DB->ExecSQL(QStringLiteral("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('G1','İçecek')"));
        s.module.DB->ExecSQL(QStringLiteral("UPDATE URUN SET GRUP='G1' WHERE KODU IN ('U01','U02')"));
        auto f = s.open();
        f->Sihirbaz->addTable(QStringLiteral("URUN"));
        QVERIFY(f->Sihirbaz->addTable(QStringLiteral("URUNGRUP")));
        f->Sihirbaz->setTicked(QStringLiteral("URUN"), QStringLiteral("KODU"), true);
        f->Sihirbaz->setTicked(QStringLiteral("URUNGRUP"), QStringLiteral("ADI"), true);
        f->Sihirbaz->JoinLeft->setCurrentText(QStringLiteral("URUN.GRUP"));
        f->Sihirbaz->JoinRight->setCurrentText(QStringLiteral("URUNGRUP.KODU"));
        // Adding the same join twice gives two list entries. Double-clicking the second removes
        // it, leaving one join in the generated SQL.
        f->Sihirbaz->BtnJoin->click();
        f->Sihirbaz->BtnJoin->click();
        QCOMPARE(f->Sihirbaz->JoinList->count(), 2);
        f->Sihirbaz->JoinList->setCurrentRow(1);
        // The double click is emitted as a signal, with the row's model index, instead of a mouse
        // event.
        emit f->Sihirbaz->JoinList->doubleClicked(f->Sihirbaz->JoinList->model()->index(1, 0));
        QCOMPARE(f->Sihirbaz->joins().size(), 1);
        f->Sihirbaz->Button1->click();
        f->Sihirbaz->BtnTasGonder->click();
        // Columns are qualified by table name once two tables are involved.
        QCOMPARE(f->memoLine(0),
                 QStringLiteral("SELECT TOP 100 URUN.KODU, URUNGRUP.ADI FROM URUN INNER JOIN URUNGRUP ON URUN.GRUP = URUNGRUP.KODU"));
        f->N2RaporuYkle1->trigger();
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 2"));
    }

    void tableStructure()
    {
        DesignStation s;
        auto f = s.open();
        // The table name typed into tableCB is the one whose structure is written.
        f->tableCB->setEditText(QStringLiteral("URUN"));
        f->MM->setPlainText(QStringLiteral("eski"));
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        // After the question, "eski" is replaced by the listing: five heading lines starting with
        // the table name, then one line per field.
        QCOMPARE(s.st.dialogs->texts(), QStringList{"Tablo Yapısı Tasarım Alanına Yazdırılacaktır ; Emin misiniz ?"});
        const QStringList lines = f->memoLines();
        QCOMPARE(lines.size(), 5 + kUrunFields.size());
        QCOMPARE(lines.first(), QStringLiteral("URUN"));
        // Each field name is padded to 16 columns before ":  " and the type. A String type carries
        // a size in parentheses; Float and Boolean carry none.
        QVERIFY(lines.at(5).startsWith(QStringLiteral("KODU") + QString(11, u' ') + QStringLiteral(" :  String(")));
        QCOMPARE(lines.at(7), QStringLiteral("FIYAT           :  Float"));
        QCOMPARE(lines.at(14), QStringLiteral("HLISTE          :  Boolean"));
    }

    // "SQL Olustur": chooser, run, template and the report, each after a yes.
    void sqlChain()
    {
        DesignStation s;
        auto f = s.open();
        f->tableCB->setEditText(QStringLiteral("URUN"));
        // For TFAlanSec the hook ticks Hepsi and presses OK, returning the dialog's result. Any
        // other modal form, such as FFilitre, returns 0.
        s.onModal = [](QWidget *form) {
            if (auto *d = qobject_cast<TFAlanSec *>(form)) {
                d->show();
                d->Hepsi->setChecked(true);
                d->OkBtn->click();
                return d->result();
            }
            return 0;
        };
        f->SQLOlutur2->trigger();
        QCOMPARE(s.modalForms, (QStringList{"FAlanSec", "FFilitre"}));
        // With all fields chosen, the SQL is "SELECT *" with a " WHERE 1=1 " tail, including the
        // trailing space. The template brings the text to 13 lines.
        QCOMPARE(f->memoLine(0), QStringLiteral("SELECT * FROM URUN WHERE 1=1 "));
        QCOMPARE(f->memoLines().size(), 13);
        QCOMPARE(f->RCLABEL->text(), QStringLiteral(" Listelenen  : 12"));
        QCOMPARE(s.st.dialogs->texts(),
                 (QStringList{"SQL Oluşturuldu, Çalıştırılacaktır ; Devam Edilsin mi ?",
                              "SQL Çalıştırıldı, Rapor Şablonu Oluşturulacaktır ; Devam Edilsin mi ?",
                              "Rapor Tasarımı Tamamlandı , Rapor Örneğini Görmek İster misiniz ?",
                              "Gerekli Değişiklikleri Yaptıktan Sonra Tasarımı Kaydetmeyi Unutmayınız"}));
        // Again: the memo is asked for, and a no to running stops the chain.
        s.modalForms.clear();
        s.st.dialogs->clear();
        // Yes to rebuilding, then No to running, so the chain stops with only the SQL line in the
        // text.
        s.st.dialogs->answers << nvx::Answer::Yes << nvx::Answer::No;
        f->activateWindow();
        // The window must be active for the Return key on tableCB to reach it. Return on tableCB
        // starts the same chain as SQLOlutur2.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->tableCB->setFocus();
        QTest::keyClick(f->tableCB, Qt::Key_Return);
        QCOMPARE(s.st.dialogs->texts(), (QStringList{"SQL Yeniden Oluşturulacaktır ; Emin misiniz ?",
                                                     "SQL Oluşturuldu, Çalıştırılacaktır ; Devam Edilsin mi ?"}));
        QCOMPARE(f->memoLines(), QStringList{"SELECT * FROM URUN WHERE 1=1 "});
        // A name that is not a table does nothing.
        s.st.dialogs->clear();
        // A name that is not a table shows no question at all.
        f->tableCB->setEditText(QStringLiteral("YOK"));
        f->SQLOlutur2->trigger();
        QVERIFY(s.st.dialogs->texts().isEmpty());
    }

    void exports()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN ORDER BY KODU"));
        f->DBG->setColumnVisible(QStringLiteral("ADI"), false);
        // The workbook is written to Temp/Rapor Tasarim.xlsx and handed to the launcher. The
        // hidden ADI column is left out, so FIYAT moves into column B.
        f->AExceleGonder->trigger();
        const QString xlsx = s.st.folder.filePath(QStringLiteral("Temp/Rapor Tasarim.xlsx"));
        QCOMPARE(s.launcher->opened, QStringList{xlsx});
        const xlsxread::Sheet sheet = xlsxread::read(xlsx);
        QCOMPARE(sheet.text(QStringLiteral("A1")), QStringLiteral("KODU"));
        QCOMPARE(sheet.text(QStringLiteral("B1")), QStringLiteral("FIYAT"));
        // Row 13 is the twelfth data row below the header row: U12 with price 18.
        QCOMPARE(sheet.text(QStringLiteral("A13")), QStringLiteral("U12"));
        QCOMPARE(sheet.number(QStringLiteral("B13")), 18.0);
        QVERIFY(sheet.text(QStringLiteral("C1")).isEmpty());
        // as a reader that is not ours sees them: the code a text, the price a number
        const sheetreadback::Sheet typed = sheetreadback::read(xlsx);
        QVERIFY2(typed.error.isEmpty(), qPrintable(typed.error));
        // The second reader is independent of xlsxread. It sees the code stored as a string cell
        // ("s") and the price as a number cell ("n") with the "#,##0.00" format.
        QCOMPARE(typed.at(QStringLiteral("A13")).type, QStringLiteral("s"));
        QCOMPARE(typed.at(QStringLiteral("B13")).type, QStringLiteral("n"));
        QCOMPARE(typed.at(QStringLiteral("B13")).format, QStringLiteral("#,##0.00"));

        f->HTMLGonder->trigger();
        const QString html = s.st.folder.filePath(QStringLiteral("Temp/Rapor Tasarim.html"));
        QCOMPARE(s.launcher->opened.last(), html);
        const QString page = QString::fromUtf8(s.st.folder.readFile(QStringLiteral("Temp/Rapor Tasarim.html")));
        // The HTML page has header cells only for visible columns, and no ADI values such as "Ürün
        // 1".
        QVERIFY(page.contains(QStringLiteral("<th>KODU</th><th>FIYAT</th></tr>")));
        QVERIFY(!page.contains(QStringLiteral("Ürün 1")));

        f->XMLOlarakKaydet1->trigger();
        // The XML is written to Rapor.XML at the station folder root. None of the three outputs
        // shows a dialog.
        const QString xml = QString::fromUtf8(s.st.folder.readFile(QStringLiteral("Rapor.XML")));
        QVERIFY(xml.contains(QStringLiteral("U12")));
        QVERIFY(s.st.dialogs->texts().isEmpty());
    }

    void frameworkSpreadsheetHidesHiddenColumns()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN"));
        f->DBG->setColumnVisible(QStringLiteral("ADI"), false);
        f->AMoravinExcel->trigger();
        QCOMPARE(s.launcher->opened.size(), 1);
        const xlsxread::Sheet sheet = xlsxread::read(s.launcher->opened.first());
        // This sheet starts its header at row 5, and the hidden ADI column is again left out.
        QCOMPARE(sheet.text(QStringLiteral("A5")), QStringLiteral("KODU"));
        QCOMPARE(sheet.text(QStringLiteral("B5")), QStringLiteral("FIYAT"));
        QVERIFY(sheet.text(QStringLiteral("C5")).isEmpty());
        // The fields are all visible again and the grid shows what it showed.
        for (int i = 0; i < f->q->FieldCount(); ++i)
            QVERIFY(f->q->Fields(i)->Visible);
        QCOMPARE(visibleFields(f->DBG), (QStringList{"KODU", "FIYAT"}));
        // Every field is visible, yet the grid still hides ADI and its model still has all three
        // columns. So hiding is kept by the grid, not by the fields.
        QCOMPARE(f->DBG->model()->columnCount(), 3);
    }

    void printPreviewOfTheGrid()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT KODU, FIYAT FROM URUN"));
        int pages = 0;
        // The hook renders the preview with updatePreview so that pageCount reports laid-out
        // pages. Two columns of 12 rows fit on one page.
        s.onModal = [&pages](QWidget *form) {
            auto *preview = form->findChild<QPrintPreviewWidget *>();
            if (preview) {
                preview->updatePreview();
                pages = preview->pageCount();
            }
            return 0;
        };
        f->AYazdir->trigger();
        QCOMPARE(s.modalForms, QStringList{"GridPreview"});
        QCOMPARE(pages, 1);
    }

    // Level 6 is refused before any password is asked. Level 7 is refused when the password is not
    // confirmed, and allowed when it is.
    void listEditing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("passwordGiven");
        QTest::addColumn<QString>("message");
        QTest::newRow("level 6") << 6 << true << "Yetki Seviyeni Yetersiz !";
        QTest::newRow("wrong password") << 7 << false << "Şifreyi Bilmiyorsunuz !";
        QTest::newRow("allowed") << 7 << true << "";
    }
    void listEditing()
    {
        QFETCH(int, level);
        QFETCH(bool, passwordGiven);
        QFETCH(QString, message);
        DesignStation s;
        UserLevel = level;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT * FROM URUN"));
        // For the FSifreGir form the hook clears EnteredPassword and sets PasswordConfirmed from
        // the data row.
        s.onModal = [passwordGiven](QWidget *form) {
            if (form->objectName() == u"FSifreGir") {
                EnteredPassword.clear();
                PasswordConfirmed = passwordGiven;
            }
            return 0;
        };
        f->ListeyiEditEt1->trigger();
        // Editing is on only when no message is expected. The check state, editing, appending and
        // the navigator then all switch together.
        const bool on = message.isEmpty();
        QCOMPARE(s.st.dialogs->texts().isEmpty(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(s.st.dialogs->lastText(), message);
        QCOMPARE(f->ListeyiEditEt1->isChecked(), on);
        QCOMPARE(f->DBG->editing(), on);
        QCOMPARE(f->DBG->appending(), on);
        QCOMPARE(f->cxStdGrid->navigatorVisible(), on);
        if (!on)
            return;
        // A second trigger turns every one of them off again.
        f->ListeyiEditEt1->trigger();
        QVERIFY(!f->ListeyiEditEt1->isChecked());
        QVERIFY(!f->DBG->editing() && !f->cxStdGrid->navigatorVisible());
    }

    void memoCommandsAndOutputSwitches()
    {
        DesignStation s;
        auto f = s.open();
        f->MM->setPlainText(QStringLiteral("select kodu\nfrom urun\nwhere 1=1"));
        QTextCursor c = f->MM->textCursor();
        c.setPosition(0);
        c.setPosition(19, QTextCursor::KeepAnchor); // "select kodu\nfrom ur"
        f->MM->setTextCursor(c);
        // Only the selected characters are upper-cased: "ur" becomes "UR" while the rest of that
        // line and the third line stay lower case.
        f->SeciliSatirlariBuyukHarfeCevir1->trigger();
        QCOMPARE(f->MM->toPlainText(), QStringLiteral("SELECT KODU\nFROM URun\nwhere 1=1"));
        // Joining merges the lines touched by the selection with a single space, leaving the third
        // line separate.
        f->SeciliSatirlariBirlestir1->trigger();
        QCOMPARE(f->MM->toPlainText(), QStringLiteral("SELECT KODU FROM URun\nwhere 1=1"));

        // The screen-output switch writes the general parameter "1". ClearParamCache makes the
        // read below come from storage rather than a cached value.
        f->ktlarEkrandaGster1->trigger();
        ClearParamCache();
        QCOMPARE(GetParam(QStringLiteral("Printer"), QStringLiteral("Çıktıyı Ekranda Göster"), QStringLiteral("?")),
                 QStringLiteral("1"));
        // The DOS switch writes station parameters: screen output "0" and DOS output "1".
        f->ktlarDOSModundaYazdr1->trigger();
        ClearParamCache();
        QCOMPARE(GetStationParam(QStringLiteral("Printer"), QStringLiteral("Çıktıyı Ekranda Göster"), QStringLiteral("?")),
                 QStringLiteral("0"));
        QCOMPARE(GetStationParam(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısı Kullan"), QStringLiteral("?")),
                 QStringLiteral("1"));
    }

    void reportFilesOfRpr()
    {
        DesignStation s;
        s.st.folder.writeFile(QStringLiteral("Rpr/ESKI.RPR"), "SELECT KODU FROM URUN\r\n{[KODU]}\r\n");
        auto f = s.open();
        s.st.dialogs->inputs.enqueue(s.st.folder.filePath(QStringLiteral("Rpr/ESKI.RPR")));
        // RaporuYkle1 splits the CRLF file into lines without a trailing empty one and switches
        // the font to Lucida Console.
        f->RaporuYkle1->trigger();
        QCOMPARE(f->memoLines(), (QStringList{"SELECT KODU FROM URUN", "{[KODU]}"}));
        QCOMPARE(f->MM->font().family(), QStringLiteral("Lucida Console"));
        f->setMemoLine(1, QStringLiteral("{[KODU    ]}"));
        s.st.dialogs->inputs.enqueue(s.st.folder.filePath(QStringLiteral("Rpr/YENI.RPR")));
        f->N4RaporTasarmnKaydet1->trigger();
        // N4RaporTasarmnKaydet1 writes each line followed by CRLF, including the edited second
        // line.
        QCOMPARE(s.st.folder.readFile(QStringLiteral("Rpr/YENI.RPR")), QByteArray("SELECT KODU FROM URUN\r\n{[KODU    ]}\r\n"));
    }

    void newReportAndClosing()
    {
        DesignStation s;
        auto f = s.open();
        s.run(*f, QStringLiteral("SELECT * FROM URUN"));
        s.st.dialogs->answers.enqueue(nvx::Answer::No);
        // The queued No cancels the new report, so the query stays active. The second trigger has
        // no answer queued, and it clears the text and closes the query.
        f->YeniRaporaBala1->trigger();
        QVERIFY(f->q->Active());
        f->YeniRaporaBala1->trigger();
        QVERIFY(f->MM->toPlainText().isEmpty());
        QVERIFY(!f->q->Active());
        s.st.dialogs->clear();
        s.st.dialogs->answers.enqueue(nvx::Answer::No);
        // ToolButton5 asks the unsaved-changes question, and No keeps the form open. Kapat1
        // afterwards closes it.
        f->ToolButton5->click();
        QVERIFY(f->isVisible());
        QCOMPARE(s.st.dialogs->texts(), QStringList{"Kapatılınca Kaydetmediğiniz Değişiklikler Kaybolacaktır  ; Emin misiniz ?"});
        f->Kapat1->trigger();
        QVERIFY(!f->isVisible());
    }
};

NUVREX_TEST(TestRaporTas)
#include "tst_raportas.moc"
