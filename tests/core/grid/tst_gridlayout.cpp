// The layout storage of the grid views: the value of a field's key, the stored layout applied
// to a view with other fields, and a view stored and restored through an ini file.
#include "gridoutputfixture.h"
#include "testfolder.h"
#include "testregistry.h"

#include "core/grid/gridlayout.h"
#include "platform/text/ini.h"

#include <QTest>

using namespace core::grid;

// Registering std::optional<ColumnLayout> as a metatype is what lets QTest::addColumn and QFETCH
// carry it as a data column, including the empty optional that marks a key text that does not
// read.
Q_DECLARE_METATYPE(std::optional<core::grid::ColumnLayout>)

class TestGridLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each key text has five comma-separated parts: a 1/0 visible flag, the width, the position,
    // the direction and the sort index. So "1,80,0,asc,0" reads as visible, 80 wide, position 0,
    // sorted ascending, first sort key. Blanks and the case of the direction do not matter.
    void keyValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<ColumnLayout>>("layout");
        QTest::newRow("sorted") << "1,80,0,asc,0" << std::optional(ColumnLayout{"F", true, 80, 0, true, false, 0});
        QTest::newRow("descending second") << "0,120,3,desc,1"
                                           << std::optional(ColumnLayout{"F", false, 120, 3, true, true, 1});
        // Empty direction and index parts leave the column unsorted rather than making the text
        // unreadable.
        QTest::newRow("not sorted") << "1,120,1,," << std::optional(ColumnLayout{"F", true, 120, 1});
        QTest::newRow("blanks around") << " 1 , 90 , 2 , ASC , 4 " << std::optional(ColumnLayout{"F", true, 90, 2, true, false, 4});
        // Fewer than five parts, a flag other than 1/0, a width that is not a number, or a
        // negative position each give an empty optional.
        QTest::newRow("short") << "1,80" << std::optional<ColumnLayout>();
        QTest::newRow("visible not a flag") << "yes,80,0,," << std::optional<ColumnLayout>();
        QTest::newRow("width not a number") << "1,geniş,0,," << std::optional<ColumnLayout>();
        QTest::newRow("negative position") << "1,80,-1,," << std::optional<ColumnLayout>();
        // An unknown direction is read as unsorted, not rejected, unlike a bad flag or width.
        QTest::newRow("unknown direction") << "1,80,0,up,0" << std::optional(ColumnLayout{"F", true, 80, 0});
    }
    void keyValues()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<ColumnLayout>, layout);
        QCOMPARE(parseColumnLayout(QStringLiteral("F"), text), layout);
        // Round trip: any text that reads must, once written back by columnLayoutText and read
        // again, give the same layout. This binds the writer's form to the reader.
        if (layout)
            QCOMPARE(parseColumnLayout(QStringLiteral("F"), columnLayoutText(*layout)), layout);
    }

    // A layout from another version of the query applies as far as its fields exist; fields it
    // does not know keep their place after it.
    void appliedToOtherFields()
    {
        // FIYAT is sorted descending as the second key; KODU is hidden, 70 wide, sorted ascending
        // as the first key; ESKI is unknown to the current columns.
        const QList<ColumnLayout> stored{{"FIYAT", true, 90, 0, true, true, 1},
                                         {"ESKI", true, 50, 1},
                                         {"KODU", false, 70, 2, true, false, 0}};
        // ADI has no stored entry, so it is expected to come after the stored ones with its own
        // width of 60.
        const QList<GridColumn> current{{"KODU", "Kod", 40, true}, {"ADI", "", 60, true}, {"FIYAT", "", 30, true}};
        const AppliedLayout a = applyLayout(stored, current);
        QStringList order;
        for (const GridColumn &c : a.columns)
            order << c.FieldName + QLatin1Char(':') + QString::number(c.Width) + (c.Visible ? "" : "-");
        // "-" marks a hidden column: KODU takes its width and visibility from the stored layout,
        // while its caption "Kod" comes from the current columns, as the next check shows.
        QCOMPARE(order, (QStringList{"FIYAT:90", "ESKI:50", "KODU:70-", "ADI:60"}));
        QCOMPARE(a.columns.at(2).Caption, QStringLiteral("Kod"));
        // Sort keys come out in sort-index order: KODU (index 0) ascending, then FIYAT (index 1)
        // descending. The bool is true for descending.
        QCOMPARE(a.sorting, (QList<SortKey>{{"KODU", false}, {"FIYAT", true}}));
    }

    // A layout file of thousands of keys is read in one pass: every column once, in file order,
    // the first of duplicates, and its unreadable keys named by their lines.
    void largeLayoutFile()
    {
        const testsupport::TestFolder folder;
        QString text = QStringLiteral("[Genel]\nX=1\n[DBG]\n");
        QStringList expected;
        QList<int> badLines;
        int line = 3;
        for (int i = 0; i < 4000; ++i) {
            ++line;
            // i = 999, 1999, 2999 and 3999 write an unreadable value, so four lines are expected
            // to be named.
            if (i % 1000 == 999) {
                text += QStringLiteral("K%1=bozuk\n").arg(i);
                badLines << line;
            } else if (i % 500 == 250) {
                // For i = 250, 750, … this writes a lowercase key such as k249, a second K249
                // whose width is 10. The expected list keeps K249's own width, so the reader must
                // treat keys of any case as one and keep the first.
                text += QStringLiteral("k%1=1,10,%1,,\n").arg(i - 1); // a duplicate: the first stands
            } else {
                // The position equals i, so file order and position agree, and the width i % 300
                // makes each entry easy to tell apart.
                text += QStringLiteral("K%1=1,%2,%1,,\n").arg(i).arg(i % 300);
                expected << QStringLiteral("K%1:%2").arg(i).arg(i % 300);
            }
        }
        folder.writeFile(QStringLiteral("large-layout.ini"), text.toUtf8());
        const nvx::IniFile ini(folder.filePath(QStringLiteral("large-layout.ini")));
        QStringList got;
        for (const ColumnLayout &c : ReadGridLayout(ini, QStringLiteral("DBG")))
            got << c.field + QLatin1Char(':') + QString::number(c.width);
        QCOMPARE(got, expected);
        QList<int> named;
        for (const nvx::IniFile::Line &l : UnreadableLayoutLines(ini, {QStringLiteral("DBG")}))
            named << l.number;
        QCOMPARE(named, badLines);
    }

    void storedAndRestored()
    {
        // The process id in the name keeps runs at the same time from sharing one file; the remove
        // below starts each run without one.
        const QString path = QDir::temp().filePath(QStringLiteral("layout-%1.ini").arg(QCoreApplication::applicationPid()));
        QFile::remove(path);
        {
            gridtest::ProductGrid g;
            g.view()->setColumns({{"KODU", "", 0, true}, {"ADI", "", 0, true}, {"FIYAT", "", 0, true}, {"HYERI", "", 0, true}});
            g.width(QStringLiteral("ADI"), 150);
            // Visual section 2 (FIYAT) moves to the front, so the stored key order must follow the
            // view, not the model.
            g.view()->horizontalHeader()->moveSection(2, 0); // FIYAT first
            g.view()->setColumnVisible(QStringLiteral("HYERI"), false);
            g.view()->setSorting({{"ADI", true}, {"KODU", false}});
            nvx::IniFile ini(path);
            ini.writeString(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL"), QStringLiteral("SELECT 1"));
            // A stale key in the grid's own section is expected to be dropped on store. The "Rapor
            // Tasarim" section must survive untouched.
            ini.writeString(QStringLiteral("DBG"), QStringLiteral("GONE"), QStringLiteral("1,10,9,,"));
            QVERIFY(StoreGridLayout(*g.view(), ini, QStringLiteral("DBG")));
            QCOMPARE(ini.keys(QStringLiteral("DBG")), (QStringList{"FIYAT", "KODU", "ADI", "HYERI"}));
            // ADI: visible, width 150, view position 2, descending, first sort key.
            QCOMPARE(ini.readString(QStringLiteral("DBG"), QStringLiteral("ADI")), QStringLiteral("1,150,2,desc,0"));
            QCOMPARE(ini.readString(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL")), QStringLiteral("SELECT 1"));
        }
        gridtest::ProductGrid g;
        const nvx::IniFile ini(path);
        // A section that was never stored makes RestoreGridLayout return false.
        QVERIFY(!RestoreGridLayout(*g.view(), ini, QStringLiteral("RDBD")));
        QVERIFY(RestoreGridLayout(*g.view(), ini, QStringLiteral("DBG")));
        QStringList shown;
        for (const GridColumn &c : g.view()->shownColumns())
            if (c.Visible)
                shown << c.FieldName;
        QCOMPARE(shown, (QStringList{"FIYAT", "KODU", "ADI"}));
        QCOMPARE(g.view()->horizontalHeader()->sectionSize(g.view()->modelColumn(QStringLiteral("ADI"))), 150);
        QCOMPARE(g.view()->sorting(), (QList<SortKey>{{"ADI", true}, {"KODU", false}}));
        // The layout holds while the dataset is opened again.
        g.ds.Close();
        g.ds.Open();
        QVERIFY(!g.view()->isColumnVisible(QStringLiteral("HYERI")));
        QFile::remove(path);
    }
};

NUVREX_TEST(TestGridLayout)
#include "tst_gridlayout.moc"
