// The text template converter: slots read into columns (markers, names, captions, the limit),
// titles, and the columns laid out on the built-in base report (scale, orientation, memos of
// the header, data, footer and group bands, named memos).
#include "testregistry.h"

#include "reports/converter/reportbuild.h"
#include "reports/converter/templatecolumns.h"
#include "reports/hosts/tffastreport3.h"

#include <QSet>
#include <QTest>

using namespace reports;
using core::ValueKind;

// QTest data columns and QFETCH need a registered metatype, so HAlign has to be declared before it
// can be used as a column.
Q_DECLARE_METATYPE(reports::HAlign)

namespace {

// Field numbers in slots index this list from 0: .02 is TUTAR, .1 is ADI, and .04 is GRUP. The
// kinds decide alignment and formats. SAATNOT is not in the list, and that is the point of its
// case.
const QList<TemplateField> kFields{{"KODU", ValueKind::Text},      {"ADI", ValueKind::Text},
                                   {"TUTAR", ValueKind::Float},    {"ADET", ValueKind::Float},
                                   {"GRUP", ValueKind::Text},      {"MIKTAR", ValueKind::Integer},
                                   {"TARIH", ValueKind::DateTime}, {"SAAT", ValueKind::DateTime},
                                   {"KUR", ValueKind::Currency},   {"GIRISTIME", ValueKind::DateTime},
                                   {"SAATTarih", ValueKind::DateTime}};

// A template whose detail line has the captions two lines above it.
TemplateScan scanDetail(const QString &detail, const QString &captions = QString())
{
    return ScanTemplate({captions, QStringLiteral("-----"), detail}, kFields);
}

// A slot of the given width naming the field.
QString slot(const QString &name, int width)
{
    // The width counts both brackets. The name is padded with spaces to width - 2 but not cut when
    // it is longer, so slot("ADI", 10) gives "[ADI     ]".
    return u'[' + name.leftJustified(width - 2) + u']';
}

const Band *bandOf(const Report &report, const QString &name)
{
    // Returns null when the name is missing or names something other than a band.
    const ReportNode *node = report.findObject(name);
    return node && node->type() == NodeType::Band ? static_cast<const Band *>(node) : nullptr;
}

// The memos the converter put on a band (those of the base report left out), left to right.
QList<const Memo *> added(const Report &report, const QString &band)
{
    // A fresh base report gives the names already on the band. Memos are filtered by name, so a
    // new memo that reused one of those names would be left out as well.
    const TFFastReport3 base;
    QStringList own;
    if (const Band *b = bandOf(base.fr->report, band))
        for (const auto &o : b->objects)
            own << o->name;
    QList<const Memo *> out;
    if (const Band *b = bandOf(report, band))
        for (const auto &o : b->objects)
            if (o->type() == NodeType::Memo && !own.contains(o->name))
                out << static_cast<const Memo *>(o.get());
    return out;
}

const Memo *memo(const Report &report, const QString &name)
{
    // Returns null when the name is missing or is not a memo.
    const ReportNode *node = report.findObject(name);
    return node && node->type() == NodeType::Memo ? static_cast<const Memo *>(node) : nullptr;
}

// The built-in base report of the second engine with the scan laid out on it.
struct Built {
    // The host member holds the base report before the body runs. BuildReport then changes that
    // report in place, so report() shows the result of the build.
    explicit Built(const TemplateScan &scan, const ReportBuildTexts &texts = {})
    {
        BuildReport(host.fr->report, scan, kFields, texts);
    }
    const Report &report() const { return host.fr->report; }
    TFFastReport3 host;
};

} // namespace

class TestTemplateConvert : public QObject
{
    Q_OBJECT

private slots:
    // The markers select format and totals: ~ with an optional digit gives that many decimals (2
    // when no digit follows) with a total. | with a digit gives decimals without a total, > gives
    // whole numbers, and + gives whole numbers with a total. $ gives two decimals with a total,
    // and the euro sign gives the same without one. _ is stripped and ^ makes the group field,
    // while a .NN number picks a field by index.
    void columnSlots_data()
    {
        QTest::addColumn<QString>("slotText");
        QTest::addColumn<QString>("field");
        QTest::addColumn<HAlign>("align");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("group");
        const auto L = HAlign::Left, R = HAlign::Right;
        QTest::newRow("~3 total") << "[~3TUTAR]" << "TUTAR" << R << "###,###.###" << true << "";
        QTest::newRow("~ without digit") << "[~TUTAR ]" << "TUTAR" << R << "###,###.##" << true << "";
        QTest::newRow("~4") << "[~4TUTAR]" << "TUTAR" << R << "###,###.####" << true << "";
        QTest::newRow("|1 no total") << "[|1ADET ]" << "ADET" << R << "###,###.#" << false << "";
        QTest::newRow("> whole") << "[>ADET]" << "ADET" << R << "###,###" << false << "";
        QTest::newRow("+ total") << "[+ADET  ]" << "ADET" << R << "###,###" << true << "";
        QTest::newRow("$") << "[$TUTAR ]" << "TUTAR" << R << "###,###.##" << true << "";
        QTest::newRow("euro no total") << QStringLiteral("[\u20ACTUTAR]") << "TUTAR" << R << "###,###.##" << false << "";
        QTest::newRow("sub-group _") << "[_KODU ]" << "KODU" << L << "" << false << "";
        QTest::newRow("two _") << "[__KODU]" << "KODU" << L << "" << false << "";
        QTest::newRow("inner _ kept") << "[KDV_ORAN]" << "KDV_ORAN" << L << "" << false << "";
        QTest::newRow("group ^") << "[^GRUP  ]" << "GRUP" << L << "" << false << "GRUP";
        // ":x" is cut out of the middle and the letters after it join the name, so "KOD:xU" reads
        // as KODU.
        QTest::newRow(":x dropped") << "[KOD:xU ]" << "KODU" << L << "" << false << "";
        // A leading ":" centres the text output; it must not eat the name's first letter.
        QTest::newRow("centred :") << "[:ADI  ]" << "ADI" << L << "" << false << "";
        // Field numbers count from 0, as a dataset's field index.
        QTest::newRow(".02") << "[.02 ]" << "TUTAR" << L << "" << false << "";
        QTest::newRow(".1") << "[.1]" << "ADI" << L << "" << false << "";
        // A number past the end of the list gives an empty field, but the slot is still a column.
        QTest::newRow(".99 missing") << "[.99]" << "" << L << "" << false << "";
        // Letters after the dot read as 0, which picks the first field, KODU.
        QTest::newRow(".AB reads as 0") << "[.AB]" << "KODU" << L << "" << false << "";
        // ^ also works with a field number: .04 is GRUP, which becomes the group field.
        QTest::newRow("^ on a number") << "[^.04]" << "GRUP" << L << "" << false << "GRUP";
        QTest::newRow("row number") << "[ #  ]" << "#" << L << "" << false << "";
    }
    void columnSlots()
    {
        QFETCH(QString, slotText);
        QFETCH(QString, field);
        QFETCH(HAlign, align);
        QFETCH(QString, format);
        QFETCH(bool, total);
        QFETCH(QString, group);
        const TemplateScan scan = scanDetail(QStringLiteral("{") + slotText + QStringLiteral("}"));
        QCOMPARE(scan.columns.size(), 1);
        const AlanR &c = scan.columns.first();
        QCOMPARE(c.field, field);
        QCOMPARE(c.align, align);
        QCOMPARE(c.format, format);
        QCOMPARE(c.total, total);
        // The column width is the whole slot, brackets included.
        QCOMPARE(c.width, int(slotText.size()));
        QCOMPARE(scan.groupField, group);
    }

    // Captions come from the line two above: the word at the slot's "[" (from its start, even a
    // little to the left) up to the slot's "]"; slots outside the braces are not columns.
    void captions()
    {
        // Kodu starts one place right of its slot's "[", and Tutar starts one place left of its
        // slot's "[". Both are taken. "Ürün Adı" keeps its inner space because the caption runs up
        // to the "]". The slot [YOK] lies after the "}", so it makes no column and Fazla becomes
        // no caption. lastColumn() is the index of the last column, here 2.
        const QString captions = QStringLiteral("  Kodu       Ürün Adı     Tutar          Fazla");
        const QString detail = QStringLiteral("{[_KODU   ] [ADI         ] [~2TUTAR ]}  [YOK]");
        const TemplateScan scan = scanDetail(detail, captions);
        QCOMPARE(scan.columns.size(), 3);
        QCOMPARE(scan.columns.at(0).caption, QStringLiteral("Kodu"));
        QCOMPARE(scan.columns.at(1).caption, QStringLiteral("Ürün Adı"));
        QCOMPARE(scan.columns.at(2).caption, QStringLiteral("Tutar"));
        QCOMPARE(scan.lastColumn(), 2);
    }

    // The last detail line read wins; its columns start again from nothing.
    void lastDetailLineWins()
    {
        // The first detail line set GRUP as the group field. The last line replaces the columns,
        // and the group is cleared with them.
        const TemplateScan scan = ScanTemplate({"{[^GRUP ] [ADI   ]}", "", "{[KODU]}"}, kFields);
        QCOMPARE(scan.columns.size(), 1);
        QCOMPARE(scan.columns.first().field, QStringLiteral("KODU"));
        QVERIFY(scan.groupField.isEmpty());
    }

    // Of sixty slots, only kMaxTemplateColumns are kept. The last index is 50, so the limit is 51,
    // and the extra slots are dropped.
    void atMost51Columns()
    {
        QString detail = QStringLiteral("{");
        for (int i = 0; i < 60; ++i)
            detail += QStringLiteral("[KODU]");
        const TemplateScan scan = scanDetail(detail + u'}');
        QCOMPARE(scan.columns.size(), kMaxTemplateColumns);
        QCOMPARE(scan.lastColumn(), 50);
    }

    // A title line needs a title word such as Listesi, Analizi, RAPORU or Report, and a later
    // title line wins. A detail line holding LISTE is not taken, but one holding ANALYZ is. A line
    // of nine ">" ends the search, so a title after it is ignored.
    void titles_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("title");
        QTest::newRow("no title word") << QStringList{" Moravin", " Tarih : [BUGUN]", "{[KODU]}"} << "";
        QTest::newRow("list") << QStringList{" Moravin", "   Stok Listesi   ", "{[KODU]}"} << "Stok Listesi";
        QTest::newRow("analysis") << QStringList{"  Satış Analizi ", "{[KODU]}"} << "Satış Analizi";
        QTest::newRow("spaced report") << QStringList{" C A R İ   R A P O R U"} << "C A R İ   R A P O R U";
        QTest::newRow("english") << QStringList{"Sales Analysis", "Daily Report"} << "Daily Report";
        QTest::newRow("a later title wins") << QStringList{"Cari Listesi", "Bakiye Raporu"} << "Bakiye Raporu";
        QTest::newRow("a detail line is no list title") << QStringList{"Stok Listesi", "{[LISTE]}"} << "Stok Listesi";
        QTest::newRow("an analysis detail line is") << QStringList{"Stok Listesi", "{[ANALYZ]}"} << "{[ANALYZ]}";
        QTest::newRow("nothing after nine >") << QStringList{"Stok Listesi", " >>>>>>>>>", "Satış Raporu"}
                                               << "Stok Listesi";
    }
    void titles()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, title);
        QCOMPARE(ScanTemplate(lines, kFields).title, title);
    }

    // Widths 10, 20 and 30 in portrait: (718 - 2 x 3) / 60 pixels a character, 3 between columns.
    void threeColumnsPortrait()
    {
        // The named widths add up to 60, giving a scale of 712 / 60 ≈ 11.87. The memo widths are
        // 10, 20 and 30 times that, rounded: 119, 237 and 356. Each next memo starts 3 past the
        // previous one, at 122 and 362, so the row ends at 718.
        const TemplateScan scan = scanDetail(u'{' + slot("KODU", 10) + slot("ADI", 20) + slot("~2TUTAR", 30) + u'}',
                                             QStringLiteral(" Kodu      Adı                 Tutar"));
        QCOMPARE(ColumnScale(scan), (718.0 - 6) / 60);
        Built b(scan);
        const QList<const Memo *> header = added(b.report(), QStringLiteral("Header1"));
        const QList<const Memo *> data = added(b.report(), QStringLiteral("MasterData1"));
        QCOMPARE(header.size(), 3);
        QCOMPARE(data.size(), 3);
        const QList<QRectF> headerRects{{0, 1, 119, 16}, {122, 1, 237, 16}, {362, 1, 356, 16}};
        // Data memos sit one lower and are one shorter than the header memos above them.
        const QList<QRectF> dataRects{{0, 2, 119, 15}, {122, 2, 237, 15}, {362, 2, 356, 15}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(header.at(i)->rect, headerRects.at(i));
            QCOMPARE(data.at(i)->rect, dataRects.at(i));
            QCOMPARE(header.at(i)->fill, QColor(128, 0, 0));
            QCOMPARE(header.at(i)->font.color, QColor(Qt::white));
            QCOMPARE(header.at(i)->font.size, 8.0);
            QVERIFY(!header.at(i)->wordWrap);
            QCOMPARE(data.at(i)->font.size, 8.0);
            QVERIFY(!data.at(i)->wordWrap);
        }
        QCOMPARE(header.at(1)->text, QStringLiteral("Adı"));
        // A data memo shows its field through the frDB dataset binding.
        QCOMPARE(data.at(0)->text, QStringLiteral("[frDB.\"KODU\"]"));
        // The ~2 column is right-aligned, and the other two are left-aligned.
        QCOMPARE(data.at(2)->hAlign, HAlign::Right);
        QVERIFY(!b.report().pages.front()->landscape);
        // New memos get names of their own.
        QSet<QString> names;
        // Names are compared in lower case, so the six memos must differ by more than case. None
        // may take the names Memo1 or Memo4.
        for (const Memo *m : header + data)
            names.insert(m->name.toLower());
        QCOMPARE(names.size(), 6);
        QVERIFY(!names.contains(QStringLiteral("memo1")) && !names.contains(QStringLiteral("memo4")));
    }

    // Widths count only for slots naming a field; the index of the last column counts them all.
    void orientation_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("memoWidth");
        // A named width of 139 stays portrait with 718 usable, and 140 turns landscape with 1060
        // usable. In the third row the .99 slot names no field, so only ADI's 100 counts as width.
        // The two columns still leave one gap of 3, so 715 is spread over 100.
        QTest::newRow("139 portrait") << u'{' + slot("ADI", 139) + u'}' << false << 718.0 / 139 << 718.0;
        QTest::newRow("140 landscape") << u'{' + slot("ADI", 140) + u'}' << true << 1060.0 / 140 << 1060.0;
        QTest::newRow("unnamed slot") << u'{' + slot(".99", 10) + slot("ADI", 100) + u'}' << false << 715.0 / 100
                                      << 715.0;
    }
    void orientation()
    {
        QFETCH(QString, detail);
        QFETCH(bool, landscape);
        QFETCH(double, scale);
        QFETCH(double, memoWidth);
        const TemplateScan scan = scanDetail(detail);
        QCOMPARE(ColumnScale(scan), scale);
        Built b(scan);
        QCOMPARE(b.report().pages.front()->landscape, landscape);
        const QList<const Memo *> data = added(b.report(), QStringLiteral("MasterData1"));
        QCOMPARE(data.size(), 1);
        // A single memo spans the whole usable width.
        QCOMPARE(data.first()->rect, QRectF(0, 2, memoWidth, 15));
    }

    // Nothing to scale: the report keeps its title and gets no column memos.
    void noNamedWidth_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The detail line after nine ">" is not read, so no column has a named width.
        QTest::newRow("detail after nine >") << QStringList{"Stok Listesi", ">>>>>>>>>", "", "{[KODU]}"};
        QTest::newRow("only missing field numbers") << QStringList{"Stok Listesi", "", "{[.99] [.98]}"};
        QTest::newRow("no detail line") << QStringList{"Stok Listesi"};
    }
    void noNamedWidth()
    {
        QFETCH(QStringList, lines);
        const TemplateScan scan = ScanTemplate(lines, kFields);
        // A named width of zero gives a scale of 0. The title still reaches Memo1, and no band
        // gets a column memo.
        QCOMPARE(ColumnScale(scan), 0.0);
        Built b(scan);
        QCOMPARE(memo(b.report(), QStringLiteral("Memo1"))->text, QStringLiteral("Stok Listesi"));
        for (const char *band : {"Header1", "MasterData1", "Footer1"})
            QVERIFY2(added(b.report(), QString::fromLatin1(band)).isEmpty(), band);
    }

    void groupBands()
    {
        // GRUP is the group column. TUTAR (~2) and MIKTAR (+, an integer) are totalled, while GRUP
        // is not. The group header breaks on GRUP, and GMemo prints it.
        Built grouped(scanDetail(u'{' + slot("^GRUP", 10) + slot("~2TUTAR", 12) + slot("+MIKTAR", 8) + u'}'));
        const Report &r = grouped.report();
        const Band *header = bandOf(r, QStringLiteral("GroupHeader1"));
        QVERIFY(header);
        QCOMPARE(header->condition, QStringLiteral("frDB.\"GRUP\""));
        QCOMPARE(memo(r, QStringLiteral("GMemo"))->text, QStringLiteral("[frDB.\"GRUP\"]"));
        const QList<const Memo *> footer = added(r, QStringLiteral("Footer1"));
        const QList<const Memo *> groupFooter = added(r, QStringLiteral("GroupFooter1"));
        QCOMPARE(footer.size(), 2);
        QCOMPARE(groupFooter.size(), 2);
        QCOMPARE(footer.at(0)->text, QStringLiteral("[SUM(<frDB.\"TUTAR\">,MasterData1)]"));
        QCOMPARE(footer.at(0)->displayFormat, QStringLiteral("%2.2f"));
        QCOMPARE(footer.at(0)->hAlign, HAlign::Right);
        // A footer sum sits under its data memo, one unit taller than it.
        QCOMPARE(footer.at(0)->rect, added(r, QStringLiteral("MasterData1")).at(1)->rect.adjusted(0, 0, 0, 1));
        // An integer column has no number format in the footer, but always "%2.2f" in the group's.
        QCOMPARE(footer.at(1)->displayFormat, QString());
        QCOMPARE(groupFooter.at(1)->displayFormat, QStringLiteral("%2.2f"));
        QCOMPARE(groupFooter.at(1)->text, QStringLiteral("[SUM(<frDB.\"MIKTAR\">,MasterData1)]"));

        // Without ^ there are no group bands and no GMemo. Only TUTAR is totalled.
        Built plain(scanDetail(u'{' + slot("KODU", 10) + slot("~2TUTAR", 12) + u'}'));
        QVERIFY(!plain.report().findObject(QStringLiteral("GroupHeader1")));
        QVERIFY(!plain.report().findObject(QStringLiteral("GroupFooter1")));
        QVERIFY(!plain.report().findObject(QStringLiteral("GMemo")));
        QCOMPARE(added(plain.report(), QStringLiteral("Footer1")).size(), 1);
    }

    // Display formats of the data and footer memos by the field's kind and the slot's format.
    void dataFormats_data()
    {
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("footer"); // "-": no footer memo
        QTest::newRow("float with decimals") << "~2TUTAR" << "[frDB.\"TUTAR\"]" << "%2.2f" << "%2.2f";
        QTest::newRow("float whole") << ">ADET" << "[frDB.\"ADET\"]" << "%2.0f" << "-";
        QTest::newRow("currency") << "$KUR" << "[frDB.\"KUR\"]" << "%2.2f" << "%2.2f";
        QTest::newRow("float without format") << "ADET" << "[frDB.\"ADET\"]" << "" << "-";
        QTest::newRow("integer") << "+MIKTAR" << "[frDB.\"MIKTAR\"]" << "" << "";
        QTest::newRow("time") << "SAAT" << "[frDB.\"SAAT\"]" << "HH:MM" << "-";
        QTest::newRow("time in the name") << "GIRISTIME" << "[frDB.\"GIRISTIME\"]" << "HH:MM" << "-";
        QTest::newRow("date") << "TARIH" << "[frDB.\"TARIH\"]" << "" << "-";
        QTest::newRow("time of a date") << "SAATTarih" << "[frDB.\"SAATTarih\"]" << "" << "-";
        QTest::newRow("time of text") << "SAATNOT" << "[frDB.\"SAATNOT\"]" << "" << "-";
        // The row number shows the line number and has no total.
        QTest::newRow("row number") << "+#" << "[LINE#]" << "" << "-";
    }
    void dataFormats()
    {
        QFETCH(QString, slotName);
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, footer);
        // Every case uses a 14-wide slot, which alone fills the portrait width.
        Built b(scanDetail(u'{' + slot(slotName, 14) + u'}'));
        const QList<const Memo *> data = added(b.report(), QStringLiteral("MasterData1"));
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first()->text, text);
        QCOMPARE(data.first()->displayFormat, format);
        const QList<const Memo *> sums = added(b.report(), QStringLiteral("Footer1"));
        QCOMPARE(sums.size(), footer == QLatin1String("-") ? 0 : 1);
        if (!sums.isEmpty())
            QCOMPARE(sums.first()->displayFormat, footer);
    }

    void namedMemos()
    {
        ReportBuildTexts texts;
        texts.userCode = QStringLiteral("AYŞE");
        texts.conditions = QStringLiteral("Grup = A");
        texts.hotelName = QStringLiteral("Otel");
        // The scan's title goes to Memo1 and the condition text to Kosullar. The user code follows
        // the "Yetkili:" prefix, and the hotel name is put after the fixed first line of Unvan1.
        Built b(ScanTemplate({"  SATIŞ ANALİZİ", "", "{[KODU]}"}, kFields), texts);
        const Report &r = b.report();
        QCOMPARE(memo(r, QStringLiteral("Memo1"))->text, QStringLiteral("SATIŞ ANALİZİ"));
        QCOMPARE(memo(r, QStringLiteral("Yetkili"))->text, QStringLiteral("Yetkili:AYŞE"));
        QCOMPARE(memo(r, QStringLiteral("Kosullar"))->text, QStringLiteral("Grup = A"));
        QCOMPARE(memo(r, QStringLiteral("Unvan1"))->text, QStringLiteral("Moravin \nOtel"));
        // The base's own Unvan1 stays where it is.
        QCOMPARE(memo(r, QStringLiteral("Unvan1"))->rect, QRectF(0, 36, 248, 20));

        // With no title and empty texts, Memo1 and Kosullar are empty, while Yetkili still keeps
        // its prefix.
        Built quiet(ScanTemplate({"{[KODU]}"}, kFields));
        QCOMPARE(memo(quiet.report(), QStringLiteral("Memo1"))->text, QString());
        QCOMPARE(memo(quiet.report(), QStringLiteral("Kosullar"))->text, QString());
        QCOMPARE(memo(quiet.report(), QStringLiteral("Yetkili"))->text, QStringLiteral("Yetkili:"));
    }

    // A base without "Unvan1" gets one on the title band.
    void unvanCreatedWhenMissing()
    {
        TFFastReport3 host;
        Report &r = host.fr->report;
        auto *title = static_cast<Band *>(r.findObject(QStringLiteral("ReportTitle1")));
        // Unvan1 is taken off the title band. BuildReport then has to create a new one and append
        // it as the band's last object, with its own rect and font and the fixed first line
        // followed by an empty hotel name.
        std::erase_if(title->objects, [](const auto &o) { return o->name == QLatin1String("Unvan1"); });
        BuildReport(r, ScanTemplate({"{[KODU]}"}, kFields), kFields, {});
        const Memo *unvan = memo(r, QStringLiteral("Unvan1"));
        QVERIFY(unvan);
        QCOMPARE(title->objects.back().get(), unvan);
        QCOMPARE(unvan->rect, QRectF(0, 0, 400, 32));
        QCOMPARE(unvan->font.size, 8.0);
        QVERIFY(!unvan->wordWrap);
        QCOMPARE(unvan->text, QStringLiteral("Moravin \n"));
    }
};

NUVREX_TEST(TestTemplateConvert)
#include "tst_templateconvert.moc"
