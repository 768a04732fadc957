// The filter row: what a typed cell stands for, the editors each kind of column gets (and the
// form's hook that changes them), a half-typed value that must not reach the view, the blank
// tests of the cell menu, and the rows the views out of grid mode keep.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/filtercell.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace core::grid;
using core::FieldKind;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Table FILTRE with a text, a number, a date, an "HH:MM" time, a flag and a group whose name
// comes from URUNGRUP; three rows, the third mostly empty.
struct RowFixture {
    RowFixture()
    {
        db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL("CREATE TABLE FILTRE (NO INTEGER PRIMARY KEY AUTOINCREMENT, ADI TEXT COLLATE NOCASE, TUTAR REAL, "
                    "TARIH DATETIME, SAAT DATETIME, AKTIF BIT DEFAULT 0, GRUBU TEXT COLLATE NOCASE)");
        db->ExecSQL("INSERT INTO FILTRE (ADI,TUTAR,TARIH,SAAT,AKTIF,GRUBU) VALUES (?,?,?,?,?,?)",
                    {QString("Ahmet"), 5.0, at(2024, 1, 15, 10, 30), at(1899, 12, 30, 10, 30), true, QString("A")});
        db->ExecSQL("INSERT INTO FILTRE (ADI,TUTAR,TARIH,SAAT,AKTIF,GRUBU) VALUES (?,?,?,?,?,?)",
                    {QString("ayşe"), 12.5, at(2024, 1, 31, 23, 59), at(1899, 12, 30, 14, 0), false, QString("B")});
        db->ExecSQL("INSERT INTO FILTRE (ADI,TUTAR,TARIH,AKTIF) VALUES (NULL,100,?,1)", {at(2024, 2, 1)});
        db->ExecSQL("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('A','Gıda'),('B','İçecek')");
        groups.setConnection(db.get());
        groups.eTableName = "URUNGRUP";
        groups.Open();
        ds.setConnection(db.get());
        ds.eTableName = "FILTRE";
        ds.eOrder = "NO";
        ds.AddField("ADI", FieldKind::String, 30);
        ds.AddField("TUTAR", FieldKind::Float);
        ds.AddField("TARIH", FieldKind::DateTime);
        ds.AddField("SAAT", FieldKind::DateTime)->DisplayFormat = "HH:MM";
        ds.AddField("AKTIF", FieldKind::Boolean);
        ds.AddField("GRUBU", FieldKind::String, 10);
        ds.AddLookupField("GRUPADI", FieldKind::String, 30, "GRUBU", &groups, "KODU", "ADI");
        grid.view()->setDataSource(&source);
        ds.Open();
    }
    GridView *view() { return grid.view(); }
    FilterRow *row() { return grid.filterRow(); }
    QLineEdit *edit(const QString &field) { return qobject_cast<QLineEdit *>(row()->editor(field)); }
    QList<int> visibleRows()
    {
        QList<int> rows;
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            if (!view()->isRowHidden(r))
                rows << r;
        return rows;
    }
    coretest::Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet groups;
    TDDSet ds;
    core::DataSource source{nullptr, &ds};
    StdGrid grid{QStringLiteral("DBD")};
};

} // namespace

class TestFilterRow : public QObject
{
    Q_OBJECT

private slots:
    // The condition as the grid writes it; "-" no condition, "?" a text that does not read.
    void cellsReadAsTyped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("condition");
        const int number = int(FilterCellKind::Number), date = int(FilterCellKind::Date),
                  time = int(FilterCellKind::Time), text = int(FilterCellKind::Text);
        QTest::newRow("number") << number << "5" << "F = 5";
        QTest::newRow("number with operator") << number << ">= 12,5" << "F >= 12.5";
        QTest::newRow("number not equal") << number << "<>3" << "F <> 3";
        QTest::newRow("number range") << number << "1..1.250" << "F BETWEEN 1 AND 1250";
        QTest::newRow("operator alone") << number << "<" << "?";
        QTest::newRow("open range") << number << "5.." << "?";
        QTest::newRow("blanks only") << number << "  " << "-";
        QTest::newRow("date") << date << "15.01.2024" << "F = 15.01.2024";
        QTest::newRow("date before") << date << "<01.02.2024" << "F < 01.02.2024";
        QTest::newRow("date range") << date << "01.01.2024..31.01.2024" << "F BETWEEN 01.01.2024 AND 31.01.2024";
        QTest::newRow("no such day") << date << "31.02.2024" << "?";
        QTest::newRow("time") << time << ">=10:30" << "F >= 10:30";
        QTest::newRow("no time range") << time << "10:00..11:00" << "?";
        QTest::newRow("no such hour") << time << "25:00" << "?";
        QTest::newRow("text keeps its signs") << text << "<5" << "F = '<5'";
        QTest::newRow("empty") << text << "" << "-";
        QTest::newRow("flag") << int(FilterCellKind::Flag) << "0" << "F = False";
    }
    void cellsReadAsTyped()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, condition);
        bool ok = false;
        const std::optional<FilterItem> item = parseFilterCell("F", FilterCellKind(kind), text, &ok);
        QString got = !ok ? "?" : (item ? QString() : "-");
        if (ok && item) {
            GridFilter f;
            f.root.items << *item;
            got = f.text();
        }
        QCOMPARE(got, condition);
    }

    void editorsFollowTheFieldAndTheFormsHook()
    {
        RowFixture fx;
        QVERIFY(fx.edit("ADI") && !fx.edit("ADI")->validator());
        QVERIFY(qobject_cast<QCheckBox *>(fx.row()->editor("AKTIF")));
        QCOMPARE(fx.row()->cellKind("TARIH"), FilterCellKind::Date);
        QCOMPARE(fx.row()->cellKind("SAAT"), FilterCellKind::Time);
        // A number cell refuses what can never be a number.
        QTest::keyClicks(fx.edit("TUTAR"), "a>=5x");
        QCOMPARE(fx.edit("TUTAR")->text(), QStringLiteral(">=5"));
        QTest::keyClicks(fx.edit("TARIH"), "15.Ocak");
        QCOMPARE(fx.edit("TARIH")->text(), QStringLiteral("15."));
        // A lookup column lists the lookup's values and completes what is typed.
        auto *combo = qobject_cast<QComboBox *>(fx.row()->editor("GRUPADI"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("İçecek"));
        QVERIFY(combo->completer());
        // The form makes it a plain text without completion; the typed text survives.
        fx.row()->setText("GRUPADI", "Gı");
        fx.view()->setPropertiesForEdit([](const QString &, FilterCellProperties &p) {
            if (p.kind == FilterCellKind::Lookup) {
                p.kind = FilterCellKind::Text;
                p.incrementalSearch = false;
            }
        });
        QVERIFY(fx.edit("GRUPADI"));
        QVERIFY(!fx.edit("GRUPADI")->completer());
        QCOMPARE(fx.edit("GRUPADI")->text(), QStringLiteral("Gı"));
        // The half-typed date gives nothing; the number typed above stays.
        QCOMPARE(fx.row()->rowFilter().text(), QStringLiteral("TUTAR >= 5 AND GRUPADI = 'Gı'"));
    }

    void halfTypedValueNeverReachesTheView()
    {
        RowFixture fx;
        fx.view()->setGridMode(true);
        fx.grid.show();
        fx.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fx.grid));
        int raised = 0;
        script::setEvent(fx.view(), "OnFilterBeforeChange", [&] { ++raised; });
        QTest::keyClicks(fx.edit("ADI"), "ah");
        QTest::keyClicks(fx.edit("TUTAR"), "<");
        QTest::keyClick(fx.edit("ADI"), Qt::Key_Return);
        QCOMPARE(raised, 0);
        QVERIFY(fx.view()->filter().isEmpty());
        QVERIFY(fx.edit("TUTAR")->hasFocus()); // the cell to mend
        QCOMPARE(fx.edit("TUTAR")->selectedText(), QStringLiteral("<"));
        QTest::keyClicks(fx.edit("TUTAR"), "<10");
        QTest::keyClick(fx.edit("TUTAR"), Qt::Key_Return);
        QCOMPARE(raised, 1);
        QCOMPARE(fx.view()->filter().text(), QStringLiteral("ADI = 'ah' AND TUTAR < 10"));
    }

    // The list is queried again at once when its filter changes, so the editor that commits (on
    // Enter, or as the focus leaves it) is made anew while its own event still runs: it must
    // outlive that event, and the typed filter, the new editor and the focus come out whole.
    void editorCommittingIsMadeAnewSafely_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("focus leaves") << false;
        QTest::newRow("enter") << true;
    }

    void editorCommittingIsMadeAnewSafely()
    {
        QFETCH(bool, enter);
        RowFixture fx;
        fx.view()->setGridMode(true);
        fx.grid.show();
        fx.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fx.grid));
        QPointer<QLineEdit> typedIn = fx.edit("ADI");
        bool aliveAfterRequery = false;
        script::setEvent(fx.view(), "OnFilterChanged", [&] {
            fx.ds.Close();
            fx.ds.Open();
            aliveAfterRequery = !typedIn.isNull();
        });
        typedIn->setFocus();
        QTest::keyClicks(typedIn, "ah");
        if (enter)
            QTest::keyClick(typedIn, Qt::Key_Return);
        else
            fx.view()->setFocus();
        QCOMPARE(fx.view()->filter().text(), QStringLiteral("ADI = 'ah'"));
        QVERIFY(aliveAfterRequery);
        QTRY_VERIFY(typedIn.isNull());
        QLineEdit *now = fx.edit("ADI");
        QCOMPARE(now->text(), QStringLiteral("ah"));
        QCOMPARE(fx.grid.findChildren<QLineEdit *>(now->objectName()).size(), 1);
        QVERIFY(enter ? now->hasFocus() : fx.view()->hasFocus());
    }

    void cellMenuSetsBlankTests()
    {
        RowFixture fx;
        fx.view()->setGridMode(true);
        int raised = 0;
        script::setEvent(fx.view(), "OnFilterBeforeChange", [&] { ++raised; });
        QMenu *menu = fx.row()->cellMenu("ADI");
        QCOMPARE(menu->actions().value(0)->text(), FilterRow::kBlankText);
        QCOMPARE(menu->actions().value(1)->text(), FilterRow::kNotBlankText);
        menu->actions().value(1)->trigger(); // chosen from the menu: applied without Enter
        delete menu;
        QCOMPARE(raised, 1);
        QCOMPARE(fx.view()->filter().text(), QStringLiteral("ADI IS NOT NULL"));
        QVERIFY(fx.view()->filter().root.items.value(0).special);
        QCOMPARE(fx.edit("ADI")->text(), QStringLiteral("(Boş Değil)"));
        // Kept while the dataset opens again.
        fx.ds.Close();
        fx.ds.Open();
        QCOMPARE(fx.row()->blankTest("ADI"), std::optional<FilterOperator>(FilterOperator::NotEqual));
        QCOMPARE(fx.edit("ADI")->text(), QStringLiteral("(Boş Değil)"));
        // Typing starts a text of its own.
        QTest::keyClicks(fx.edit("ADI"), "ay");
        QVERIFY(!fx.row()->blankTest("ADI"));
        QCOMPARE(fx.row()->rowFilter().text(), QStringLiteral("ADI = 'ay'"));
        // A number column gets them too, though it takes no such text.
        fx.row()->setBlankTest("TUTAR", FilterOperator::Equal);
        QVERIFY(fx.row()->unreadableField().isEmpty());
        QCOMPARE(fx.row()->rowFilter().text(), QStringLiteral("ADI = 'ay' AND TUTAR IS NULL"));
    }

    // The record and detail grids: every change applies at once, ignoring case.
    void viewsOutOfGridModeKeepMatchingRows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text"); // "(Boş)" / "(Boş Değil)": the menu's tests
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("prefix, any case") << "ADI" << "AY" << QList<int>{1};
        QTest::newRow("number above") << "TUTAR" << ">10" << QList<int>{1, 2};
        QTest::newRow("number range") << "TUTAR" << "5..12,5" << QList<int>{0, 1};
        QTest::newRow("before a day") << "TARIH" << "<01.02.2024" << QList<int>{0, 1};
        QTest::newRow("time of day") << "SAAT" << ">=14:00" << QList<int>{1};
        QTest::newRow("blank") << "ADI" << "(Boş)" << QList<int>{2};
        QTest::newRow("not blank") << "SAAT" << "(Boş Değil)" << QList<int>{0, 1};
        QTest::newRow("half a range keeps the last value") << "TUTAR" << "5.." << QList<int>{0};
    }
    void viewsOutOfGridModeKeepMatchingRows()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        RowFixture fx;
        fx.view()->setGridMode(false);
        fx.view()->setFilterCaseInsensitive(true);
        fx.row()->setImmediate(true);
        if (text == FilterRow::kBlankText || text == FilterRow::kNotBlankText) {
            fx.row()->setBlankTest(field, text == FilterRow::kBlankText ? FilterOperator::Equal : FilterOperator::NotEqual);
        } else {
            fx.edit(field)->setFocus();
            QTest::keyClicks(fx.edit(field), text);
        }
        QCOMPARE(fx.visibleRows(), rows);
    }
};

NUVREX_TEST(TestFilterRow)
#include "tst_filterrow.moc"
