// The rules of the older list form base's layout file that need no form: the file's name, the
// column values, the column chooser's widths and the value tabs of fixed keys.
#include "testregistry.h"

#include "stdforms/stdado/layoutfile.h"

#include <QMap>
#include <QTest>

using namespace stdforms::stdado;

class TestStdAdoLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a column value as the layout file holds it, with the caption and width it must
    // parse to. The width is 30 whenever none can be read, as in "Kodu" alone, "Kodu,x" or
    // "A,B,70", where a second comma leaves the caption "A" and no width.
    void columnValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("caption and width") << "Kodu,64" << "Kodu" << 64;
        QTest::newRow("caption only") << "Kodu" << "" << 30;
        QTest::newRow("width only") << "120" << "" << 120;
        QTest::newRow("width no number") << "Kodu,x" << "Kodu" << 30;
        QTest::newRow("second comma") << "A,B,70" << "A" << 30;
        QTest::newRow("empty caption") << ",50" << "" << 50;
        QTest::newRow("empty") << "" << "" << 30;
        // The blanks before and after 80 are dropped, so the width still reads as 80.
        QTest::newRow("blanks around the width") << "Adı Soyadı, 80 " << "Adı Soyadı" << 80;
    }
    void columnValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QCOMPARE(ParseColumnValue(value), (ColumnValue{caption, width}));
        // Only values with a comma go back through ColumnValueText, so the text written for a
        // caption and width, such as "Kodu" and 64, must parse to the same pair.
        if (value.contains(','))
            QCOMPARE(ParseColumnValue(ColumnValueText(caption, width)), (ColumnValue{caption, width}));
    }

    void chooserWidths_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("widths");
        // Each expected list except the last adds up to 755, that is 800 less 45: 253 + 253 + 249,
        // 14 × 50 + 55, 15 × 38 + 185 and 19 × 38 + 33.
        QTest::newRow("three") << 800 << 3 << QList<int>{253, 253, 249};
        QTest::newRow("one") << 800 << 1 << QList<int>{755};
        QTest::newRow("none") << 800 << 0 << QList<int>{};
        QTest::newRow("fifteen divide by fifteen") << 800 << 15 << (QList<int>(14, 50) << 800 - 14 * 50 - 45);
        // Sixteen to nineteen divide by twenty; the last takes what remains.
        QTest::newRow("sixteen") << 800 << 16 << (QList<int>(15, 38) << 800 - 15 * 38 - 45);
        // Twenty leaves 800 − 722 − 45 = 33 for the last column, still above zero.
        QTest::newRow("twenty") << 800 << 20 << (QList<int>(19, 38) << 800 - 19 * 38 - 45);
        // Past twenty the remainder would be negative: the last keeps the default width.
        QTest::newRow("twenty-five") << 800 << 25 << (QList<int>(24, 38) << 30);
    }
    void chooserWidths()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, chosen);
        QFETCH(QList<int>, widths);
        // The whole list is compared, so the number of widths must equal the chosen count, and
        // none chosen gives an empty list.
        QCOMPARE(ChooserWidths(gridWidth, chosen), widths);
    }

    // The base is cut to eight characters, so "FCariAdoListe" gives "FCariAdo". For FGeneric the
    // caption is cut instead ("Stok Kartları" to "Stok Kar"), and a slash in it becomes an
    // underscore, so "../Stok" can't name a folder.
    void fileNameIsTheFirstEightCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("base");
        QTest::newRow("long name") << "FCariAdoListe" << "Cari" << "FCariAdo";
        QTest::newRow("short name") << "FUser" << "Kullanıcılar" << "FUser";
        QTest::newRow("generic uses the caption") << "FGeneric" << "Stok Kartları" << "Stok Kar";
        QTest::newRow("no folder in a caption") << "FGeneric" << "../Stok" << ".._Stok";
    }
    void fileNameIsTheFirstEightCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, base);
        QCOMPARE(LayoutFileBase(name, caption), base);
    }

    void keyTabsKeepTheirNumbers()
    {
        // Key 2 comes back empty and gets no tab, and key 101 has text yet is left out. Each tab
        // keeps its key after the ampersand, behind the fixed "&0 HEPSI".
        const QMap<int, QString> keys{{1, "Ankara"}, {3, "İzmir"}, {100, "Van"}, {101, "Yok"}};
        QCOMPARE(KeyTabCaptions([&](int n) { return keys.value(n); }),
                 (QStringList{"&0 HEPSI", "&1 Ankara", "&3 İzmir", "&100 Van"}));
    }
};

NUVREX_TEST(TestStdAdoLayout)
#include "tst_stdadolayout.moc"
