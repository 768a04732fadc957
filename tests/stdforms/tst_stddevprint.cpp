// Printing from the list form base: the report catalogue with the form's datasets, the grid
// print preview, the report design front end, the list through its text template and the
// template commands.
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/grid/gridprint.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "core/reportrunners/reporthost.h"
#include "core/textreport/outputkind.h"
#include "platform/screen.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/reportforms.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace stdformtest;
using namespace stddevprinttest;

namespace {

// What the catalogue saw while it was shown.
struct CatalogueSeen {
    // Tests printing from the list form base. A modal runner lambda stands in for every dialog,
    // inspects the widget it gets and returns a result code, so nothing waits for a user.
    // CatalogueSeen stores what that lambda saw while the report catalogue was open. The tests
    // check that the catalogue receives the form's datasets in the host slots, and that dataset
    // controls and the AfterScroll handler are set aside during the print and come back after it,
    // even when it fails. Other cases cover saving an edited record first, the grid print preview
    // and its closing, the password for report design, the text template output, and the template
    // commands. pdfText reads a printed PDF back as text through pdftotext.
    bool shown = false;
    // The datasets the report host held in the slots frDB, frDB3 and frDB6; they stay null if no
    // host existed.
    core::DataSet *frDB = nullptr, *frDB3 = nullptr, *frDB6 = nullptr;
    QAbstractItemView *rows = nullptr;
    QString folder;
    // True only if both the list and the detail dataset had their controls disabled.
    bool controlsOff = false;
    // True when the list's AfterScroll was empty while the catalogue was shown.
    bool afterScrollAside = false;
};

// The text of a PDF as pdftotext reads it.
QString pdfText(const QString &path)
{
    QProcess p;
    // "-" sends the text to standard output; -layout keeps the columns of the page in place.
    p.start("pdftotext", {"-layout", path, "-"});
    // If the tool does not finish within 30 seconds, an empty string comes back and the later
    // contains checks fail.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestStdDevPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { reports::registerReportForms(); }

    void printHandsTheFormsDataSetsToTheCatalogue()
    {
        PrintStation fx;
        // tSube is opened beforehand because the frDB6 slot is expected to hold it.
        fx.module->tSube->Open();
        TFCariHareket form;
        form.show();
        TDDSet *list = form.ListDataSet();
        int scrolled = 0;
        // A counting handler makes it visible later whether the handler was put back.
        list->AfterScroll = [&scrolled](core::DataSet &) { ++scrolled; };
        CatalogueSeen seen;
        core::SetModalRunner([&](QWidget *w) {
            auto *catalogue = qobject_cast<TFRaporSec *>(w);
            // Other widgets get 0; the catalogue is inspected and answered with 2.
            if (!catalogue)
                return 0;
            auto *host = dynamic_cast<core::ReportHost *>(FFastReport3.data());
            seen.shown = host != nullptr;
            if (host) {
                seen.frDB = host->SlotDataSet("frDB");
                seen.frDB3 = host->SlotDataSet("frDB3");
                seen.frDB6 = host->SlotDataSet("frDB6");
            }
            seen.rows = catalogue->RowsView;
            seen.folder = catalogue->RFLB->Directory();
            seen.controlsOff = list->ControlsDisabled() && form.TDBD->ControlsDisabled();
            seen.afterScrollAside = !list->AfterScroll;
            return 2;
        });
        form.AYazdir->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.frDB, list);
        QCOMPARE(seen.frDB3, form.TDBD);
        QCOMPARE(seen.frDB6, fx.module->tSube);
        QCOMPARE(seen.rows, form.DBG);
        QVERIFY(QDir(fx.path("RPRTSR\\FCariHareket")).exists());
        QCOMPARE(QDir(seen.folder).canonicalPath(), QDir(fx.path("RPRTSR\\FCariHareket")).canonicalPath());
        QVERIFY(seen.controlsOff);
        QVERIFY(seen.afterScrollAside);
        // Afterwards: the host is gone, the controls and the handler are back.
        QVERIFY(!FFastReport3);
        QVERIFY(!list->ControlsDisabled());
        QVERIFY(!form.TDBD->ControlsDisabled());
        // One Next gives exactly one count, so the original handler is back and fires once.
        list->Next();
        QCOMPARE(scrolled, 1);
    }

    void failingCatalogueGivesTheListBack()
    {
        PrintStation fx;
        TFCari form;
        form.show();
        TDDSet *list = form.ListDataSet();
        int scrolled = 0;
        list->AfterScroll = [&scrolled](core::DataSet &) { ++scrolled; };
        // The runner throws through refuse; the message reaches the dialogs and the cleanup still
        // runs.
        core::SetModalRunner([](QWidget *) -> int { nvx::refuse("Rapor çalıştırılamadı"); });
        form.ADYazdir->trigger(); // the detail page's "Yazdyr" runs the same
        QCOMPARE(fx.st.dialogs->lastText(), QString("Rapor çalıştırılamadı"));
        QVERIFY(!FFastReport3);
        QVERIFY(!list->ControlsDisabled());
        list->Next();
        QCOMPARE(scrolled, 1);
    }

    void printSavesAnEditedRecordFirst()
    {
        PrintStation fx;
        TFCari form;
        form.show();
        TDDSet *list = form.ListDataSet();
        QStringList steps;
        // The save command's event is replaced so that the order of steps is recorded; it still
        // posts the record.
        script::setEvent(form.AKaydet, "OnExecute", [&] {
            steps << "kaydet";
            list->Post();
        });
        core::SetModalRunner([&](QWidget *) {
            // The catalogue records whether the record was already posted when it opened.
            steps << (list->State() == core::DataSetState::Browse ? "katalog" : "katalog (düzenlemede)");
            return 2;
        });
        list->Edit();
        list->FieldByName("ADI")->setValue("Ahmet Yılmaz");
        form.AYazdir->trigger();
        // Save comes before the catalogue, and the database holds the new name.
        QCOMPARE(steps, (QStringList{"kaydet", "katalog"}));
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QString("Ahmet Yılmaz"));
    }

    // "KYazClick": the current record is saved (edited first when browsing), then printed.
    void printWithSaveEditsSavesAndPrints()
    {
        PrintStation fx;
        TFCari form;
        form.show();
        TDDSet *list = form.ListDataSet();
        QStringList steps;
        script::setEvent(form.AKaydet, "OnExecute", [&] {
            steps << (list->State() == core::DataSetState::Edit ? "kaydet" : "kaydet (gezinmede)");
            list->Post();
        });
        core::SetModalRunner([&](QWidget *w) {
            steps << (w->inherits("TFRaporSec") ? "katalog" : "?");
            return 2;
        });
        // Called while browsing, the record is put into Edit before AKaydet runs, which is why
        // "kaydet" is logged rather than the browsing variant.
        form.KYazClick();
        QCOMPARE(steps, (QStringList{"kaydet", "katalog"}));
        QCOMPARE(list->State(), core::DataSetState::Browse);
    }

    // A record page whose record grid is hidden has no grid to print; the list's scroll
    // handler keeps working.
    void gridPrintWithoutGridDoesNothing()
    {
        PrintStation fx;
        TFCariKart form;
        form.show();
        TDDSet *list = form.ListDataSet();
        int scrolled = 0;
        list->AfterScroll = [&scrolled](core::DataSet &) { ++scrolled; };
        int shown = 0;
        // Any modal widget raises the count, so zero means nothing was opened.
        core::SetModalRunner([&shown](QWidget *) { return ++shown; });
        form.PC->setCurrentWidget(form.TSR);
        form.AListele->trigger();
        QCOMPARE(shown, 0);
        list->Next();
        QCOMPARE(scrolled, 1);
    }

    void gridPrintPreviewCarriesTitleAndPageNumbers()
    {
        PrintStation fx;
        TFCari form;
        form.show();
        TDDSet *list = form.ListDataSet();
        // An empty handler is installed so that its removal during the preview can be seen.
        list->AfterScroll = [](core::DataSet &) {};
        const QString pdf = fx.path("liste.pdf");
        bool suspended = false;
        core::SetModalRunner([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            if (!preview)
                return 0;
            suspended = !list->AfterScroll;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Emitting paintRequested makes the form draw into the PDF printer, as the preview
            // would for its pages.
            emit preview->paintRequested(&printer);
            return 1;
        });
        form.AListele->trigger();
        QVERIFY(suspended);
        QVERIFY(list->AfterScroll);
        QCOMPARE(form.dxStdCPLink1->Component.data(), form.cxStdGrid);
        // The link prints the standard grid with a 14 point title.
        QCOMPARE(form.dxStdCPLink1->TitleFont.pointSize(), 14);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Cari Kartlar"), qPrintable(text));
        // A one-page list shows the page line with both numbers equal to 1.
        QVERIFY(text.contains("Sayfa 1 Toplam Sayfa 1"));
        QVERIFY(text.contains("Zeynep"));
        QVERIFY(text.contains(QDate::currentDate().toString("dd.MM.yyyy")));
    }

    // The preview covers the screen at the width of a page, modal over its list form; Escape in it,
    // or a touch on its close target, closes the preview and leaves the list open.
    void gridPrintPreviewOverTheWholeScreen_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("Escape") << false;
        QTest::newRow("close target") << true;
    }
    void gridPrintPreviewOverTheWholeScreen()
    {
        QFETCH(bool, touch);
        PrintStation fx;
        TFCari form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool seen = false;
        core::SetModalRunner([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            if (!preview)
                return 0;
            seen = true;
            // QVERIFY and QCOMPARE return from the function they are in; the void lambda called at
            // once gives them one, since the runner itself must return an int.
            [&] {
                QCOMPARE(preview->parentWidget(), &form);
                QCOMPARE(preview->windowModality(), Qt::ApplicationModal);
                // The preview covers the available area of the form's screen.
                QCOMPARE(preview->geometry(), nvx::availableArea(&form));
                auto *pages = preview->findChild<QPrintPreviewWidget *>();
                QVERIFY(pages);
                QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
                preview->show();
                preview->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), preview);
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus && focus->window() == preview);
                auto *close = preview->findChild<QToolButton *>(QStringLiteral("BtnPencereKapat"));
                QVERIFY(close && close->isVisible());
                // The close button's rectangle, mapped into preview coordinates, lies inside the
                // preview, so it can be reached on screen.
                QVERIFY(preview->rect().contains(close->geometry().translated(close->parentWidget()->mapTo(preview, QPoint()))));
                if (touch)
                    QTest::mouseClick(close, Qt::LeftButton);
                else
                    QTest::keyClick(focus, Qt::Key_Escape);
                // Either path hides the preview before the runner returns.
                QVERIFY(!preview->isVisible());
            }();
            return 0;
        });
        form.AListele->trigger();
        QVERIFY(seen);
        // Closing the preview leaves the list form open.
        QVERIFY(form.isVisible());
    }

    void reportDesignStartsWithTheListsStatement_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no password") << "" << "" << true;
        QTest::newRow("right password") << "rapor" << "rapor" << true;
        QTest::newRow("wrong password") << "rapor" << "yanlış" << false;
    }
    void reportDesignStartsWithTheListsStatement()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(bool, opened);
        PrintStation fx;
        // The report design password is stored under this text key in the system section.
        SetParam(core::keys::SecSistem, "Rapor Tasarıma Giriş Şifresi", stored);
        TFCari form;
        form.show();
        QString firstLine;
        // Password prompts get entry; any other modal widget goes to this lambda, which takes the
        // first line of MM when the design form opens.
        fx.answerPasswords(entry, [&](QWidget *w) {
            if (w->inherits("TFRaporTas"))
                firstLine = w->findChild<QPlainTextEdit *>("MM")->toPlainText().section('\n', 0, 0);
            return 1;
        });
        form.ARaporlama->trigger();
        // A wrong password stops before the design form, so no line was read and the refusal
        // message is shown.
        if (!opened) {
            QVERIFY(firstLine.isEmpty());
            QCOMPARE(fx.st.dialogs->lastText(), QString("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
            return;
        }
        QVERIFY(firstLine.contains("CARI"));
        // The design text starts with the list dataset's exact command text.
        QCOMPARE(firstLine, form.ListDataSet()->CommandText);
    }

    void listPrintsThroughItsTextTemplate()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        ListOutputKind = core::lokEditTemplate; // the template is handed to the editor: its name shows
        int chooser = 0;
        core::SetModalRunner([&chooser](QWidget *w) {
            if (w->inherits("TFLCTuru"))
                ++chooser;
            return 1;
        });
        // The first question is answered No, so no template is edited.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        form.ReportClick();
        QCOMPARE(fx.st.dialogs->lastText(), QString("Cari Kartlar Yazdırılacaktır. Emin misiniz ? "));
        QVERIFY(fx.launcher->edited.isEmpty());
        form.ReportClick(); // Yes
        // The chooser counted once per click, so it comes before the question and is shown even
        // when the answer is No.
        QCOMPARE(chooser, 2);
        QCOMPARE(ReportTitle, QString("Cari Kartlar"));
        QCOMPARE(fx.launcher->edited, QStringList{fx.path("Tsr\\FCariHar.Lst")});
        QVERIFY(!form.ListDataSet()->ControlsDisabled());
    }

    void missingTemplateIsSaidByTheTemplateEngine()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        // The text viewer is chosen and there is no template file, so the message has to name
        // FCariHar.Lst.
        ListOutputKind = core::lokTextViewer;
        core::SetModalRunner([](QWidget *) { return 1; });
        form.ReportClick();
        QVERIFY2(fx.st.dialogs->lastText().contains("FCariHar.Lst"), qPrintable(fx.st.dialogs->lastText()));
        QVERIFY(!form.ListDataSet()->ControlsDisabled());
    }

    void listPrintStopsAtTheChooserAndOnAnEmptyList()
    {
        PrintStation fx;
        // CARI is emptied so that the second click meets an empty list.
        fx.exec("DELETE FROM CARI");
        TFCari form;
        form.show();
        // 2 cancels the chooser, so not even the empty-list message appears.
        core::SetModalRunner([](QWidget *) { return 2; });
        nvx::guarded([&] { form.ReportClick(); });
        QVERIFY(fx.st.dialogs->shown.isEmpty()); // cancelled: not even the empty list is said
        // 1 goes on past the chooser and reaches the empty-list message.
        core::SetModalRunner([](QWidget *) { return 1; });
        nvx::guarded([&] { form.ReportClick(); });
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Yazdırılacak Kayıt Yok ! "});
    }

    void templateCommandsOpenTheFourTemplates()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        // The system password is set only after the wrong answer is queued; the first click is
        // then refused and opens nothing.
        fx.answerPasswords("yanlış");
        SetParam(core::keys::SecSistem, core::keys::KeySystemPassword, "sistem");
        form.RaporFormat1Click();
        QVERIFY(fx.launcher->edited.isEmpty());
        fx.answerPasswords("sistem");
        form.RaporFormat1Click();
        // The four commands open the list and print templates (.Lst, .Rpf) of the list and of the
        // detail, whose names start with D.
        form.YazdrFormat1Click();
        form.DetayRaporFormu1Click();
        form.DetayYazdrFormu1Click();
        QCOMPARE(fx.launcher->edited, (QStringList{fx.path("Tsr\\FCariHar.Lst"), fx.path("Tsr\\FCariHar.Rpf"),
                                                   fx.path("Tsr\\DFCariHar.Lst"), fx.path("Tsr\\DFCariHar.Rpf")}));
    }

    void automaticDesignRemovesTheListTemplate()
    {
        PrintStation fx;
        TFCariHareket form;
        fx.st.folder.writeFile("Tsr/FCariHar.Lst", "eski tasarım\r\n");
        // The first question is answered No, so the old design stays; the second click goes on and
        // deletes it.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        form.ListektsnOtomaikDizaynEt1Click();
        QVERIFY(QFile::exists(fx.path("Tsr\\FCariHar.Lst")));
        form.ListektsnOtomaikDizaynEt1Click();
        QVERIFY(!QFile::exists(fx.path("Tsr\\FCariHar.Lst")));
        // The question is shown on both clicks, and the done message only after the deletion.
        QCOMPARE(fx.st.dialogs->texts(),
                 (QStringList{"Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak",
                              "Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak",
                              "Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"}));
    }
};

NUVREX_TEST(TestStdDevPrint)
#include "tst_stddevprint.moc"
