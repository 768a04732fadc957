// The designer's document without widgets: names of new objects and bands, where they go, the
// rules of a name, undo and redo over the named edits, the clipboard, the property set and
// "Doğrula". The design is the second engine's built-in report (Memo1 to Memo5, Memo34, Memo36).
#include "../core/coretest.h"
#include "testregistry.h"

#include "reports/banddesigner/designdocument.h"
#include "reports/banddesigner/expressioncheck.h"
#include "reports/banddesigner/propertyset.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"

#include <QTest>

using namespace reports;
using namespace reports::design;

// Lets ObjectKind be used as a QTest data column type.
Q_DECLARE_METATYPE(reports::design::ObjectKind)

namespace {

// Bundles a TFFastReport3 host loaded with its built-in report, a DesignDocument editing
// host.fr->report in place, and a PropertySet over that document. The PropertySet's slot choices
// come from host.SlotNames(). host is declared first, so its report exists when doc is built from
// it. props captures this, so a Design must stay where it was constructed.
struct Design {
    Design() : doc(host.fr->report) {}
    QStringList bandNames() const
    {
        // Lists the band names of the first page in order; tests use it to check where an inserted
        // band landed.
        QStringList out;
        for (const auto &b : host.fr->report.pages.front()->bands)
            out << b->name;
        return out;
    }
    // Returns the message of an nvx::Refusal thrown by fn, or an empty string when fn returns
    // normally. Other exceptions pass through.
    QString refusal(const std::function<void()> &fn)
    {
        try {
            fn();
        } catch (const nvx::Refusal &e) {
            return e.message();
        }
        return QString();
    }
    TFFastReport3 host;
    DesignDocument doc;
    PropertySet props{doc, [this] { return host.SlotNames(); }};
};

} // namespace

class TestDesignDocument : public QObject
{
    Q_OBJECT

private slots:
    // The next free number of the kind, at the point snapped to the 4 px grid, in its own size.
    void newObjects_data()
    {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("memo beside Memo1-5") << ObjectKind::Memo << QPointF(101, 1) << true << "Memo6" << QRectF(100, 0, 100, 20);
        QTest::newRow("memo off the grid") << ObjectKind::Memo << QPointF(101, 1) << false << "Memo6" << QRectF(101, 1, 100, 20);
        QTest::newRow("picture") << ObjectKind::Picture << QPointF(9, 7) << true << "Picture1" << QRectF(8, 8, 100, 100);
        QTest::newRow("line") << ObjectKind::Line << QPointF(2.1, 13.9) << true << "Line1" << QRectF(4, 12, 100, 0);
        QTest::newRow("shape") << ObjectKind::Shape << QPointF(0, 0) << true << "Shape1" << QRectF(0, 0, 100, 60);
        QTest::newRow("check box") << ObjectKind::CheckBox << QPointF(30, 2) << true << "CheckBox1" << QRectF(32, 4, 16, 16);
    }
    void newObjects()
    {
        QFETCH(ObjectKind, kind);
        QFETCH(QPointF, at);
        QFETCH(bool, grid);
        QFETCH(QString, name);
        QFETCH(QRectF, rect);
        Design d;
        d.doc.snapToGrid = grid;
        ReportObject *o = d.doc.insertObject(kind, QStringLiteral("MasterData1"), at);
        // Memo6 is chosen although the built-in report also has Memo34 and Memo36, so the number
        // is the lowest one free, not one past the highest. The following check builds the next
        // name from the last digit only, for example Memo6 to Memo7, which holds for single-digit
        // numbers.
        QCOMPARE(o->name, name);
        QCOMPARE(o->rect, rect);
        QCOMPARE(d.doc.bandOf(name)->name, QStringLiteral("MasterData1"));
        QCOMPARE(d.doc.selection(), QStringList{name});
        // The next one of the kind takes the number after it.
        QCOMPARE(d.doc.insertObject(kind, QStringLiteral("Footer1"), at)->name, name.chopped(1) + QString::number(name.right(1).toInt() + 1));
    }

    // A new band goes after the band selected, a header before a data band selected; without a
    // selection a title goes first, a page header after the titles, the rest last.
    void newBands_data()
    {
        QTest::addColumn<QString>("selected"); // band or object; "" none
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The built-in page has eight bands, so "the rest last" puts MasterData2 at index 8.
        // MasterData1 is at index 4: a group header goes in at 4, ahead of it, and a detail band
        // goes after it at 5. Memo3 lies in GroupFooter1 at 5, so the new footer goes to 6.
        QTest::newRow("title, nothing selected") << "" << int(BandKind::ReportTitle) << "ReportTitle2" << 0;
        QTest::newRow("page header, nothing selected") << "" << int(BandKind::PageHeader) << "PageHeader2" << 1;
        QTest::newRow("data, nothing selected") << "" << int(BandKind::MasterData) << "MasterData2" << 8;
        QTest::newRow("group header before data") << "MasterData1" << int(BandKind::GroupHeader) << "GroupHeader2" << 4;
        QTest::newRow("detail after data") << "MasterData1" << int(BandKind::DetailData) << "DetailData1" << 5;
        QTest::newRow("after the band of the object") << "Memo3" << int(BandKind::GroupFooter) << "GroupFooter2" << 6;
    }
    void newBands()
    {
        QFETCH(QString, selected);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, index);
        Design d;
        // A band name selects that band, any other non-empty value selects it as an object, and ""
        // leaves nothing selected.
        if (d.doc.band(selected))
            d.doc.selectBand(selected);
        else if (!selected.isEmpty())
            d.doc.select({selected});
        Band *b = d.doc.insertBand(BandKind(kind), QStringLiteral("frDB2"), QString());
        QCOMPARE(b->name, name);
        QCOMPARE(d.bandNames().indexOf(name), index);
        QCOMPARE(d.doc.selectedBand(), name);
        QCOMPARE(b->slot, QStringLiteral("frDB2"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("refusal");
        // Names are unique across objects and bands regardless of case, so masterdata1 collides
        // with MasterData1. Only letters, digits and "_" are allowed, so a blank or a quote is
        // refused. An empty name has its own message. Each message repeats the name as it was
        // typed.
        QTest::newRow("free") << "Memo4" << "Tutar_2" << "";
        QTest::newRow("another memo's") << "Memo4" << "Memo1" << "Bu ad kullanılıyor: Memo1";
        QTest::newRow("a band's, other case") << "Memo4" << "masterdata1" << "Bu ad kullanılıyor: masterdata1";
        QTest::newRow("a band renamed to a memo's") << "Footer1" << "Memo2" << "Bu ad kullanılıyor: Memo2";
        QTest::newRow("blank inside") << "Memo4" << "Toplam Tutar" << "Ad yalnızca harf, rakam ve \"_\" içerebilir: Toplam Tutar";
        QTest::newRow("quote") << "Memo4" << "Memo\"4" << "Ad yalnızca harf, rakam ve \"_\" içerebilir: Memo\"4";
        QTest::newRow("empty") << "Memo4" << "" << "Ad boş olamaz.";
    }
    void names()
    {
        QFETCH(QString, object);
        QFETCH(QString, newName);
        QFETCH(QString, refusal);
        Design d;
        d.doc.select({object});
        // When the name is a band's, such as Footer1, the band is selected too, so the properties
        // address the band.
        if (d.doc.band(object))
            d.doc.selectBand(object);
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("Name"), newName); }), refusal);
        const QString kept = refusal.isEmpty() ? newName : object;
        QVERIFY(d.host.fr->report.findObject(kept));
        QCOMPARE(d.host.fr->report.findObject(kept)->name, kept);
        // A refused rename leaves nothing to undo, while an accepted one leaves one edit.
        QCOMPARE(d.doc.canUndo(), refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(d.props.target(), newName); // the selection follows the name
    }

    void deleteUndoRedo()
    {
        Design d;
        // The XML snapshot lets the test compare the whole report byte for byte after undoing.
        const QByteArray before = reportToXml(d.host.fr->report);
        const QRectF rect = d.doc.object(QStringLiteral("Memo5"))->rect;
        d.doc.select({QStringLiteral("Memo5")});
        d.doc.deleteSelection();
        QVERIFY(!d.doc.object(QStringLiteral("Memo5")));
        QVERIFY(d.doc.isModified());
        d.doc.undo();
        QCOMPARE(d.doc.object(QStringLiteral("Memo5"))->rect, rect);
        QCOMPARE(d.doc.selection(), QStringList{"Memo5"});
        QCOMPARE(reportToXml(d.host.fr->report), before);
        // Undoing the only edit brings isModified back to false.
        QVERIFY(!d.doc.isModified());
        d.doc.redo();
        QVERIFY(!d.doc.object(QStringLiteral("Memo5")));
        // After redoing the single undone edit, nothing is left to redo.
        QVERIFY(!d.doc.canRedo());
        // A band goes with its objects and comes back with them.
        d.doc.selectBand(QStringLiteral("PageFooter1"));
        d.doc.deleteSelection();
        // Yetkili lies in PageFooter1, so deleting the band removes it too.
        QVERIFY(!d.doc.band(QStringLiteral("PageFooter1")) && !d.doc.object(QStringLiteral("Yetkili")));
        d.doc.undo();
        // The first undo restores the band with Yetkili, the second restores Memo5, and the bytes
        // match the snapshot again.
        d.doc.undo();
        QCOMPARE(reportToXml(d.host.fr->report), before);
    }

    // A value given again, or refused, leaves nothing to undo.
    void nothingToUndo()
    {
        Design d;
        const QByteArray before = reportToXml(d.host.fr->report);
        d.doc.select({QStringLiteral("Memo4")});
        // An empty Text and a Left of 0 are values Memo4 already holds, so they record no edit.
        d.props.setValue(QStringLiteral("Text"), QString());
        d.props.setValue(QStringLiteral("Left"), QStringLiteral("0"));
        // "büyük" is not a number. "-4" is numeric but still refused for Width, so a negative
        // width counts as invalid. An unknown colour name is refused with its own message.
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("FontSize"), QStringLiteral("büyük")); }),
                 QStringLiteral("Geçersiz sayı: büyük"));
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("Width"), QStringLiteral("-4")); }),
                 QStringLiteral("Geçersiz sayı: -4"));
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("Fill"), QStringLiteral("mavimsi")); }),
                 QStringLiteral("Geçersiz renk: mavimsi"));
        QVERIFY(!d.doc.canUndo());
        QVERIFY(!d.doc.isModified());
        QCOMPARE(reportToXml(d.host.fr->report), before);
    }

    // Pasted objects take the next free names; in their own band one grid step aside.
    void copyAndPaste()
    {
        Design d;
        const QRectF rect = d.doc.object(QStringLiteral("Memo4"))->rect;
        d.doc.select({QStringLiteral("Memo4")});
        d.doc.copy();
        d.doc.paste();
        QCOMPARE(d.doc.selection(), QStringList{"Memo6"});
        // Pasting with an object of its band selected puts the copy 8 px right and 8 px down. The
        // copy keeps Memo4's highlight and hideZeros.
        QCOMPARE(d.doc.object(QStringLiteral("Memo6"))->rect, rect.translated(8, 8));
        QCOMPARE(d.doc.bandOf(QStringLiteral("Memo6"))->name, QStringLiteral("MasterData1"));
        QVERIFY(d.doc.object(QStringLiteral("Memo4")));
        auto *copy = static_cast<Memo *>(d.doc.object(QStringLiteral("Memo6")));
        auto *original = static_cast<Memo *>(d.doc.object(QStringLiteral("Memo4")));
        QCOMPARE(copy->highlight, original->highlight);
        QCOMPARE(copy->hideZeros, true);
        // With a band selected, the paste goes into that band at the copied object's own
        // rectangle.
        d.doc.selectBand(QStringLiteral("PageFooter1"));
        d.doc.paste();
        QCOMPARE(d.doc.selection(), QStringList{"Memo7"});
        QCOMPARE(d.doc.object(QStringLiteral("Memo7"))->rect, rect);
        QCOMPARE(d.doc.bandOf(QStringLiteral("Memo7"))->name, QStringLiteral("PageFooter1"));
        // Cut frees the name; pasting takes the first free one again.
        d.doc.select({QStringLiteral("Memo2"), QStringLiteral("Memo3")});
        d.doc.cut();
        QVERIFY(!d.doc.object(QStringLiteral("Memo2")) && !d.doc.object(QStringLiteral("Memo3")));
        d.doc.paste();
        // Cutting freed Memo2 and Memo3, so the paste takes those names again, and Memo3 lands in
        // GroupFooter1.
        QCOMPARE(d.doc.selection(), (QStringList{"Memo2", "Memo3"}));
        QCOMPARE(d.doc.bandOf(QStringLiteral("Memo3"))->name, QStringLiteral("GroupFooter1"));
    }

    void placeIntoAnotherBand()
    {
        Design d;
        // Each entry of place is an object name, a target band and a new rectangle. One undo puts
        // Memo4 back in MasterData1.
        d.doc.place({{QStringLiteral("Memo4"), QStringLiteral("Footer1"), QRectF(4, 4, 40, 12)}});
        QCOMPARE(d.doc.bandOf(QStringLiteral("Memo4"))->name, QStringLiteral("Footer1"));
        QCOMPARE(d.doc.object(QStringLiteral("Memo4"))->rect, QRectF(4, 4, 40, 12));
        d.doc.undo();
        QCOMPARE(d.doc.bandOf(QStringLiteral("Memo4"))->name, QStringLiteral("MasterData1"));
    }

    void variables()
    {
        Design d;
        d.doc.setVariable(QStringLiteral("SQLD"), QStringLiteral("SELECT * FROM ADSSATIR"));
        d.doc.setVariable(QStringLiteral("MFIELD"), QStringLiteral("FISCOUNTER"));
        // Variable names collide regardless of case, so sqld clashes with SQLD. A name of only
        // blanks is refused as empty. Edits reach the host and are read back through Variable and
        // HasVariable. Undoing a removal restores the variable with its value.
        QCOMPARE(d.refusal([&] { d.doc.renameVariable(QStringLiteral("MFIELD"), QStringLiteral("sqld")); }),
                 QStringLiteral("Bu ad kullanılıyor: sqld"));
        QCOMPARE(d.refusal([&] { d.doc.renameVariable(QStringLiteral("MFIELD"), QStringLiteral(" ")); }),
                 QStringLiteral("Değişken adı boş olamaz."));
        d.doc.renameVariable(QStringLiteral("MFIELD"), QStringLiteral("DFIELD"));
        QCOMPARE(d.host.Variable(QStringLiteral("DFIELD")), QStringLiteral("FISCOUNTER"));
        QVERIFY(!d.host.HasVariable(QStringLiteral("MFIELD")));
        d.doc.removeVariable(QStringLiteral("SQLD"));
        QVERIFY(!d.host.HasVariable(QStringLiteral("SQLD")));
        d.doc.undo();
        QCOMPARE(d.host.Variable(QStringLiteral("SQLD")), QStringLiteral("SELECT * FROM ADSSATIR"));
    }

    // Display formats: none, numeric or date-time, each with its offered patterns or one typed.
    void displayFormats_data()
    {
        QTest::addColumn<QStringList>("steps"); // key=value
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kind");
        // Choosing Sayısal alone gives %2.2f, and Tarih-Saat gives dd.mm.yyyy. A typed #,##0.00
        // sets the kind to Sayısal. Choosing Sayısal after %2.0f keeps %2.0f. Yok clears the
        // format and removes the Format row.
        QTest::newRow("numeric") << QStringList{"FormatKind=Sayısal"} << "%2.2f" << "Sayısal";
        QTest::newRow("numeric chosen") << QStringList{"FormatKind=Sayısal", "Format=%2.0f"} << "%2.0f" << "Sayısal";
        QTest::newRow("numeric typed") << QStringList{"Format=#,##0.00"} << "#,##0.00" << "Sayısal";
        QTest::newRow("date-time") << QStringList{"FormatKind=Tarih-Saat"} << "dd.mm.yyyy" << "Tarih-Saat";
        QTest::newRow("time") << QStringList{"FormatKind=Tarih-Saat", "Format=HH:MM"} << "HH:MM" << "Tarih-Saat";
        QTest::newRow("kind kept for its own format") << QStringList{"Format=%2.0f", "FormatKind=Sayısal"} << "%2.0f" << "Sayısal";
        QTest::newRow("none") << QStringList{"Format=HH:MM", "FormatKind=Yok"} << "" << "Yok";
    }
    void displayFormats()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, format);
        QFETCH(QString, kind);
        Design d;
        d.doc.select({QStringLiteral("Memo4")});
        for (const QString &step : steps)
            d.props.setValue(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
        QCOMPARE(static_cast<Memo *>(d.doc.object(QStringLiteral("Memo4")))->displayFormat, format);
        QString shown;
        bool formatRow = false;
        // The Format row must be listed exactly when the memo has a format.
        for (const Property &p : d.props.properties()) {
            if (p.key == u"FormatKind")
                shown = p.value.toString();
            formatRow = formatRow || p.key == u"Format";
        }
        QCOMPARE(shown, kind);
        QCOMPARE(formatRow, !format.isEmpty());
    }

    // A band shows its slot only for data, its condition only for group headers, the repeat only
    // for headers.
    void bandProperties_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QStringList>("keys");
        // The keys are compared in order, so a property's position in the list matters as well as
        // its presence.
        QTest::newRow("data") << "MasterData1" << QStringList{"Name", "Height", "Slot"};
        QTest::newRow("group header") << "GroupHeader1" << QStringList{"Name", "Height", "Condition", "Repeat"};
        QTest::newRow("header") << "Header1" << QStringList{"Name", "Height", "Repeat"};
        QTest::newRow("footer") << "Footer1" << QStringList{"Name", "Height"};
    }
    void bandProperties()
    {
        QFETCH(QString, band);
        QFETCH(QStringList, keys);
        Design d;
        d.doc.selectBand(band);
        QStringList shown;
        for (const Property &p : d.props.properties()) {
            shown << p.key;
            if (p.key == u"Slot")
                QCOMPARE(p.choices, (QStringList{"", "frDB", "frDB2", "frDB3", "frDB4", "frDB5", "frDB6"}));
        }
        QCOMPARE(shown, keys);
    }

    void bandEdits()
    {
        Design d;
        d.doc.selectBand(QStringLiteral("MasterData1"));
        d.props.setValue(QStringLiteral("Slot"), QStringLiteral("frDB3"));
        // "30,5" is read as 30.5. A slot outside the offered choices is refused, and the earlier
        // valid slot stays.
        d.props.setValue(QStringLiteral("Height"), QStringLiteral("30,5"));
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("Slot"), QStringLiteral("frDB9")); }),
                 QStringLiteral("Geçersiz seçim: frDB9"));
        const Band *b = d.doc.band(QStringLiteral("MasterData1"));
        QCOMPARE(b->slot, QStringLiteral("frDB3"));
        QCOMPARE(b->height, 30.5);
        d.doc.selectBand(QStringLiteral("GroupHeader1"));
        d.props.setValue(QStringLiteral("Repeat"), true);
        QVERIFY(d.doc.band(QStringLiteral("GroupHeader1"))->repeat);
    }

    // A picture takes an image file; anything else is refused and the picture stays as it was.
    void pictureFile()
    {
        coretest::Station st;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // metin.png has a .png name but text content, so the refusal below turns on what the file
        // holds, not its extension.
        QVERIFY(image.save(st.folder.filePath(QStringLiteral("logo.png"))));
        st.folder.writeFile(QStringLiteral("metin.png"), "resim değil");
        Design d;
        ReportObject *pic = d.doc.insertObject(ObjectKind::Picture, QStringLiteral("ReportTitle1"), QPointF(0, 0));
        const QString name = pic->name;
        d.props.setValue(QStringLiteral("Picture"), st.folder.filePath(QStringLiteral("logo.png")));
        // The picture's data holds bytes that decode to the 8x6 image that was saved.
        QCOMPARE(QImage::fromData(static_cast<Picture *>(d.doc.object(name))->data).size(), QSize(8, 6));
        const QString bad = st.folder.filePath(QStringLiteral("metin.png"));
        QCOMPARE(d.refusal([&] { d.props.setValue(QStringLiteral("Picture"), bad); }), bad + QStringLiteral(" bir resim dosyası değil."));
        // The refused file leaves the data loaded from logo.png in place.
        QVERIFY(!static_cast<Picture *>(d.doc.object(name))->data.isEmpty());
    }

    void pageSettings()
    {
        Design d;
        PageSettings s = d.doc.pageSettings();
        QCOMPARE(s.paper, QStringLiteral("A4"));
        s.paper = QStringLiteral("Custom");
        s.widthMm = 80;
        s.heightMm = 200;
        s.landscape = true;
        s.marginsMm = QMarginsF(2, 3, 4, 5);
        d.doc.setPageSettings(s);
        const ReportPage &p = *d.host.fr->report.pages.front();
        // Landscape swaps the sides: a custom 80x200 mm page becomes 200 mm wide and 80 mm high,
        // converted with kPxPerMm.
        QCOMPARE(p.paperPx(), QSizeF(200 * kPxPerMm, 80 * kPxPerMm));
        QCOMPARE(p.marginsMm, QMarginsF(2, 3, 4, 5));
        s.widthMm = 0;
        // Width 0 is refused without recording an edit. The single undo after it reverts the
        // earlier accepted settings, so the paper is A4 again.
        QCOMPARE(d.refusal([&] { d.doc.setPageSettings(s); }), QStringLiteral("Kağıt boyutu geçersiz."));
        d.doc.undo();
        QCOMPARE(d.host.fr->report.pages.front()->paper, QStringLiteral("A4"));
    }

    void makeNewAndRevert()
    {
        Design d;
        const QByteArray saved = reportToXml(d.host.fr->report);
        d.doc.insertObject(ObjectKind::Memo, QStringLiteral("Header1"), QPointF(0, 0));
        QVERIFY(d.doc.isModified());
        // revertToSaved restores the report to the bytes captured before the insert.
        d.doc.revertToSaved();
        QCOMPARE(reportToXml(d.host.fr->report), saved);
        PageSettings s;
        s.paper = QStringLiteral("A5");
        s.widthMm = 148;
        s.heightMm = 210;
        // makeNew gives an FR3 report with a Data page and one empty Page1 on the given paper, and
        // leaves no history and no modified flag.
        d.doc.makeNew(s);
        const Report &r = d.host.fr->report;
        QCOMPARE(r.kind, ReportKind::FR3);
        QCOMPARE(r.dataPage->name, QStringLiteral("Data"));
        QCOMPARE(r.pages.size(), size_t(1));
        QCOMPARE(r.pages.front()->name, QStringLiteral("Page1"));
        QCOMPARE(r.pages.front()->paper, QStringLiteral("A5"));
        QVERIFY(r.pages.front()->bands.empty());
        QVERIFY(!d.doc.isModified() && !d.doc.canUndo());
    }

    // "Doğrula": the memo and the error, as preparing names them.
    void checkExpressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("field") << "[frDB.\"KODU\"]" << "";
        QTest::newRow("sum and literal") << "Toplam: [SUM(frDB.\"TUTAR\")] TL" << "";
        QTest::newRow("no expressions") << "Sabit metin" << "";
        // The error reads as memo name, text and reason joined by " : ". An unclosed quote
        // swallows the ], so the [ counts as unclosed. Valid texts give an empty string.
        QTest::newRow("unclosed [") << "Toplam [SUM(frDB.\"TUTAR\")" << "Memo6 : Toplam [SUM(frDB.\"TUTAR\") : kapanmayan [";
        QTest::newRow("unclosed quote hides the ]") << "[frDB.\"KODU]" << "Memo6 : [frDB.\"KODU] : kapanmayan [";
        QTest::newRow("missing operand") << "[1 +]" << "Memo6 : [1 +] : ifade eksik";
        QTest::newRow("unknown function") << "[TOPLA(1)]" << "Memo6 : [TOPLA(1)] : bilinmeyen işlev TOPLA";
    }
    void checkExpressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // memoTextError is a free function, so this test needs no Design.
        QCOMPARE(memoTextError(QStringLiteral("Memo6"), text), error);
    }
};

NUVREX_TEST(TestDesignDocument)
#include "tst_designdocument.moc"
