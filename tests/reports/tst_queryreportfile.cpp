// The query report file's own rules: where it is read from, its output line, its design, title
// and fields, the names of its designed counterparts, and reading and writing its lines.
#include "testfolder.h"
#include "testregistry.h"

#include "platform/text/codepage.h"
#include "reports/queryreport/queryreportfile.h"

#include <QDir>
#include <QTest>

using namespace reports;

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(reports::ValueKind)

class TestQueryReportFile : public QObject
{
    Q_OBJECT

private slots:
    // A line counts as an output kind only when it holds digits and nothing but blanks: " 1 2 "
    // drops its blanks and gives 12. Text, digits mixed with text ("2 A"), or a line with no
    // digits at all gives no kind.
    void outputLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<int>>("kind");
        QTest::newRow("number") << "7" << std::optional<int>(7);
        QTest::newRow("blanks anywhere") << " 1 2 " << std::optional<int>(12);
        QTest::newRow("empty line") << "" << std::optional<int>();
        QTest::newRow("design line") << "URUN LİSTESİ" << std::optional<int>();
        QTest::newRow("number and text") << "2 A" << std::optional<int>();
    }
    void outputLine()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<int>, kind);
        // The values are compared as std::optional, so a line with no kind must come back empty,
        // and the empty line must not read as 0.
        QCOMPARE(outputKindOfLine(line), kind);
    }

    // splitReport always takes the first line as the SQL. A numeric second line becomes outputKind
    // and leaves the design, so " 2" gives kind 2 and the design {"A","{[X]}"}. Any other second
    // line, even an empty one, stays as the first design line.
    void splitKeepsANonNumberSecondLineInTheDesign_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<int>>("kind");
        QTest::addColumn<QStringList>("design");
        QTest::newRow("output line") << QStringList{"SELECT 1", " 2", "A", "{[X]}"} << std::optional<int>(2)
                                     << QStringList{"A", "{[X]}"};
        QTest::newRow("empty second line") << QStringList{"SELECT 1", "", "{[X]}"} << std::optional<int>()
                                           << QStringList{"", "{[X]}"};
        // A report that is only its SQL line has no kind and an empty design.
        QTest::newRow("sql only") << QStringList{"SELECT 1"} << std::optional<int>() << QStringList{};
    }
    void splitKeepsANonNumberSecondLineInTheDesign()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<int>, kind);
        QFETCH(QStringList, design);
        const QueryReportText t = splitReport(lines);
        QCOMPARE(t.sql, QStringLiteral("SELECT 1"));
        QCOMPARE(t.outputKind, kind);
        QCOMPARE(t.design, design);
    }

    // Kind 7 survives only when the second argument is true; with false it falls back to 2.
    // Another kind, such as 6, passes through unchanged with false.
    void secondEngineNeedsItsDesign()
    {
        QCOMPARE(effectiveOutputKind(7, false), 2);
        QCOMPARE(effectiveOutputKind(7, true), 7);
        QCOMPARE(effectiveOutputKind(6, false), 6);
    }

    // The name is cut at its first ".RPR", matched without regard to case, and the base keeps its
    // own spelling before an upper-case extension is added. Text after ".RPR", as in "A.RPR.SBL",
    // is dropped and marks the file per-record. A name with no ".RPR" at all leaves only the bare
    // extension.
    void counterpartNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("frf");
        QTest::addColumn<QString>("fr3");
        QTest::addColumn<bool>("perRecord");
        QTest::newRow("upper") << "URUNLER.RPR" << "URUNLER.FRF" << "URUNLER.FR3" << false;
        QTest::newRow("lower case keeps its spelling") << "urun.rpr" << "urun.FRF" << "urun.FR3" << false;
        QTest::newRow("cut at the first .RPR") << "A.RPR.SBL" << "A.FRF" << "A.FR3" << true;
        QTest::newRow("no .RPR: bare extension") << "Rapor" << ".FRF" << ".FR3" << false;
    }
    void counterpartNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, frf);
        QFETCH(QString, fr3);
        QFETCH(bool, perRecord);
        QCOMPARE(frfDesignName(file), frf);
        QCOMPARE(fr3DesignName(file), fr3);
        QCOMPARE(isPerRecordTemplate(file), perRecord);
    }

    // reportTitle scans the whole design and returns the last line holding a title word, trimmed.
    // Matching ignores case, Turkish letters included, and accepts letters spaced apart. Lines
    // such as "x" or "{[A]}" are skipped, and no match gives an empty string.
    void titleIsTheLastLineWithATitleWord_data()
    {
        QTest::addColumn<QStringList>("design");
        QTest::addColumn<QString>("title");
        QTest::newRow("last one wins") << QStringList{"  URUN LİSTESİ ", "x", " SATIŞ RAPORU  ", "{[A]}"}
                                       << "SATIŞ RAPORU";
        QTest::newRow("lower case Turkish") << QStringList{"ürün listesi"} << "ürün listesi";
        QTest::newRow("spaced letters") << QStringList{"R A P O R U"} << "R A P O R U";
        QTest::newRow("none") << QStringList{"KODU ADI", "{[KODU]}"} << "";
    }
    void titleIsTheLastLineWithATitleWord()
    {
        QFETCH(QStringList, design);
        QFETCH(QString, title);
        QCOMPARE(reportTitle(design), title);
    }

    // The brackets and trailing blanks are removed, then the leading markers and any ":N" or ":D"
    // suffix. "[|2ADET ]" loses "|2" and gives ADET. An underscore inside the name stays.
    void slotNames_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "[KODU    ]" << "KODU";
        QTest::newRow("number marker") << "[$FIYAT:N  ]" << "FIYAT";
        QTest::newRow("date marker") << "[>TARIH:D ]" << "TARIH";
        QTest::newRow("decimals") << "[|2ADET ]" << "ADET";
        QTest::newRow("tilde decimals") << "[~2TUTAR ]" << "TUTAR";
        QTest::newRow("group and sub-group") << "[^_GRUP ]" << "GRUP";
        QTest::newRow("leading sub-group") << "[_ALT ]" << "ALT";
        QTest::newRow("euro and plus") << QString::fromUtf8("[+€TOPLAM]") << "TOPLAM";
        QTest::newRow("underscore inside a name") << "[A_B ]" << "A_B";
        // The row-number slot has no field name, so it gives an empty string.
        QTest::newRow("row number") << "[ # ]" << "";
    }
    void slotNames()
    {
        QFETCH(QString, slot);
        QFETCH(QString, name);
        QCOMPARE(slotFieldName(slot), name);
    }

    // Slots of one line, left to right: a "]" before any "[" is text, an unclosed "[" ends the line.
    void slotsOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("names");
        // The row-number slot is left out of the list because its name is empty.
        QTest::newRow("two slots and a row number") << "{[KODU ] [ # ] [ADI]}" << QStringList{"KODU", "ADI"};
        QTest::newRow("stray closing bracket") << "] [KODU]" << QStringList{"KODU"};
        QTest::newRow("unclosed slot") << "[KODU] [ADI" << QStringList{"KODU"};
        QTest::newRow("bracket inside a slot") << "[[KODU] [ADI]" << QStringList{"KODU", "ADI"};
        QTest::newRow("no slots") << "URUN LISTESI" << QStringList{};
    }
    void slotsOfALine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, names);
        QCOMPARE(slotFieldNames(line), names);
    }

    // Without the per-record flag, only slots on brace-wrapped detail lines count. "[BASLIK]" and
    // "[ALT]" are ignored, while a repeated KODU is kept in order. designText is the design joined
    // with CRLF.
    void fieldsComeFromDetailLines()
    {
        const QStringList design = {"[BASLIK] URUN LİSTESİ", "{[KODU  ] [ADI ] [$FIYAT:N]}", "[ALT]", "{[KODU]}"};
        const DesignFields d = readDesign(design, false);
        QCOMPARE(d.fieldNames, (QStringList{"KODU", "ADI", "FIYAT", "KODU"}));
        QCOMPARE(d.designText, design.join("\r\n"));

        // With the per-record flag, slots on plain lines count too.
        const DesignFields perRecord = readDesign({"[MUSTERI]", "[TUTAR:N]"}, true);
        QCOMPARE(perRecord.fieldNames, (QStringList{"MUSTERI", "TUTAR"}));
        QVERIFY(!perRecord.designText.isEmpty());

        // With no detail line, the field names and designText are both empty, even though a design
        // was given.
        const DesignFields none = readDesign({"URUN LİSTESİ", "[X]"}, false);
        QVERIFY(none.fieldNames.isEmpty());
        QVERIFY(none.designText.isEmpty());
    }

    void kindsFromMarkers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<reports::ValueKind>("kind");
        QTest::newRow("number") << "FIYAT" << ValueKind::Number;
        QTest::newRow("date, any case") << "tarih" << ValueKind::Date;
        QTest::newRow("text") << "KODU" << ValueKind::Text;
        QTest::newRow("no field") << "" << ValueKind::Text;
    }
    // The field's slot is looked up in the detail line: ":N" gives Number and ":D" gives Date,
    // matched without regard to case. An unmarked slot, or an empty name, gives Text.
    void kindsFromMarkers()
    {
        QFETCH(QString, field);
        QFETCH(reports::ValueKind, kind);
        QCOMPARE(fieldValueKind(QStringLiteral("{[KODU] [$FIYAT:N] [TARIH:D]}"), field), kind);
    }

    void locations()
    {
        testsupport::TestFolder folder;
        const QDir home(folder.path());
        // Without the server flag, the path points under Rpr even before any file exists there.
        QCOMPARE(locateReport(QStringLiteral("URUN.RPR"), false).path, home.filePath(QStringLiteral("Rpr/URUN.RPR")));
        // A server finds its own copy only where one exists.
        QCOMPARE(locateReport(QStringLiteral("URUN.RPR"), true).path, home.filePath(QStringLiteral("Rpr/URUN.RPR")));
        folder.writeFile(QStringLiteral("RprSS/URUN.RPR"), "SELECT 1\r\n");
        QCOMPARE(locateReport(QStringLiteral("URUN.RPR"), true).path, home.filePath(QStringLiteral("RprSS/URUN.RPR")));
        // A copy in RprSS does not change where a non-server caller looks.
        QCOMPARE(locateReport(QStringLiteral("URUN.RPR"), false).path, home.filePath(QStringLiteral("Rpr/URUN.RPR")));

        folder.writeFile(QStringLiteral("Rpr/ahmet"), "SELECT 1\r\n");
        // A full path with a backslash and different letter case resolves to the file's real
        // spelling on disk. Only the upper-cased name is checked, so its case is left open.
        for (const QString &given : {home.filePath(QStringLiteral("rpr\\AHMET")), home.filePath(QStringLiteral("Rpr/ahmet"))}) {
            const ReportLocation at = locateReport(given, true);
            QCOMPARE(at.path, home.filePath(QStringLiteral("Rpr/ahmet")));
            QCOMPARE(at.fileName.toUpper(), QStringLiteral("AHMET"));
        }
    }

    void linesAreWrittenBackInTheirEncoding()
    {
        testsupport::TestFolder folder;
        // The bytes are built in CP1254 so that reading must detect that encoding and decode the
        // Turkish letters. Writing the lines back with the same encoding must reproduce every
        // byte, CRLF endings and the final line break included.
        const QByteArray cp1254 = nvx::toCp1254(QStringLiteral("SELECT * FROM URUN\r\nÜRÜN LİSTESİ\r\n{[KODU]}\r\n"));
        folder.writeFile(QStringLiteral("a.rpr"), cp1254);
        const ReportLines read = readReportLines(folder.filePath(QStringLiteral("a.rpr")));
        QVERIFY(read.ok);
        QCOMPARE(read.encoding, nvx::TextEncoding::Cp1254);
        QCOMPARE(read.lines.at(1), QStringLiteral("ÜRÜN LİSTESİ"));
        QVERIFY(writeReportLines(folder.filePath(QStringLiteral("b.rpr")), read.lines, read.encoding));
        QCOMPARE(folder.readFile(QStringLiteral("b.rpr")), cp1254);

        folder.writeFile(QStringLiteral("lf.rpr"), "SELECT 1\n0\n");
        // LF-only endings split the same way, and the trailing break adds no empty last line.
        QCOMPARE(readReportLines(folder.filePath(QStringLiteral("lf.rpr"))).lines, (QStringList{"SELECT 1", "0"}));
        // A missing file reports failure through ok rather than through an empty line list.
        QVERIFY(!readReportLines(folder.filePath(QStringLiteral("missing.rpr"))).ok);
        QVERIFY(!readReportLines(folder.path()).ok); // a folder is no report
    }
};

NUVREX_TEST(TestQueryReportFile)
#include "tst_queryreportfile.moc"
