// The data grid of the older list forms: columns with their own titles, colours and switches,
// the draw hook, title clicks without sorting, the multi-selection as bookmarks, the cell
// editors (read-only, ellipsis button, edit mask) and Boolean display values.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/editmask.h"
#include "core/grid/dbgrid.h"
#include "core/grid/gridmodel.h"
#include "core/script/eventtable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

using namespace core::grid;

namespace {

// Four accounts in CARI and a data grid following them.
struct DBGridFixture {
    // Inserts four accounts, read in KODU order as 120, 121, 200 and 201, with AKTIF 1, 0, 1, 1.
    // The grid is attached to the source before the dataset opens.
    DBGridFixture()
    {
        db = st.fileDb();
        // Each row is inserted as a literal VALUES list, so no parameters are bound.
        for (const char *row : {"('120','Ahmet',1)", "('121','Zeynep',0)", "('200','Mehmet',1)", "('201','Ali',1)"})
            db->ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES ") + QString::fromUtf8(row));
        ds.setConnection(db.get());
        ds.eColumns = QStringLiteral("KODU,ADI,AKTIF");
        ds.eTableName = QStringLiteral("CARI");
        ds.eOrder = QStringLiteral("KODU");
        grid.setDataSource(&source);
        grid.resize(500, 300);
        ds.Open();
    }
    // Maps a field to its model column. setDbColumns reorders only the visual sections, so tests
    // address cells by model column.
    QModelIndex cell(int row, const QString &field) { return grid.model()->index(row, grid.modelColumn(field)); }
    coretest::Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
    // Holds the address of ds, which is declared just above. The grid is declared after it and
    // therefore destroyed before the source and the dataset.
    core::DataSource source{nullptr, &ds};
    DBGrid grid;
};

// Where a cell draws its check box, in viewport coordinates.
QPoint checkBoxOf(QAbstractItemView &view, const QModelIndex &index)
{
    // The local subclass only makes the protected initStyleOption callable here.
    struct Options : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } options;
    // The option is filled the way the delegate fills it, so the style returns the same indicator
    // rectangle it paints.
    QStyleOptionViewItem opt;
    opt.initFrom(view.viewport());
    opt.rect = view.visualRect(index);
    options.initStyleOption(&opt, index);
    // The centre of the check indicator, a point that lands on the box under any style.
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view).center();
}

// Sets only field, caption and width; every other column property keeps its default.
DBGridColumn column(const QString &field, const QString &caption, int width)
{
    DBGridColumn c;
    c.FieldName = field;
    c.TitleCaption = caption;
    c.Width = width;
    return c;
}

} // namespace

class TestDBGrid : public QObject
{
    Q_OBJECT

private slots:
    void columnsCarryTitlesWidthsAndColours()
    {
        DBGridFixture fx;
        DBGridColumn name = column("ADI", "Adı", 120);
        name.TitleColor = QColor(0x80, 0, 0);
        name.TitleFontColor = Qt::white;
        name.TitleAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // ADI is listed before KODU, and AKTIF is left out, so AKTIF is hidden.
        fx.grid.setDbColumns({name, column("KODU", "", 64)});
        QHeaderView *header = fx.grid.horizontalHeader();
        const int adi = fx.grid.modelColumn("ADI");
        const int kodu = fx.grid.modelColumn("KODU");
        // Visual order follows the column list, while model columns keep the dataset's field
        // order.
        QCOMPARE(header->visualIndex(adi), 0);
        QCOMPARE(header->visualIndex(kodu), 1);
        QVERIFY(header->isSectionHidden(fx.grid.modelColumn("AKTIF")));
        QCOMPARE(header->sectionSize(adi), 120);
        QAbstractItemModel *m = fx.grid.model();
        QCOMPARE(m->headerData(adi, Qt::Horizontal).toString(), QStringLiteral("Adı"));
        // An empty caption falls back to the field's own label.
        QCOMPARE(m->headerData(kodu, Qt::Horizontal).toString(), QStringLiteral("KODU")); // the field's label
        QCOMPARE(m->headerData(adi, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(0x80, 0, 0));
        QCOMPARE(m->headerData(adi, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(m->headerData(adi, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        // A column without a title colour reports no background at all, not a default colour.
        QVERIFY(!m->headerData(kodu, Qt::Horizontal, Qt::BackgroundRole).isValid());

        // Reopened with other rows: the columns keep their properties; cleared: every field again.
        fx.ds.Close();
        // After a reopen the same column definitions are applied to the new fields.
        fx.ds.Open();
        QCOMPARE(m->headerData(fx.grid.modelColumn("ADI"), Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 QColor(0x80, 0, 0));
        QCOMPARE(fx.grid.currentColumns().size(), 2);
        fx.grid.clearDbColumns();
        // Clearing the definitions shows every field again: three here.
        QCOMPARE(fx.grid.currentColumns().size(), 3);
        QVERIFY(!m->headerData(fx.grid.modelColumn("ADI"), Qt::Horizontal, Qt::BackgroundRole).isValid());
    }

    void currentColumnsFollowTheUsersWidths()
    {
        DBGridFixture fx;
        fx.grid.setDbColumns({column("KODU", "Kod", 64), column("ADI", "Adı", 120)});
        // Resizing the section stands in for the user dragging it.
        fx.grid.horizontalHeader()->resizeSection(fx.grid.modelColumn("ADI"), 8);
        const QList<DBGridColumn> now = fx.grid.currentColumns();
        QCOMPARE(now.size(), 2);
        QCOMPARE(now.at(1).FieldName, QStringLiteral("ADI"));
        // currentColumns reads the live section width (8), not the 120 it was given, and keeps the
        // caption.
        QCOMPARE(now.at(1).Width, 8);
        QCOMPARE(now.at(1).TitleCaption, QStringLiteral("Adı"));
    }

    void drawHookDecidesTheCellColours()
    {
        DBGridFixture fx;
        DBGridColumn code = column("KODU", "", 64);
        code.Color = QColor(0xFF, 0xFF, 0x80);
        fx.grid.setDbColumns({code, column("ADI", "", 100)});
        // Without a handler the column's colour, else the window colour.
        QCOMPARE(fx.grid.cellInfo(0, fx.grid.modelColumn("KODU")).background, QColor(0xFF, 0xFF, 0x80));
        // A column without its own colour uses the palette's Base colour.
        QCOMPARE(fx.grid.cellInfo(0, fx.grid.modelColumn("ADI")).background,
                 fx.grid.palette().color(QPalette::Base));

        QList<int> seen;
        // The handler gets a pointer to the cell's DrawCellInfo as its first argument and may
        // change it before use.
        script::setEvent(&fx.grid, "OnDrawColumnCell", script::Handler([&](script::EventCall &call) {
                             auto *cell = call.args.value(0).value<DrawCellInfo *>();
                             QVERIFY(cell);
                             seen << cell->recNo;
                             cell->background = Qt::green;
                         }));
        const DrawCellInfo info = fx.grid.cellInfo(2, fx.grid.modelColumn("ADI"));
        // Row index 2 is reported as record number 3, because recNo counts from 1.
        QCOMPARE(seen, QList<int>{3});
        QCOMPARE(info.fieldName, QStringLiteral("ADI"));
        // column is the position in the column list: ADI is second, so 1.
        QCOMPARE(info.column, 1);
        QCOMPARE(info.background, QColor(Qt::green));
        // Painting goes through the hook as well.
        fx.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
        seen.clear();
        // grab() paints the grid, so the hook must run for visible rows too, including record 1.
        fx.grid.grab();
        QVERIFY(seen.contains(1));
    }

    void titleClickIsRaisedAndNothingSorts()
    {
        DBGridFixture fx;
        QStringList clicked;
        script::setEvent(&fx.grid, "OnTitleClick", script::Handler([&](script::EventCall &call) {
                             clicked << call.args.value(0).toString();
                         }));
        // The click is emitted on the header directly, so no mouse handling is involved.
        emit fx.grid.horizontalHeader()->sectionClicked(fx.grid.modelColumn("ADI"));
        QCOMPARE(clicked, QStringList{"ADI"});
        // Nothing is sorted, and the first record is still KODU 120.
        QVERIFY(fx.grid.sorting().isEmpty());
        QCOMPARE(fx.ds.Fields(0)->AsString(), QStringLiteral("120")); // rows as the dataset has them
    }

    void columnEnterAndWheelAreEvents()
    {
        DBGridFixture fx;
        int entered = 0;
        script::setEvent(&fx.grid, "OnColEnter", [&] { ++entered; });
        // Moving the current cell to a new column raises OnColEnter once.
        fx.grid.setCurrentIndex(fx.cell(0, "ADI"));
        QCOMPARE(entered, 1);

        QList<int> deltas;
        script::setEvent(&fx.grid, "OnMouseWheel", script::Handler([&](script::EventCall &call) {
                             auto *wheel = call.args.value(0).value<WheelInfo *>();
                             deltas << wheel->delta;
                             wheel->handled = true;
                         }));
        // One notch down is an angle delta of -120, which the handler receives as its delta.
        QWheelEvent wheel(QPointF(10, 10), fx.grid.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fx.grid.viewport(), &wheel);
        QCOMPARE(deltas, QList<int>{-120});
    }

    void multiSelectionIsKeptAsBookmarks()
    {
        DBGridFixture fx;
        fx.grid.setMultiSelect(true);
        fx.grid.clearRowSelection();
        // setRecNo counts from 1, so record 2 is grid row 1.
        fx.ds.setRecNo(2);
        const core::Bookmark second = fx.ds.GetBookmark();
        fx.grid.selectCurrentRow();
        fx.ds.setRecNo(4);
        const core::Bookmark fourth = fx.ds.GetBookmark();
        fx.grid.selectCurrentRow();
        // Bookmarks come back in the order the rows were selected.
        QCOMPARE(fx.grid.selectedBookmarks(), (QList<core::Bookmark>{second, fourth}));
        // isRowSelected takes a 0-based row: row 1 is record 2.
        QVERIFY(fx.grid.isRowSelected(1));
        QVERIFY(!fx.grid.isRowSelected(0));
        // Row 3 is record 4, the second selected one, and its cell info reports it as selected.
        QVERIFY(fx.grid.cellInfo(3, 0).selected);

        // selectBookmarks replaces the selection rather than adding to it.
        fx.grid.selectBookmarks({fourth});
        QCOMPARE(fx.grid.selectedBookmarks(), QList<core::Bookmark>{fourth});
        fx.ds.GotoBookmark(fx.grid.selectedBookmarks().first());
        // The fourth record in KODU order is 201.
        QCOMPARE(fx.ds.FieldByName("KODU")->AsString(), QStringLiteral("201"));
    }

    void readOnlyGridOrColumnOpensNoEditor()
    {
        DBGridFixture fx;
        fx.grid.setEditing(true);
        DBGridColumn code = column("KODU", "", 64);
        code.ReadOnly = true;
        fx.grid.setDbColumns({code, column("ADI", "", 100)});
        fx.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
        // Looks for a visible line edit in the viewport, since hidden editors may remain as
        // children.
        const auto editing = [&] {
            for (QLineEdit *e : fx.grid.viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    return e;
            // The cast gives both return paths the same type, so the lambda's return type can be
            // deduced.
            return static_cast<QLineEdit *>(nullptr);
        };
        fx.grid.setCurrentIndex(fx.cell(0, "KODU"));
        QTest::keyClick(&fx.grid, Qt::Key_F2);
        QVERIFY(!editing());
        fx.grid.setCurrentIndex(fx.cell(0, "ADI"));
        QTest::keyClick(&fx.grid, Qt::Key_F2);
        QLineEdit *edit = editing();
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_Escape);
        // Waits, because the editor may close only after later event processing.
        QTRY_VERIFY(!editing());

        // The current cell is still on ADI, so only the grid-wide read-only switch can block this
        // editor.
        fx.grid.setReadOnly(true);
        QTest::keyClick(&fx.grid, Qt::Key_F2);
        QVERIFY(!editing());
    }

    void ellipsisColumnRaisesItsButton()
    {
        DBGridFixture fx;
        fx.grid.setEditing(true);
        DBGridColumn name = column("ADI", "", 100);
        name.ButtonStyle = ColumnButtonStyle::Ellipsis;
        fx.grid.setDbColumns({column("KODU", "", 64), name});
        int clicks = 0;
        script::setEvent(&fx.grid, "OnEditButtonClick", [&] { ++clicks; });
        fx.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
        fx.grid.setCurrentIndex(fx.cell(0, "ADI"));
        QTest::keyClick(&fx.grid, Qt::Key_F2);
        // The ellipsis button is looked up by its object name inside the viewport.
        auto *button = fx.grid.viewport()->findChild<QToolButton *>("EditButton");
        QVERIFY(button);
        button->click();
        QCOMPARE(clicks, 1);
        // The editor is a sibling of the button under the same parent.
        auto *edit = button->parentWidget()->findChild<QLineEdit *>();
        QCOMPARE(edit->text(), QStringLiteral("Ahmet"));
        edit->setText(QStringLiteral("Ahmet Bey"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Waits until Return has posted the edited text to the dataset field.
        QTRY_COMPARE(fx.ds.FieldByName("ADI")->AsString(), QStringLiteral("Ahmet Bey"));
    }

    void editMasksBecomeInputMasks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("input");
        // Per the rows: '9' becomes Qt's '0' and '0' becomes '9', '/' becomes '.', '!' is dropped,
        // and the save flag is removed while the blank character is kept.
        QTest::newRow("date") << "!99/99/0000;1;_" << "00.00.9999;_";
        QTest::newRow("time, blank given") << "!90:00;1; " << "09:99; ";
        // L becomes A, C becomes X, c becomes x, and '>' is kept as is.
        QTest::newRow("letters and any") << ">LLCc;0;*" << ">AAXx;*";
        // Escaped parentheses become plain literals, and the required digits 000 become 999.
        QTest::newRow("escaped") << "\\(000\\);1;_" << "(999);_";
        QTest::newRow("none") << "" << "";
    }
    void editMasksBecomeInputMasks()
    {
        QFETCH(QString, mask);
        QFETCH(QString, input);
        QCOMPARE(core::dbcontrols::ParseEditMask(mask).qtMask, input);
    }

    void maskedDateCellEditsTheField()
    {
        DBGridFixture fx;
        // A separate table with a date column, because CARI has none.
        fx.db->ExecSQL("CREATE TABLE GUN (ID INTEGER PRIMARY KEY AUTOINCREMENT, TARIH DATETIME)");
        fx.db->ExecSQL("INSERT INTO GUN (TARIH) VALUES (45000)");
        TDDSet days;
        days.setConnection(fx.db.get());
        days.eTableName = "GUN";
        // A dataset, source and grid of its own, independent of the fixture's.
        core::DataSource source(nullptr, &days);
        DBGrid grid;
        grid.setEditing(true);
        grid.setDataSource(&source);
        days.Open();
        // The mask is set on the field after Open, and the editor picks it up when it opens.
        days.FieldByName("TARIH")->EditMask = "!99/99/0000;1;_";
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex at = grid.model()->index(0, grid.modelColumn("TARIH"));
        grid.setCurrentIndex(at);
        QTest::keyClick(&grid, Qt::Key_F2);
        QLineEdit *edit = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->inputMask(), QStringLiteral("00.00.9999;_"));
        // The translated mask reads day.month.year, so "02.03.2024" is stored as 2 March 2024.
        edit->setText("02.03.2024");
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(days.FieldByName("TARIH")->AsDateTime().date(), QDate(2024, 3, 2));
    }

    // A masked text cell stores what the mask says: literals only when it keeps them, and
    // nothing at all when only the literals are left.
    void maskedTextCellStoresAsTheMaskSays_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // With literals kept, typing 12345 stores "123-45".
        QTest::newRow("literals kept") << "000-00;1;_" << "12345" << QVariant(QStringLiteral("123-45"));
        // With literals dropped, the same input stores "12345".
        QTest::newRow("literals dropped") << "000-00;0;_" << "12345" << QVariant(QStringLiteral("12345"));
        // Optional digits left blank leave only the '-' literal, and then the field is stored as
        // null.
        QTest::newRow("nothing typed") << "999-99;1;_" << "" << QVariant();
    }
    void maskedTextCellStoresAsTheMaskSays()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        DBGridFixture fx;
        fx.grid.setEditing(true);
        fx.ds.FieldByName("ADI")->EditMask = mask;
        fx.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));
        fx.grid.setCurrentIndex(fx.cell(0, "ADI"));
        QTest::keyClick(&fx.grid, Qt::Key_F2);
        auto *edit = fx.grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(edit);
        // The old text "Ahmet" is cleared first, so only the typed characters go through the mask.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Waits until the posted value differs from the original.
        QTRY_VERIFY(fx.ds.FieldByName("ADI")->Value() != QVariant(QStringLiteral("Ahmet")));
        // The field is null exactly when no stored value is expected.
        QCOMPARE(fx.ds.FieldByName("ADI")->IsNull(), !stored.isValid());
        if (stored.isValid())
            QCOMPARE(fx.ds.FieldByName("ADI")->AsString(), stored.toString());
    }

    // A flag cell shown as a check box is ticked by a click or Space only where the cell could be
    // typed into: not in a grid, column, field or dataset that is read-only, nor while AutoEdit is
    // off and the record is browsed.
    void checkBoxFollowsReadOnly_data()
    {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<bool>("space");
        for (const bool space : {false, true}) {
            const char *how = space ? " (Space)" : " (click)";
            // Seven cases times click or Space gives 14 rows; an empty string is the writable
            // case, and "view" means editing is off.
            for (const char *what : {"", "view", "grid", "column", "field", "dataset", "autoedit"})
                QTest::newRow(qPrintable(QString::fromLatin1(*what ? what : "writable") + QString::fromLatin1(how)))
                    << QString::fromLatin1(what) << space;
        }
    }

    void checkBoxFollowsReadOnly()
    {
        QFETCH(QString, readOnly);
        QFETCH(bool, space);
        DBGridFixture fx;
        // The lock type is set between Close and Open, so the reopened dataset is read-only.
        fx.ds.Close();
        if (readOnly == "dataset")
            fx.ds.setLockType(core::LockType::ReadOnly);
        fx.ds.Open();
        fx.grid.setEditing(readOnly != "view");
        fx.grid.setReadOnly(readOnly == "grid");
        DBGridColumn flag = column("AKTIF", "", 60);
        flag.ReadOnly = readOnly == "column";
        fx.grid.setDbColumns({column("KODU", "", 64), flag});
        fx.ds.FieldByName("AKTIF")->ReadOnly = readOnly == "field";
        // With AutoEdit off, the browsed record cannot be switched into editing by the check box.
        fx.source.AutoEdit = readOnly != "autoedit";
        fx.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.grid));

        const QModelIndex cell = fx.cell(1, "AKTIF"); // 121, not active
        if (space) {
            fx.grid.setCurrentIndex(cell);
            QTest::keyClick(&fx.grid, Qt::Key_Space);
        } else {
            // A row not yet current: the click itself is no edit trigger.
            fx.grid.setCurrentIndex(fx.cell(0, "KODU"));
            // The click lands on the indicator computed as the style draws it.
            QTest::mouseClick(fx.grid.viewport(), Qt::LeftButton, {}, checkBoxOf(fx.grid, cell));
        }
        // Only the empty case may tick the box.
        const bool writable = readOnly.isEmpty();
        // Account 121 starts inactive, so true means the tick went through.
        QCOMPARE(fx.ds.FieldByName("AKTIF")->AsBoolean(), writable);
        // The database row changes too, so the tick was posted and not just kept in the buffer.
        QCOMPARE(coretest::scalar(*fx.db, "SELECT AKTIF FROM CARI WHERE KODU='121'").toInt(), writable ? 1 : 0);
        // Writable or not, the dataset ends in Browse, and no edit is left pending.
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void booleanDisplayValuesReplaceTheCheckBox()
    {
        DBGridFixture fx;
        core::Field *active = fx.ds.FieldByName("AKTIF");
        const QModelIndex first = fx.cell(0, "AKTIF");
        const QModelIndex second = fx.cell(1, "AKTIF");
        // By default a Boolean field is shown as a check state.
        QVERIFY(fx.grid.model()->data(first, Qt::CheckStateRole).isValid());
        // The first value is shown for true and the second for false: row 0 (AKTIF 1) shows Evet,
        // row 1 (AKTIF 0) shows Hayır.
        active->DisplayValues = QStringLiteral("Evet;Hayır");
        QCOMPARE(fx.grid.model()->data(first).toString(), QStringLiteral("Evet"));
        QCOMPARE(fx.grid.model()->data(second).toString(), QStringLiteral("Hayır"));
        // Once display values are set, the check state is no longer offered.
        QVERIFY(!fx.grid.model()->data(first, Qt::CheckStateRole).isValid());
        // The current record is still the first, so its display text is Evet.
        QCOMPARE(active->DisplayText(), QStringLiteral("Evet"));
    }
};

NUVREX_TEST(TestDBGrid)
#include "tst_dbgrid.moc"
