// The grid layer: columns per field or as set, grid mode (the view never filters or sorts its
// rows, it raises its events), the local filter of the other views, sorting by header clicks,
// the edit switches with the data source's AutoEdit, the navigator and the column menu.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridnavigator.h"
#include "core/grid/gridview.h"
#include "core/grid/rownumberheader.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

using namespace core::grid;

namespace {

// Four accounts in CARI, a dataset over them and a grid container following it.
struct GridFixture {
    GridFixture()
    {
        db = st.fileDb();
        for (const char *row : {"('120','Ahmet Demir',1)", "('121','ayşe kaya',0)", "('200','Mehmet Ak',1)",
                                "('201','Ali Ahmetoğlu',1)"})
            db->ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES ") + QString::fromUtf8(row));
        ds.setConnection(db.get());
        ds.eColumns = QStringLiteral("KODU,ADI,AKTIF");
        ds.eTableName = QStringLiteral("CARI");
        ds.eOrder = QStringLiteral("KODU");
        grid.view()->setDataSource(&source);
        ds.Open();
    }
    GridView *view() { return grid.view(); }
    // The grid shown as a window of that width.
    bool shownAt(int width)
    {
        grid.resize(width, 300);
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }
    QStringList shownFields()
    {
        QStringList out;
        for (const GridColumn &c : view()->shownColumns())
            if (c.Visible)
                out << c.FieldName;
        return out;
    }
    QList<int> visibleRows()
    {
        QList<int> rows;
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            if (!view()->isRowHidden(r))
                rows << r;
        return rows;
    }
    void type(const QString &field, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(grid.filterRow()->editor(field));
        QVERIFY(edit);
        edit->setText(text);
        emit edit->textEdited(text);
    }
    coretest::Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
    core::DataSource source{nullptr, &ds};
    StdGrid grid{QStringLiteral("DBG")};
};

} // namespace

class TestGridView : public QObject
{
    Q_OBJECT

private slots:
    void aColumnPerVisibleFieldUntilColumnsAreSet()
    {
        GridFixture fx;
        QCOMPARE(fx.shownFields(), (QStringList{"KODU", "ADI", "AKTIF"}));
        // Set columns choose and order the fields and survive the dataset being opened again.
        fx.view()->setColumns({GridColumn{"ADI", "Unvan", 0, true}, GridColumn{"KODU", "", 0, true}});
        QCOMPARE(fx.shownFields(), (QStringList{"ADI", "KODU"}));
        QCOMPARE(fx.view()->model()->headerData(fx.view()->modelColumn("ADI"), Qt::Horizontal).toString(),
                 QStringLiteral("Unvan"));
        fx.ds.Close();
        fx.ds.Open();
        QCOMPARE(fx.shownFields(), (QStringList{"ADI", "KODU"}));
        // Back to no set columns: every field again, in the dataset's order.
        fx.view()->setColumns({});
        QCOMPARE(fx.shownFields(), (QStringList{"KODU", "ADI", "AKTIF"}));
    }

    void gridModeRaisesFilterEventsAndKeepsEveryRow()
    {
        GridFixture fx;
        QStringList seen;
        script::setEvent(fx.view(), "OnFilterBeforeChange", [&] { seen << "before:" + fx.view()->filter().text(); });
        script::setEvent(fx.view(), "OnFilterChanged", [&] { seen << "after"; });
        fx.type("ADI", "ah");
        QVERIFY(seen.isEmpty()); // grid mode waits for Enter
        QTest::keyClick(fx.grid.filterRow()->editor("ADI"), Qt::Key_Return);
        QCOMPARE(seen, (QStringList{"before:ADI = 'ah'", "after"}));
        QCOMPARE(fx.visibleRows(), (QList<int>{0, 1, 2, 3}));
        const FilterItem c = fx.view()->filter().root.items.value(0);
        QCOMPARE(c.fieldName, QStringLiteral("ADI"));
        QCOMPARE(c.op, FilterOperator::Equal);
        QCOMPARE(c.values, QVariantList{QStringLiteral("ah")});
        // Enter again with the same text raises nothing more.
        QTest::keyClick(fx.grid.filterRow()->editor("ADI"), Qt::Key_Return);
        QCOMPARE(seen.size(), 2);
    }

    void filterRowMakesTypedConditions()
    {
        GridFixture fx;
        fx.type("KODU", "12");
        auto *flag = qobject_cast<QCheckBox *>(fx.grid.filterRow()->editor("AKTIF"));
        QVERIFY(flag);
        QCOMPARE(flag->checkState(), Qt::PartiallyChecked); // no condition
        flag->setCheckState(Qt::Checked);
        const GridFilter f = fx.grid.filterRow()->rowFilter();
        QCOMPARE(f.text(), QStringLiteral("KODU = '12' AND AKTIF = True"));
        QCOMPARE(f.root.items.value(1).values, QVariantList{true});
        // The hint shows only while nothing is typed and no editor has the focus.
        fx.grid.filterRow()->setHint(QStringLiteral("Filtrelemek için burayı kullanınız"));
        QVERIFY(!fx.grid.filterRow()->hintShown());
        fx.grid.filterRow()->clear();
        QVERIFY(fx.grid.filterRow()->hintShown());
        QVERIFY(fx.view()->filter().isEmpty());
    }

    void localFilterHidesRows_data()
    {
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("addedHidden"); // a row "Ahu" the dataset adds afterwards
        QTest::newRow("prefix") << true << "ah" << QList<int>{0} << false;
        QTest::newRow("case kept") << false << "ah" << QList<int>{} << true;
        QTest::newRow("wildcard inside") << true << "%ahmet%" << QList<int>{0, 3} << true;
        QTest::newRow("one character") << true << "a_ş%" << QList<int>{1} << true;
        QTest::newRow("empty shows all") << true << "" << QList<int>{0, 1, 2, 3} << false;
    }
    void localFilterHidesRows()
    {
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QFETCH(bool, addedHidden);
        GridFixture fx;
        fx.view()->setGridMode(false);
        fx.view()->setFilterCaseInsensitive(caseInsensitive);
        fx.grid.filterRow()->setImmediate(true);
        fx.type("ADI", text);
        QCOMPARE(fx.visibleRows(), rows);
        fx.ds.Append();
        fx.ds.FieldByName("KODU")->setAsString("999");
        fx.ds.FieldByName("ADI")->setAsString("Ahu");
        fx.ds.Post();
        QCOMPARE(fx.view()->isRowHidden(4), addedHidden);
    }

    void headerClicksSetSortKeys_data()
    {
        QTest::addColumn<QStringList>("clicks"); // field, with "+" for Shift and "-" for Ctrl
        QTest::addColumn<QString>("order");
        QTest::newRow("one") << QStringList{"ADI"} << "ADI";
        QTest::newRow("reversed") << QStringList{"ADI", "ADI"} << "ADI DESC";
        QTest::newRow("again ascending") << QStringList{"ADI", "ADI", "ADI"} << "ADI";
        QTest::newRow("plain click replaces") << QStringList{"ADI", "KODU"} << "KODU";
        QTest::newRow("shift adds") << QStringList{"ADI", "ADI", "+KODU"} << "ADI DESC,KODU";
        QTest::newRow("shift reverses its own") << QStringList{"ADI", "+KODU", "+KODU"} << "ADI,KODU DESC";
        QTest::newRow("ctrl removes") << QStringList{"ADI", "+KODU", "-ADI"} << "KODU";
    }
    void headerClicksSetSortKeys()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, order);
        GridFixture fx;
        int events = 0;
        script::setEvent(fx.view(), "OnSortingChanged", [&] { ++events; });
        const QString firstCode = fx.ds.FieldByName("KODU")->AsString();
        for (const QString &click : clicks) {
            const Qt::KeyboardModifiers m = click.startsWith('+') ? Qt::ShiftModifier
                                            : click.startsWith('-') ? Qt::ControlModifier
                                                                    : Qt::NoModifier;
            fx.view()->sortByField(m == Qt::NoModifier ? click : click.mid(1), m);
        }
        QStringList parts;
        for (const SortKey &k : fx.view()->sorting())
            parts << k.FieldName + (k.Descending ? " DESC" : "");
        QCOMPARE(parts.join(','), order);
        QCOMPARE(events, clicks.size());
        // The rows keep the dataset's order: sorting is the form's query.
        QCOMPARE(fx.view()->model()->index(0, 0).data().toString(), firstCode);
    }

    void typingEditsOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<bool>("recordInEdit");
        QTest::addColumn<bool>("edits");
        QTest::newRow("editing off") << false << true << false << false;
        QTest::newRow("auto-edit") << true << true << false << true;
        QTest::newRow("browsing record only viewed") << true << false << false << false;
        QTest::newRow("record already in edit") << true << false << true << true;
    }
    void typingEditsOnlyWhenAllowed()
    {
        QFETCH(bool, editing);
        QFETCH(bool, autoEdit);
        QFETCH(bool, recordInEdit);
        QFETCH(bool, edits);
        GridFixture fx;
        GridView *v = fx.view();
        fx.grid.show();
        v->setEditing(editing);
        fx.source.AutoEdit = autoEdit;
        v->setCurrentIndex(v->model()->index(0, v->modelColumn("ADI")));
        if (recordInEdit)
            fx.ds.Edit();
        QTest::keyClick(v, Qt::Key_X);
        QCOMPARE(!v->viewport()->findChildren<QLineEdit *>().isEmpty(), edits); // the cell's editor
    }

    void keysInsertAndDeleteOnlyWhenSwitchedOn()
    {
        GridFixture fx;
        GridView *v = fx.view();
        v->setCurrentIndex(v->model()->index(0, 0));
        QTest::keyClick(v, Qt::Key_Insert);
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        v->setInserting(true);
        QTest::keyClick(v, Qt::Key_Insert);
        QCOMPARE(fx.ds.State(), core::DataSetState::Insert);
        fx.ds.Cancel();
        v->setDeleting(true);
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        QTest::keyClick(v, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fx.ds.RecordCount(), 4);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Kayıt silinsin mi ?"));
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        QTest::keyClick(v, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fx.ds.RecordCount(), 3);
        QCOMPARE(coretest::scalar(*fx.db, "SELECT COUNT(*) FROM CARI").toInt(), 3);
    }

    // Escape in a grid whose record is being edited or inserted gives it up as Cancel does. In a
    // cell editor it reverts the cell; a cell nothing was typed into gives up the record at once,
    // one that was typed into at the next Escape.
    void escapeCancelsTheRecord_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QString>("cellEditor"); // none, untouched or typed into
        QTest::addColumn<int>("escapes");        // to give up the record
        QTest::newRow("edited") << false << "none" << 1;
        QTest::newRow("inserted") << true << "none" << 1;
        QTest::newRow("cell editor opened") << false << "untouched" << 1;
        QTest::newRow("cell editor typed into") << false << "typed" << 2;
    }
    void escapeCancelsTheRecord()
    {
        QFETCH(bool, inserting);
        QFETCH(QString, cellEditor);
        QFETCH(int, escapes);
        GridFixture fx;
        GridView *v = fx.view();
        fx.grid.show();
        QApplication::setActiveWindow(&fx.grid);
        v->setEditing(true);
        v->setCurrentIndex(v->model()->index(0, v->modelColumn("ADI")));
        v->setFocus();
        if (inserting)
            fx.ds.Insert();
        else
            fx.ds.Edit();
        fx.ds.FieldByName("AKTIF")->setAsBoolean(false);
        QWidget *target = v;
        if (cellEditor != "none") {
            static_cast<QAbstractItemView *>(v)->edit(v->currentIndex());
            auto *editor = v->viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            if (cellEditor == "typed")
                QTest::keyClicks(editor, "x");
            target = editor;
        }
        for (int i = 1; i < escapes; ++i) {
            QTest::keyClick(target, Qt::Key_Escape);
            QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
            target = v;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QCOMPARE(fx.ds.RecordCount(), 4);
        QCOMPARE(fx.ds.FieldByName("KODU")->AsString(), QStringLiteral("120"));
        QVERIFY(fx.ds.FieldByName("AKTIF")->AsBoolean());
        // browsing, Escape is the window's again
        QTest::keyClick(v, Qt::Key_Escape);
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
    }

    void navigatorButtonsFollowStateAndSwitches()
    {
        GridFixture fx;
        fx.grid.setNavigatorVisible(true);
        GridNavigator *nav = fx.grid.navigator();
        const auto enabled = [nav](GridNavigator::Button b) { return nav->button(b)->isEnabled(); };
        QVERIFY(!enabled(GridNavigator::nbPrior)); // on the first record
        QVERIFY(enabled(GridNavigator::nbNext));
        QVERIFY(!enabled(GridNavigator::nbInsert) && !enabled(GridNavigator::nbDelete) && !enabled(GridNavigator::nbEdit));
        fx.view()->setEditing(true);
        fx.view()->setAppending(true);
        QVERIFY(enabled(GridNavigator::nbEdit) && enabled(GridNavigator::nbInsert));
        nav->act(GridNavigator::nbLast);
        QVERIFY(!enabled(GridNavigator::nbNext));
        QCOMPARE(fx.view()->currentIndex().row(), 3);
        nav->act(GridNavigator::nbInsert); // appending only: the new record goes to the end
        QCOMPARE(fx.ds.State(), core::DataSetState::Insert);
        QVERIFY(enabled(GridNavigator::nbPost) && enabled(GridNavigator::nbCancel) && !enabled(GridNavigator::nbEdit));
        nav->act(GridNavigator::nbCancel);
        QCOMPARE(fx.ds.RecordCount(), 4);
    }

    void columnMenuHidesColumnsButKeepsOne()
    {
        GridFixture fx;
        QMenu *menu = fx.view()->columnsMenu();
        QCOMPARE(menu->actions().size(), 3);
        menu->actions().at(0)->setChecked(false); // KODU
        menu->actions().at(2)->setChecked(false); // AKTIF
        QCOMPARE(fx.shownFields(), QStringList{"ADI"});
        menu = fx.view()->columnsMenu();
        QVERIFY(!menu->actions().at(1)->isEnabled()); // the last visible column stays
        menu->actions().at(0)->setChecked(true);
        QCOMPARE(fx.shownFields(), (QStringList{"KODU", "ADI"}));
    }

    // Fitted to the width, the columns keep the proportions of their set widths through resizes,
    // and a column widened by hand takes the room from its neighbour.
    void fittedColumnsKeepTheirProportions()
    {
        GridFixture fx;
        QVERIFY(fx.shownAt(500));
        GridView *v = fx.view();
        v->setColumns({GridColumn{"KODU", "", 100, true}, GridColumn{"ADI", "", 200, true},
                       GridColumn{"AKTIF", "", 100, true}});
        v->setColumnAutoWidth(true);
        QHeaderView *h = v->horizontalHeader();
        const auto width = [&](const char *field) { return h->sectionSize(v->modelColumn(field)); };
        const auto check = [&] {
            const int total = v->viewport()->width();
            QCOMPARE(width("KODU") + width("ADI") + width("AKTIF"), total);
            QVERIFY(qAbs(width("ADI") - total / 2) <= 2);
            QVERIFY(qAbs(width("KODU") - total / 4) <= 2);
        };
        check();
        fx.grid.resize(800, 300);
        QApplication::processEvents();
        check();

        const int kodu = width("KODU"), adi = width("ADI"), aktif = width("AKTIF");
        h->resizeSection(v->modelColumn("KODU"), kodu + 30); // as a drag does
        QCOMPARE(width("KODU"), kodu + 30);
        QCOMPARE(width("ADI"), adi - 30);
        QCOMPARE(width("AKTIF"), aktif);
        // The widths a layout stores are the ones shown.
        QCOMPARE(v->shownColumns().at(0).Width, kodu + 30);

        // Not fitted, the set widths stand as they are.
        v->setColumnAutoWidth(false);
        v->setColumns({GridColumn{"KODU", "", 100, true}, GridColumn{"ADI", "", 200, true},
                       GridColumn{"AKTIF", "", 100, true}});
        QCOMPARE(width("KODU"), 100);
        QCOMPARE(width("ADI"), 200);
    }

    // Fitting shares the width in the widths' proportions; a column whose share would be below
    // its least width gets that and the others share the rest; least widths wider than the grid
    // leave each column its own width (no narrower than its least) for the grid to scroll.
    void fittedWidthsKeepTheLeast_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("fitted");
        QTest::newRow("shared by proportion") << QList<int>{100, 200, 100} << QList<int>{50, 50, 50} << 800
                                             << QList<int>{200, 400, 200};
        QTest::newRow("rounding to the last") << QList<int>{100, 100, 100} << QList<int>{10, 10, 10} << 100
                                             << QList<int>{33, 33, 34};
        QTest::newRow("one held at its least") << QList<int>{20, 200, 180} << QList<int>{60, 60, 60} << 400
                                              << QList<int>{60, 178, 162};
        QTest::newRow("held in turn") << QList<int>{10, 10, 380} << QList<int>{50, 50, 50} << 200
                                      << QList<int>{50, 50, 100};
        QTest::newRow("least widths just fit") << QList<int>{100, 100} << QList<int>{60, 60} << 120
                                               << QList<int>{60, 60};
        QTest::newRow("too many to fit: scroll") << QList<int>{100, 30, 100} << QList<int>{60, 60, 60} << 150
                                                 << QList<int>{100, 60, 100};
    }
    void fittedWidthsKeepTheLeast()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, least);
        QFETCH(int, available);
        QFETCH(QList<int>, fitted);
        QCOMPARE(fittedWidths(widths, least, available), fitted);
    }

    // Fitted, a grid of many columns keeps every caption whole and scrolls sideways.
    void manyFittedColumnsScroll()
    {
        GridFixture fx;
        QVERIFY(fx.shownAt(160));
        GridView *v = fx.view();
        v->setColumnAutoWidth(true);
        QApplication::processEvents();
        QHeaderView *h = v->horizontalHeader();
        for (const char *field : {"KODU", "ADI", "AKTIF"}) {
            const int column = v->modelColumn(field);
            QVERIFY2(h->sectionSize(column) >= h->sectionSizeHint(column), field);
        }
        QVERIFY(v->horizontalScrollBar()->maximum() > 0);
        // wide enough, they fill it again without a scroll
        fx.grid.resize(900, 300);
        QApplication::processEvents();
        QCOMPARE(h->length(), v->viewport()->width());
        QCOMPARE(v->horizontalScrollBar()->maximum(), 0);
    }

    void dataSourceRaisesStateChanges()
    {
        GridFixture fx;
        QStringList states;
        script::setEvent(&fx.source, "OnStateChange",
                         [&] { states << QString::number(int(fx.source.dataSet() ? fx.source.dataSet()->State()
                                                                                  : core::DataSetState::Inactive)); });
        fx.ds.Edit();
        fx.ds.Cancel();
        TDDSet other;
        fx.source.setDataSet(&other); // another dataset is a change of state for the controls
        QCOMPARE(states, (QStringList{"2", "1", "0"}));
        QCOMPARE(fx.view()->dataSet(), &other); // the grid follows its data source
    }

    void filterTextOfNestedLists()
    {
        GridFilter f;
        FilterList inner;
        inner.op = BoolOperator::Or;
        inner.items << FilterItem::condition("KODU", FilterOperator::Equal, {"1"})
                    << FilterItem::condition("KODU", FilterOperator::Between, {1, 5});
        FilterItem blank;
        blank.fieldName = "ADI";
        blank.special = true;
        blank.op = FilterOperator::NotEqual;
        f.root.op = BoolOperator::NotAnd;
        f.root.items << FilterItem::nested(inner) << blank << FilterItem::nested(FilterList{});
        QCOMPARE(f.text(), QStringLiteral("NOT ((KODU = '1' OR KODU BETWEEN 1 AND 5) AND ADI IS NOT NULL)"));
        GridFilter empty;
        empty.root.items << FilterItem::nested(FilterList{});
        QVERIFY(empty.isEmpty());
        QVERIFY(empty.text().isEmpty());
    }

    // The row numbers' header is as wide as Qt's own over the same rows, as rows come and go and
    // after its font changes (the kept measures must not outlive either).
    void rowNumbersHeaderIsAsWideAsQts_data()
    {
        QTest::addColumn<QList<int>>("rowCounts");
        QTest::addColumn<int>("pointSize"); // set before the last count; 0: the default font
        QTest::newRow("growing") << QList<int>{5, 9, 10, 99, 100, 1000, 12345} << 0;
        QTest::newRow("shrinking") << QList<int>{20000, 150, 8} << 0;
        QTest::newRow("larger font") << QList<int>{100, 100} << 24;
        QTest::newRow("smaller font, more rows") << QList<int>{100, 100000} << 6;
    }
    void rowNumbersHeaderIsAsWideAsQts()
    {
        QFETCH(QList<int>, rowCounts);
        QFETCH(int, pointSize);
        QStandardItemModel model(0, 1);
        RowNumberHeader ours;
        QHeaderView qts(Qt::Vertical);
        ours.setModel(&model);
        qts.setModel(&model);
        for (int i = 0; i < rowCounts.size(); ++i) {
            if (pointSize > 0 && i + 1 == rowCounts.size()) {
                QFont font = ours.font();
                font.setPointSize(pointSize);
                ours.setFont(font);
                qts.setFont(font);
            }
            model.setRowCount(rowCounts.at(i));
            QCOMPARE(ours.sizeHint(), qts.sizeHint());
        }
    }
};

NUVREX_TEST(TestGridView)
#include "tst_gridview.moc"
