// Spreadsheet export: the workbook is written, read back from its XML parts and checked cell by cell.
#include "paramtest.h"
#include "testlauncher.h"
#include "testregistry.h"
#include "xlsxread.h"

#include "core/dataset/ddset.h"
#include "core/excel/excelexport.h"
#include "core/excel/excelnames.h"
#include "core/fsdm/params.h"
#include "core/textreport/printlistreport.h"
#include "platform/launcher.h"
#include "platform/text/formats.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

using namespace core;

namespace {

// The framework on a file database with a small sales table and a recording launcher.
struct Export {
    Export()
    {
        // Swaps in the recording launcher and keeps the previous one, which the destructor puts
        // back. While an Export lives, exported workbooks are recorded in launcher->opened instead
        // of being opened.
        oldLauncher = nvx::setLauncher(launcher);
        // Every row gets SIFRE set to 'gizli' through addRow. The report test expects this column
        // to be absent from the sheet's headers.
        m.db().ExecSQL(QStringLiteral("CREATE TABLE XT (KOD TEXT, ADI TEXT, ADET INT, TUTAR REAL, "
                                      "TARIH DATETIME, SIFRE TEXT)"));
        // The rows are inserted as 100 then 101. open() sorts by KOD, so 100 lands on sheet row 6
        // and 101 on row 7 in the export tests.
        addRow(QStringLiteral("100"), QStringLiteral("Çay"), 3, 1234.5, QDate(2026, 3, 1));
        addRow(QStringLiteral("101"), QStringLiteral("Su"), 2, 0.25, QDate(2026, 3, 2));
    }
    ~Export() { nvx::setLauncher(oldLauncher); }
    void addRow(const QString &kod, const QString &adi, int adet, double tutar, const QDate &tarih)
    {
        // The day is stored as a midnight QDateTime. The report test then expects the sheet to
        // hold a plain day count from 1899-12-30.
        m.db().ExecSQL(QStringLiteral("INSERT INTO XT VALUES (?,?,?,?,?,'gizli')"),
                       {kod, adi, adet, tutar, QDateTime(tarih, QTime(0, 0))});
    }
    // Closes first so that a test can reopen the same dataset with a different CommandText.
    void open(const QString &sql = QStringLiteral("SELECT * FROM XT ORDER BY KOD"))
    {
        ds.Close();
        ds.CommandText = sql;
        ds.Open();
    }
    // Reads the workbook at the path the export derives from the title. The tests compare the
    // launcher's recorded path against this same path.
    xlsxread::Sheet sheetOf(const QString &title) { return xlsxread::read(excel::workbookPath(title)); }

    coretest::Module m;
    std::shared_ptr<testsupport::RecordingLauncher> launcher = std::make_shared<testsupport::RecordingLauncher>();
    std::shared_ptr<nvx::Launcher> oldLauncher;
    TDDSet ds;
};

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT
private slots:
    // xlsxread::part shells out to unzip for every XML part. Without unzip every read would come
    // back empty, so the whole class is skipped instead.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is needed to read the workbooks back");
    }

    // Columns below 1 clamp to A and above 702 clamp to ZZ, so names never exceed two letters. 26
    // → Z, 27 → AA, 52 → AZ and 53 → BA show the carry into the first letter.
    void columnNames_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("below range") << -5 << "A";
        QTest::newRow("zero") << 0 << "A";
        QTest::newRow("first") << 1 << "A";
        QTest::newRow("last single") << 26 << "Z";
        QTest::newRow("first double") << 27 << "AA";
        QTest::newRow("thirtieth") << 30 << "AD";
        QTest::newRow("AZ") << 52 << "AZ";
        QTest::newRow("BA") << 53 << "BA";
        QTest::newRow("last double") << 702 << "ZZ";
        QTest::newRow("above range") << 703 << "ZZ";
    }
    void columnNames()
    {
        QFETCH(int, column);
        QFETCH(QString, name);
        QCOMPARE(ExcelColumnName(column), name);
    }

    void balances_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The sign picks the suffix: negative gives (A), positive gives (B) and zero gives (-).
        // -0.001 at two decimals rounds to 0,00, so it counts as closed and loses its sign.
        QTest::newRow("credit") << 2 << -1234.5 << "1.234,50 (A)";
        QTest::newRow("debit") << 2 << 1234.5 << "1.234,50 (B)";
        QTest::newRow("closed") << 2 << 0.0 << "0,00 (-)";
        QTest::newRow("no decimals") << 0 << 1234567.4 << "1.234.567 (B)";
        QTest::newRow("rounds to zero") << 2 << -0.001 << "0,00 (-)";
    }
    void balances()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, text);
        // out starts non-empty, so the comparison shows FormatBalance replaces the text rather
        // than appending to it.
        QString out = QStringLiteral("old");
        FormatBalance(decimals, out, value);
        QCOMPARE(out, text);
    }

    // File and sheet names are derived separately. For "'Kasa: [1]'" the file keeps the quotes and
    // brackets and only the colon becomes _, while the sheet drops the outer quotes and turns the
    // colon and brackets into _. A blank title falls back to Moravin. A 40-character title keeps
    // all 40 in the file name but is cut to 30 for the sheet.
    void namesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("plain") << "Satışlar" << "Satışlar.xlsx" << "Satışlar";
        QTest::newRow("template") << "FMUSTERI.Lst" << "FMUSTERI.Lst.xlsx" << "FMUSTERI.Lst";
        QTest::newRow("climbing") << "../../etc/passwd" << "_.._etc_passwd.xlsx" << ".._.._etc_passwd";
        QTest::newRow("empty") << "  " << "Moravin.xlsx" << "Moravin";
        QTest::newRow("long sheet") << QString(40, QChar('x')) << QString(40, QChar('x')) + ".xlsx"
                                    << QString(30, QChar('x'));
        QTest::newRow("sheet quotes") << "'Kasa: [1]'" << "'Kasa_ [1]'.xlsx" << "Kasa_ _1_";
    }
    void namesStayInTheirFolder()
    {
        QFETCH(QString, title);
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QCOMPARE(excel::fileNameFor(title), file);
        QCOMPARE(excel::sheetNameFor(title), sheet);
    }

    // Four fields end up visible: KOD, ADET, TUTAR and TARIH. That puts the date block in column D
    // and spans the title merge over A3:D3.
    void reportExportWritesTitleBlockAndTypedCells()
    {
        Export e;
        e.open();
        e.ds.FieldByName(QStringLiteral("ADI"))->Visible = false;
        e.ds.FieldByName(QStringLiteral("TUTAR"))->DisplayLabel = QStringLiteral("Tutar TL");
        const QString title = QStringLiteral("  Günlük Satış  ");
        QVERIFY(ExportToExcelEx(&e.ds, title));
        QCOMPARE(e.launcher->opened, QStringList{excel::workbookPath(title)});
        // The workbook is written into a folder named Temp.
        QCOMPARE(QFileInfo(e.launcher->opened.first()).dir().dirName(), QStringLiteral("Temp"));

        const auto s = e.sheetOf(title);
        // The sheet name keeps the title's surrounding blanks, while the title cell A3 shows it
        // trimmed.
        QCOMPARE(s.name, QStringLiteral("  Günlük Satış  "));
        // KOD, ADET, TUTAR, TARIH: the hidden name and the password column stay out.
        QCOMPARE(s.text("A1"), QStringLiteral("Moravin"));
        QCOMPARE(s.text("D1"), nvx::formatDate(QDate::currentDate()));
        QVERIFY(!s.text("D2").isEmpty());
        QCOMPARE(s.style("D1").align, QStringLiteral("right"));
        QCOMPARE(s.style("A1").size, 8.0);
        QCOMPARE(s.merges, QStringList{"A3:D3"});
        QCOMPARE(s.text("A3"), QStringLiteral("Günlük Satış"));
        QCOMPARE(s.style("A3").size, 14.0);
        QCOMPARE(s.style("A3").colour, QStringLiteral("FF000080"));
        QCOMPARE(s.style("A3").align, QStringLiteral("center"));

        // E5 reads empty, which confirms that no fifth column was written.
        QCOMPARE((QStringList{s.text("A5"), s.text("B5"), s.text("C5"), s.text("D5"), s.text("E5")}),
                 (QStringList{"KOD", "ADET", "Tutar TL", "TARIH", ""}));
        QCOMPARE(s.style("A5").fill, QStringLiteral("FF000080"));
        QCOMPARE(s.style("A5").colour, QStringLiteral("FFFFFFFF"));
        QVERIFY(s.style("A5").bold);
        QCOMPARE(s.style("A6").fill, QStringLiteral("FFFFFFE1"));

        QCOMPARE(s.text("A6"), QStringLiteral("100"));
        QCOMPARE(s.types.value("A6"), QStringLiteral("s"));
        QCOMPARE(s.number("B6"), 3.0);
        QCOMPARE(s.types.value("B6"), QStringLiteral("n"));
        QCOMPARE(s.number("C6"), 1234.5);
        QCOMPARE(s.style("C6").numFormat, QStringLiteral("#,##0.00"));
        // Dates are written as day numbers counted from 1899-12-30, with the dd.mm.yyyy format.
        QCOMPARE(s.number("D6"), double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1))));
        QCOMPARE(s.style("D6").numFormat, QStringLiteral("dd.mm.yyyy"));
        QCOMPARE(s.number("C7"), 0.25);
        // Only two data rows exist, so row 8 holds nothing.
        QVERIFY(!s.values.contains("A8"));
        // A successful export shows no dialog.
        QVERIFY(e.m.st.dialogs->shown.isEmpty());
    }

    void listExportTakesAllFieldsAndClosesTheSharedQuery_data()
    {
        QTest::addColumn<QString>("saveOnly");
        QTest::addColumn<bool>("opened");
        QTest::newRow("shown") << "0" << true;
        QTest::newRow("saved only") << "1" << false;
    }
    // The 30 fields F1..F30 fill columns A to AD. Fields(3) is hidden, yet D5 still reads F4,
    // because the list export takes every field regardless of Visible.
    void listExportTakesAllFieldsAndClosesTheSharedQuery()
    {
        QFETCH(QString, saveOnly);
        QFETCH(bool, opened);
        Export e;
        // With "1" the workbook is only saved and the launcher is never called. With "0" it is
        // opened once.
        SetParam(QStringLiteral("Excel"), QStringLiteral("Exceli Açmadan Kaydet"), saveOnly);
        QStringList columns;
        for (int i = 1; i <= 30; ++i)
            columns << QStringLiteral("%1 AS F%1").arg(i);
        e.open(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')));
        e.ds.Fields(3)->Visible = false;
        // FSDM->q is opened here so the test can check that ExportToExcel leaves it closed.
        FSDM->q->CommandText = QStringLiteral("SELECT * FROM XT");
        FSDM->q->Open();
        QVERIFY(ExportToExcel(&e.ds, QStringLiteral("Liste")));
        QVERIFY(!FSDM->q->Active());
        QCOMPARE(e.launcher->opened.size(), opened ? 1 : 0);

        const auto s = e.sheetOf(QStringLiteral("Liste"));
        // The list export names its sheet Moravin, not after the title Liste.
        QCOMPARE(s.name, QStringLiteral("Moravin"));
        // AD is column 30, the last exported field, so the date block sits over it.
        QCOMPARE(s.text("AD1"), nvx::formatDate(QDate::currentDate()));
        QVERIFY(!s.text("AD2").isEmpty());
        QCOMPARE(s.style("AD1").size, 10.0); // the small font covers A to Z only
        QCOMPARE(s.merges, QStringList{"A3:AD3"});
        QCOMPARE(s.text("D5"), QStringLiteral("F4"));
        // AD6 holds F30 of the single result row, whose value is 30.
        QCOMPARE(s.number("AD6"), 30.0);
    }

    void coloursOffLeaveCellsWhiteAndTitlesReadable()
    {
        Export e;
        // A global switch read at export time. With it off, both the header fill and the data fill
        // come out white.
        ExcelBackgroundColours = false;
        e.open();
        QVERIFY(ExportToExcelEx(&e.ds, QStringLiteral("Beyaz")));
        const auto s = e.sheetOf(QStringLiteral("Beyaz"));
        QCOMPARE(s.style("A5").fill, QStringLiteral("FFFFFFFF"));
        QCOMPARE(s.style("A6").fill, QStringLiteral("FFFFFFFF"));
        // The header text must then not be white as well, or it would vanish on the white fill.
        QVERIFY(s.style("A5").colour != QStringLiteral("FFFFFFFF"));
    }

    void unwritableWorkbookIsReported()
    {
        Export e;
        // A plain file named Temp takes the place of the folder, so the workbook path cannot be
        // written.
        e.m.st.folder.writeFile(QStringLiteral("Temp"), "not a folder");
        e.open();
        // Kind 2 sends PrintListReport's output to a sheet.
        ListOutputKind = 2;
        QVERIFY(!PrintListReport(QStringLiteral("SATIS.RPR"), &e.ds, &e.ds));
        QCOMPARE(e.m.st.dialogs->shown.size(), 1);
        // The failure is reported through exactly one dialog, whose text starts with this prefix,
        // and nothing is launched.
        QVERIFY(e.m.st.dialogs->lastText().startsWith(QStringLiteral("Excel dosyası yazılamadı: ")));
        QVERIFY(e.launcher->opened.isEmpty());
    }

    void reportEngineSendsTheDetailToASheet()
    {
        Export e;
        e.open();
        ListOutputKind = 2;
        // Only the detail dataset is given. The sheet and its title cell are named after the
        // report file.
        QVERIFY(PrintListReport(QStringLiteral("SATIS.RPR"), nullptr, &e.ds));
        QCOMPARE(e.launcher->opened, QStringList{excel::workbookPath(QStringLiteral("SATIS.RPR"))});
        const auto s = e.sheetOf(QStringLiteral("SATIS.RPR"));
        QCOMPARE(s.name, QStringLiteral("SATIS.RPR"));
        QCOMPARE(s.text("A3"), QStringLiteral("SATIS.RPR"));
        // ADI is visible here, so column B holds names; row 7 is the second detail row, KOD 101.
        QCOMPARE(s.text("B7"), QStringLiteral("Su"));
    }
};

NUVREX_TEST(TestSpreadsheet)
#include "tst_spreadsheet.moc"
