// Raw printing through a private spooler: the bytes that reach the printer's backend.
#include "core/textreport/print/rawprint.h"
#include "core/textreport/print/spoolfile.h"
#include "core/textreport/print/tfdoscikti.h"
#include "core/textreport/print/tranprn.h"
#include "platform/dialogs.h"
#include "platform/print/printers.h"
#include "platform/scripteddialogs.h"
#include "testfolder.h"
#include "testregistry.h"
#include "testspooler.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace core;

namespace {

// Builds n lines zero-padded to three digits, so numbered(120) runs from "L000" to "L119" and
// every line has the same width.
QStringList numbered(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

// Rebuilds the bytes the spooler should capture: each line converted to Latin-1 and followed by CR
// LF. This covers the ASCII text and the single control characters the tests append.
QByteArray crlf(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

// This is four code bytes followed by 14 spaces, 18 bytes in all. It matches what
// DecodePrinterCodes returns in the template tests, and it shows up at the start of the second
// part of a bill.
const QByteArray kPaperStation = QByteArray("\x1b" "c0\x04") + QByteArray(14, ' ');

} // namespace

// One private spooler with four queues serves every test. Each test gets fresh scripted dialogs, a
// fresh chooser and cleared captures.
class RawPrintTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;
    std::unique_ptr<testsupport::TestFolder> m_folder;
    std::shared_ptr<nvx::ScriptedDialogs> m_dialogs;
    std::shared_ptr<nvx::Dialogs> m_old;
    // This counts how many times the printer chooser installed in init() was asked for a printer.
    int m_choices = 0;
    // RAW1 becomes the default queue. MUTFAK1 and MUTFAK2 both contain "MUTFAK", which the
    // name-matching test relies on.
    const QStringList m_queues = {"RAW1", "MUTFAK1", "MUTFAK2", "BILL"};

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<testsupport::TestFolder>();
        m_spooler = std::make_unique<testsupport::TestSpooler>();
        QString error;
        // The test case is skipped when cupsd is missing, after the folder and spooler objects
        // already exist. cleanupTestCase resets them either way.
        if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
            QSKIP("cupsd is not installed");
        QVERIFY2(m_spooler->start(&error), qPrintable(error));
        for (const QString &q : m_queues)
            QVERIFY2(m_spooler->addQueue(q, &error), qPrintable(error));
        QVERIFY(m_spooler->setDefaultQueue(QStringLiteral("RAW1")));
    }
    void cleanupTestCase()
    {
        m_spooler.reset();
        m_folder.reset();
    }
    void init()
    {
        // The previous dialogs object is kept so cleanup() can put it back.
        m_dialogs = std::make_shared<nvx::ScriptedDialogs>();
        m_old = nvx::setDialogs(m_dialogs);
        m_choices = 0;
        // The chooser goes through nvx::dialogs().chooseItem, so a test answers it by queueing an
        // index in m_dialogs->inputs. A preselected name that is not listed gives index -1, and a
        // negative answer returns an empty name.
        setPrinterChooser([this](const QStringList &printers, const QString &pre) {
            ++m_choices;
            const int i = nvx::dialogs().chooseItem(QStringLiteral("Yazici Seçimi"), printers, printers.indexOf(pre));
            return i >= 0 ? printers.at(i) : QString();
        });
        for (const QString &q : m_queues)
            m_spooler->clearCaptured(q);
    }
    void cleanup()
    {
        // Removing the chooser and restoring the old dialogs keeps one test's script from leaking
        // into the next.
        setPrinterChooser(nullptr);
        nvx::setDialogs(m_old);
    }

    void printerList()
    {
        const QStringList names = nvx::printerNames();
        for (const QString &q : m_queues)
            QVERIFY(names.contains(q));
        QCOMPARE(nvx::defaultPrinterName(), QStringLiteral("RAW1"));
    }

    void choiceDialog()
    {
        TFDosCikti d;
        QCOMPARE(d.objectName(), QStringLiteral("FDosCikti"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Yazici Seçimi"));
        QCOMPARE(d.findChild<QLabel *>("LPrinter")->text(), QStringLiteral("Lütfen &Yaziciyi Seçiniz :"));
        QVERIFY(d.findChild<QPushButton *>("BitBtn1")->isDefault());
        QCOMPARE(d.findChild<QPushButton *>("BtnVazgec")->text(), QStringLiteral("&Vazgeç"));
        // "YOK" names no queue, so the combo falls back to the spooler's default.
        d.setPrinters(nvx::printerNames(), QStringLiteral("YOK"));
        QCOMPARE(d.printerName(), QStringLiteral("RAW1")); // the spooler's default
        d.setPrinters(nvx::printerNames(), QStringLiteral("MUTFAK2"));
        QCOMPARE(d.findChild<QComboBox *>("PCB")->currentText(), QStringLiteral("MUTFAK2"));
    }

    void twoLinesWithDefaults()
    {
        // The two header lines and the settings are empty, so the defaults apply. The text is
        // encoded one byte per character, byte 0f follows the first line, every line ends 0d 0a,
        // and a final line holds only 0c.
        QVERIFY(PrintDos({QStringLiteral("AB"), QStringLiteral("ÇŞ")}, QStringLiteral("RAW1"), {}, {}, {}));
        QCOMPARE(m_spooler->waitForBytes(QStringLiteral("RAW1")).toHex(' '),
                 QByteArray("41 42 0f 0d 0a 80 9e 0d 0a 0c 0d 0a"));
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void pagesRepeatHeaderLines()
    {
        // Default settings break pages at output positions 54 and 108, counting the inserted
        // header lines. The second break therefore lands on "L106", as checked at the end.
        QVERIFY(PrintDos(numbered(120), QStringLiteral("RAW1"), QStringLiteral("H1"), QStringLiteral("H2"), {}));
        QStringList expected = numbered(120);
        expected[0] += QChar(15);
        expected[54] += QChar(12); // position 54
        // Inserting H2 and then H1 at the same index leaves H1 first, right after the line that
        // carries the form feed.
        expected.insert(55, QStringLiteral("H2"));
        expected.insert(55, QStringLiteral("H1"));
        expected[108] += QChar(12); // position 108, header lines included
        expected.insert(109, QStringLiteral("H2"));
        expected.insert(109, QStringLiteral("H1"));
        // The closing form feed comes as a line of its own, as in the two-line test.
        expected << QString(QChar(12));
        QCOMPARE(expected.at(108), QString(QStringLiteral("L106") + QChar(12)));
        QCOMPARE(m_spooler->waitForBytes(QStringLiteral("RAW1")), crlf(expected));
    }

    void longBillInTwoParts()
    {
        RawPrintSettings s;
        s.longBillRoutine = true;
        // BILL is matched by name, so no chooser is asked. The job is split into two spool jobs,
        // with an operator message shown between them.
        QVERIFY(OutputToDosPrinter(numbered(50), QStringLiteral("BILL"), {}, {}, QStringLiteral("adisyon.rpf"), s));
        const QByteArray bytes = m_spooler->waitForBytes(QStringLiteral("BILL"), 2);
        QCOMPARE(m_spooler->capturedJobs(QStringLiteral("BILL")), 2);
        // The first part holds L000 to L040, which is 41 lines, because the bill's first break
        // falls at index 40.
        QStringList first = numbered(41);
        first[0] += QChar(15);
        QByteArray part1 = crlf(first);
        // Chopping the last CR LF makes the form feed follow "L040" directly, with nothing after
        // it in that job.
        part1.chop(2);
        part1 += '\x0c';
        // The second part starts with the paper-station code, then one CR LF plus eleven more,
        // then the remaining lines L041 to L049, ending in a bare form feed.
        QByteArray part2 = kPaperStation + "\r\n" + QByteArray("\r\n").repeated(11)
            + crlf(numbered(50).mid(41)) + "\x0c";
        QCOMPARE(bytes, part1 + part2);
        QCOMPARE(m_dialogs->texts(), QStringList({"2. Adisyonu Taktiktan Sonra TAMAM a basiniz..."}));
        QCOMPARE(m_choices, 0);
    }

    void longBillInOneJob()
    {
        RawPrintSettings s;
        // With billInParts off, the same break goes into a single job. The form feed is followed
        // directly by the paper-station code, and no message is shown.
        s.billInParts = false;
        QVERIFY(PrintBillDos(numbered(50), QStringLiteral("BILL"), {}, {}, s));
        const QByteArray bytes = m_spooler->waitForBytes(QStringLiteral("BILL"));
        QVERIFY(bytes.contains(QByteArray("L040\x0c") + kPaperStation + "\r\nL041"));
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void nameContainedInTwoQueuesTakesTheLater()
    {
        // "MUTFAK" is contained in both MUTFAK1 and MUTFAK2. The job goes to MUTFAK2, MUTFAK1 gets
        // nothing, and the chooser is never asked.
        QVERIFY(OutputToDosPrinter({QStringLiteral("SIPARIS")}, QStringLiteral("MUTFAK"), {}, {},
                                   QStringLiteral("SIPARIS.RPF"), {}));
        QVERIFY(m_spooler->waitForBytes(QStringLiteral("MUTFAK2")).startsWith("SIPARIS"));
        QCOMPARE(m_spooler->capturedJobs(QStringLiteral("MUTFAK1")), 0);
        QCOMPARE(m_choices, 0);
    }

    void unknownNameAsks()
    {
        const QStringList printers = nvx::printerNames();
        // The answer is queued as the index of MUTFAK1 in the same list the chooser receives, so
        // the index stays right whatever order the spooler reports.
        m_dialogs->inputs.enqueue(int(printers.indexOf(QStringLiteral("MUTFAK1"))));
        QVERIFY(OutputToDosPrinter({QStringLiteral("X")}, QStringLiteral("YOK"), {}, {}, QStringLiteral("A.RPF"), {}));
        QCOMPARE(m_choices, 1);
        QVERIFY(m_spooler->waitForBytes(QStringLiteral("MUTFAK1")).startsWith("X"));
        // Cancelled: nothing printed, nothing said.
        QVERIFY(!OutputToDosPrinter({QStringLiteral("X")}, QString(), {}, {}, QStringLiteral("A.RPF"), {}));
        QCOMPARE(m_choices, 2);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void missingQueueFailsWithMessage()
    {
        // PrintDos reports the missing queue through the dialogs with the writer's error text.
        QVERIFY(!PrintDos({QStringLiteral("X")}, QStringLiteral("YOK"), {}, {}, {}));
        QCOMPARE(m_dialogs->texts(), QStringList({"Error:OpenPrinter!"}));
    }

    void writerEventsReplaceMessages()
    {
        TTranPrn w;
        QString seen;
        // With an OnOpenFileError handler set, a missing input file calls the handler instead of
        // showing a message. lastError() still holds the text.
        w.OnOpenFileError = [&](TTranPrn *) { seen = QStringLiteral("file"); };
        w.PrinterName = QStringLiteral("RAW1");
        w.FileName = m_folder->filePath(QStringLiteral("none.txt"));
        QVERIFY(!w.PrintFile());
        QCOMPARE(seen, QStringLiteral("file"));
        QCOMPARE(w.lastError(), QStringLiteral("Error:OpenFile!"));
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void busySpoolFileIsSkipped()
    {
        // Spool files are named Temp/Dokum<n>.Txt. A file still held by one SpoolFile is skipped,
        // so b takes the next number.
        SpoolFile a, b;
        QVERIFY(a.write("a"));
        QVERIFY(b.write("b"));
        QVERIFY(a.path().endsWith(QStringLiteral("Temp/Dokum0.Txt")));
        QVERIFY(b.path().endsWith(QStringLiteral("Temp/Dokum1.Txt")));
        a.release();
        SpoolFile c;
        QVERIFY(c.write("c"));
        // Once a is released, its name Dokum0 is free and c takes it again.
        QVERIFY(c.path().endsWith(QStringLiteral("Dokum0.Txt")));
    }

    // A spool file taken again holds the new printout only, however long the one before it was.
    void spoolFileHoldsOnlyTheLastPrintout_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("shorter") << QByteArray(5000, 'x') << QByteArray("kisa\r\n");
        QTest::newRow("longer") << QByteArray("kisa") << QByteArray(3000, 'y');
        QTest::newRow("same length") << QByteArray("abcd") << QByteArray("wxyz");
        QTest::newRow("empty") << QByteArray("abcd") << QByteArray();
    }
    void spoolFileHoldsOnlyTheLastPrintout()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        SpoolFile spool;
        QVERIFY(spool.write(before));
        QVERIFY(spool.write(after));
        // The path is read before release(), and the file is read back from disk afterwards. The
        // "shorter" and "empty" rows show that the earlier longer content is cut away, not
        // overwritten in place.
        const QString path = spool.path();
        spool.release();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }
};

NUVREX_TEST(RawPrintTest)
#include "tst_rawprint.moc"
