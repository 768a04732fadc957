// The default list template of a grid, compared with golden files named after the tests.
#include "coretest.h"
#include "testregistry.h"

#include "core/textreport/gridlistdesign.h"

#include <QTest>

using namespace coretest;
using core::GridListColumn;
using core::ValueKind;

namespace {

// Pixel widths and kinds for each column. The last column has no kind, since it is absent from the
// dataset, yet it still gets a slot and a heading.
const QList<GridListColumn> kColumns{
    {QStringLiteral("Tarih"), QStringLiteral("TARIH"), 40, ValueKind::DateTime},
    {QStringLiteral("Kodu"), QStringLiteral("KODU"), 16, ValueKind::Text},
    {QStringLiteral("Adet"), QStringLiteral("ADET"), 16, ValueKind::Integer},
    {QStringLiteral("Ürün Adı Uzun Başlık"), QStringLiteral("ADI"), 100, ValueKind::Text},
    {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 80, ValueKind::Currency},
    {QStringLiteral("Yok"), QStringLiteral("YOK"), 24, std::nullopt}, // not in the dataset
};

// The golden file is named after the running test function, for example turkishTemplate.Lst. If
// the file is absent, placeholder bytes are returned, so QCOMPARE fails and shows them rather than
// comparing with an empty array.
QByteArray golden()
{
    QFile f(testsupport::sourcePath(QStringLiteral("tests/core/textreport/data/")
                                    + QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".Lst")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no golden file>");
}

} // namespace

class TestGridListDesign : public QObject
{
    Q_OBJECT

private slots:
    void turkishTemplate()
    {
        Station st;
        // Both globals are set before generating, because the golden file depends on them.
        LanguageName = QStringLiteral("TURKISH");
        TranslateMessages = false;
        // The file is created under the station folder's TSR. existingTemplateKept shows that a
        // file already there is left alone.
        core::EnsureGridListDesign(kColumns, QStringLiteral("DTEST.Lst"), QStringLiteral("Satışlar Raporu"));
        QCOMPARE(st.folder.readFile(QStringLiteral("TSR/DTEST.Lst")), golden());
    }

    void englishTemplate()
    {
        Station st;
        LanguageName = QStringLiteral("ENGLISH");
        TranslateMessages = true;
        core::EnsureGridListDesign(kColumns, QStringLiteral("DTEST.Lst"), QStringLiteral("Sales Report"));
        QCOMPARE(st.folder.readFile(QStringLiteral("TSR/DTEST.Lst")), golden());
    }

    // Widths: pixels / 8, at least the slot with its prefix and brackets, TARIH at least 10.
    void columnsAndHeader()
    {
        Station st;
        // Worked widths: Tarih 40/8 = 5 is raised to 10. Kodu 16/8 = 2 rises to its slot [KODU], 6
        // wide. Adet needs 7 for [>ADET], since numbers get the right-aligning ">". ADI is 100/8 =
        // 12 and TUTAR is 80/8 = 10. YOK 24/8 = 3 rises to 5.
        const QStringList lines = core::GridListDesignLines(kColumns, QStringLiteral("Başlık"));
        QCOMPARE(lines.size(), 9);
        // The first three lines are 105 wide and carry the date, time and user slots at their
        // right end.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(lines.at(i).size(), 105);
        QCOMPARE(lines.at(1).mid(87), QStringLiteral("Tarih : [BUGUN   ]"));
        QCOMPARE(lines.at(2).at(85), QLatin1Char(']'));
        QCOMPARE(lines.at(2).mid(86), QStringLiteral(" Saat  : [>BUSAAT ]"));
        QCOMPARE(lines.at(3).mid(86), QStringLiteral(" Yetki.: [PYETKILI]"));
        QCOMPARE(lines.at(4), QStringLiteral(" Başlık"));
        QCOMPARE(lines.at(7), QStringLiteral(" ---------- ------ ------- ------------ ---------- -----"));
        QCOMPARE(lines.at(8), QStringLiteral("{[TARIH   ] [KODU] [>ADET] [ADI       ] [>TUTAR  ] [YOK]}"));
        // Captions are cut to the column width: the 20-character heading keeps its first 12
        // characters, Ürün Adı Uzu.
        QCOMPARE(lines.at(6), QStringLiteral(" Tarih      Kodu   Adet    Ürün Adı Uzu Tutar      Yok  "));
    }

    void existingTemplateKept()
    {
        Station st;
        // A file already present is kept, even though the request spells its name in lower case.
        st.folder.writeFile(QStringLiteral("Tsr/DTEST.Lst"), "kendi şablonum\r\n");
        core::EnsureGridListDesign(kColumns, QStringLiteral("dtest.lst"), QStringLiteral("Başlık"));
        QCOMPARE(st.folder.readFile(QStringLiteral("Tsr/DTEST.Lst")), QByteArray("kendi şablonum\r\n"));
    }

    void nameLeavingTheFolderRefused()
    {
        Station st;
        QString error;
        try {
            // The name climbs out of the report folder, so it is refused with the usual not-found
            // message.
            core::EnsureGridListDesign(kColumns, QStringLiteral("../DTEST.Lst"), QStringLiteral("Başlık"));
        } catch (const nvx::Refusal &e) {
            error = e.message();
        }
        QVERIFY2(error.endsWith(QStringLiteral("DTEST.Lst Form Dosyasi Bulunamadi")), qPrintable(error));
        // Neither the file outside nor a TSR folder may exist afterwards, so nothing was written
        // before the refusal.
        QVERIFY(!QFileInfo::exists(st.folder.filePath(QStringLiteral("DTEST.Lst"))));
        QVERIFY(!QFileInfo::exists(st.folder.filePath(QStringLiteral("TSR"))));
    }

    void detailLineAtMostAThousandCharacters()
    {
        Station st;
        QList<GridListColumn> many;
        // 120 columns at 80 pixels give 10-wide slots such as [ALAN0   ]. With a space after each,
        // all of them would need 1319 characters.
        for (int i = 0; i < 120; ++i)
            many.append({QStringLiteral("K"), QStringLiteral("ALAN%1").arg(i), 80, ValueKind::Text});
        const QString detail = core::GridListDesignLines(many, QString()).last();
        // Exactly 1000 characters lie between the braces: 91 slots (910) plus 90 separators (90)
        // fill them.
        QCOMPARE(detail.size(), 1002);
        QVERIFY(detail.startsWith(QStringLiteral("{[ALAN0   ] [ALAN1   ]")));
        QVERIFY(detail.endsWith(QLatin1Char('}')));
    }
};

NUVREX_TEST(TestGridListDesign)
#include "tst_gridlistdesign.moc"
