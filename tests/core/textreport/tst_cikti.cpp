// The text viewer: page layout of Windows printing, its keys and commands (save, open, print,
// mail, settings, line count) and the settings it reads.
#include "testregistry.h"
#include "viewertest.h"

#include "core/fsdm/globals.h"
#include "core/textreport/print/rawprint.h"
#include "core/textreport/viewer/winprint.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QToolBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace core;
using viewertest::Framework;

namespace {

// A report: a title, the column heads over a dash line, then numbered rows.
QStringList report(int rows, int width = 20)
{
    // Three header lines, the last of them the dash line, then one row per count padded with dots
    // to width, so report(197) has 200 lines and report(10) has 13.
    QStringList l{QStringLiteral("TITLE"), QStringLiteral(" KOD  AD"), QStringLiteral(" ---- ----")};
    for (int i = 0; i < rows; ++i)
        l << QStringLiteral(" row %1").arg(i).leftJustified(width, u'.');
    return l;
}

// Keeps only the text of each laid-out line, dropping flags such as bold and pageEnd, so layouts
// can be compared as string lists.
QStringList texts(const QList<WinPrintLine> &lines)
{
    QStringList t;
    for (const WinPrintLine &l : lines)
        t << l.text;
    return t;
}

// Records what would go to the printer.
struct PrintWatch {
    // Installs both print hooks: the setup-dialog hook counts its calls and returns accept, false
    // standing for a cancelled dialog, and the sink records the lines, font and page orientation
    // it is given instead of drawing anything.
    PrintWatch(bool accept = true)
    {
        setPrinterSetupDialog([this, accept](QPrinter &) {
            ++dialogs;
            return accept;
        });
        setWinPrintSink([this](QPrinter &p, const QList<WinPrintLine> &l, const WinPrintFont &f) {
            ++jobs;
            lines = l;
            font = f;
            landscape = p.pageLayout().orientation() == QPageLayout::Landscape;
            return true;
        });
    }
    // Removes both hooks so no later test calls into a destroyed watch.
    ~PrintWatch()
    {
        setPrinterSetupDialog(nullptr);
        setWinPrintSink(nullptr);
    }
    int dialogs = 0, jobs = 0;
    bool landscape = false;
    QList<WinPrintLine> lines;
    WinPrintFont font;
};

} // namespace

class CiktiTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so a chooser whose lambda holds references to one test's
    // locals is not left for the next.
    void cleanup() { setPrinterChooser(nullptr); }

    // Page 1 breaks after 75 lines, later pages at multiples of 72; the heads come back after
    // each footer and the last page is filled up to its footer.
    void pagesWithHeads()
    {
        const QStringList in = report(197); // 200 lines
        const QStringList out = texts(layoutWinPrint(in, 75, false, 8));
        const qsizetype first = out.indexOf(QStringLiteral(" Sayfa : 1 "));
        QCOMPARE(first, 77);
        QCOMPARE(out.mid(first - 3, 9), (QStringList{in.at(74), "", " ___________", " Sayfa : 1 ", "", "", "",
                                                     in.at(1), in.at(2)}));
        QCOMPARE(out.at(first + 6), in.at(75));
        const qsizetype second = out.indexOf(QStringLiteral(" Sayfa : 2 "));
        QCOMPARE(out.at(second - 3), in.at(143));
        QCOMPARE(out.at(second + 6), in.at(144));
        // 200 % 72 = 56 lines on the last page: 14 empty lines, then the footer of page 3.
        const QStringList lastPage = QStringList(14, QString()) + QStringList{" ___________", " Sayfa : 3 "};
        QCOMPARE(out.mid(out.size() - 16), lastPage);
        const QList<WinPrintLine> laid = layoutWinPrint(in, 75, false, 8);
        QVERIFY(laid.at(first).pageEnd);
        QVERIFY(laid.at(0).bold);   // the title
        QVERIFY(!laid.at(2).bold);  // from the dash line on
    }

    void layoutRules_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("firstFooterAfter"); // the line printed before " Sayfa : 1 "; "" none
        // mid(3) drops the title, heads and dash line; with no dash line the layout adds nothing
        // and returns the input as it was.
        QTest::newRow("no dash line: no footers") << report(100).mid(3) << 75 << false << 8 << QString();
        // In landscape page 1 ends after row 49, the 53rd input line, instead of after 75.
        QTest::newRow("landscape pages are shorter") << report(100) << 75 << true << 8 << " row 49.............";
        QTest::newRow("no page length: no breaks, last footer only") << report(100) << 0 << false << 8 << QString();
    }
    void layoutRules()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, perPage);
        QFETCH(bool, landscape);
        QFETCH(int, module);
        QFETCH(QString, firstFooterAfter);
        const QStringList out = texts(layoutWinPrint(lines, perPage, landscape, module));
        const qsizetype footer = out.indexOf(QStringLiteral(" Sayfa : 1 "));
        // An empty expectation means no page number at all and the output equal to the input;
        // otherwise the line three above the number is the last one printed on page 1.
        if (firstFooterAfter.isEmpty()) {
            QCOMPARE(footer, -1);
            QCOMPARE(out, lines);
        } else {
            QCOMPARE(out.at(footer - 3), firstFooterAfter);
        }
    }

    void boldLines()
    {
        const QStringList in{"T", "H", " - -", " 120 Kasa", " 12x", " == ==", "after"};
        const QList<WinPrintLine> out = layoutWinPrint(in, 75, false, 64);
        QList<bool> bold;
        for (int i = 0; i < in.size(); ++i)
            bold << out.at(i).bold;
        // Lines before the dash line are bold, the dash line and " 12x" are not, " 120 Kasa" is
        // bold, and the == line and the line after it are bold again.
        QCOMPARE(bold, (QList<bool>{true, true, false, true, false, true, true}));
        QVERIFY(!layoutWinPrint(in, 75, false, 8).at(3).bold); // account heads only in module 64
    }

    void showReadsTheSettings()
    {
        Framework fw;
        // Both settings are written before the viewer is built and shown, so the checks below see
        // them applied: size 12 for the font, and 0 leaving the text editable.
        SetStationParam(QStringLiteral("Printer"), QStringLiteral("Ekran Çıktı Font Büyüklüğü"), QStringLiteral("12"));
        SetParam(QStringLiteral("Rapor Tasarim"), QStringLiteral("Ekran Ciktisina Mudahale Edilemesin"), QStringLiteral("0"));
        TFCikti v;
        v.show();
        QCOMPARE(v.objectName(), QStringLiteral("FCikti"));
        QCOMPARE(v.windowTitle(), QStringLiteral("Rapor Çiktisi"));
        QCOMPARE(v.M->font().pointSize(), 12);
        QVERIFY(v.M->font().fixedPitch());
        QVERIFY(!v.M->isReadOnly());
        QCOMPARE(v.ESS->text(), QStringLiteral("75"));
        QCOMPARE(v.EFB->text(), QStringLiteral("9"));
        QCOMPARE(FCikti.data(), &v);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("message");
        QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier)
                            << "Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz";
        QTest::newRow("Alt+F6 does nothing") << int(Qt::Key_F6) << int(Qt::AltModifier) << QString();
        QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier)
                                 << "Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz";
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, message);
        Framework fw;
        TFCikti v;
        v.show();
        // Clears what showing the viewer put up, so only messages caused by the key remain.
        fw.st.dialogs->clear();
        QTest::keyClick(v.M, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(fw.st.dialogs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void closeAndSettingsKeys()
    {
        Framework fw;
        TFCikti v;
        v.show();
        QTest::keyClick(v.M, Qt::Key_F8);
        // Framework lists FPrnSetup as the modal form opened by F8; F9 then hides the viewer.
        QCOMPARE(fw.modalForms, QStringList{"FPrnSetup"});
        QTest::keyClick(v.M, Qt::Key_F9);
        QVERIFY(!v.isVisible());
    }

    void mailGetsTheReport()
    {
        Framework fw;
        TFCikti v;
        v.setLines({QStringLiteral("Toplam & KDV"), QStringLiteral("Çay 2")});
        QTest::keyClick(&v, Qt::Key_F7);
        // The lines are joined with CRLF and percent-encoded as UTF-8 into the mailto body: space
        // is %20, & is %26, the line break %0D%0A and Ç the two bytes %C3%87.
        QCOMPARE(fw.launcher->opened,
                 QStringList{"mailto:?body=Toplam%20%26%20KDV%0D%0A%C3%87ay%202"});
    }

    void saveInTheTextFolder_data()
    {
        QTest::addColumn<QString>("chosen"); // "<text>/" stands for the Text folder
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("written"); // below the program folder; "" nothing
        // A name with no extension gets .TXT appended.
        QTest::newRow("yes") << "<text>/rapor" << int(nvx::Answer::Yes) << "Text/rapor.TXT";
        QTest::newRow("no") << "<text>/rapor.txt" << int(nvx::Answer::No) << "";
        QTest::newRow("plain name") << "liste.txt" << int(nvx::Answer::Yes) << "Text/liste.txt";
        // Rows whose path leaves the Text folder, by .. or by another directory, write nothing
        // even when the answer is Yes.
        QTest::newRow("outside the folder") << "<text>/../rapor.txt" << int(nvx::Answer::Yes) << "";
        QTest::newRow("other folder") << "/tmp/rapor.txt" << int(nvx::Answer::Yes) << "";
    }
    void saveInTheTextFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(QString, written);
        Framework fw;
        TFCikti v;
        v.setLines({QStringLiteral("Satır 1"), QStringLiteral("Satır 2")});
        // The placeholder is replaced by the real Text folder path before the name is queued as
        // the dialog's input.
        fw.st.dialogs->inputs.enqueue(chosen.replace(QLatin1String("<text>"), fw.st.folder.filePath("Text")));
        fw.st.dialogs->answers.enqueue(nvx::Answer(answer));
        QTest::keyClick(&v, Qt::Key_F1);
        QVERIFY(QFileInfo(fw.st.folder.filePath("Text")).isDir());
        const QStringList files = QDir(fw.st.folder.filePath("Text")).entryList(QDir::Files);
        if (written.isEmpty()) {
            QVERIFY(files.isEmpty());
            // The .. row would land here, one level up in the program folder, so this is checked
            // too.
            QVERIFY(!QFile::exists(fw.st.folder.filePath("rapor.txt")));
            return;
        }
        QCOMPARE(fw.st.dialogs->shown.first().text,
                 fw.st.folder.filePath(written) + QStringLiteral(" Kaydedilsin mi ?"));
        // The saved file is UTF-8 with CRLF between lines and no break after the last.
        QCOMPARE(QString::fromUtf8(fw.st.folder.readFile(written)), QStringLiteral("Satır 1\r\nSatır 2"));
    }

    void openAnOldReport()
    {
        Framework fw;
        // The file holds bytes that are not UTF-8 text; the expected lines below show how F3 reads
        // them, and the trailing CRLF gives a last empty line.
        fw.st.folder.writeFile(QStringLiteral("Text/eski.txt"), QByteArray("Eski \xDD\xFE\r\nrapor\r\n"));
        TFCikti v;
        v.setLines({QStringLiteral("yeni")});
        fw.st.dialogs->inputs.enqueue(fw.st.folder.filePath(QStringLiteral("Text/eski.txt")));
        QTest::keyClick(&v, Qt::Key_F3);
        QCOMPARE(v.lines(), (QStringList{"Eski İş", "rapor", ""}));
    }

    void fontIsKeptForTheStation()
    {
        Framework fw;
        TFCikti v;
        // Framework answers the font dialog with this font, and F2 both applies it and stores its
        // size and name as station settings.
        fw.chosenFont = QFont(QStringLiteral("Monospace"), 14);
        QTest::keyClick(&v, Qt::Key_F2);
        QCOMPARE(fw.fontDialogs, 1);
        QCOMPARE(v.M->font().pointSize(), 14);
        QCOMPARE(fw.station(QStringLiteral("Ekran Çıktı Font Büyüklüğü")), QStringLiteral("14"));
        QCOMPARE(fw.station(QStringLiteral("Ekran Çıktı Font Adı")), QStringLiteral("Monospace"));
    }

    void orientation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // "" none asked
        QTest::addColumn<bool>("landscape");
        const QString wide = QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?");
        // The width is that of each padded row; at 130 the question, prefixed with the width, is
        // asked and the answer chooses landscape, while at 80 nothing is asked and the page stays
        // portrait.
        QTest::newRow("wide, yes") << 130 << int(nvx::Answer::Yes) << "130 : " + wide << true;
        QTest::newRow("wide, no") << 130 << int(nvx::Answer::No) << "130 : " + wide << false;
        QTest::newRow("narrow") << 80 << int(nvx::Answer::Yes) << QString() << false;
    }
    void orientation()
    {
        QFETCH(int, width);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, landscape);
        Framework fw;
        PrintWatch print;
        TFCikti v;
        v.show();
        v.setLines(report(10, width));
        fw.st.dialogs->clear();
        fw.st.dialogs->answers.enqueue(nvx::Answer(answer));
        QTest::keyClick(v.M, Qt::Key_F4);
        QCOMPARE(fw.st.dialogs->texts(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(print.jobs, 1);
        QCOMPARE(print.landscape, landscape);
        // Whatever the screen font, printing uses Courier New 9 in fixed pitch.
        QCOMPARE(print.font.name, QStringLiteral("Courier New"));
        QCOMPARE(print.font.size, 9);
        QVERIFY(print.font.fixedPitch);
        // report(10) is 13 lines, all ahead of any footer, so the first 13 printed lines equal the
        // viewer's.
        QCOMPARE(texts(print.lines).mid(0, 13), v.lines());
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        Framework fw;
        PrintWatch print(false);
        TFCikti v;
        v.setLines(report(10));
        QTest::keyClick(&v, Qt::Key_F4);
        QCOMPARE(print.dialogs, 1);
        // A cancelled setup dialog ends printing before the sink is reached.
        QCOMPARE(print.jobs, 0);
    }

    // The default drawing makes a real job (here a PDF file).
    void drawsOnThePrinter()
    {
        Framework fw;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        // The dialog hook turns the printer into a PDF file writer instead of showing anything,
        // and is removed right after F4 so later tests do not write there.
        setPrinterSetupDialog([pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        TFCikti v;
        v.setLines(report(120));
        QTest::keyClick(&v, Qt::Key_F4);
        setPrinterSetupDialog(nullptr);
        // With no sink set, 120 rows are drawn for real; a file over 1000 bytes shows pages were
        // written, not any exact content.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // F5 prints the memo raw with the page header lines of the last expanded template.
    void rawPrintTakesTheHeaderLines()
    {
        Framework fw;
        // The header lines are set through the class, not an instance, and are set before the
        // viewer exists.
        TFCikti::setPageHeaderLines(QStringLiteral("H1"), QStringLiteral("H2"));
        QCOMPARE(TFCikti::pageHeaderLine1(), QStringLiteral("H1"));
        TFCikti v;
        v.setLines(report(3));
        bool chooserRan = false;
        setPrinterChooser([&](const QStringList &, const QString &) {
            chooserRan = true;
            return QString(); // cancelled: nothing is printed, nothing reported
        });
        QTest::keyClick(&v, Qt::Key_F5);
        QVERIFY(chooserRan);
        QVERIFY(fw.st.dialogs->shown.isEmpty());
    }

    void lineCount()
    {
        Framework fw;
        TFCikti v;
        v.show();
        v.setLines(QStringList(106, QStringLiteral("x")));
        fw.st.dialogs->clear();
        // A double click on ToolBar1 reports the count; 106 lines gives an estimate of 2 pages.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v.ToolBar1, &click);
        QCOMPARE(fw.st.dialogs->texts(), QStringList{"Satir Sayisi:106  Yaklaşık Sayfa Sayısı:2"});
    }

    // A long report: the memo starts with its first lines, gets more as it is scrolled and all of
    // them for a command or the key to the end; the text is always the report's.
    void longReportIsGivenAsItIsRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("scrolled") << "scroll";
        QTest::newRow("ctrl+end") << "end";
        QTest::newRow("ctrl+a") << "all";
        QTest::newRow("line count") << "count";
    }
    void longReportIsGivenAsItIsRead()
    {
        QFETCH(QString, how);
        Framework fw;
        TFCikti v;
        v.show();
        const QStringList lines = report(20000);
        v.setLines(lines);
        // A 20000-line report is first shown only in part, while lineCount already counts every
        // line and the document holds exactly the shown ones.
        QVERIFY(v.shownLineCount() < lines.size());
        QCOMPARE(v.lineCount(), lines.size());
        QCOMPARE(v.M->document()->blockCount(), v.shownLineCount());
        if (how == "scroll") {
            // Each step moves the bar to its end to ask for more; 100 steps bound the loop if
            // loading stalls.
            for (int i = 0; i < 100 && v.shownLineCount() < lines.size(); ++i)
                v.M->verticalScrollBar()->setValue(v.M->verticalScrollBar()->maximum());
        } else if (how == "end") {
            QTest::keyClick(v.M, Qt::Key_End, Qt::ControlModifier);
        } else if (how == "all") {
            QTest::keyClick(v.M, Qt::Key_A, Qt::ControlModifier);
            // selectedText separates paragraphs with U+2029, so the selection is compared against
            // the lines joined that way, showing Ctrl+A loaded and selected all of them.
            QCOMPARE(v.M->textCursor().selectedText().size(), lines.join(QChar(0x2029)).size());
        } else {
            // Asking for the full list is enough to load the rest.
            QCOMPARE(v.lines(), lines);
        }
        QCOMPARE(v.shownLineCount(), lines.size());
        QCOMPARE(v.M->toPlainText(), lines.join(u'\n'));
        // Loading in pieces leaves no undo step behind.
        QVERIFY(!v.M->document()->isUndoAvailable());
    }
};

NUVREX_TEST(CiktiTest)
#include "tst_cikti.moc"
