// Exports of prepared pages from the preview's "Dışa Aktar" menu: the table of CSV, XML and the
// workbook, plain and simple text, RTF, HTML, a picture per page, mail and the dot-matrix printer;
// names typed in the save dialog stay in Text\.
#include "../core/coretest.h"
#include "groupfixture.h"
#include "testlauncher.h"
#include "testregistry.h"
#include "sheetreadback.h"
#include "testspooler.h"

#include "platform/print/printers.h"
#include "reports/engine/export/exporthtml.h"
#include "reports/engine/export/exporttable.h"
#include "reports/engine/export/exporttext.h"
#include "reports/preview/tfraporonizle.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <limits>

using namespace reports;

namespace {

// Reads the expected bytes from tests/reports/data/, named after the running test function plus
// the extension, so csvLines compares against csvLines.csv. When the file cannot be opened it
// returns a fixed placeholder text instead of an empty array, so the comparison fails with a
// visible message rather than matching an empty export.
QByteArray golden(const QString &extension)
{
    QFile f(testsupport::sourcePath(QStringLiteral("tests/reports/data/")
                                    + QString::fromLatin1(QTest::currentTestFunction()) + extension));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no golden file>");
}

// The preview on the two-page report, its exports answered by the station's dialogs.
struct ExportStation {
    // Loads the two-page report and names the document; mailLink expects that name as the PDF file
    // name and the mail subject, and htmlPositionsTexts expects it as the page title.
    ExportStation()
    {
        preview.setReport(reporttest::twoPages());
        preview.setDocumentName(QStringLiteral("Satışlar"));
    }
    // Queues the answer before triggering, because the entry's dialog reads its reply from the
    // station's queue while the action runs. An invalid QVariant queues nothing, which the mail
    // entry and the cancelled print in dotMatrix rely on. The entry is the action's object name,
    // such as "ExpCSV", not its caption.
    void run(const char *entry, const QVariant &answer = QVariant())
    {
        if (answer.isValid())
            st.dialogs->inputs.enqueue(answer);
        QAction *a = preview.MenuDisaAktar->findChild<QAction *>(QString::fromLatin1(entry));
        QVERIFY2(a, entry);
        a->trigger();
    }
    // Paths are relative to the station's folder, where names typed in the save dialog land under
    // Text/; "rapor" for CSV is read back as Text/rapor.csv.
    QByteArray text(const QString &rel) const { return st.folder.readFile(rel); }

    // Declared before preview, so the station with its folder and dialogs is constructed before
    // the preview and destroyed after it.
    coretest::Station st;
    TFRaporOnizle preview;
};

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    // The whole caption list is compared, so the order of the entries is checked too; adding,
    // removing or renaming an entry fails the test.
    void menuEntries()
    {
        TFRaporOnizle p;
        QCOMPARE(p.BtnDisaAktar->text(), QStringLiteral("Dışa Aktar"));
        QStringList captions;
        for (QAction *a : p.MenuDisaAktar->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"HTML", "CSV", "Metin", "Basit Metin", "XML", "Excel", "RTF", "BMP", "JPEG", "PNG",
                                        "E-posta", "Nokta Vuruşlu Yazıcı"}));
    }

    // A line per band printed; a memo keeps its column, the sums sit in the second.
    void csvLines()
    {
        // The answer carries no extension; the export adds .csv, and the result must match the
        // golden file byte for byte, line endings included.
        ExportStation s;
        s.run("ExpCSV", QStringLiteral("rapor"));
        QCOMPARE(s.text(QStringLiteral("Text/rapor.csv")), golden(QStringLiteral(".csv")));
    }

    // Four items side by side in band 0 make one CSV line. The expected bytes show the quoting
    // rule: a semicolon, a double quote or a line break puts the field in quotes and doubles inner
    // quotes, a plain field like düz stays bare, and the line ends with CRLF.
    void csvQuotesWhatItMust()
    {
        PreparedReport r;
        PreparedPage page;
        for (const char *text : {"a;b", "say \"x\"", "iki\nsatır", "düz"}) {
            DrawItem it;
            // Each left edge comes from the count already appended, giving 10, 110, 210 and 310,
            // so the cells keep this order from left to right.
            it.setRect(QRectF(10 + 100 * page.items().size(), 10, 90, 20));
            it.band = 0;
            page.append(it, QString::fromUtf8(text));
        }
        r.pages.append(page);
        QCOMPARE(exportCsv(r), QByteArray("\"a;b\";\"say \"\"x\"\"\";\"iki\nsatır\";düz\r\n"));
    }

    // The workbook holds the CSV's cells, the sums as numbers in the memo's format; read back
    // with openpyxl.
    void workbook()
    {
        ExportStation s;
        // Here the answer already ends in .xlsx, and the file is read back as Text/rapor.xlsx,
        // with the extension not doubled.
        s.run("ExpExcel", QStringLiteral("rapor.xlsx"));
        const sheetreadback::Sheet sheet = sheetreadback::read(s.st.folder.filePath(QStringLiteral("Text/rapor.xlsx")));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        // The table of the same report fixes which sheet row holds each group's sum.
        const ExportTable table = exportTable(reporttest::twoPages());
        // Each tuple is the group, its sum as the memo prints it with a decimal comma, and the
        // number the sheet stores: "19,50" is read back as 19.5.
        for (const auto &[group, sum, value] : {std::tuple{"A", "18,00", "18"}, std::tuple{"B", "19,50", "19.5"}}) {
            const QString name = QString::fromLatin1(group) + QStringLiteral(" toplamı");
            // indexOf is zero-based and the sheet's rows start at 1, hence the +1; a missing row
            // gives -1 + 1 = 0, which the check below rejects.
            const int row = int(table.rows.indexOf(QStringList{name, QString::fromLatin1(sum)})) + 1;
            QVERIFY(row > 0);
            // the text and its sum share a row, in columns A and B
            QCOMPARE(sheet.at(QStringLiteral("A%1").arg(row)).type, QStringLiteral("s"));
            QCOMPARE(sheet.at(QStringLiteral("A%1").arg(row)).value, name);
            const sheetreadback::Cell total = sheet.at(QStringLiteral("B%1").arg(row));
            QCOMPARE(total.type, QStringLiteral("n"));
            QCOMPARE(total.value, QString::fromLatin1(value));
            QCOMPARE(total.format, QStringLiteral("0.00")); // the memo's "%2.2f"
        }
        // The first row holds the page header text; "1 A" in A3 must stay a string even though it
        // begins with a digit.
        QCOMPARE(sheet.at(QStringLiteral("A1")).value, QStringLiteral("Sayfa 1 / 2"));
        QCOMPARE(sheet.at(QStringLiteral("A3")).type, QStringLiteral("s")); // "1 A": a text that starts with a number
    }

    // One memo per row over one record: what each kind of memo becomes in the workbook.
    void workbookCellKinds_data()
    {
        // Columns: the memo's text, its display format, the cell type expected back ("n" number,
        // "s" string, "d" date), the stored value as read back, and the sheet's number format.
        // Each row traces one conversion: "%10.3n" drops the width and becomes "#,##0.000", and
        // "HH:MM" becomes "hh:mm".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("numFormat");
        QTest::newRow("amount") << "[frDB.\"TUTAR\"]" << "#,##0.00" << "n" << "1234.5" << "#,##0.00";
        // A unit after the pattern becomes a quoted literal in the sheet format, so it is shown as
        // written rather than read as format codes.
        QTest::newRow("amount with a unit") << "[frDB.\"TUTAR\"]" << "#,##0.00 TL" << "n" << "1234.5" << "#,##0.00\" TL\"";
        QTest::newRow("amount, printf style") << "[frDB.\"TUTAR\"]" << "%10.3n" << "n" << "1234.5" << "#,##0.000";
        QTest::newRow("count, no format") << "[frDB.\"ADET\"]" << "" << "n" << "3" << "General";
        QTest::newRow("date") << "[frDB.\"TARIH\"]" << "dd.mm.yyyy" << "d" << "2026-03-14T00:00:00" << "dd.mm.yyyy";
        QTest::newRow("time of a date") << "[frDB.\"TARIH\"]" << "HH:MM" << "d" << "2026-03-14T00:00:00" << "hh:mm";
        QTest::newRow("amount inside a text") << "Tutar: [frDB.\"TUTAR\"]" << "#,##0.00" << "s" << "Tutar: 1.234,50"
                                              << "General";
        // KODU has no value kind, so "0012" stays a string and keeps its leading zeros.
        QTest::newRow("code of digits is text") << "[frDB.\"KODU\"]" << "" << "s" << "0012" << "General";
        // shown as the memo shows it, "18,00%": the sheet must not multiply by 100
        QTest::newRow("percent") << "[frDB.\"ORAN\"]" << "0.00%" << "n" << "18" << "0.00\"%\"";
        QTest::newRow("printf with text after") << "[frDB.\"TUTAR\"]" << "%.2f TL" << "n" << "1234.5" << "0.00\" TL\"";
        QTest::newRow("printf count in three digits") << "[frDB.\"ADET\"]" << "%.3d" << "n" << "3" << "000";
        QTest::newRow("whole number") << "[frDB.\"TUTAR\"]" << "#,##0" << "n" << "1234.5" << "#,##0";
        // the sheet has no infinity: the memo's text
        QTest::newRow("infinity") << "[frDB.\"SONSUZ\"]" << "%2.2f" << "s" << "inf" << "General";
        QTest::newRow("date before March 1900") << "[frDB.\"ESKI\"]" << "dd.mm.yyyy" << "d" << "1900-02-10T00:00:00"
                                                << "dd.mm.yyyy";
    }
    void workbookCellKinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, numFormat);
        // The record source holds one record whose fields cover every row's case; the memo sits on
        // a master data band bound to "frDB", so it prints once and lands in cell A1.
        coretest::Station st;
        core::MemoryRecordSource rows;
        rows.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
        rows.addField(QStringLiteral("ADET"), core::ValueKind::Integer);
        rows.addField(QStringLiteral("TARIH"), core::ValueKind::DateTime);
        rows.addField(QStringLiteral("KODU"));
        rows.addField(QStringLiteral("ORAN"), core::ValueKind::Float);
        rows.addField(QStringLiteral("SONSUZ"), core::ValueKind::Float);
        rows.addField(QStringLiteral("ESKI"), core::ValueKind::DateTime);
        // Values are given in field order: TUTAR, ADET, TARIH, KODU, ORAN, SONSUZ and ESKI.
        rows.addRecord({1234.5, 3, QDateTime(QDate(2026, 3, 14), QTime(0, 0)), QStringLiteral("0012"), 18.0,
                        std::numeric_limits<double>::infinity(), QDateTime(QDate(1900, 2, 10), QTime(0, 0))});
        reports::Report r;
        reports::Band *md = r.addPage(QStringLiteral("Page1"))->addBand(QStringLiteral("MasterData1"),
                                                                        reports::BandKind::MasterData, 30);
        md->slot = QStringLiteral("frDB");
        reporttest::memo(md, QStringLiteral("M"), QRectF(0, 5, 300, 20), text)->displayFormat = format;
        reports::DataSlots dataSlots;
        dataSlots.bind(QStringLiteral("frDB"), &rows);
        // exportXlsx is called directly with a path rather than through the menu, so the file goes
        // to the folder's root as kinds.xlsx.
        const QString path = st.folder.filePath(QStringLiteral("kinds.xlsx"));
        QString error;
        // Prepared once and passed to both exports, so the XML and the workbook see the same
        // pages.
        const PreparedReport prepared = reports::prepareReport(r, dataSlots, reporttest::fixedNow());
        QVERIFY2(exportXlsx(prepared, path, &error), qPrintable(error));
        // The XML spreadsheet has a number where the workbook has one, and only there.
        QCOMPARE(exportXml(prepared).contains("ss:Type=\"Number\""), type == QLatin1String("n"));
        const sheetreadback::Sheet sheet = sheetreadback::read(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        const sheetreadback::Cell cell = sheet.at(QStringLiteral("A1"));
        QCOMPARE(cell.type, type);
        QCOMPARE(cell.value, value);
        QCOMPARE(cell.format, numFormat);
    }

    // Parses the XML spreadsheet into one list of cell texts per Row element, then compares each
    // list with the matching row of the export table.
    void xmlRowsOfCells()
    {
        ExportStation s;
        s.run("ExpXML", QStringLiteral("rapor"));
        QXmlStreamReader xml(s.text(QStringLiteral("Text/rapor.xml")));
        QList<QStringList> rows;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Row"))
                rows.append(QStringList());
            if (xml.isStartElement() && xml.name() == QLatin1String("Cell")) {
                // A Cell with ss:Index skips columns. The row is padded with empty strings up to
                // index - 1 entries, so ss:Index="3" on an empty row adds two blanks and the next
                // Data lands in the third column. Cells without the attribute follow on directly.
                const auto index = xml.attributes().value(QStringLiteral("ss:Index"));
                if (!index.isEmpty())
                    while (rows.last().size() < index.toInt() - 1)
                        rows.last().append(QString());
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("Data"))
                rows.last().append(xml.readElementText());
        }
        // A malformed document ends the loop early, so hasError is what tells a parse failure
        // apart from a complete read.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const ExportTable table = exportTable(reporttest::twoPages());
        // Every Row, empty ones included, pairs with one table row, so the counts must agree
        // before the rows are compared.
        QCOMPARE(rows.size(), table.rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QStringList expected = table.rows.at(i);
            // a memo of one number is a Number cell: its value, not its text
            for (int c = 0; c < expected.size(); ++c)
                if (table.values.at(i).at(c).isValid())
                    expected[c] = QString::number(table.values.at(i).at(c).toDouble(), 'g', 17);
            // The parser only appends cells it meets, so trailing empty table cells are dropped
            // from the expectation before comparing.
            while (!expected.isEmpty() && expected.last().isEmpty())
                expected.removeLast();
            QCOMPARE(rows.at(i), expected);
        }
    }

    // Texts on a grid of the mean character width: the sum right-aligned in its box, the page
    // ending with a form feed.
    void textOnCharacterGrid()
    {
        ExportStation s;
        s.run("ExpMetin", QStringLiteral("rapor"));
        // Splitting on CRLF leaves a page's form feed at the end of that page's last line.
        const QStringList lines = QString::fromUtf8(s.text(QStringLiteral("Text/rapor.txt"))).split(QStringLiteral("\r\n"));
        const PreparedReport r = reporttest::twoPages();
        const double cw = meanCharWidth(r);
        const DrawItem *sum = r.findText(0, QStringLiteral("18,00"));
        // The right edge in characters is the box's left plus kTextGap over cw, rounded, plus the
        // inner width (width less both gaps) over cw, rounded half up. With cw = 6, a left plus
        // gap of 402 and an inner width of 60, that is 67 + 10 = 77, so "18,00" must start at
        // column 72.
        const int right = qRound((sum->rect().left() + kTextGap) / cw) + int((sum->rect().width() - 2 * kTextGap) / cw + 0.5);
        const QString *sumLine = nullptr;
        for (const QString &l : lines)
            if (l.contains(QStringLiteral("18,00")))
                sumLine = &l;
        QVERIFY(sumLine);
        const DrawItem *group = r.findText(0, QStringLiteral("A toplamı"));
        // The group text must start at its box's left plus the gap, converted to a column the same
        // way; in the next check, +5 is the length of "18,00", so its end must meet the right
        // edge.
        QCOMPARE(int(sumLine->indexOf(QStringLiteral("A toplamı"))), qRound((group->rect().left() + kTextGap) / cw));
        QCOMPARE(int(sumLine->indexOf(QStringLiteral("18,00")) + 5), right);
        // Page 1 ends with a form feed after "20 B"; page 2 starts with its header.
        const qsizetype ff = lines.indexOf(QRegularExpression(QStringLiteral(".*\\f$")));
        QVERIFY(ff > 0);
        QVERIFY(lines.at(ff).contains(QStringLiteral("20 B")));
        QVERIFY(lines.at(ff + 1).contains(QStringLiteral("Sayfa 2 / 2")));
        // Only one line holds a form feed, so none follows the last page.
        QCOMPARE(lines.filter(QStringLiteral("\f")).size(), 1);
    }

    void simpleTextAndRtf()
    {
        // The simple text has one line per table row, its cells joined by a blank, as in "A
        // toplamı 18,00".
        const PreparedReport r = reporttest::twoPages();
        const QStringList simple = exportSimpleTextLines(r);
        QCOMPARE(simple.first(), QStringLiteral("Sayfa 1 / 2"));
        QVERIFY(simple.contains(QStringLiteral("A toplamı 18,00")));
        QCOMPARE(simple.size(), exportTable(r).rows.size());
        ExportStation s;
        s.run("ExpRTF", QStringLiteral("rapor"));
        const QByteArray rtf = s.text(QStringLiteral("Text/rapor.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(rtf.count("\\page"), qsizetype(1));
        QVERIFY2(rtf.contains("A toplam\\u305?\\tab 18,00\\par"), rtf.constData());
    }

    void htmlPositionsTexts()
    {
        ExportStation s;
        s.run("ExpHTML", QStringLiteral("rapor"));
        const QString html = QString::fromUtf8(s.text(QStringLiteral("Text/rapor.html")));
        // One page div per prepared page.
        QCOMPARE(html.count(QStringLiteral("<div class=\"p\"")), 2);
        const PreparedReport pages = reporttest::twoPages(); // the item below lives in it
        const DrawItem *sum = pages.findText(0, QStringLiteral("18,00"));
        // The sum's own left and top, formatted to at most 7 significant digits, must appear in
        // the style, followed by the font; the width and height are fixed in the expected text.
        const QString place = QStringLiteral("left:%1px;top:%2px;width:218px;height:20px;")
                                  .arg(QString::number(sum->rect().left(), 'g', 7), QString::number(sum->rect().top(), 'g', 7));
        QVERIFY2(html.contains(place + QStringLiteral("font-family:'Arial';font-size:10pt;")), qPrintable(place));
        QVERIFY(html.contains(QStringLiteral("<span>A toplamı</span>")));
        QVERIFY(html.contains(QStringLiteral("<title>Satışlar</title>")));
    }

    // A picture travels inside the page as PNG data and reads back as drawn.
    void htmlEmbedsPictures()
    {
        // The blue corner pixel breaks the symmetry of the fill, so a flipped or mirrored picture
        // would not compare equal.
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        PreparedReport report;
        PreparedPage page;
        page.size = QSizeF(100, 100);
        DrawItem it(DrawItem::Kind::Image);
        it.setRect(QRectF(10, 20, 6, 4));
        it.editStyle().image = std::make_shared<const QImage>(picture);
        page.append(it);
        report.pages.append(page);
        const QString html = QString::fromUtf8(exportHtml(report, QStringLiteral("Resim")));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\"")).match(html);
        QVERIFY2(m.hasMatch(), qPrintable(html));
        QImage back;
        // The base64 text is decoded back to PNG bytes. The loaded image is converted to RGB32
        // before comparing, because QImage equality also compares the pixel format.
        QVERIFY(back.loadFromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
        // The image's box uses the item's rectangle: 10, 20, 6 by 4.
        QVERIFY(html.contains(QStringLiteral("left:10px;top:20px;width:6px;height:4px;")));
    }

    // A file per page at 96 dpi: an A4 page is 794 x 1123 pixels.
    void picturePerPage_data()
    {
        // Each row gives the menu action's object name, the file extension the export writes, and
        // the format name QImage uses to load it.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << "ExpPNG" << "png" << QByteArray("PNG");
        QTest::newRow("JPEG") << "ExpJPEG" << "jpg" << QByteArray("JPEG");
        QTest::newRow("BMP") << "ExpBMP" << "bmp" << QByteArray("BMP");
    }
    void picturePerPage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, extension);
        QFETCH(QByteArray, format);
        ExportStation s;
        // The typed base "sayfa" gets _1, _2 and so on, one file per page.
        s.run(entry.toLatin1().constData(), QStringLiteral("sayfa"));
        for (int page = 1; page <= 2; ++page) {
            const QString path = s.st.folder.filePath(QStringLiteral("Text/sayfa_%1.%2").arg(page).arg(extension));
            QImage image;
            QVERIFY2(image.load(path, format.constData()), qPrintable(path));
            QCOMPARE(image.size(), QSize(794, 1123));
        }
        // Two pages give exactly two files, so a third must not exist.
        QVERIFY(!QFile::exists(s.st.folder.filePath(QStringLiteral("Text/sayfa_3.") + extension)));
        // Something is drawn where the first page's sum is.
        QImage first(s.st.folder.filePath(QStringLiteral("Text/sayfa_1.") + extension));
        // The item's rectangle is used unchanged as pixel coordinates on the picture; any pixel
        // inside it with a gray value below 128 counts as ink.
        const QRect sum = reporttest::twoPages().findText(0, QStringLiteral("18,00"))->rect().toRect();
        bool ink = false;
        for (int x = sum.left(); x < sum.right() && !ink; ++x)
            for (int y = sum.top(); y < sum.bottom() && !ink; ++y)
                ink = qGray(first.pixel(x, y)) < 128;
        QVERIFY(ink);
    }

    // Names typed with a path part are refused; nothing is written outside Text\.
    void namesStayInText_data()
    {
        // A parent folder, a subfolder and an absolute path, each tried on a different export.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("CSV up") << "ExpCSV" << "../rapor.csv";
        QTest::newRow("PNG in a folder") << "ExpPNG" << "alt/sayfa.png";
        QTest::newRow("HTML absolute elsewhere") << "ExpHTML" << "/tmp/nvx-rapor.html";
    }
    void namesStayInText()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        ExportStation s;
        s.run(entry.toLatin1().constData(), name);
        // The refusal message repeats the name exactly as typed.
        QCOMPARE(s.st.dialogs->lastText(), QStringLiteral("Dosya adı geçersiz: ") + name);
        // Nothing is written at the folder root or at the absolute path, and Text/ itself stays
        // empty: a refused name writes nothing anywhere.
        QVERIFY(!QFile::exists(s.st.folder.filePath(QStringLiteral("rapor.csv"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/nvx-rapor.html")));
        QCOMPARE(QDir(s.st.folder.filePath(QStringLiteral("Text"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The PDF waits in Temp\ and the mail link names it: a mailto link carries no attachment.
    void mailLink()
    {
        ExportStation s;
        // A recording launcher replaces the current one while the entry runs, so the mailto link
        // is captured instead of opened; the previous launcher is put back right after.
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        s.run("ExpEPosta");
        nvx::setLauncher(old);
        // The PDF is named after the document, "Satışlar", sits in Temp/, and must start with the
        // PDF signature.
        const QString pdf = s.st.folder.filePath(QStringLiteral("Temp/Satışlar.pdf"));
        QVERIFY(s.st.folder.readFile(QStringLiteral("Temp/Satışlar.pdf")).startsWith("%PDF"));
        QCOMPARE(launcher->opened.size(), 1);
        const QUrl url(launcher->opened.first());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        const QUrlQuery query(url);
        // Fully decoded, so the Turkish letters and the CRLF in the body compare as plain text;
        // the body is a fixed line followed by the PDF's full path.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Satışlar"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Send by Moravin\r\n") + pdf);
    }

    // The text export as a raw job on the printer chosen from the list, pages split by form feeds.
    void dotMatrix()
    {
        // A spooler with two queues. It is null when the print service cannot be started, and then
        // the test is skipped.
        auto spooler = testsupport::startSpoolerWithQueues({QStringLiteral("NOKTA"), QStringLiteral("LAZER")});
        if (!spooler)
            QSKIP("cupsd is not installed");
        ExportStation s;
        // The answer is the index of NOKTA in the printer list, which is the position the choice
        // dialog uses.
        s.run("ExpNoktaVuruslu", int(nvx::printerNames().indexOf(QStringLiteral("NOKTA"))));
        const QByteArray bytes = spooler->waitForBytes(QStringLiteral("NOKTA"));
        QVERIFY2(bytes.contains("A toplam"), bytes.constData());
        QVERIFY(bytes.contains("18,00"));
        // The text export's form feed must fall between the last line of page 1 and the header of
        // page 2.
        QVERIFY(bytes.indexOf("20 B") < bytes.indexOf('\f'));
        QVERIFY(bytes.indexOf('\f') < bytes.indexOf("Sayfa 2 / 2"));
        // The other queue must receive nothing.
        QCOMPARE(spooler->capturedJobs(QStringLiteral("LAZER")), 0);
        // Cancelling the choice prints nothing.
        s.run("ExpNoktaVuruslu", QVariant());
        // No answer is queued this time. The wait gives any job that is sent anyway time to reach
        // the spooler, and NOKTA must still hold only the first job.
        QTest::qWait(300);
        QCOMPARE(spooler->capturedJobs(QStringLiteral("NOKTA")), 1);
    }
};

NUVREX_TEST(TestReportExport)
#include "tst_reportexport.moc"
