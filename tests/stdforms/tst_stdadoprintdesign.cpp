// What the printing of the older list form base decides without a form: the names of its text
// templates, the default record template, the text of the lists' statements and the record
// print's design chosen from the layout file.
#include "testfolder.h"
#include "testregistry.h"

#include "platform/text/ini.h"
#include "stdforms/stdado/printdesign.h"

#include <QTest>

using namespace stdforms::stdado;

namespace {

// The layout file written as given, with the chooser's calls recorded.
struct LayoutFixture {
    // A null array writes no layout file at all, which is how the "no layout file" row is made; an
    // empty but non-null array would still write an empty file.
    explicit LayoutFixture(const QByteArray &text)
    {
        if (!text.isNull())
            folder.writeFile(QStringLiteral("Tnm/FUser.tnm"), text);
    }
    QString path() const { return folder.filePath(QStringLiteral("Tnm/FUser.tnm")); }
    // The chooser callback records each key list it is shown and returns the fixed answer: an
    // index into those keys, with -1 acting as cancel in the data rows.
    ReportFormChoice choose(int answer)
    {
        return ChooseReportForm(path(), QStringLiteral("FUser"), [this, answer](const QStringList &keys) {
            offered << keys;
            return answer;
        });
    }
    testsupport::TestFolder folder;
    // Holds one entry per call of the chooser, so it stays empty whenever the design is settled
    // without asking, as with zero or one entries.
    QList<QStringList> offered;
};

} // namespace

class TestStdAdoPrintDesign : public QObject
{
    Q_OBJECT

private slots:
    void templateNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("names"); // list, record, detail list, detail record
        // Short names are the form name with .Lst or .Rpf, and the detail names put a D in front.
        QTest::newRow("short") << "FUser" << QStringList{"FUser.Lst", "FUser.Rpf", "DFUser.Lst", "DFUser.Rpf"};
        // The detail's names keep 7 characters of the form's name, the form's own 8.
        QTest::newRow("long") << "FCariHareket"
                              << QStringList{"FCariHar.Lst", "FCariHar.Rpf", "DFCariHa.Lst", "DFCariHa.Rpf"};
        // Backslash and slash become underscores while the dots stay, so "..\\x/y" gives ".._x_y"
        // and TsrPath cannot climb out of the Tsr folder.
        QTest::newRow("no way out of Tsr") << "..\\x/y" << QStringList{".._x_y.Lst", ".._x_y.Rpf", "D.._x_y.Lst", "D.._x_y.Rpf"};
    }
    void templateNames()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, names);
        QCOMPARE((QStringList{ListTemplateName(form), RecordTemplateName(form), DetailListTemplateName(form),
                              DetailRecordTemplateName(form)}),
                 names);
        // TsrPath joins with a backslash whatever the platform, so "FUser.Lst" becomes
        // "Tsr\FUser.Lst".
        QCOMPARE(TsrPath(names.first()), "Tsr\\" + names.first());
    }

    void recordTemplateHasALinePerField()
    {
        // Each name is padded with spaces to 20 characters before " : [NAME]": "KODU" has 4, so 16
        // spaces follow it. A 21-character name gets no padding and is not cut.
        QCOMPARE(RecordTemplateLines({"KODU", "ADI", "UZUN_BIR_ALAN_ADI_VAR"}),
                 (QStringList{"KODU" + QString(16, ' ') + " : [KODU]", "ADI" + QString(17, ' ') + " : [ADI]",
                              "UZUN_BIR_ALAN_ADI_VAR : [UZUN_BIR_ALAN_ADI_VAR]"}));
        QVERIFY(RecordTemplateLines({}).isEmpty());
    }

    void statementsOfTheLists_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("text");
        QTest::newRow("no detail") << false << true << "SELECT L";
        // A present detail adds a second line after a newline, labelled (Acık) or (Kapalı) by its
        // open flag. A missing detail adds nothing, whatever its open flag says.
        QTest::newRow("detail open") << true << true << "SELECT L\nDetay : (Acık) SELECT D";
        QTest::newRow("detail closed") << true << false << "SELECT L\nDetay : (Kapalı) SELECT D";
    }
    void statementsOfTheLists()
    {
        QFETCH(bool, present);
        QFETCH(bool, open);
        QFETCH(QString, text);
        QCOMPARE(ListStatementsText("SELECT L", DetailStatement{present, open, "SELECT D"}), text);
    }

    void designFromTheLayoutFile_data()
    {
        QTest::addColumn<QByteArray>("layout"); // null: no layout file
        QTest::addColumn<int>("answer");        // of the chooser
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("useDesigned");
        QTest::addColumn<QStringList>("offered"); // the keys the chooser listed, joined by "|"
        QTest::newRow("no layout file") << QByteArray() << 0 << false << "" << "" << QStringList{};
        // An empty Raporlar section still counts as found: the design falls back to the form's own
        // name and the switch to "1", and both are written back, as the last test checks.
        QTest::newRow("empty Raporlar") << QByteArray("[Raporlar]\r\n") << 0 << true << "FUser" << "1" << QStringList{};
        // With one entry its value is the design.
        QTest::newRow("one entry") << QByteArray("[Raporlar]\r\nKart Formu=Kart\r\n[Yazdır]\r\nFRF Dizaynı Kullan=0\r\n")
                                   << 0 << true << "Kart" << "0" << QStringList{};
        // Keys are offered in file order, and answer 1 picks the second value. With no Yazdır
        // section the switch still comes back as "1".
        QTest::newRow("two entries, second chosen")
            << QByteArray("[Raporlar]\r\nKart=K1\r\nEtiket=E1\r\n") << 1 << true << "E1" << "1" << QStringList{"Kart|Etiket"};
        // Cancelling still shows the keys, but it leaves found false and both strings empty.
        QTest::newRow("two entries, cancelled")
            << QByteArray("[Raporlar]\r\nKart=K1\r\nEtiket=E1\r\n") << -1 << false << "" << "" << QStringList{"Kart|Etiket"};
    }
    void designFromTheLayoutFile()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, answer);
        QFETCH(bool, found);
        QFETCH(QString, design);
        QFETCH(QString, useDesigned);
        QFETCH(QStringList, offered);
        LayoutFixture fx(layout);
        const ReportFormChoice choice = fx.choose(answer);
        QCOMPARE(choice.found, found);
        QCOMPARE(choice.design, design);
        QCOMPARE(choice.useDesigned, useDesigned);
        QStringList seen;
        // std::as_const keeps the range-for from detaching the QList.
        for (const QStringList &keys : std::as_const(fx.offered))
            seen << keys.join('|');
        QCOMPARE(seen, offered);
        // A missing layout file stays missing: the choice never creates it.
        QCOMPARE(QFileInfo::exists(fx.path()), !layout.isNull()); // never created
    }

    void emptyLayoutGetsItsEntryAndSwitchWrittenBack()
    {
        // The switch is present but empty, so the test can watch it being filled in.
        LayoutFixture fx("[Raporlar]\r\n[Yazdır]\r\nFRF Dizaynı Kullan=\r\n");
        QVERIFY(fx.choose(0).found);
        nvx::IniFile ini(fx.path());
        // After the first choice, Raporlar holds exactly one key, named after the form with "
        // Formu", and the empty switch has become "1".
        QCOMPARE(ini.keys("Raporlar"), QStringList{"FUser Formu"});
        QCOMPARE(ini.readString("Raporlar", "FUser Formu"), QString("FUser"));
        QCOMPARE(ini.readString("Yazdır", "FRF Dizaynı Kullan"), QString("1"));
        // The second time the entry is there: nothing more is written.
        const QByteArray before = fx.folder.readFile("Tnm/FUser.tnm");
        QCOMPARE(fx.choose(0).design, QString("FUser"));
        QCOMPARE(fx.folder.readFile("Tnm/FUser.tnm"), before);
    }
};

NUVREX_TEST(TestStdAdoPrintDesign)
#include "tst_stdadoprintdesign.moc"
