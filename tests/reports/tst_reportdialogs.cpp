// The question dialog TFRSor and the preview TFRaporOnizle, driven by component name offscreen.
#include "reporttest.h"
#include "runnertest.h"
#include "testcalls.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "core/reportrunners/reportrunners.h"
#include "platform/screen.h"
#include "reports/dialogs/tfrsor.h"
#include "reports/preview/tfraporonizle.h"
#include "reports/preview/tfsayfayapisi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace runnertest;
using namespace reports;

namespace {

using testsupport::execWith;

// Three pages: twenty rows of 45 px fit a page.
PreparedReport threePages(core::MemoryRecordSource &rows, Report &r)
{
    // The single integer field NO numbers the records 1 to 50; at twenty rows a page they fall 20,
    // 20 and 10, so rows 21 to 40 are on the second page.
    rows.addField(QStringLiteral("NO"), core::ValueKind::Integer);
    for (int i = 1; i <= 50; ++i)
        rows.addRecord({qint64(i)});
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 45);
    // The band repeats once per record of the source bound under the slot name frDB.
    md->slot = QStringLiteral("frDB");
    // Each row prints "Satır" and its number, from "Satır 1" to "Satır 50"; the find test searches
    // these texts.
    reporttest::memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("Satır [frDB.\"NO\"]"));
    // The slots keep the address of rows, so the caller holds rows and r in its own scope for as
    // long as they are used.
    DataSlots s;
    s.bind(QStringLiteral("frDB"), &rows);
    return prepareReport(r, s, reporttest::fixedNow());
}

} // namespace

class TestReportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void questionTexts()
    {
        TFRSor d;
        // Buttons are looked up by object name, so renaming one breaks these lookups.
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("Raporu Ekranda &Göster"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("SBYazdir"))->text(), QStringLiteral("&Yazdır"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BtnDizayn"))->text(), QStringLiteral("&Dizayn Et"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BtnVazgec"))->text(), QStringLiteral("&Vazgeç"));
        // Being the default button is what lets the Enter row of questionAnswers give the same
        // result as clicking BitBtn1.
        QVERIFY(d.BitBtn1->isDefault());
        // Equal minimum and maximum size means the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize()); // single border
    }

    void questionAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // Enter and BitBtn1 share result 11 because Enter fires the default button; each other
        // button has its own result code, and the close box gives Rejected.
        QTest::newRow("Enter") << "Enter" << 11;
        QTest::newRow("BitBtn1") << "BitBtn1" << 11;
        QTest::newRow("SBYazdir") << "SBYazdir" << 14;
        QTest::newRow("BtnDizayn") << "BtnDizayn" << 13;
        QTest::newRow("BtnVazgec") << "BtnVazgec" << 12;
        QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    }
    void questionAnswers()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TFRSor d;
        // The action runs while the dialog is open modally, and got is the code the dialog ends
        // with.
        const int got = execWith(d, [&] {
            if (how == QLatin1String("Enter"))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Return);
            else if (how == QLatin1String("close"))
                d.close();
            else
                d.findChild<QPushButton *>(how)->click();
        });
        QCOMPARE(got, result);
    }

    // The runners open the real dialog by class name; closing it with the close box previews.
    void closeBoxPreviews()
    {
        RunnerStation rs;
        rs.recordHosts();
        rs.design(QStringLiteral("FR3/X.FR3"));
        // A global user level is set before the run.
        UserLevel = 6;
        // Each modal form the runner opens comes here; one that is not a QDialog yields -1, and a
        // dialog is closed through its close box.
        rs.onModal = [](QWidget *form) {
            auto *d = qobject_cast<QDialog *>(form);
            return d ? execWith(*d, [d] { d->close(); }) : -1;
        };
        RunFr3RecordReport(QStringLiteral("X.FR3"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        // The journal order shows that the report is loaded, the question dialog is shown, and
        // only after it is closed is the report prepared and previewed.
        QCOMPARE(journal(), (QStringList{"load X.FR3", "TFRSor", "prepare", "preview"}));
    }

    void previewTexts()
    {
        TFRaporOnizle p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Önizleme"));
        // Pairs of object name and expected caption; captions go through fromUtf8 because they
        // hold Turkish letters.
        const QList<QPair<const char *, const char *>> buttons{{"BtnBul", "Bul"},       {"BtnYazdir", "Yazdır"},
                                                               {"BtnPdf", "PDF"},       {"BtnSayfaYapisi", "Sayfa Yapısı"},
                                                               {"BtnTasarla", "Tasarla"}, {"BtnKapat", "Kapat"}};
        for (const auto &b : buttons)
            QCOMPARE(p.findChild<QPushButton *>(QString::fromLatin1(b.first))->text(), QString::fromUtf8(b.second));
        QVERIFY(p.findChild<QComboBox *>(QStringLiteral("CBZoom")));
        QVERIFY(p.findChild<QPushButton *>(QStringLiteral("BtnOnceki")));
    }

    // With every command shown, the preview still fits a screen narrower than its row of
    // commands: the row wraps, and "Kapat" stays inside the window.
    void previewFitsTheScreen()
    {
        TFRaporOnizle p;
        TFRaporOnizle::Actions actions;
        // Setting the print, design and page setup actions makes their buttons appear, so the
        // command row is at its widest.
        actions.print = [](const PreparedReport &) { return true; };
        actions.design = [] {};
        actions.pageSetup = [](const QString &, bool, const QMarginsF &) { return PreparedReport(); };
        p.setActions(actions);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QRect area = nvx::availableArea(&p);
        // Without a screen this narrow, the wrapping would not be tested.
        QVERIFY(area.width() < 1000); // narrower than the commands in one row
        nvx::fitOnScreen(&p);
        QApplication::processEvents();
        // On failure the message reports the window's size.
        QVERIFY2(area.contains(p.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(p.width()).arg(p.height())));
        QVERIFY(p.rect().contains(p.BtnKapat->geometry()));
        QVERIFY(p.BtnKapat->isVisible());
    }

    void previewPages()
    {
        core::MemoryRecordSource rows;
        Report r;
        const PreparedReport prepared = threePages(rows, r);
        QCOMPARE(prepared.pages.size(), 3);
        TFRaporOnizle p;
        p.setReport(prepared);
        p.show();
        auto *next = p.findChild<QPushButton *>(QStringLiteral("BtnSonraki"));
        auto *previous = p.findChild<QPushButton *>(QStringLiteral("BtnOnceki"));
        // The preview opens on the first page, so there is no earlier page.
        QVERIFY(!previous->isEnabled());
        next->click();
        // The page index starts at zero, while the label counts from one: index 1 shows "2 / 3".
        QCOMPARE(p.pageIndex(), 1);
        QCOMPARE(p.PageView->page(), &p.report().pages.at(1));
        QCOMPARE(p.LSayfa->text(), QStringLiteral("2 / 3"));
        next->click();
        // The second click reaches index 2, the last of three pages, so the next button is
        // disabled.
        QVERIFY(!next->isEnabled());
        previous->click();
        // Going back from the last page returns to index 1.
        QCOMPARE(p.LSayfa->text(), QStringLiteral("2 / 3"));
        // Zoom: the page on screen grows with it.
        const int width = p.PageView->width();
        p.CBZoom->setCurrentText(QStringLiteral("%200"));
        // At 200 percent the page view is twice as wide; two pixels are allowed for rounding.
        QVERIFY(qAbs(p.PageView->width() - 2 * width) <= 2);
    }

    void previewFind()
    {
        // The station's scripted dialogs answer the find prompt from the inputs queue and record
        // the last message shown.
        coretest::Station st;
        nvx::ScriptedDialogs *dialogs = st.dialogs.get();
        core::MemoryRecordSource rows;
        Report r;
        TFRaporOnizle p;
        p.setReport(threePages(rows, r));
        // "satır 25" in lower case still finds "Satır 25" on the second page.
        dialogs->inputs.enqueue(QStringLiteral("satır 25"));
        p.BtnBul->click();
        QCOMPARE(p.pageIndex(), 1);
        dialogs->inputs.enqueue(QStringLiteral("satır 25"));
        p.BtnBul->click();
        // A repeated search finds no later match, so the index stays 1 and a not-found message is
        // shown.
        QCOMPARE(p.pageIndex(), 1); // nothing further: said so, stays
        QCOMPARE(dialogs->lastText(), QStringLiteral("\"satır 25\" bulunamadı."));
        dialogs->inputs.enqueue(QStringLiteral("Satır 4"));
        // Going back to the first page makes the next search start from there.
        p.showPage(0);
        p.BtnBul->click(); // "Satır 4" on the first page, then "Satır 40" on the second
        QCOMPARE(p.pageIndex(), 0);
        dialogs->inputs.enqueue(QStringLiteral("Satır 4"));
        p.BtnBul->click();
        QCOMPARE(p.pageIndex(), 1);
    }

    void previewPdf()
    {
        coretest::Station st;
        core::MemoryRecordSource rows;
        Report r;
        TFRaporOnizle p;
        p.setReport(threePages(rows, r));
        // The path has no extension; the file is written with ".pdf" added.
        const QString path = st.folder.filePath(QStringLiteral("Text/rapor"));
        st.dialogs->inputs.enqueue(path);
        p.BtnPdf->click();
        const QByteArray pdf = st.folder.readFile(QStringLiteral("Text/rapor.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        // The trailing newline or space counts single page objects while leaving out "/Type
        // /Pages"; three pages are expected.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), qsizetype(3));
    }

    // Page setup lays the report out again on the paper chosen.
    void previewPageSetup()
    {
        coretest::Station st;
        core::MemoryRecordSource rows;
        Report r;
        PreparedReport prepared = threePages(rows, r);
        TFRaporOnizle p;
        TFRaporOnizle::Actions actions;
        // Page setup applies the chosen paper, orientation and margins to each page of the source
        // report and prepares it again from the same rows.
        actions.pageSetup = [&](const QString &paper, bool landscape, const QMarginsF &margins) {
            for (auto &page : r.pages) {
                page->setPaper(paper);
                page->landscape = landscape;
                page->marginsMm = margins;
            }
            DataSlots s;
            s.bind(QStringLiteral("frDB"), &rows);
            return prepareReport(r, s, reporttest::fixedNow());
        };
        p.setActions(actions);
        p.setReport(prepared);
        // No design action was given, so the design button is hidden; isVisibleTo is used because
        // the preview is never shown.
        QVERIFY(!p.BtnTasarla->isVisibleTo(&p));
        QVERIFY(p.BtnSayfaYapisi->isVisibleTo(&p));
        // The modal runner answers the page setup dialog by choosing landscape and confirming, and
        // returns the dialog's result.
        core::SetModalRunner([](QWidget *form) {
            auto *d = qobject_cast<TFSayfaYapisi *>(form);
            d->RBYatay->setChecked(true);
            d->BtnTamam->click();
            return d->result();
        });
        p.BtnSayfaYapisi->click();
        // Clearing the runner stops later modal forms from being answered by this test's lambda.
        core::SetModalRunner({});
        QVERIFY(p.report().pages.first().landscape);
        // In landscape the page is wider than it is tall.
        QVERIFY(p.report().pages.first().size.width() > p.report().pages.first().size.height());
        QCOMPARE(p.report().pages.size(), 4); // fewer rows fit across
    }

    // Every paper page setup offers is one a report page takes.
    void pageSetupPapersAreKnown()
    {
        TFSayfaYapisi d;
        // More than one paper makes the loop check a real list.
        QVERIFY(d.CBKagit->count() > 1);
        for (int i = 0; i < d.CBKagit->count(); ++i) {
            ReportPage page;
            // setPaper reports whether it accepts the name; a failure prints the paper it
            // rejected.
            QVERIFY2(page.setPaper(d.CBKagit->itemText(i)), qPrintable(d.CBKagit->itemText(i)));
        }
    }
};

NUVREX_TEST(TestReportDialogs)
#include "tst_reportdialogs.moc"
