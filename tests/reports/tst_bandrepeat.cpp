// Headers and group headers printed again at the top of each new page while their data runs on:
// headers by default, group headers when asked; the setting kept in the report file.
#include "reporttest.h"
#include "testregistry.h"

#include "reports/engine/reportxml.h"

#include <QTest>

using namespace reports;
using reporttest::memo;

namespace {

// A header and a group header over 30 rows of one group; 21 rows fit on the first page.
PreparedReport laidOut(bool headerRepeats, bool groupRepeats)
{
    core::MemoryRecordSource rows;
    rows.addField(QStringLiteral("GRUP"));
    rows.addField(QStringLiteral("NO"), core::ValueKind::Integer);
    for (int i = 1; i <= 30; ++i)
        rows.addRecord({QStringLiteral("A"), qint64(i)});
    Report r;
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *h = page->addBand(QStringLiteral("Header1"), BandKind::Header, 30);
    memo(h, QStringLiteral("Baslik"), QRectF(0, 0, 300, 20), QStringLiteral("Başlık"));
    h->repeat = headerRepeats;
    Band *gh = page->addBand(QStringLiteral("GroupHeader1"), BandKind::GroupHeader, 30);
    gh->condition = QStringLiteral("[frDB.\"GRUP\"]");
    gh->repeat = groupRepeats;
    memo(gh, QStringLiteral("GMemo"), QRectF(0, 0, 300, 20), QStringLiteral("Grup [frDB.\"GRUP\"]"));
    Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 45);
    md->slot = QStringLiteral("frDB");
    memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("[frDB.\"NO\"]"));
    DataSlots s;
    s.bind(QStringLiteral("frDB"), &rows);
    return prepareReport(r, s, reporttest::fixedNow());
}

// Object names of the texts of a page, in order.
QStringList objects(const PreparedPage &page)
{
    QStringList out;
    for (const DrawItem &it : page.items())
        if (it.kind == DrawItem::Kind::Text)
            out << it.object();
    return out;
}

} // namespace

class TestBandRepeat : public QObject
{
    Q_OBJECT

private slots:
    void secondPageStarts_data()
    {
        QTest::addColumn<bool>("headerRepeats");
        QTest::addColumn<bool>("groupRepeats");
        QTest::addColumn<QStringList>("top");
        QTest::newRow("header only (the default)") << true << false << QStringList{"Baslik", "Satir"};
        QTest::newRow("header and group") << true << true << QStringList{"Baslik", "GMemo", "Satir"};
        QTest::newRow("group only") << false << true << QStringList{"GMemo", "Satir"};
        QTest::newRow("neither") << false << false << QStringList{"Satir", "Satir"};
    }
    void secondPageStarts()
    {
        QFETCH(bool, headerRepeats);
        QFETCH(bool, groupRepeats);
        QFETCH(QStringList, top);
        const PreparedReport p = laidOut(headerRepeats, groupRepeats);
        QCOMPARE(p.pages.size(), 2);
        QCOMPARE(objects(p.pages[1]).mid(0, top.size()), top);
        QCOMPARE(p.texts(1, QStringLiteral("GMemo")), groupRepeats ? QStringList{"Grup A"} : QStringList());
        // The rows run on without a gap or a repeat.
        QCOMPARE(p.texts(0, QStringLiteral("Satir")).size() + p.texts(1, QStringLiteral("Satir")).size(), 30);
    }

    void keptInTheFile()
    {
        Report r;
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        QVERIFY(page->addBand(QStringLiteral("Header1"), BandKind::Header, 20)->repeat);
        page->addBand(QStringLiteral("Header2"), BandKind::Header, 20)->repeat = false;
        page->addBand(QStringLiteral("GroupHeader1"), BandKind::GroupHeader, 20)->repeat = true;
        QVERIFY(!page->addBand(QStringLiteral("GroupHeader2"), BandKind::GroupHeader, 20)->repeat);
        const QByteArray xml = reportToXml(r);
        QCOMPARE(xml.count("repeat="), qsizetype(2)); // only where it differs from the kind's default
        Report back;
        reportFromXml(xml, back, QStringLiteral("test"));
        const auto &bands = back.pages.front()->bands;
        QCOMPARE((QList<bool>{bands[0]->repeat, bands[1]->repeat, bands[2]->repeat, bands[3]->repeat}),
                 (QList<bool>{true, false, true, false}));
    }
};

NUVREX_TEST(TestBandRepeat)
#include "tst_bandrepeat.moc"
