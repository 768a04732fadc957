// The dialog base (rights, Enter, help, tabs), the help window, the TL/YTL calculator and the
// small utilities.
#include "coretest.h"
#include "testlauncher.h"
#include "testregistry.h"

#include "core/boot/coreforms.h"
#include "core/dialogs/tfhelp.h"
#include "core/dialogs/tfsimple.h"
#include "core/dialogs/tfytlcevir.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formhost.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/hotelname.h"
#include "platform/launcher.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace coretest;

namespace {

// The framework on a file database.
struct Framework {
    // Connects the module to the station's file database, so each test works on its own CONFIG,
    // USERD and files.
    Framework()
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
    }
    void config(const QString &section, const QString &key, const QString &value)
    {
        // Adds one CONFIG row under program name NUVREX, binding section, key and value in that
        // order to the three placeholders. This lets a test set a switch before the dialog under
        // test reads it.
        module.DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX',?,?,?)"),
                           {section, key, value});
    }
    // Declared before module, so the station is built first and destroyed last.
    Station st;
    TFSDM module{nullptr, false};
};

// A dialog with two edits and a grid in its body.
struct SampleDialog : TFSimple {
    // The object name is the file the help button looks up under Help. The window title is the
    // form name used by the rights query, the status text and Users.Cfg, as the tests below show.
    SampleDialog()
    {
        setObjectName(QStringLiteral("FOrnek"));
        setWindowTitle(QStringLiteral("Kasa'nın Ayarları"));
        // All three widgets are children of Panel3 and laid out in this order, so the grid comes
        // after the two edits.
        first = new QLineEdit(Panel3);
        second = new QLineEdit(Panel3);
        grid = new QTableView(Panel3);
        auto *l = new QVBoxLayout(Panel3);
        l->addWidget(first);
        l->addWidget(second);
        l->addWidget(grid);
    }
    QLineEdit *first;
    QLineEdit *second;
    QTableView *grid;
};

} // namespace

class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    // FHelp outlives a test, so it is deleted after each one; deleting a null pointer does
    // nothing. Resetting the form host gives the next test a fresh host.
    void cleanup()
    {
        delete FHelp.data();
        core::ResetDefaultFormHost();
    }

    void titlePanelShowsTheCaption()
    {
        Framework fw;
        SampleDialog d;
        d.show();
        // After show, Panel2Caption carries the window title, and the three buttons get fixed
        // captions with accelerator ampersands.
        QCOMPARE(d.Panel2Caption->text(), QStringLiteral("Kasa'nın Ayarları"));
        QCOMPARE(d.BtnPost->text(), QStringLiteral("&Kaydet"));
        QCOMPARE(d.BtnVazgec->text(), QStringLiteral("&Vazgeç"));
        QCOMPARE(d.SBHelp->text(), QStringLiteral("&Help"));
    }

    void dialogRights_data()
    {
        QTest::addColumn<QString>("switchValue"); // "Sipmle Formlar"/"Yetkilendirme"
        QTest::addColumn<bool>("rightsActive");
        QTest::addColumn<int>("ekle");            // -1: no USERD row
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("maySave");
        // With a USERD row, EKLE 1 or -1 lets the user save and EKLE 0 denies whatever the level.
        // With no row (-1000, nothing inserted), level 1 saves and level 0 does not. Switch "0" or
        // rights off allow saving even with EKLE 0.
        QTest::newRow("row allows") << "1" << true << 1 << 0 << true;
        QTest::newRow("row allows, Access form") << "1" << true << -1 << 0 << true;
        QTest::newRow("row denies at level 7") << "1" << true << 0 << 7 << false;
        QTest::newRow("no row, level 1") << "1" << true << -1000 << 1 << true;
        QTest::newRow("no row, level 0") << "1" << true << -1000 << 0 << false;
        QTest::newRow("switch off") << "0" << true << 0 << 0 << true;
        QTest::newRow("security off") << "1" << false << 0 << 0 << true;
    }
    void dialogRights()
    {
        QFETCH(QString, switchValue);
        QFETCH(bool, rightsActive);
        QFETCH(int, ekle);
        QFETCH(int, level);
        QFETCH(bool, maySave);
        Framework fw;
        fw.config(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"), switchValue);
        // RightsActive and UserLevel are globals read when the dialog is shown, so they are set
        // before it is built.
        RightsActive = rightsActive;
        UserLevel = level;
        fw.module.UserGroup = QStringLiteral("KASA");
        // -1000 marks the case with no USERD row; any other value goes into EKLE for group KASA
        // and the dialog's title.
        if (ekle != -1000)
            fw.module.DB->ExecSQL(QStringLiteral("INSERT INTO USERD (KODU,FORM,EKLE) VALUES ('KASA',?,?)"),
                                  {QStringLiteral("Kasa'nın Ayarları"), ekle});
        SampleDialog d;
        d.show();
        // Cancel stays usable in every case, while the grid's edit triggers follow the save right,
        // so a denied user gets a grid with no edit triggers. The status text names the group and
        // the title whatever the outcome.
        QCOMPARE(d.BtnPost->isEnabled(), maySave);
        QVERIFY(d.BtnVazgec->isEnabled());
        QCOMPARE(d.grid->editTriggers() != QAbstractItemView::NoEditTriggers, maySave);
        QCOMPARE(d.RightsStatusText(),
                 QStringLiteral("User : KASA    Form : Kasa'nın Ayarları  ve  Kasa'nın Ayarları Menu "));
    }

    void aRightsQueryThatFailsDenies()
    {
        Framework fw;
        fw.config(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"), QStringLiteral("1"));
        RightsActive = true;
        UserLevel = 9;
        // Dropping USERD makes the rights query fail; even level 9, which allows saving when there
        // is no row, is then denied.
        fw.module.DB->ExecSQL(QStringLiteral("DROP TABLE USERD"));
        SampleDialog d;
        d.show();
        QVERIFY(!d.BtnPost->isEnabled());
    }

    void theSwitchIsCreatedAndTheCaptionRecorded()
    {
        Framework fw;
        // With this mode on, showing the dialog creates the missing rights switch with value 0 and
        // writes the title followed by CRLF to Users.Cfg.
        fw.config(QStringLiteral("Sistem"), QStringLiteral("Form Adı Kaydet Modu"), QStringLiteral("1"));
        SampleDialog d;
        d.show();
        QCOMPARE(scalar(*fw.module.DB, QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Sipmle Formlar' AND KEYNAME='Yetkilendirme'"))
                     .toString(),
                 QStringLiteral("0"));
        QCOMPARE(fw.st.folder.readFile(QStringLiteral("Users.Cfg")), QByteArray("Kasa'nın Ayarları\r\n"));
    }

    void buttonsEndTheDialog()
    {
        Framework fw;
        SampleDialog d;
        d.show();
        // Save accepts and hides the dialog; it is shown again to check that cancel rejects.
        d.BtnPost->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        d.show();
        d.BtnVazgec->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void enterMovesToTheNextField()
    {
        Framework fw;
        SampleDialog d;
        d.show();
        // Focus only lands in an active window, so the test waits for activation before setting
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.first->setFocus();
        // Return in the first edit moves focus to the second, the next widget in the layout.
        QTest::keyClick(d.first, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), d.second);
        QVERIFY(d.isVisible()); // Enter does not save
        d.grid->setFocus();
        // In the grid, Return leaves focus where it is.
        QTest::keyClick(d.grid, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), d.grid);
    }

    void aDialogOpenedAsATabLosesItOnClosing()
    {
        Framework fw;
        // A QPointer turns null when the dialog deletes itself instead of dangling, which is what
        // the end of the test checks.
        QPointer<SampleDialog> d = new SampleDialog;
        EnsureFormTabs();
        // The tab bar has to exist before a tab is added, hence EnsureFormTabs first.
        core::CurrentFormHost()->AddFormTab(d, d->windowTitle());
        auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
        QVERIFY(bar);
        QCOMPARE(bar->count(), 1);
        // Cancelling a tabbed dialog removes its tab and schedules the dialog's deletion. Sending
        // the posted DeferredDelete events runs that deletion now, so the pointer can be checked.
        d->BtnVazgec->click();
        QCOMPARE(bar->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(d.isNull());
    }

    void helpButtonOpensTheHelpOfTheDialog()
    {
        Framework fw;
        // The help file carries the dialog's object name, FOrnek, not its title.
        fw.st.folder.writeFile(QStringLiteral("Help/FOrnek"), "Kasa ayarlarının yardımı");
        SampleDialog d;
        d.show();
        d.SBHelp->click();
        QVERIFY(FHelp);
        QCOMPARE(FHelp->LDosya->text(), QStringLiteral("FOrnek"));
        QVERIFY(FHelp->isVisible());
        QCOMPARE(FHelp->HelpText->toPlainText(), QStringLiteral("Kasa ayarlarının yardımı"));
        // A second click reuses the window kept in FHelp instead of making another.
        TFHelp *first = FHelp;
        d.SBHelp->click();
        QCOMPARE(FHelp.data(), first); // one window, reused
    }

    void helpWindowLoadsItsFiles()
    {
        Framework fw;
        // FKasa is the manual and is shown as rich text, so only the text inside the tags reaches
        // toPlainText. FKasaEk holds the user notes and is loaded as plain text, tags and all.
        fw.st.folder.writeFile(QStringLiteral("Help/FKasa"), "<html><body><h1>Kasa</h1><p>Açıklama</p></body></html>");
        fw.st.folder.writeFile(QStringLiteral("Help/FKasaEk"), "not: <b> düz metin");
        TFHelp help;
        help.LDosya->setText(QStringLiteral("FKasa"));
        // Page 1 is chosen before show to check that showing returns to the manual page.
        help.PageControl1->setCurrentIndex(1);
        help.show();
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.PageControl1->tabText(0), QStringLiteral("Manual"));
        QCOMPARE(help.PageControl1->tabText(1), QStringLiteral("User Notes"));
        QCOMPARE(help.PageControl1->currentIndex(), 0);
        QCOMPARE(help.HelpText->toPlainText(), QStringLiteral("Kasa\nAçıklama"));
        QVERIFY(help.HelpText->isReadOnly());
        QCOMPARE(help.KullaniciText->toPlainText(), QStringLiteral("not: <b> düz metin"));
        // Loading leaves the notes unmodified, so only edits made after show count as changes.
        QVERIFY(!help.KullaniciText->document()->isModified());
        const auto actions = help.PM->actions();
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Kaydet"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Yazılabilir Yap"));
        // The second popup action makes the manual writable; it starts read-only.
        actions.at(1)->trigger();
        QVERIFY(!help.HelpText->isReadOnly());
    }

    void missingHelpFilesLeaveThePagesEmpty()
    {
        Framework fw;
        TFHelp help;
        // Old text is set first to check that a missing file clears the page instead of keeping
        // it; showing also creates the Help folder.
        help.HelpText->setPlainText(QStringLiteral("önceki"));
        help.LDosya->setText(QStringLiteral("FYok"));
        help.show();
        QVERIFY(QFileInfo(fw.st.folder.filePath(QStringLiteral("Help"))).isDir());
        QVERIFY(help.HelpText->toPlainText().isEmpty());
        QVERIFY(help.KullaniciText->toPlainText().isEmpty());
    }

    void closingWithChangedNotes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes saves and closes") << true;
        QTest::newRow("no keeps the window open") << false;
    }
    void closingWithChangedNotes()
    {
        QFETCH(bool, yes);
        Framework fw;
        fw.st.folder.writeFile(QStringLiteral("Help/FKasaEk"), "eski not");
        TFHelp help;
        help.LDosya->setText(QStringLiteral("FKasa"));
        help.show();
        help.KullaniciText->selectAll();
        help.KullaniciText->insertPlainText(QStringLiteral("yeni not"));
        // The answer is queued before the click and the question is read back from the dialog
        // stub. Yes writes the new notes and closes the window; No leaves both the window and the
        // file as they were.
        fw.st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        help.BtnKapat->click();
        QCOMPARE(fw.st.dialogs->lastText(),
                 QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?"));
        QCOMPARE(help.isVisible(), !yes);
        QCOMPARE(fw.st.folder.readFile(QStringLiteral("Help/FKasaEk")), yes ? QByteArray("yeni not") : QByteArray("eski not"));
    }

    void saveFromThePopupWritesBothFiles()
    {
        Framework fw;
        TFHelp help;
        help.LDosya->setText(QStringLiteral("FKasa"));
        help.show();
        // The manual is made writable before editing. The first save is answered No and writes
        // nothing, so Help/FKasa does not exist yet. The second save, with an empty queue, is
        // answered Yes and writes both pages.
        help.PM->actions().at(1)->trigger();
        help.HelpText->setPlainText(QStringLiteral("yardım"));
        help.KullaniciText->setPlainText(QStringLiteral("not"));
        fw.st.dialogs->answers.enqueue(nvx::Answer::No);
        help.PM->actions().at(0)->trigger();
        QVERIFY(!QFile::exists(fw.st.folder.filePath(QStringLiteral("Help/FKasa"))));
        help.PM->actions().at(0)->trigger(); // unqueued: Yes
        QCOMPARE(fw.st.dialogs->lastText(), QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?"));
        QCOMPARE(fw.st.folder.readFile(QStringLiteral("Help/FKasa")), QByteArray("yardım"));
        QCOMPARE(fw.st.folder.readFile(QStringLiteral("Help/FKasaEk")), QByteArray("not"));
    }

    void aNameOutsideTheHelpFolderIsNotRead()
    {
        Framework fw;
        fw.st.folder.writeFile(QStringLiteral("Gizli"), "gizli");
        TFHelp help;
        // A name that climbs out of Help with .. is refused: nothing is read and HelpFileName is
        // empty.
        help.LDosya->setText(QStringLiteral("../Gizli"));
        help.show();
        QVERIFY(help.HelpText->toPlainText().isEmpty());
        QVERIFY(help.HelpFileName().isEmpty());
    }

    void tlToYtl_data()
    {
        QTest::addColumn<double>("tl");
        QTest::addColumn<double>("ytl");
        // The expected values follow dividing by one million and rounding to cents with halves
        // going up. For example, 1,235,000 gives 1.235 and then 1.24, while 4,999 gives 0.004999
        // and then 0. The value 4,999.5 is first rounded to 5,000, giving 0.005 and then 0.01.
        QTest::newRow("1,234,567") << 1234567.0 << 1.23;
        QTest::newRow("1,235,000") << 1235000.0 << 1.24;
        QTest::newRow("4,999") << 4999.0 << 0.0;
        QTest::newRow("5,000") << 5000.0 << 0.01;
        QTest::newRow("14,995,000") << 14995000.0 << 15.0;
        QTest::newRow("fraction rounds first") << 4999.5 << 0.01;
    }
    void tlToYtl()
    {
        QFETCH(double, tl);
        QFETCH(double, ytl);
        QCOMPARE(TLToYTL(tl), ytl);
    }

    void ytlToTl()
    {
        // The reverse multiplies by one million: 2.5 gives 2,500,000 and 1.23 gives 1,230,000.
        QCOMPARE(YTLToTL(2.5), 2500000.0);
        QCOMPARE(YTLToTL(1.23), 1230000.0);
    }

    void ytlDisplay_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The display groups thousands with dots and uses a comma for decimals. It drops trailing
        // zeros (2.5 shows as 2,5), omits the zero before a comma below one, and shows zero as an
        // empty string.
        QTest::newRow("grouped") << 1234567.0 << "1.234.567";
        QTest::newRow("two decimals") << 1.24 << "1,24";
        QTest::newRow("one decimal") << 2.5 << "2,5";
        QTest::newRow("below one") << 0.01 << ",01";
        QTest::newRow("zero") << 0.0 << "";
    }
    void ytlDisplay()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ytlDisplayText(value), text);
    }

    void calculatorConvertsFromTheEditInUse()
    {
        coretest::Station st;
        TFYTLCevir d;
        QCOMPARE(d.windowTitle(), QStringLiteral("TL-YTL Dönüşüm"));
        d.show();
        // Waiting for activation lets setFocus take effect, and the conversion direction follows
        // which edit has focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.ETL->setFocus();
        d.ETL->setText(QStringLiteral("1.235.000"));
        // Return in the TL edit converts 1,235,000 to 1.24, keeps it in KUR2 and writes it to
        // EYTL. It then selects the TL text and leaves the dialog open.
        QTest::keyClick(d.ETL, Qt::Key_Return);
        QCOMPARE(d.KUR2, 1.24);
        QCOMPARE(d.EYTL->text(), QStringLiteral("1,24"));
        QCOMPARE(d.ETL->selectedText(), d.ETL->text());
        QVERIFY(d.isVisible());

        d.EYTL->setFocus();
        d.EYTL->setText(QStringLiteral("2,5"));
        // With EYTL focused, the YTL to TL direction is taken: 2.5 gives 2,500,000 in KUR1, shown
        // grouped in ETL.
        d.Btncevir->click(); // the button leaves the focus where it was
        QCOMPARE(d.KUR1, 2500000.0);
        QCOMPARE(d.ETL->text(), QStringLiteral("2.500.000"));

        d.ETL->setFocus();
        // Input without group separators is accepted as well: 1234567 gives 1.23.
        d.ETL->setText(QStringLiteral("1234567"));
        d.Btncevir->click();
        QCOMPARE(d.EYTL->text(), QStringLiteral("1,23"));
    }

    void desktopProgramsGetArgumentLists()
    {
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        // The recording launcher replaces the current one, and the old one is put back before
        // comparing. A failing QCOMPARE returns from the test and would otherwise leave the
        // recorder installed.
        auto old = nvx::setLauncher(launcher);
        OpenInNotepad(QStringLiteral("Text/rapor; rm -rf x.txt"));
        RunCalculator();
        nvx::setLauncher(old);
        // The path with semicolon and spaces stays one unchanged text in the recorded call.
        QCOMPARE(launcher->calls, (QStringList{QStringLiteral("edit Text/rapor; rm -rf x.txt"), QStringLiteral("calculator")}));
    }

    void copyFileStreamCopiesEveryByte()
    {
        coretest::Station st;
        // Writing i*7 into each char runs through every byte value, zero included, since 7 shares
        // no factor with 256. Any byte lost or altered therefore shows in the comparison.
        QByteArray bytes(200000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        st.folder.writeFile(QStringLiteral("Temp/kaynak.bin"), bytes);
        // The destination already exists and must end up holding exactly the source bytes, with no
        // dialog shown.
        st.folder.writeFile(QStringLiteral("Temp/hedef.bin"), "older and longer content than nothing");
        CopyFileStream(st.folder.filePath(QStringLiteral("Temp/kaynak.bin")), st.folder.filePath(QStringLiteral("Temp/hedef.bin")));
        QCOMPARE(st.folder.readFile(QStringLiteral("Temp/hedef.bin")), bytes);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void copyFileStreamOpeningErrorsGoToTheCaller_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::newRow("missing source") << "Temp/yok.bin" << "Temp/hedef.bin";
        // One case lacks the source file, the other the destination folder; either opening error
        // must reach the caller as nvx::Refusal.
        QTest::newRow("destination folder missing") << "Temp/var.bin" << "Yok/hedef.bin";
    }
    void copyFileStreamOpeningErrorsGoToTheCaller()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        coretest::Station st;
        st.folder.writeFile(QStringLiteral("Temp/var.bin"), "x");
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, CopyFileStream(st.folder.filePath(source), st.folder.filePath(destination)));
    }

    void hasPublishedProp_data()
    {
        QTest::addColumn<bool>("component");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("has");
        // A null component has no properties. Names match declared Qt properties in any case,
        // inherited ones such as enabled included.
        QTest::newRow("no component") << false << "text" << false;
        QTest::newRow("declared") << true << "text" << true;
        QTest::newRow("any case") << true << "ReadOnly" << true;
        QTest::newRow("inherited") << true << "enabled" << true;
        QTest::newRow("not declared") << true << "Caption" << false;
    }
    void hasPublishedProp()
    {
        QFETCH(bool, component);
        QFETCH(QString, name);
        QFETCH(bool, has);
        QLineEdit edit;
        // Caption exists only as a dynamic property, which must not count as published.
        edit.setProperty("Caption", QStringLiteral("dynamic, not published"));
        QCOMPARE(HasPublishedProp(component ? &edit : nullptr, name), has);
    }

    void formsOpenByClassName_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("password") << "TFSifreGir";
        QTest::newRow("help") << "TFHelp";
        QTest::newRow("calculator") << "TFYTLCevir";
    }
    void formsOpenByClassName()
    {
        QFETCH(QString, className);
        coretest::Station st;
        // Core forms are registered first so that the class names can be looked up.
        core::registerCoreForms();
        std::unique_ptr<QWidget> form(core::CreateFormByClass(className));
        QVERIFY(form);
        // The object name is the class name without its leading T, e.g. TFHelp gives FHelp.
        QCOMPARE(form->objectName(), className.mid(1));
    }

    void hotelNameStaysAsGiven()
    {
        QString empty;
        // Both an empty and a filled name come back unchanged.
        GetHotelName(empty);
        QCOMPARE(empty, QString());
        QString given = QStringLiteral("Otel");
        GetHotelName(given);
        QCOMPARE(given, QStringLiteral("Otel"));
    }
};

NUVREX_TEST(TestSmallDialogs)
#include "tst_smalldialogs.moc"
