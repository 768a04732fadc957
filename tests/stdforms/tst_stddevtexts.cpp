// The printing texts of the list form base that need no form: template names, the "Show SQL"
// text, the plain text and XML of a grid, and the colours of lookup and calculated columns.
#include "testregistry.h"

#include "core/dataset/dataset.h"
#include "stdforms/stddev/columnstyles.h"
#include "stdforms/stddev/gridexports.h"
#include "stdforms/stddev/printtexts.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace stdforms;
using core::grid::GridTable;
using core::grid::ShownColumn;

// Registering both types as metatypes is what lets QTest::addColumn and QFETCH carry them as data
// columns in the tests below.
Q_DECLARE_METATYPE(stdforms::TemplateKind)
Q_DECLARE_METATYPE(stdforms::ShownStatement)

namespace {

// The columns and rows are picked for the exports: BAKIYE is the only column with the boolean set,
// and the text test expects it right-aligned. The second row holds XML special characters and
// non-ASCII letters. The third row ends in two empty cells.
GridTable accounts()
{
    GridTable t;
    t.columns = {ShownColumn{"KODU", "Kodu", 60, false, 0}, ShownColumn{"ADI", "Adı", 80, false, 1},
                 ShownColumn{"BAKIYE", "Bakiye", 60, true, 2}};
    t.rows = {{"120", "Ahmet", "1.234,50"}, {"200", "Şükrü <&> \"x\"", "7,00"}, {"201", "", ""}};
    return t;
}

} // namespace

class TestStdDevTexts : public QObject
{
    Q_OBJECT

private slots:
    void templateNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<TemplateKind>("kind");
        QTest::addColumn<QString>("path");
        // The expected paths show the rule. "FCariHareket" becomes "FCariHar", cut to eight
        // characters. The detail kinds put "D" in front, list kinds end in ".Lst" and record kinds
        // in ".Rpf". "FUser", at five characters, is kept whole.
        QTest::newRow("list") << "FCariHareket" << TemplateKind::List << "Tsr\\FCariHar.Lst";
        QTest::newRow("record") << "FCariHareket" << TemplateKind::Record << "Tsr\\FCariHar.Rpf";
        QTest::newRow("detail list") << "FCariHareket" << TemplateKind::DetailList << "Tsr\\DFCariHar.Lst";
        QTest::newRow("detail record") << "FCariHareket" << TemplateKind::DetailRecord << "Tsr\\DFCariHar.Rpf";
        QTest::newRow("short name") << "FUser" << TemplateKind::List << "Tsr\\FUser.Lst";
        // The slashes become underscores before the eight-character cut, so "F/../Cari" gives
        // "F_.._Car" and the name holds no folder part.
        QTest::newRow("no folder in a name") << "F/../Cari" << TemplateKind::List << "Tsr\\F_.._Car.Lst";
    }
    void templateNames()
    {
        QFETCH(QString, form);
        QFETCH(TemplateKind, kind);
        QFETCH(QString, path);
        QCOMPARE(TemplatePath(form, kind), path);
        // TemplateName must equal TemplatePath without its "Tsr\" prefix, so the two functions are
        // checked against each other on every row.
        QCOMPARE("Tsr\\" + TemplateName(form, kind), path);
    }

    void showSqlText_data()
    {
        QTest::addColumn<ShownStatement>("detail");
        QTest::addColumn<ShownStatement>("record");
        QTest::addColumn<QString>("text");
        // A default-constructed statement writes no line, as the first row shows. In the other
        // rows the first flag lets a line appear, and the second picks (Acık) or (Kapalı).
        const ShownStatement none;
        QTest::newRow("list only") << none << none << "SELECT * FROM CARI\nDB: TEST";
        // The line is "Detay : " plus the state plus a space plus the statement. An empty
        // statement therefore leaves a trailing space.
        QTest::newRow("closed detail") << ShownStatement{true, false, ""} << none
                                       << "SELECT * FROM CARI\nDetay : (Kapalı) \nDB: TEST";
        QTest::newRow("open detail and record")
            << ShownStatement{true, true, "SELECT * FROM H"} << ShownStatement{true, false, "SELECT * FROM R"}
            << "SELECT * FROM CARI\nDetay : (Acık) SELECT * FROM H\nRecord : (Kapalı) SELECT * FROM R\nDB: TEST";
    }
    void showSqlText()
    {
        QFETCH(ShownStatement, detail);
        QFETCH(ShownStatement, record);
        QFETCH(QString, text);
        QCOMPARE(ShowSqlText("SELECT * FROM CARI", detail, record, "TEST"), text);
    }

    // Columns as wide as their longest text, numbers to the right, nothing around them.
    void textIsAlignedWithoutFraming()
    {
        // Widths traced from the data. Kodu is max(4, 3) = 4. Adı is 13, the length of the second
        // row's name. Bakiye is 8, from "1.234,50", so the header "Bakiye" gets two leading
        // spaces. Cells are joined by one space, lines end in "\r\n", and the third row's empty
        // cells leave nothing after "201".
        QCOMPARE(gridText(accounts()), QString("Kodu Adı             Bakiye\r\n"
                                               "120  Ahmet         1.234,50\r\n"
                                               "200  Şükrü <&> \"x\"     7,00\r\n"
                                               "201\r\n"));
        GridTable empty;
        empty.columns = accounts().columns;
        // With no rows, each column is only as wide as its caption, so the header is just the
        // captions joined by single spaces.
        QCOMPARE(gridText(empty), QString("Kodu Adı Bakiye\r\n"));
    }

    void xmlHoldsEveryCellEscaped()
    {
        // The title holds '&', so unescaped output would make the reader stop with an error.
        QXmlStreamReader xml(gridXml(accounts(), "Cari & Liste"));
        QString title;
        QStringList captions;
        QList<QStringList> rows;
        QStringList fields;
        while (!xml.atEnd()) {
            // Only start elements are looked at. readElementText then consumes each cell's text
            // and its end element.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = xml.name();
            if (name == u"grid")
                title = xml.attributes().value("title").toString();
            else if (name == u"column")
                captions << xml.attributes().value("caption").toString();
            else if (name == u"row")
                rows << QStringList();
            else if (name == u"cell") {
                fields << xml.attributes().value("field").toString();
                // Each cell is filed under the most recent row element, so the comparison below
                // also checks that cells are nested in their rows.
                rows.last() << xml.readElementText();
            }
        }
        // Checked before the comparisons, so a malformed document reports the reader's own
        // message.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(title, QString("Cari & Liste"));
        QCOMPARE(captions, (QStringList{"Kodu", "Adı", "Bakiye"}));
        // Comparing with the source rows checks that "<&>" and quotes come back unchanged and that
        // empty cells are still written.
        QCOMPARE(rows, accounts().rows);
        // Only the first row's three cells are checked for their field names.
        QCOMPARE(fields.mid(0, 3), (QStringList{"KODU", "ADI", "BAKIYE"}));
    }

    void lookupAndCalculatedColumnsHaveTheirColours()
    {
        core::DataSet ds;
        // Only the field class differs between the three fields that matter here. A data field
        // gets an invalid colour, which means it has no colour of its own.
        const core::Field data(&ds, "KODU", core::FieldKind::String, 10, core::FieldClass::Data);
        const core::Field lookup(&ds, "GRUPADI", core::FieldKind::String, 10, core::FieldClass::Lookup);
        const core::Field calculated(&ds, "TUTAR", core::FieldKind::Float, 0, core::FieldClass::Calculated);
        QVERIFY(!ColumnContentColor(data).isValid());
        QCOMPARE(ColumnContentColor(lookup), kStyleFilterColor);
        QCOMPARE(ColumnContentColor(calculated), kSCalculatedColor);
        // Without this check, the two constants could be equal and the comparisons above would
        // still pass.
        QVERIFY(kStyleFilterColor != kSCalculatedColor);
    }
};

NUVREX_TEST(TestStdDevTexts)
#include "tst_stddevtexts.moc"
