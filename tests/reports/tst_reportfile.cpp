// Report files: the built-in reports of both hosts, saving and loading, and the files refused.
#include "testcalls.h"
#include "testfolder.h"
#include "testregistry.h"

#include "core/forms/formregistry.h"
#include "platform/dialogs.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/reportforms.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <memory>

using namespace reports;

namespace {

using testsupport::refusalOf;

std::unique_ptr<ReportHostForm> host(const QString &cls)
{
    registerReportForms();
    return std::unique_ptr<ReportHostForm>(dynamic_cast<ReportHostForm *>(core::CreateFormByClass(cls)));
}

} // namespace

class TestReportFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a host class, so every test reading "cls" runs once per engine and the two
    // hosts are checked by the same code.
    void builtInsRoundTrip_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::newRow("first engine") << "TFFastReport";
        QTest::newRow("second engine") << "TFFastReport3";
    }
    // Saves the built-in report, loads that file into a second host, saves again and demands
    // identical bytes, so the writer must be deterministic and the reader must keep everything the
    // writer emits.
    void builtInsRoundTrip()
    {
        QFETCH(QString, cls);
        testsupport::TestFolder folder;
        auto h = host(cls);
        QVERIFY(h);
        const QString first = folder.filePath(QStringLiteral("first.xml"));
        const QString second = folder.filePath(QStringLiteral("second.xml"));
        h->SaveToFile(first);
        auto other = host(cls);
        // Clearing the second host's own built-in report first means the second file can only hold
        // what was loaded from the first.
        other->fr->report.clear();
        other->LoadFromFile(first);
        other->SaveToFile(second);
        const QByteArray a = folder.readFile(QStringLiteral("first.xml"));
        // The declaration and root prefix are pinned exactly; the engine attribute's value is left
        // open because it differs between the two classes.
        QVERIFY(a.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NuvrexReport version=\"1\" engine="));
        QCOMPARE(folder.readFile(QStringLiteral("second.xml")), a);
    }

    // The object names each host's built-in report must contain, one list per engine.
    void builtInNames_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("first engine") << "TFFastReport"
                                      << QStringList{"PHead", "Md", "PF", "Mf", "GH", "GroupFooter1", "Baslik",
                                                     "Unvan1", "MDate", "Memo2", "Memo1", "Memo3", "Picture1",
                                                     "Kosullar", "Memo4"};
        QTest::newRow("second engine") << "TFFastReport3"
                                       << QStringList{"Data", "Page1", "ReportTitle1", "Memo1", "Unvan1",
                                                      "PageHeader1", "Kosullar", "GroupHeader1", "GMemo", "Header1",
                                                      "MasterData1", "Memo4", "Footer1", "Memo3", "GroupFooter1",
                                                      "Memo2", "PageFooter1", "Memo36", "Yetkili", "Memo34", "Memo5"};
    }
    void builtInNames()
    {
        QFETCH(QString, cls);
        QFETCH(QStringList, names);
        auto h = host(cls);
        for (const QString &name : names) {
            // Each name is looked up twice: findObject with the exact spelling and HasObject with
            // the lowercased spelling, so HasObject has to match regardless of case.
            QVERIFY2(h->fr->report.findObject(name), qPrintable(name));
            QVERIFY2(h->HasObject(name.toLower()), qPrintable(name)); // any case
        }
        // "Yetkili" is in the second engine's list, so this shows HasObject wants the whole name
        // and does not match a longer name that starts with an existing one.
        QVERIFY(!h->HasObject(QStringLiteral("YetkiliAdi")));
    }

    void builtInTexts()
    {
        auto frf = host(QStringLiteral("TFFastReport"));
        // The cast is unchecked, so each name passed here must exist in the built-in report and be
        // a Memo.
        auto text = [](ReportHostForm &h, const QString &name) {
            return static_cast<Memo *>(h.fr->report.findObject(name))->text;
        };
        QCOMPARE(text(*frf, QStringLiteral("Baslik")), QStringLiteral("Report Name"));
        QCOMPARE(text(*frf, QStringLiteral("Memo2")), QStringLiteral("[PAGE#] / [TOTALPAGES]"));
        QCOMPARE(text(*frf, QStringLiteral("Memo1")), QStringLiteral("Listelenen : [COUNT()]"));
        QCOMPARE(static_cast<Memo *>(frf->fr->report.findObject(QStringLiteral("Memo3")))->highlight,
                 QStringLiteral("[LINE#] mod 2"));
        // The master band of the first engine is bound to the data slot named frDB, the first of
        // the slots listed by SlotNames.
        QCOMPARE(static_cast<Band *>(frf->fr->report.findObject(QStringLiteral("Md")))->slot, QStringLiteral("frDB"));
        auto fr3 = host(QStringLiteral("TFFastReport3"));
        QCOMPARE(text(*fr3, QStringLiteral("Memo1")), QStringLiteral("Report"));
        QCOMPARE(text(*fr3, QStringLiteral("Memo36")), QStringLiteral(" [Page#]"));
        // Takes the first page of the second engine's report, so its built-in report must have at
        // least one page.
        const ReportPage &page = *fr3->fr->report.pages.front();
        QCOMPARE(page.marginsMm, QMarginsF(10, 10, 10, 10));
        // The printable width is fractional, so it is rounded before comparing; it depends on both
        // the page size and the 10 mm margins checked above.
        QCOMPARE(qRound(page.printablePx().width()), 718);
        QVERIFY(!page.landscape);
    }

    // The PNG is encoded in memory so the test holds the exact bytes and can require that a save
    // and reload returns them unchanged rather than a re-encoded image.
    void pictureKeepsItsBytes()
    {
        testsupport::TestFolder folder;
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        folder.writeFile(QStringLiteral("LOGO/LOGO.PNG"), png);
        auto h = host(QStringLiteral("TFFastReport"));
        // The object is "Picture1" but is addressed as "picture1", so LoadPicture finds the target
        // regardless of case.
        h->LoadPicture(QStringLiteral("picture1"), folder.filePath(QStringLiteral("LOGO/LOGO.PNG")));
        h->SaveToFile(folder.filePath(QStringLiteral("pic.FRF")));
        auto other = host(QStringLiteral("TFFastReport"));
        other->LoadFromFile(folder.filePath(QStringLiteral("pic.FRF")));
        QCOMPARE(static_cast<Picture *>(other->fr->report.findObject(QStringLiteral("Picture1")))->data, png);
        // Loading a picture into an object that exists but is not a picture is refused, and the
        // message names that object.
        QCOMPARE(refusalOf([&] { h->LoadPicture(QStringLiteral("Baslik"), folder.filePath(QStringLiteral("LOGO/LOGO.PNG"))); }),
                 QStringLiteral("Baslik bir resim nesnesi değil."));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        QTest::newRow("newer version") << head + "<NuvrexReport version=\"2\" engine=\"FR3\">\n</NuvrexReport>\n"
                                       << " satır 2: rapor sürümü 2 desteklenmiyor (en çok 1)";
        QTest::newRow("unknown element")
            << head + "<NuvrexReport version=\"1\" engine=\"FR3\">\n <Page name=\"Page1\">\n  <Band name=\"B\" kind=\"MasterData\">\n"
                      "   <BarCode name=\"X\"/>\n  </Band>\n </Page>\n</NuvrexReport>\n"
            << " satır 5: bilinmeyen öğe <BarCode>";
        QTest::newRow("unknown band kind")
            << head + "<NuvrexReport version=\"1\" engine=\"FR3\">\n <Page name=\"Page1\">\n  <Band name=\"B\" kind=\"Overlay\"/>\n"
                      " </Page>\n</NuvrexReport>\n"
            << " satır 4: bilinmeyen bant türü \"Overlay\"";
        // A well-formed file whose root is not the report element is refused, with the root
        // element's name in the message.
        QTest::newRow("other root") << head + "<html/>\n" << " satır 2: rapor dosyası değil (<html>)";
        // This row and the next two show that a number attribute must parse and be finite: a word,
        // nan and -inf are all refused with the same wording.
        QTest::newRow("bad number")
            << head + "<NuvrexReport version=\"1\" engine=\"FRF\">\n <Page name=\"Page1\" width=\"geniş\"/>\n</NuvrexReport>\n"
            << " satır 3: width=\"geniş\" bir sayı değil";
        QTest::newRow("not a number")
            << head + "<NuvrexReport version=\"1\" engine=\"FRF\">\n <Page name=\"Page1\">\n  <Band name=\"B\" kind=\"MasterData\" height=\"nan\"/>\n"
                      " </Page>\n</NuvrexReport>\n"
            << " satır 4: height=\"nan\" bir sayı değil";
        QTest::newRow("infinite") << head + "<NuvrexReport version=\"1\" engine=\"FRF\">\n <Page name=\"Page1\" top=\"-inf\"/>\n</NuvrexReport>\n"
                                  << " satır 3: top=\"-inf\" bir sayı değil";
        QTest::newRow("bad colour")
            << head + "<NuvrexReport version=\"1\" engine=\"FR3\">\n <Page name=\"Page1\">\n  <Band name=\"B\" kind=\"MasterData\">\n"
                      "   <Memo name=\"M\" color=\"morumsu\"/>\n  </Band>\n </Page>\n</NuvrexReport>\n"
            << " satır 5: color=\"morumsu\" bir renk değil";
        // A version that is not a number gets its own message, distinct from the one for a number
        // above the supported maximum.
        QTest::newRow("version not a number") << head + "<NuvrexReport version=\"bir\" engine=\"FR3\"/>\n"
                                              << " satır 2: geçersiz rapor sürümü \"bir\"";
        // A second root element is caught by the XML parser itself, and the parser's own text
        // follows the line number.
        QTest::newRow("element after the root")
            << head + "<NuvrexReport version=\"1\" engine=\"FR3\"/>\n<NuvrexReport version=\"1\" engine=\"FR3\"/>\n"
            << " satır 3: XML hatası: Extra content at end of document.";
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, reason);
        testsupport::TestFolder folder;
        // Each row's bytes are written to the same place, so one row never sees a file left by
        // another row.
        folder.writeFile(QStringLiteral("FR3/X.FR3"), xml);
        const QString path = folder.filePath(QStringLiteral("FR3/X.FR3"));
        auto h = host(QStringLiteral("TFFastReport3"));
        // The expected message is the full path joined directly to the row's reason, which is why
        // every reason begins with a space.
        QCOMPARE(refusalOf([&] { h->LoadFromFile(path); }), path + reason);
        // The report loaded before stays whole.
        QVERIFY(h->HasObject(QStringLiteral("MasterData1")));
    }

    // Elements nested 100, 10,000 and 1,000,000 deep inside a memo: refused with the line.
    void nestedElements_data()
    {
        // Depths from small to very large all expect the same refusal, so nesting inside a memo is
        // refused at its first child rather than read down to its end.
        QTest::addColumn<int>("depth");
        QTest::newRow("100") << 100;
        QTest::newRow("10,000") << 10000;
        QTest::newRow("1,000,000") << 1000000;
    }
    void nestedElements()
    {
        QFETCH(int, depth);
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NuvrexReport version=\"1\" engine=\"FRF\">\n"
                               "<Page name=\"P\">\n<Band name=\"B\" kind=\"MasterData\">\n<Memo name=\"M\">"
            + QByteArray("<b>").repeated(depth) + QByteArray("</b>").repeated(depth) + "</Memo></Band></Page></NuvrexReport>\n";
        // reportFromXml is called without a host; its third argument is the name placed at the
        // front of the message.
        Report r;
        QCOMPARE(refusalOf([&] { reportFromXml(xml, r, QStringLiteral("X.FRF")); }),
                 QStringLiteral("X.FRF satır 5: XML hatası: Expected character data."));
    }

    // Reading and writing refuse with the path and the reason; a failed save leaves the old file.
    void fileErrorsRefused()
    {
        testsupport::TestFolder folder;
        auto h = host(QStringLiteral("TFFastReport3"));
        const QString missing = folder.filePath(QStringLiteral("FR3/Yok.FR3"));
        // Only the prefix is compared because the rest of the message is the system's own error
        // text.
        QVERIFY(refusalOf([&] { h->LoadFromFile(missing); }).startsWith(missing + QStringLiteral(" okunamadı: ")));
        const QString nowhere = folder.filePath(QStringLiteral("YokKlasor/X.FR3"));
        QVERIFY(refusalOf([&] { h->SaveToFile(nowhere); }).startsWith(nowhere + QStringLiteral(" yazılamadı: ")));
        // After the refused save nothing exists at the target path.
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    // The file is cut just before the master band, so it ends in the middle of the report, and the
    // error must carry the line where the input stops.
    void truncatedFileRefusedWithLine()
    {
        testsupport::TestFolder folder;
        auto h = host(QStringLiteral("TFFastReport3"));
        const QByteArray whole = reportToXml(h->fr->report);
        // The built-in report must contain a band named MasterData1, as checked in builtInNames,
        // for the cut to land inside the document.
        const QByteArray cut = whole.left(whole.indexOf("<Band name=\"MasterData1\""));
        folder.writeFile(QStringLiteral("FR3/X.FR3"), cut);
        const QString path = folder.filePath(QStringLiteral("FR3/X.FR3"));
        const QString error = refusalOf([&] { h->LoadFromFile(path); });
        const QString line = QString::number(cut.count('\n') + 1);
        QVERIFY2(error.startsWith(path + QStringLiteral(" satır ") + line + QStringLiteral(": XML hatası: ")), qPrintable(error));
    }

    // Attributes the reader does not know, on the root, a variable, the page, the band and the
    // memo, are skipped, while the known ones still load.
    void unknownAttributesIgnored()
    {
        testsupport::TestFolder folder;
        folder.writeFile(QStringLiteral("FRF/Y.FRF"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NuvrexReport version=\"1\" engine=\"FRF\" future=\"x\">\n"
                         " <Variables>\n  <Variable name=\"SQLD\" value=\"SELECT 1\" scope=\"report\"/>\n"
                         "  <Variable name=\"BOS\" value=\"\"/>\n </Variables>\n"
                         " <Page name=\"Page1\" gutter=\"3\">\n  <Band name=\"Md\" kind=\"MasterData\" height=\"18\" slot=\"frDB\" keep=\"1\">\n"
                         "   <Memo name=\"M\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" glow=\"1\">[frDB.\"A\"]</Memo>\n"
                         "  </Band>\n </Page>\n</NuvrexReport>\n");
        auto h = host(QStringLiteral("TFFastReport"));
        h->LoadFromFile(folder.filePath(QStringLiteral("FRF/Y.FRF")));
        QCOMPARE(h->fr->report.kind, ReportKind::FRF);
        // The variable was written as "SQLD" and is found as "sqld", so variable lookup ignores
        // case.
        QVERIFY(h->HasVariable(QStringLiteral("sqld")));
        QCOMPARE(h->Variable(QStringLiteral("SQLD")), QStringLiteral("SELECT 1"));
        // A variable with an empty value is there; one never defined is not.
        QVERIFY(h->HasVariable(QStringLiteral("BOS")));
        QVERIFY(!h->HasVariable(QStringLiteral("MFIELD")));
        // The memo's element text, quotes included, becomes its text unchanged.
        QCOMPARE(static_cast<Memo *>(h->fr->report.findObject(QStringLiteral("M")))->text, QStringLiteral("[frDB.\"A\"]"));
        // "Baslik" belongs to the first engine's built-in report; its absence shows loading
        // replaces the current report instead of merging into it.
        QVERIFY(!h->HasObject(QStringLiteral("Baslik")));
    }
};

NUVREX_TEST(TestReportFile)
#include "tst_reportfile.moc"
