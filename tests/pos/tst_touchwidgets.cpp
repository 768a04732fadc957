/*
 * Exercises three touch widgets: TouchGrid, which lays a model's rows over a grid of cols by rows
 * cells in pages of cols times rows, reports touches and double touches, pages, paints and fits
 * product names; PageBar, a row of tabs over a stack whose changes first ask a canChange callback;
 * and the keypad buttons and functions that edit whichever editor has focus. Each slot builds its
 * widgets and model on the stack. Expected rows and touch points come from tables() and centre(),
 * which are computed apart from the grid, so a wrong grid geometry cannot agree with itself.
 */
#include "pos/widgets/keypadbutton.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"
#include "testregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using pos::KeypadButton;
using pos::PageBar;
using pos::TouchGrid;

namespace {

// Rows "1".."n"; the second text "w<row>"; row i coloured by its tens.
std::unique_ptr<QStandardItemModel> tables(int n)
{
    auto m = std::make_unique<QStandardItemModel>(n, 1);
    for (int i = 0; i < n; ++i) {
        // The display text counts from 1 while the second text uses the zero-based index, so row 0
        // shows 1 and w0.
        auto *item = new QStandardItem(QString::number(i + 1));
        item->setData(QStringLiteral("w%1").arg(i), TouchGrid::SecondTextRole);
        // The blue channel falls by 10 for each step of i % 10 and repeats every ten rows: row 32
        // gets 193 - 20 = 173, which the paint case reads back.
        item->setData(QColor(213, 253, 193 - (i % 10) * 10), Qt::BackgroundRole);
        m->setItem(i, 0, item);
    }
    return m;
}

// The centre of cell (c, r) of a grid of `cols` x `rows` over w x h, computed apart from the grid.
QPoint centre(int c, int r, int cols, int rows, int w, int h)
{
    // Floating division then truncation keeps odd sizes inside their cell: column 1 of 4 over 236
    // px gives int(1.5 * 236 / 4) = 88.
    return QPoint(int((c + 0.5) * w / cols), int((r + 0.5) * h / rows));
}

} // namespace

class TestTouchWidgets : public QObject
{
    Q_OBJECT

private slots:
    void touchGivesTheRowUnderTheCell_data();
    void touchGivesTheRowUnderTheCell();
    void emptyCellsAndDoubleTouch();
    void pagesOfALongList();
    void paintsTheVisiblePageInItsColours();
    void namesWrapAtWordsThenShrink_data();
    void namesWrapAtWordsThenShrink();
    void refusedPageChangeStays();
    void allowedPageChangeAndGoingBack();
    void keypadActsOnTheFocusedEdit();
    void keypadWithoutFocusOrOnOtherEditors();
};

// A product name on its cell: whole words only; the font shrinks when a word or the lines do not
// fit. The cell is sized from the text widths of the grid's own font, so the cases hold whatever
// the installed fonts measure.
void TestTouchWidgets::namesWrapAtWordsThenShrink_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("widthOf"); // the name area is as wide as this text at full size
    QTest::addColumn<double>("heightLines"); // and this many lines high
    QTest::addColumn<int>("lines"); // -1: as many as the smaller font gives
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("one line") << "ADANA KEBAP" << "ADANA KEBAP" << 2.5 << 1 << false;
    QTest::newRow("two words, two lines") << "MERCİMEK ÇORBASI" << "MERCİMEK" << 2.5 << 2 << false;
    QTest::newRow("three words, two lines") << "TÜRK KAHVESİ ORTA" << "TÜRK KAHVESİ" << 2.5 << 2 << false;
    // The area is only as wide as KARNIYA and a word is never cut, so the whole name must fit on
    // one line in a smaller font.
    QTest::newRow("a long word shrinks") << "KARNIYARIKLAR" << "KARNIYA" << 2.5 << 1 << true;
    // Each word needs its own line at full size, so three lines are needed where only 2.2 line
    // heights exist, and the font shrinks; how many lines the smaller font then uses depends on
    // its widths, hence -1.
    QTest::newRow("too many lines shrink") << "ÇAY ÇAY ÇAY" << "ÇAY" << 2.2 << -1 << true;
}

void TestTouchWidgets::namesWrapAtWordsThenShrink()
{
    QFETCH(QString, name);
    QFETCH(QString, widthOf);
    QFETCH(double, heightLines);
    QFETCH(int, lines);
    QFETCH(bool, shrunk);
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(name));
    TouchGrid grid;
    grid.setModel(&model);
    grid.setGridSize(1, 1);
    grid.setFontPointSize(14);
    // Measures with a bold 14-point copy of the grid's font, the size set just above, so the area
    // follows whatever the installed fonts measure.
    QFont big = grid.font();
    big.setPointSize(14);
    big.setBold(true);
    const QFontMetrics full(big);
    // One extra pixel lets a text exactly as wide as widthOf fit.
    const QSize area(full.horizontalAdvance(widthOf) + 1, int(heightLines * full.lineSpacing()));
    grid.resize(area.width() + 10, area.height() + 6); // cell borders and margins around the name
    const pos::FittedText t = grid.cellText(0);
    QVERIFY(t.fits);
    QCOMPARE(t.lines.join(QLatin1Char(' ')), name); // no word cut, none lost
    if (lines >= 0)
        QCOMPARE(t.lines.size(), lines);
    QCOMPARE(t.font.pointSize() < 14, shrunk);
    const QFontMetrics fm(t.font);
    // Every line and the total height are checked against the area using the fitted font's own
    // metrics, not the full-size ones.
    for (const QString &l : t.lines)
        QVERIFY2(fm.horizontalAdvance(l) <= area.width(), qPrintable(l));
    QVERIFY(t.lines.size() * fm.lineSpacing() <= area.height());
}

void TestTouchWidgets::touchGivesTheRowUnderTheCell_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("page");
    // Cells of 59 by 28.75 px are not whole pixels, so touches must still map to the right cell.
    QTest::newRow("tables 4x8 on the default form") << 4 << 8 << 236 << 230 << 0;
    QTest::newRow("odd sizes") << 3 << 7 << 241 << 277 << 0;
    QTest::newRow("second page") << 2 << 5 << 200 << 300 << 1;
    // One cell per page on page 3, so that cell shows row 3.
    QTest::newRow("one cell") << 1 << 1 << 50 << 50 << 3;
}

void TestTouchWidgets::touchGivesTheRowUnderTheCell()
{
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, page);
    auto model = tables(100);
    TouchGrid grid;
    grid.setModel(model.get());
    grid.setGridSize(cols, rows);
    grid.resize(width, height);
    grid.show();
    grid.setPage(page);
    QSignalSpy touched(&grid, &TouchGrid::cellTouched);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Rows run left to right, then down, page after page. In the second-page case, page 1,
            // row 2, column 1 gives 1 * 10 + 2 * 2 + 1 = 15.
            const int expected = page * cols * rows + r * cols + c;
            const QPoint at = centre(c, r, cols, rows, width, height);
            QCOMPARE(grid.rowAt(at), expected);
            QTest::mouseClick(&grid, Qt::LeftButton, {}, at);
            QCOMPARE(touched.size(), 1);
            // takeFirst empties the spy, so each click must add exactly one signal carrying the
            // expected row.
            QCOMPARE(touched.takeFirst().at(0).toInt(), expected);
            QCOMPARE(grid.currentRow(), expected);
            QVERIFY(grid.cellRect(expected).contains(at));
        }
    }
    // An x equal to the width is one pixel past the last column, so no row.
    QCOMPARE(grid.rowAt(QPoint(width, height / 2)), -1);
}

void TestTouchWidgets::emptyCellsAndDoubleTouch()
{
    auto model = tables(5);
    TouchGrid grid;
    grid.setModel(model.get());
    grid.setGridSize(4, 2);
    grid.resize(400, 200);
    grid.show();
    QSignalSpy touched(&grid, &TouchGrid::cellTouched);
    QSignalSpy doubled(&grid, &TouchGrid::cellDoubleTouched);

    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(3, 1, 4, 2, 400, 200)); // row 7: no such row
    QCOMPARE(touched.size(), 0);
    QCOMPARE(grid.currentRow(), -1);

    // Pressed on one cell, lifted on another: no touch.
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(0, 0, 4, 2, 400, 200));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre(1, 0, 4, 2, 400, 200));
    QCOMPARE(touched.size(), 0);

    // A double touch is one touch followed by one double touch, never two touches.
    const QPoint row4 = centre(0, 1, 4, 2, 400, 200);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, row4);
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, row4);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, row4);
    // Only the first click counts as a touch; the double click and its release add one double
    // touch on row 4, the cell at column 0 of the second row (1 * 4 + 0).
    QCOMPARE(touched.size(), 1);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(doubled.first().at(0).toInt(), 4);
}

void TestTouchWidgets::pagesOfALongList()
{
    auto model = tables(2000);
    TouchGrid grid;
    grid.setModel(model.get());
    grid.setGridSize(4, 8);
    grid.resize(240, 240);
    grid.show();
    QSignalSpy pages(&grid, &TouchGrid::pageChanged);
    QCOMPARE(grid.pageCount(), 63); // 2000 / 32, rounded up

    // Paging up on the first page changes nothing and emits no pageChanged.
    grid.pageUp();
    QCOMPARE(grid.page(), 0);
    QCOMPARE(pages.size(), 0);
    grid.pageDown();
    QCOMPARE(grid.page(), 1);
    // Page 1 starts at row 1 * 32 = 32.
    QCOMPARE(grid.rowAt(centre(0, 0, 4, 8, 240, 240)), 32);

    // An out-of-range page clamps to the last one, 62, whose first row is 62 * 32 = 1984.
    grid.setPage(100);
    QCOMPARE(grid.page(), 62);
    QCOMPARE(grid.rowAt(centre(0, 0, 4, 8, 240, 240)), 1984);
    QCOMPARE(grid.rowAt(centre(3, 3, 4, 8, 240, 240)), 1999); // the last row fills cell 16
    // The next cell, index 16 on the page, would be row 2000, past the end, so -1.
    QCOMPARE(grid.rowAt(centre(0, 4, 4, 8, 240, 240)), -1);
    grid.pageDown();
    QCOMPARE(grid.page(), 62);
    // Two page changes so far, 0 to 1 and 1 to 62; the pageDown on the last page adds none.
    QCOMPARE(pages.size(), 2);

    // Selecting a row turns to its page; a shrinking model pulls the page and selection back.
    grid.setCurrentRow(1000);
    // 1000 / 32 = 31.25, so page 31.
    QCOMPARE(grid.page(), 31);
    model->removeRows(40, 1960);
    // Forty rows leave only pages 0 and 1, so page 31 clamps to 1, and the removed row 1000 clears
    // the selection.
    QCOMPARE(grid.page(), 1);
    QCOMPARE(grid.currentRow(), -1);
    model->clear();
    QCOMPARE(grid.page(), 0);
    // An empty model still counts one page.
    QCOMPARE(grid.pageCount(), 1);
}

void TestTouchWidgets::paintsTheVisiblePageInItsColours()
{
    // At 32 cells a page, page 1 shows rows 32 to 39.
    auto model = tables(40);
    model->item(33)->setData(QColor(255, 255, 196), Qt::BackgroundRole);
    // Row 34's background is a QBrush and row 33's a QColor; both are expected to paint.
    model->item(34)->setData(QBrush(QColor(252, 197, 205)), Qt::BackgroundRole);
    TouchGrid grid;
    grid.setModel(model.get());
    grid.setGridSize(4, 8);
    grid.resize(400, 400);
    grid.setFontPointSize(9);
    grid.show();
    grid.setPage(1);
    grid.setCurrentRow(34);
    const QImage img = grid.grab().toImage();
    // Just inside the top-left corner of a cell (clear of its text and border).
    auto corner = [&](int row) { return img.pixelColor(grid.cellRect(row).topLeft() + QPoint(6, 6)); };
    QCOMPARE(corner(32), QColor(213, 253, 193 - 2 * 10));
    QCOMPARE(corner(33), QColor(255, 255, 196));
    QCOMPARE(corner(34), QColor(252, 197, 205));
    // The current cell is framed in the highlight colour; the others are not.
    const QColor highlight = grid.palette().highlight().color();
    // Two pixels in from the left edge and 10 down falls on the cell frame, which only the current
    // row 34 draws in the highlight colour.
    QCOMPARE(img.pixelColor(grid.cellRect(34).topLeft() + QPoint(2, 10)), highlight);
    QVERIFY(img.pixelColor(grid.cellRect(33).topLeft() + QPoint(2, 10)) != highlight);
    // The table number is in the middle, the second text on the bottom line: ink in both bands.
    auto inkIn = [&](const QRect &band) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (img.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    const QRect cell = grid.cellRect(33);
    // The second quarter of the cell's height must hold the number and the band from the last
    // quarter, less 4 px, the second text; the top sixth, starting 4 px down, must stay clear of
    // ink.
    QVERIFY(inkIn(QRect(cell.left() + 5, cell.top() + cell.height() / 4, cell.width() - 10, cell.height() / 4)));
    QVERIFY(inkIn(QRect(cell.left() + 5, cell.bottom() - cell.height() / 4, cell.width() - 10, cell.height() / 4 - 4)));
    QVERIFY(!inkIn(QRect(cell.left() + 5, cell.top() + 4, cell.width() - 10, cell.height() / 6)));
}

void TestTouchWidgets::refusedPageChangeStays()
{
    PageBar bar;
    bar.setObjectName(QStringLiteral("MR"));
    for (const char *caption : {"Masa", "Menü", "Adisyon", "Çık"})
        bar.addPage(QString::fromUtf8(caption), new QLineEdit);
    // A caption keeps its trailing space, and setting it leaves the bar's objectName alone.
    bar.setPageCaption(1, QStringLiteral("Menü "));
    QCOMPARE(bar.pageCaption(1), QStringLiteral("Menü "));
    QCOMPARE(bar.objectName(), QStringLiteral("MR"));
    QCOMPARE(bar.count(), 4);
    QCOMPARE(bar.currentIndex(), 0);
    bar.resize(400, 300);
    bar.show();

    QList<QPair<int, int>> asked;
    // The callback records every request and refuses only page 2.
    bar.setCanChange([&](int from, int to) {
        asked << qMakePair(from, to);
        return to != 2;
    });
    QSignalSpy changed(&bar, &PageBar::changed);
    QSignalSpy refused(&bar, &PageBar::changeRefused);

    QVERIFY(!bar.setCurrentIndex(2));
    QTest::mouseClick(bar.tab(2), Qt::LeftButton);
    // Both the programmatic change and the click ask with (0, 2). Each refusal emits changeRefused
    // instead of changed, leaving the index, the stack and the checked tab on page 0.
    QCOMPARE(asked, (QList<QPair<int, int>>{{0, 2}, {0, 2}}));
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(bar.stack()->currentIndex(), 0);
    QVERIFY(bar.tab(0)->isChecked());
    QVERIFY(!bar.tab(2)->isChecked());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(refused.size(), 2);
    // Tabs take no keyboard focus.
    QCOMPARE(bar.tab(2)->focusPolicy(), Qt::NoFocus);
}

void TestTouchWidgets::allowedPageChangeAndGoingBack()
{
    PageBar bar;
    for (const char *caption : {"Masa", "Menü", "Adisyon", "Çık"})
        bar.addPage(QString::fromUtf8(caption));
    bar.show();
    QSignalSpy changed(&bar, &PageBar::changed);
    // Leaving for the last page and being sent back from its handler (the quit question answered no).
    connect(&bar, &PageBar::changed, &bar, [&](int, int to) {
        if (to == 3)
            bar.setCurrentIndex(0);
    });
    QTest::mouseClick(bar.tab(1), Qt::LeftButton);
    QCOMPARE(bar.currentIndex(), 1);
    QCOMPARE(bar.stack()->currentIndex(), 1);
    QTest::mouseClick(bar.tab(3), Qt::LeftButton);
    QCOMPARE(bar.currentIndex(), 0);
    QVERIFY(bar.tab(0)->isChecked());
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0), (QVariantList{0, 1}));
    QCOMPARE(changed.at(1), (QVariantList{1, 3}));
    QCOMPARE(changed.at(2), (QVariantList{3, 0}));

    bar.clear();
    QCOMPARE(bar.count(), 0);
    // An empty bar has index -1; the first page added after clear gets index 0 and becomes
    // current.
    QCOMPARE(bar.currentIndex(), -1);
    QCOMPARE(bar.addPage(QStringLiteral("01:SALON")), 0);
    QCOMPARE(bar.currentIndex(), 0);
}

void TestTouchWidgets::keypadActsOnTheFocusedEdit()
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *code = new QLineEdit(QStringLiteral("ac"));
    auto *other = new QLineEdit;
    // Insert puts text at the cursor, Append at the end, Backspace removes one character and Clear
    // empties the editor; a button built with no action edits nothing.
    auto *five = new KeypadButton(QStringLiteral("5"), &w, KeypadButton::Action::Insert);
    auto *seven = new KeypadButton(QStringLiteral("7"), &w, KeypadButton::Action::Append);
    auto *back = new KeypadButton(QStringLiteral("<"), &w, KeypadButton::Action::Backspace);
    auto *clear = new KeypadButton(QStringLiteral("Sil"), &w, KeypadButton::Action::Clear);
    auto *comma = new KeypadButton(QStringLiteral(",25"), &w);
    for (QWidget *x : {static_cast<QWidget *>(code), static_cast<QWidget *>(other), static_cast<QWidget *>(five),
                       static_cast<QWidget *>(seven), static_cast<QWidget *>(back), static_cast<QWidget *>(clear),
                       static_cast<QWidget *>(comma)})
        layout->addWidget(x);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    code->setFocus();
    // With the cursor after the a, inserting 5 gives a5c.
    code->setCursorPosition(1);

    QTest::mouseClick(five, Qt::LeftButton);
    QCOMPARE(code->text(), QStringLiteral("a5c"));
    // Clicking a keypad button leaves focus on the edit.
    QCOMPARE(QApplication::focusWidget(), code);
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(code->text(), QStringLiteral("a5c7"));
    QTest::mouseClick(back, Qt::LeftButton);
    // Backspace takes the 7 off again.
    QCOMPARE(code->text(), QStringLiteral("a5c"));
    QCOMPARE(QApplication::focusWidget(), code);
    QCOMPARE(other->text(), QString());

    // A key without an action leaves the text to its form.
    QCOMPARE(comma->keyText(), QStringLiteral(",25"));
    QTest::mouseClick(comma, Qt::LeftButton);
    QCOMPARE(code->text(), QStringLiteral("a5c"));

    other->setFocus();
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(other->text(), QStringLiteral("7"));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(other->text(), QString());
    // Only the focused edit changes.
    QCOMPARE(code->text(), QStringLiteral("a5c"));
    QCOMPARE(QApplication::focusWidget(), other);

    other->setReadOnly(true);
    // A read-only edit refuses the text, and insertIntoFocused returns false.
    QVERIFY(!pos::keypad::insertIntoFocused(QStringLiteral("1")));
    QCOMPARE(other->text(), QString());
}

void TestTouchWidgets::keypadWithoutFocusOrOnOtherEditors()
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *memo = new QPlainTextEdit;
    layout->addWidget(memo);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    memo->setFocus();
    // A QPlainTextEdit is handled too: 12 is inserted and one backspace leaves 1.
    QVERIFY(pos::keypad::insertIntoFocused(QStringLiteral("12")));
    QVERIFY(pos::keypad::backspaceFocused());
    QCOMPARE(memo->toPlainText(), QStringLiteral("1"));
    QVERIFY(pos::keypad::clearFocused());
    QCOMPARE(memo->toPlainText(), QString());

    w.hide();
    // With the window hidden nothing has focus, so each keypad function returns false.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(!pos::keypad::appendToFocused(QStringLiteral("1")));
    QVERIFY(!pos::keypad::clearFocused());
}

NUVREX_TEST(TestTouchWidgets)
#include "tst_touchwidgets.moc"
