// Prepared reports kept as files: "Kaydet" of the preview writes the pages to Text\ as .XRP,
// "Aç" reads them back with the same drawing items; broken files say where and why.
#include "../core/coretest.h"
#include "groupfixture.h"
#include "testregistry.h"

#include "reports/engine/export/preparedfile.h"
#include "reports/preview/tfraporonizle.h"

#include <QPushButton>
#include <QTest>

#include <functional>

using namespace reports;

namespace {

// The two pages with a picture drawn twice and a text cut at the page bottom, so every kind of
// item and attribute is in the file.
PreparedReport richPages()
{
    // Each page gets the same shared picture, so the file can write it once and reading must give
    // both pages one image again. The 4 by 3 red picture has one blue pixel at (1,1), so it
    // compares unequal if it comes back flipped or reshaped.
    PreparedReport r = reporttest::twoPages();
    auto logo = std::make_shared<QImage>(4, 3, QImage::Format_RGB32);
    logo->fill(QColor(200, 30, 30));
    logo->setPixel(1, 1, qRgb(0, 0, 255));
    for (PreparedPage &page : r.pages) {
        DrawItem image(DrawItem::Kind::Image);
        image.setRect(QRectF(40, 40, 120, 90));
        image.editStyle().image = logo;
        image.editStyle().object = QStringLiteral("Picture1");
        image.band = 0;
        page.append(image);
    }
    DrawItem cut(DrawItem::Kind::Text);
    // The clip is 22.27 high against a rect 40 high, so the text is cut. The fractional
    // coordinates check that the numbers come back without rounding.
    cut.setRect(QRectF(37.795275590551185, 1100.25, 300, 40));
    cut.editStyle().clip = QRectF(0, 1100.25, 793.7007874015749, 22.27);
    cut.editStyle().font = QFont(QStringLiteral("Courier New"), 11, QFont::Bold, true);
    // An alpha of 200 checks that transparency is kept in the colour.
    cut.editStyle().color = QColor(10, 20, 30, 200);
    cut.editStyle().flags = Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap;
    cut.band = 7;
    // The text holds quotes, an ampersand, angle brackets, CR LF and a trailing tab, all of which
    // the XML must carry back unchanged.
    r.pages.first().append(cut, u"kesik \"metin\" & <işaret>\r\nikinci satır\t");
    // The last page gets an ellipse with a fill colour and a fractional pen width of 2.5.
    DrawItem shape(DrawItem::Kind::Ellipse);
    shape.setRect(QRectF(10, 10, 30, 20));
    shape.editStyle().color = Qt::red;
    shape.editStyle().fill = Qt::yellow;
    shape.editStyle().width = 2.5;
    r.pages.last().append(shape);
    return r;
}

// Compares page by page and item by item in order, so reading that reorders items fails. Text is
// fetched through the page that holds it, and fonts are compared only for text items. Images are
// compared in one pixel format, so a different stored format does not count as a change.
void compareItems(const PreparedReport &a, const PreparedReport &b)
{
    QCOMPARE(a.pages.size(), b.pages.size());
    for (int p = 0; p < a.pages.size(); ++p) {
        QCOMPARE(a.pages[p].size, b.pages[p].size);
        QCOMPARE(a.pages[p].landscape, b.pages[p].landscape);
        QCOMPARE(a.pages[p].items().size(), b.pages[p].items().size());
        for (int i = 0; i < a.pages[p].items().size(); ++i) {
            const DrawItem &x = a.pages[p].items()[i];
            const DrawItem &y = b.pages[p].items()[i];
            QCOMPARE(int(x.kind), int(y.kind));
            QCOMPARE(x.rect(), y.rect());
            QCOMPARE(x.line(), y.line());
            QCOMPARE(a.pages[p].text(x), b.pages[p].text(y));
            if (x.kind == DrawItem::Kind::Text)
                QCOMPARE(x.font(), y.font());
            QCOMPARE(x.color(), y.color());
            QCOMPARE(x.fill(), y.fill());
            QCOMPARE(x.flags(), y.flags());
            QCOMPARE(x.width(), y.width());
            QCOMPARE(x.clip(), y.clip());
            QCOMPARE(x.object(), y.object());
            QCOMPARE(x.band, y.band);
            QCOMPARE(bool(x.image()), bool(y.image()));
            if (x.image())
                QCOMPARE(x.image()->convertToFormat(QImage::Format_RGB32), y.image()->convertToFormat(QImage::Format_RGB32));
        }
    }
}

} // namespace

class TestPreparedFile : public QObject
{
    Q_OBJECT

private slots:
    // Kaydet asks for a name, here hazir, and writes Text/hazir.XRP; Aç asks for a file name and
    // loads it. The file names version 1 and holds one Image element, although both pages draw the
    // picture.
    void savedAndOpenedGiveTheSameItems()
    {
        coretest::Station st;
        const PreparedReport pages = richPages();
        TFRaporOnizle saving;
        QCOMPARE(saving.BtnKaydet->text(), QStringLiteral("Kaydet"));
        QCOMPARE(saving.BtnAc->text(), QStringLiteral("Aç"));
        saving.setReport(pages);
        st.dialogs->inputs.enqueue(QStringLiteral("hazir"));
        saving.BtnKaydet->click();
        const QByteArray file = st.folder.readFile(QStringLiteral("Text/hazir.XRP"));
        QVERIFY2(file.contains("<NuvrexPrepared version=\"1\">"), file.left(200).constData());
        QCOMPARE(file.count("<Image "), qsizetype(1)); // the picture once, used on both pages

        TFRaporOnizle opening;
        // The actions are set before opening. print keeps the report it is given, so the test can
        // compare what Yazdır sends.
        TFRaporOnizle::Actions actions;
        PreparedReport printed;
        actions.print = [&](const PreparedReport &shown) {
            printed = shown;
            return true;
        };
        actions.design = [] {};
        actions.pageSetup = [](const QString &, bool, const QMarginsF &) { return PreparedReport(); };
        opening.setActions(actions);
        st.dialogs->inputs.enqueue(QStringLiteral("hazir.XRP"));
        opening.BtnAc->click();
        QVERIFY(st.dialogs->shown.isEmpty());
        compareItems(opening.report(), pages);
        // The picture is second to last on each page, before the cut text on page one and the
        // ellipse on page two. Both pages read it back as one image object.
        QVERIFY(opening.report().pages[0].items()[opening.report().pages[0].items().size() - 2].image()
                == opening.report().pages[1].items()[opening.report().pages[1].items().size() - 2].image());
        // The file's pages are what prints; the report's page setup and design do not apply to them.
        QVERIFY(!opening.BtnSayfaYapisi->isVisibleTo(&opening));
        QVERIFY(!opening.BtnTasarla->isVisibleTo(&opening));
        // Yazdır hands print exactly the pages read from the file.
        opening.BtnYazdir->click();
        compareItems(printed, pages);
    }

    // Items read back share a style only where every attribute of it is the same: each item here
    // differs from the first in one attribute alone.
    void itemsDifferingInOneAttributeStayApart()
    {
        // Builds nine variants of one text item: the first is unchanged, and each other differs
        // from it in one style attribute (font, colour, fill, flags, width, clip, picture or
        // object name). After writing and reading, none of items 1 to 8 shares its style with item
        // 0.
        PreparedReport r;
        PreparedPage page;
        page.size = QSizeF(794, 1123);
        DrawItem base(DrawItem::Kind::Text);
        base.setRect(QRectF(10, 10, 100, 20));
        base.editStyle().object = QStringLiteral("Memo1");
        base.band = 0;
        const auto logo = std::make_shared<const QImage>(2, 2, QImage::Format_RGB32);
        const QList<std::function<void(DrawStyle &)>> changes{
            [](DrawStyle &) {},
            [](DrawStyle &s) { s.font.setBold(true); },
            [](DrawStyle &s) { s.color = Qt::red; },
            [](DrawStyle &s) { s.fill = Qt::yellow; },
            [](DrawStyle &s) { s.flags = Qt::AlignRight; },
            [](DrawStyle &s) { s.width = 3; },
            [](DrawStyle &s) { s.clip = QRectF(0, 0, 794, 15); },
            [&](DrawStyle &s) { s.image = logo; },
            [](DrawStyle &s) { s.object = QStringLiteral("Memo2"); },
        };
        for (const auto &change : changes) {
            DrawItem it = base;
            change(it.editStyle());
            page.append(it, u"metin");
        }
        r.pages.append(page);
        PreparedReport read;
        preparedFromXml(preparedToXml(r), read, QStringLiteral("bellek"));
        compareItems(read, r);
        const QList<DrawItem> &items = read.pages.first().items();
        for (int i = 1; i < items.size(); ++i)
            QVERIFY2(!items.at(i).sharesStyleWith(items.first()), qPrintable(QString::number(i)));
        // Items alike share one.
        preparedFromXml(preparedToXml(reporttest::twoPages()), read, QStringLiteral("bellek"));
        QVERIFY(read.findText(0, QStringLiteral("2 A"))->sharesStyleWith(*read.findText(0, QStringLiteral("3 A"))));
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("newer") << QByteArray("<?xml version=\"1.0\"?>\n<NuvrexPrepared version=\"2\"/>\n")
                               << "satır 2: rapor sürümü 2 desteklenmiyor (en çok 1)";
        QTest::newRow("a design") << QByteArray("<?xml version=\"1.0\"?>\n<NuvrexReport version=\"1\" engine=\"FR3\"/>\n")
                                  << "satır 2: hazır rapor dosyası değil (<NuvrexReport>)";
        QTest::newRow("unknown item") << QByteArray("<NuvrexPrepared version=\"1\">\n<Page width=\"10\" height=\"10\">\n"
                                                    "<Item kind=\"sound\"/></Page></NuvrexPrepared>")
                                      << "satır 3: bilinmeyen çizim türü \"sound\"";
        QTest::newRow("bad rect") << QByteArray("<NuvrexPrepared version=\"1\">\n<Page width=\"10\" height=\"10\">\n"
                                                "<Item kind=\"text\" rect=\"1,2,x,4\"/></Page></NuvrexPrepared>")
                                  << "satır 3: rect=\"1,2,x,4\" geçersiz";
        QTest::newRow("no version") << QByteArray("<?xml version=\"1.0\"?>\n<NuvrexPrepared/>\n")
                                    << "satır 2: geçersiz rapor sürümü \"\"";
        QTest::newRow("bad colour") << QByteArray("<NuvrexPrepared version=\"1\">\n<Page width=\"10\" height=\"10\">\n"
                                                  "<Item kind=\"fill\" fill=\"#zz\"/></Page></NuvrexPrepared>")
                                    << "satır 3: fill=\"#zz\" bir renk değil";
        QTest::newRow("bad clip") << QByteArray("<NuvrexPrepared version=\"1\">\n<Page width=\"10\" height=\"10\">\n"
                                                "<Item kind=\"text\" clip=\"1,2,3\"/></Page></NuvrexPrepared>")
                                  << "satır 3: clip=\"1,2,3\" geçersiz";
        QTest::newRow("cut short") << QByteArray("<NuvrexPrepared version=\"1\">\n<Page width=\"10\" height=\"10\">\n")
                                   << "satır 3: XML hatası: Premature end of document.";
    }
    // The message is the file's full path, a space and the reason. The report shown before stays
    // unchanged, so a broken file does not replace it.
    void brokenFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        coretest::Station st;
        st.folder.writeFile(QStringLiteral("Text/bozuk.XRP"), bytes);
        TFRaporOnizle p;
        const PreparedReport before = reporttest::twoPages();
        p.setReport(before);
        st.dialogs->inputs.enqueue(QStringLiteral("bozuk.XRP"));
        p.BtnAc->click();
        QCOMPARE(st.dialogs->lastText(), st.folder.filePath(QStringLiteral("Text/bozuk.XRP")) + QLatin1Char(' ') + reason);
        compareItems(p.report(), before);
    }

    // A file from outside Text\ is not opened.
    void openStaysInText()
    {
        // The name is given as a full path to a valid file outside Text. It is refused with an
        // invalid file name message, and the preview stays without pages.
        coretest::Station st;
        st.folder.writeFile(QStringLiteral("baska.XRP"), preparedToXml(reporttest::twoPages()));
        TFRaporOnizle p;
        st.dialogs->inputs.enqueue(st.folder.filePath(QStringLiteral("baska.XRP")));
        p.BtnAc->click();
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Dosya adı geçersiz: ") + st.folder.filePath(QStringLiteral("baska.XRP")));
        QVERIFY(p.report().pages.isEmpty());
    }
};

NUVREX_TEST(TestPreparedFile)
#include "tst_preparedfile.moc"
