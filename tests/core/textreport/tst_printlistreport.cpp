// The text-report engine's entry: output kinds, the bill rule of the point of sale, the outputs
// it routes to, and failures that must reach the caller.
#include "coretest.h"
#include "testlauncher.h"
#include "testregistry.h"
#include "viewerwatch.h"
#include "testspooler.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/textreport/outputkind.h"
#include "core/textreport/print/rawprint.h"
#include "core/textreport/printlistreport.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "core/textreport/viewer/tfcikti.h"
#include "core/textreport/xmloutput.h"
#include "platform/launcher.h"
#include "platform/station.h"
#include "platform/text/codepage.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace core;

// Lets QTest columns and QFETCH carry ListOutput values.
Q_DECLARE_METATYPE(core::ListOutput)

namespace {

using coretest::kFileIni;
// Two header slots, an underline and a detail line. [|2ADET  ] prints ADET with two decimals on
// the right, so 2 becomes 2,00 and 1.5 becomes 1,50 in kBillLines.
const QByteArray kBill = " Adisyon: [FISCOUNTER]\r\n Masa   : [MASANO  ]\r\n----------------\r\n"
                         "{[URUNKODU  ] [|2ADET  ]}\r\n";

// A station on the file engine with the framework module, one bill with two lines and the
// bill template.
struct Till {
    Till()
    {
        // The computer name is fixed to KASA1 before the module is created, and the destructor
        // clears it again.
        nvx::setComputerNameOverride(QStringLiteral("KASA1"));
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        st.folder.writeFile(QStringLiteral("Tsr/ADISYON.RPF"), kBill);
        // The module is created only after Database.ini and the template are in place, and the
        // inserts below go through its FSDM->DB.
        module = std::make_unique<TFSDM>();
        FillTemplateContext();
        // Bill 7 has two lines, ÇAY with 2 and SU with 1.5, which the detail reads back in COUNTER
        // order.
        FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,MASANO) VALUES (7,'A1')"));
        FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET) VALUES (7,'ÇAY',2)"));
        FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET) VALUES (7,'SU',1.5)"));
        header.CommandText = QStringLiteral("SELECT * FROM ADISYON WHERE FISCOUNTER=7");
        header.Open();
        detail.CommandText = QStringLiteral("SELECT URUNKODU,ADET FROM ADSSATIR WHERE FISCOUNTER=7 ORDER BY COUNTER");
        detail.Open();
        // Messages raised during setup are cleared, so each test sees only its own.
        st.dialogs->clear();
    }
    ~Till()
    {
        // templateContext is global and was filled by FillTemplateContext. Resetting it keeps one
        // test's settings from reaching the next.
        templateContext() = TemplateContext();
        nvx::setComputerNameOverride(QString());
    }
    // Members are destroyed in reverse order: the datasets first, then the module, then the
    // station with its folder.
    coretest::Station st;
    std::unique_ptr<TFSDM> module;
    TDDSet header;
    TDDSet detail;
};

// The records, the closing underline and the totals line (no summed column: blanks).
const QStringList kBillLines = {" Adisyon: 7           ", " Masa   : A1        ", "----------------",
                                " ÇAY                2,00 ", " SU                 1,50 ", " =======================",
                                QString(25, u' '), " "};

using coretest::ViewerWatch;

} // namespace

class PrintListReportTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;

private slots:
    void initTestCase()
    {
        // The spooler serves one BILL queue for the whole class. It can be null, and then the
        // printing tests skip.
        m_spooler = testsupport::startSpoolerWithQueues({QStringLiteral("BILL")});
    }
    void cleanupTestCase() { m_spooler.reset(); }
    // The printer chooser, the password check and the captured BILL jobs outlive a single test, so
    // each test starts without them.
    void cleanup()
    {
        setPrinterChooser(nullptr);
        setNamedPasswordCheck(nullptr);
        if (m_spooler)
            m_spooler->clearCaptured(QStringLiteral("BILL"));
    }

    void kindTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("listKind");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("directRaw");
        QTest::addColumn<QString>("folioKind");
        QTest::addColumn<ListOutput>("expected");
        // d and f are the usual settings: direct raw output on ("1") and folio output kind "0".
        const QString d = QStringLiteral("1");
        const QString f = QStringLiteral("0");
        // order tickets and bills
        QTest::newRow("bill raw by default even with Excel") << "ADISYON.RPF" << 2 << 8 << d << f << ListOutput::RawPrinter;
        QTest::newRow("bill to the viewer when switched off") << "ADISYON.RPF" << 2 << 8 << "0" << f << ListOutput::TextViewer;
        // List kind 9 prints raw even with direct output off.
        QTest::newRow("kind 9 prints raw anyway") << "ADISYON.RPF" << 9 << 8 << "0" << f << ListOutput::RawPrinter;
        // In module 1 the direct-output switch does not apply, so the ticket is shown.
        QTest::newRow("other modules show it") << "Siparis.rpf" << 3 << 1 << d << f << ListOutput::TextViewer;
        // Template names are matched without regard to case.
        QTest::newRow("lower-case name") << "siparis.rpf" << 0 << 8 << d << f << ListOutput::RawPrinter;
        // folio and invoice templates follow their own station setting
        QTest::newRow("invoice to Excel") << "OZFAT.RPF" << 9 << 8 << d << "3" << ListOutput::Spreadsheet;
        QTest::newRow("folio raw") << "TCIN.RPF" << 0 << 8 << "0" << "1" << ListOutput::RawPrinter;
        QTest::newRow("folio Windows shows") << "XFFATURA.RPF" << 9 << 8 << d << "2" << ListOutput::TextViewer;
        QTest::newRow("folio to a file") << "TCIN.RPF" << 0 << 8 << d << "4" << ListOutput::TextFile;
        QTest::newRow("folio unknown") << "TCIN.RPF" << 0 << 8 << d << "7" << ListOutput::None;
        // lists
        QTest::newRow("list 0") << "FMUSTERI.Lst" << 0 << 8 << d << f << ListOutput::TextViewer;
        QTest::newRow("list 1") << "FMUSTERI.Lst" << 1 << 8 << d << f << ListOutput::DesignedReport;
        QTest::newRow("list 2") << "FMUSTERI.Lst" << 2 << 8 << d << f << ListOutput::Spreadsheet;
        QTest::newRow("list 3") << "FMUSTERI.Lst" << 3 << 8 << d << f << ListOutput::TextFile;
        QTest::newRow("list 4") << "FMUSTERI.Lst" << 4 << 8 << d << f << ListOutput::EditTemplate;
        QTest::newRow("list 5") << "FMUSTERI.Lst" << 5 << 8 << d << f << ListOutput::ListDesign;
        QTest::newRow("list 9 prints nothing") << "FMUSTERI.Lst" << 9 << 8 << d << f << ListOutput::None;
        QTest::newRow("list 7") << "FMUSTERI.Lst" << 7 << 8 << d << f << ListOutput::None;
        // query reports and other templates
        QTest::newRow("report 0") << "SATIS.RPR" << 0 << 8 << d << f << ListOutput::TextViewer;
        QTest::newRow("report 4 nothing") << "SATIS.RPR" << 4 << 8 << d << f << ListOutput::None;
        QTest::newRow("report 5 XML") << "SATIS.RPR" << 5 << 8 << d << f << ListOutput::XmlFile;
        QTest::newRow("template 9 raw") << "ETIKET.SBL" << 9 << 8 << d << f << ListOutput::RawPrinter;
        QTest::newRow("template 3 file") << "ETIKET.SBL" << 3 << 8 << d << f << ListOutput::TextFile;
    }
    void kindTable()
    {
        QFETCH(QString, name);
        QFETCH(int, listKind);
        QFETCH(int, module);
        QFETCH(QString, directRaw);
        QFETCH(QString, folioKind);
        QFETCH(ListOutput, expected);
        TemplateContext ctx;
        ctx.moduleNumber = module;
        // getParam answers only the direct-output switch and getStationParam only the folio
        // setting; every other lookup gets its default.
        ctx.getParam = [&](const QString &s, const QString &k, const QString &def) {
            return s == u"Yazici" && k == u"Siparis ve Adisyon Direk Dos Ciktisi Ver" ? directRaw : def;
        };
        ctx.getStationParam = [&](const QString &s, const QString &k, const QString &def) {
            return s == u"Printer" && k.startsWith(u"Folyo ve Fatura") ? folioKind : def;
        };
        // The kind worked out from the name and the list kind is then mapped to an output.
        QCOMPARE(listOutputFor(name, templateOutputKind(name, listKind, ctx), ctx), expected);
    }

    void codePageFromStation_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("expected");
        // Each row gives the bytes that ÇŞ converts to. No setting and an unknown name both give
        // the same bytes, while the named CP1254 gives others.
        QTest::newRow("default") << QString() << QByteArray("\x80\x9e");
        QTest::newRow("named") << "CP1254" << QByteArray("\xc7\xde");
        QTest::newRow("unknown falls back") << "KOD999" << QByteArray("\x80\x9e");
    }
    void codePageFromStation()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, expected);
        TemplateContext ctx;
        ctx.getStationParam = [&](const QString &, const QString &k, const QString &def) {
            // Only the code page key is answered, and only when the row supplies a setting.
            return k == u"DOS Çıktı Kod Sayfası" && !setting.isEmpty() ? setting : def;
        };
        RawPrintSettings s = RawPrintSettings::fromContext(ctx);
        // Both flags are cleared, so value(0) holds only the converted characters.
        s.condensed = false;
        s.formFeedAtEnd = false;
        QCOMPARE(pageDosLines({QStringLiteral("ÇŞ")}, {}, {}, s, false).value(0), expected);
    }

    void billGoesRawInModule8()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        Till till;
        ListOutputKind = 2; // the list forms' choice does not apply to bills
        QVERIFY(PrintListReport(QStringLiteral("ADISYON.RPF"), &till.header, &till.detail, QStringLiteral("BILL")));
        QByteArray expected;
        // Each line is converted to CP857 and ends in CR LF. The first line also carries one
        // control byte before its CR LF, and a final line of one control byte closes the job.
        for (int i = 0; i < kBillLines.size(); ++i)
            expected += nvx::toCodePage(kBillLines.at(i), "CP857") + (i == 0 ? "\x0f\r\n" : "\r\n");
        expected += "\x0c\r\n";
        QCOMPARE(m_spooler->waitForBytes(QStringLiteral("BILL")), expected);
        QVERIFY(till.st.dialogs->shown.isEmpty());
        QCOMPARE(till.detail.RecNo(), 1); // the detail is back on its first record
    }

    void billGoesToTheViewerWhenSwitchedOff()
    {
        Till till;
        // With direct output switched off in the parameters, the bill goes to the read-only FCikti
        // viewer and shows the same lines a raw job would carry.
        SetParam(QStringLiteral("Yazici"), QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver"), QStringLiteral("0"));
        ViewerWatch viewer;
        QVERIFY(PrintListReport(QStringLiteral("ADISYON.RPF"), &till.header, &till.detail, QStringLiteral("BILL")));
        QVERIFY(viewer.shown);
        QCOMPARE(viewer.name, QStringLiteral("FCikti"));
        QCOMPARE(viewer.caption, QStringLiteral("ADISYON.RPF"));
        QVERIFY(viewer.readOnly);
        QCOMPARE(viewer.lines, kBillLines);
        // Without a spooler there is no job count to check.
        if (m_spooler)
            QCOMPARE(m_spooler->capturedJobs(QStringLiteral("BILL")), 0);
    }

    void failedPrintIsReported()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        Till till;
        // The BILL queue is the only one started, so neither YOK nor the chooser's GONE exists.
        // The call fails and shows one error.
        setPrinterChooser([](const QStringList &, const QString &) { return QStringLiteral("GONE"); });
        QVERIFY(!PrintListReport(QStringLiteral("ADISYON.RPF"), &till.header, &till.detail, QStringLiteral("YOK")));
        QCOMPARE(till.st.dialogs->shown.size(), 1);
        QCOMPARE(till.st.dialogs->shown.first().kind, nvx::MsgKind::Error);
    }

    void cancelledPrinterChoicePrintsNothing()
    {
        Till till;
        // No printer is named and the chooser answers with nothing, so the call fails without a
        // message.
        setPrinterChooser([](const QStringList &, const QString &) { return QString(); });
        QVERIFY(!PrintListReport(QStringLiteral("ADISYON.RPF"), &till.header, &till.detail, QString()));
        QVERIFY(till.st.dialogs->shown.isEmpty());
    }

    void missingTemplateIsReported()
    {
        Till till;
        // YOK.RPF was never written to Tsr.
        QVERIFY(!PrintListReport(QStringLiteral("YOK.RPF"), &till.header, &till.detail, QStringLiteral("BILL")));
        QCOMPARE(till.st.dialogs->shown.size(), 1);
        QVERIFY(till.st.dialogs->lastText().endsWith(QStringLiteral("YOK.RPF Form Dosyasi Bulunamadi")));
    }

    void reportToExcelNeverLoadsTheTemplate()
    {
        Till till;
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        ListOutputKind = 2;
        // The detail serves as header too. With kind 2 the report goes to a spreadsheet straight
        // from it, and the absent YOK.RPR is never read.
        const bool ok = PrintListReport(QStringLiteral("YOK.RPR"), &till.detail, &till.detail);
        // The launcher is restored before the checks, because a failing QVERIFY returns at once
        // and would leave it installed.
        nvx::setLauncher(old);
        QVERIFY(ok);
        QVERIFY(till.st.dialogs->shown.isEmpty()); // no missing-template message
        QCOMPARE(launcher->opened.size(), 1);
        QVERIFY(launcher->opened.first().endsWith(QStringLiteral("/Temp/YOK.RPR.xlsx")));
    }

    void sqlLineFeedsTheXmlFile()
    {
        Till till;
        // The template's second line holds the SQL, after the line of ">". Only ÇAY has ADET >= 2,
        // so one row is expected.
        till.st.folder.writeFile(QStringLiteral("Tsr/SATIS.RPR"),
                                 ">>>>>>>>>>>>>>>\r\nSELECT URUNKODU,ADET FROM ADSSATIR WHERE ADET>=2\r\n{[URUNKODU  ]}\r\n");
        ListOutputKind = 5;
        // No datasets are given, so the records come from the template's own query. Kind 5 writes
        // them to XMLDosya.XML in the station folder.
        QVERIFY(PrintListReport(QStringLiteral("SATIS.RPR"), nullptr, nullptr));
        const QByteArray xml = till.st.folder.readFile(QStringLiteral("XMLDosya.XML"));
        QVERIFY(xml.contains("<s:AttributeType name=\"URUNKODU\" rs:number=\"1\">"));
        // ADET is declared as float, yet ÇAY's 2 is written as "2".
        QVERIFY(xml.contains("<s:datatype dt:type=\"float\"/>"));
        QCOMPARE(xml.count("<z:row "), 1);
        QVERIFY(xml.contains("<z:row URUNKODU=\"ÇAY\" ADET=\"2\"/>"));
        QVERIFY(till.st.dialogs->shown.isEmpty());
    }

    void xmlNamesValuesAndNulls()
    {
        MemoryRecordSource src;
        src.addField(QStringLiteral("SATIŞ TUTARI"), ValueKind::Currency);
        src.addField(QStringLiteral("1AD"));
        src.addField(QStringLiteral("TARIH"), ValueKind::DateTime);
        // Characters not allowed in an XML name are written as _xHHHH_ codes: the space becomes
        // _x0020_ and a leading 1 becomes _x0031_. Values are escaped, Currency prints with a dot,
        // and the date prints in ISO form.
        src.addRecord({1234.5, QStringLiteral("a<\"b"), QDateTime(QDate(2026, 3, 15), QTime(18, 5))});
        // The null first value and the absent third value produce no attributes at all.
        src.addRecord({QVariant(), QStringLiteral("c")});
        const QByteArray xml = recordsToXml(src);
        QVERIFY(xml.contains("<z:row SATIŞ_x0020_TUTARI=\"1234.5\" _x0031_AD=\"a&lt;&quot;b\" TARIH=\"2026-03-15T18:05:00\"/>"));
        QVERIFY(xml.contains("<z:row _x0031_AD=\"c\"/>"));
        // After recordsToXml the source reports index 0.
        QCOMPARE(src.recordIndex(), 0);
    }

    void listTemplateEditing_data()
    {
        QTest::addColumn<QString>("stored"); // "Sistem"/"Liste Çıktı Tasarımı"
        QTest::addColumn<QString>("typed");  // into the password dialog; "-" cancels it
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("edited");
        QTest::newRow("no password") << QString() << QString() << 0 << true;
        QTest::newRow("right password") << "gizli" << "gizli" << 1 << true;
        QTest::newRow("wrong password") << "gizli" << "GIZLI" << 1 << false;
        QTest::newRow("cancelled") << "gizli" << "-" << 1 << false;
    }
    void listTemplateEditing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, dialogs);
        QFETCH(bool, edited);
        Till till;
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        till.st.folder.writeFile(QStringLiteral("Tsr/FMUSTERI.Lst"), "{[URUNKODU  ]}\r\n");
        if (!stored.isEmpty())
            SetParam(QStringLiteral("Sistem"), QStringLiteral("Liste Çıktı Tasarımı"), stored);
        QStringList captions;
        // Modal forms go through this runner. The password dialog gets the typed text and then
        // Post, or Vazgeç for "-", and returns its result; any other form returns 0.
        core::SetModalRunner([&](QWidget *form) {
            auto *dialog = qobject_cast<TFSifreGir *>(form);
            captions << form->windowTitle();
            if (!dialog)
                return 0;
            dialog->ESifre->setText(typed);
            (typed == u"-" ? dialog->BtnVazgec : dialog->BtnPost)->click();
            return dialog->result();
        });
        // Kind 4 edits the template, and the recording launcher notes the path instead of opening
        // it.
        ListOutputKind = 4;
        // The call returns true even when editing is refused.
        QVERIFY(PrintListReport(QStringLiteral("FMUSTERI.Lst"), &till.detail, &till.detail));
        // The runner and launcher are reset before the checks, so a failure cannot leave them in
        // place.
        core::SetModalRunner({});
        nvx::setLauncher(old);
        QCOMPARE(captions.size(), dialogs);
        if (dialogs)
            QCOMPARE(captions.first(), QStringLiteral("Liste Çıktı Tasarımı Giriniz"));
        // refused: nothing is opened and nothing printed (kind 4 has no output)
        QCOMPARE(launcher->edited,
                 edited ? QStringList{till.st.folder.filePath(QStringLiteral("Tsr/FMUSTERI.Lst"))} : QStringList());
        QCOMPARE(till.st.dialogs->texts(),
                 edited ? QStringList() : QStringList{QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")});
    }
};

NUVREX_TEST(PrintListReportTest)
#include "tst_printlistreport.moc"
