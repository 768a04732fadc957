// Striped rows: the colour by record number, selected rows untouched, a model's colours overruled.
#include "testregistry.h"

#include "core/forms/stripedrows.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Opens the prepared option of a cell to the test.
class OpenDelegate : public core::StripedRowDelegate
{
public:
    using core::StripedRowDelegate::StripedRowDelegate;
    // Exposes the protected initStyleOption. The option is taken by value, so the caller's copy is
    // untouched and the returned one shows the colours the delegate would paint with.
    QStyleOptionViewItem prepared(QStyleOptionViewItem option, const QModelIndex &index) const
    {
        initStyleOption(&option, index);
        return option;
    }
};

// The stripe colour expected on the second and fourth records (rows 1 and 3).
const QColor kGrey(230, 230, 230);

} // namespace

class TestStripedRows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. Each item carries red text and a yellow background, so a
    // result can show whether the delegate overrode the model's colours. The view's Base and Text
    // are set to values no default palette uses.
    void init()
    {
        model = std::make_unique<QStandardItemModel>(4, 2);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c) {
                auto *item = new QStandardItem(QStringLiteral("r%1").arg(r));
                item->setForeground(Qt::red); // a grid's own colouring
                item->setBackground(Qt::yellow);
                model->setItem(r, c, item);
            }
        view = std::make_unique<QTableView>();
        view->setModel(model.get());
        QPalette p = view->palette();
        p.setColor(QPalette::Base, QColor(250, 250, 240));
        p.setColor(QPalette::Text, QColor(10, 20, 30));
        view->setPalette(p);
    }
    // The view is destroyed before the model it shows, so it never points at a deleted model.
    void cleanup()
    {
        view.reset();
        model.reset();
    }

    // Rows 0 and 2 take the view's Base (250,250,240) and rows 1 and 3 take kGrey. The text always
    // takes the palette's Text (10,20,30) instead of the item's red; a selected row keeps the
    // item's yellow and red.
    void stripeByRecord_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor window(250, 250, 240);
        const QColor windowText(10, 20, 30);
        QTest::newRow("first record") << 0 << false << window << windowText;
        QTest::newRow("second record") << 1 << false << kGrey << windowText;
        QTest::newRow("third record") << 2 << false << window << windowText;
        QTest::newRow("fourth record") << 3 << false << kGrey << windowText;
        QTest::newRow("selected keeps the grid's") << 1 << true << QColor(Qt::yellow) << QColor(Qt::red);
    }
    void stripeByRecord()
    {
        QFETCH(int, row);
        QFETCH(bool, selected);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        OpenDelegate d;
        QStyleOptionViewItem option;
        // initFrom copies the view's palette into the option; setting widget as well lets the
        // delegate reach the view, as it would inside a real paint.
        option.initFrom(view.get());
        option.widget = view.get();
        if (selected)
            option.state |= QStyle::State_Selected;
        // Column 1 is used so the stripe is shown to follow the row, not the first column.
        const QStyleOptionViewItem o = d.prepared(option, model->index(row, 1));
        QCOMPARE(o.backgroundBrush.color(), background);
        QCOMPARE(o.palette.color(QPalette::Text), text);
    }

    // Painted through a view's delegate slot, the cell shows the stripe.
    void paintsTheStripe()
    {
        // Parented to the view, which deletes it.
        view->setItemDelegate(new core::StripedRowDelegate(view.get()));
        for (int row : {0, 1}) {
            // Filled black, so a pixel the delegate failed to paint cannot match either expected
            // colour.
            QImage img(40, 20, QImage::Format_RGB32);
            img.fill(Qt::black);
            QStyleOptionViewItem option;
            option.initFrom(view.get());
            option.widget = view.get();
            option.rect = img.rect();
            // Clears the focus state so no focus frame is drawn over the sampled pixel.
            option.state &= ~QStyle::State_HasFocus;
            QPainter painter(&img);
            view->itemDelegate()->paint(&painter, option, model->index(row, 0));
            painter.end();
            // Pixel (38,1) is near the top-right corner of the 40×20 cell, away from the short
            // text "r0" drawn from the left.
            QCOMPARE(QColor(img.pixel(38, 1)), row == 0 ? QColor(250, 250, 240) : kGrey);
        }
    }

    // A cell's text drawn from its baseline shows the very pixels of the text drawn in its
    // rectangle: fonts by pixel and by point, rooms of even and odd height, and the texts and
    // placings that must keep the rectangle's drawing (too tall, too wide, not left).
    void fittedTextAsInItsRectangle_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("alignment");
        QFont byPixel(QStringLiteral("Arial"));
        byPixel.setPixelSize(11);
        QFont byPoint(QStringLiteral("Arial"), 8);
        QFont tall(QStringLiteral("Arial"));
        tall.setPixelSize(19);
        // Alignments travel as int in the data table and are turned back into Qt::Alignment at the
        // call.
        const int leftMiddle = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("pixel font, even room") << byPixel << 18 << leftMiddle;
        QTest::newRow("pixel font, odd room") << byPixel << 19 << leftMiddle;
        QTest::newRow("point font, odd room") << byPoint << 17 << leftMiddle;
        QTest::newRow("point font, even room") << byPoint << 22 << leftMiddle;
        QTest::newRow("taller than its room") << tall << 17 << leftMiddle;
        QTest::newRow("right") << byPoint << 19 << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("top") << byPoint << 19 << int(Qt::AlignLeft | Qt::AlignTop);
    }
    // For each text and room width, one image is drawn with QPainter::drawText in the room and
    // another with DrawFittedText. The two must match pixel for pixel.
    void fittedTextAsInItsRectangle()
    {
        QFETCH(QFont, font);
        QFETCH(int, height);
        QFETCH(int, alignment);
        const QStringList texts = {QStringLiteral("Cari hesap 12345"), QStringLiteral("İĞÜŞÖÇ ığüşöç"),
                                   QStringLiteral("  boşlukla"), QStringLiteral("Wj|gyq"),
                                   QStringLiteral("abc \u05e9\u05dc\u05d5\u05dd 12"),
                                   QStringLiteral("e\u0301 fi ff"), QStringLiteral("sekme\tile")};
        // The cases cover Turkish letters, leading spaces, ascenders and descenders, embedded
        // right-to-left text, a combining accent, possible ligatures and a tab.
        const QFontMetricsF metrics(font);
        for (const QString &text : texts)
            for (int roomWidth : {200, 40}) { // room to spare, and a text wider than its room
                // The room starts at (3,2), and with a height of at most 22 it stays inside the
                // 210×30 image.
                const QRect room(3, 2, roomWidth, height);
                QImage expected(210, 30, QImage::Format_ARGB32_Premultiplied);
                expected.fill(Qt::white);
                // Copied before any drawing, so both images start as the same white canvas.
                QImage drawn = expected.copy();
                QPainter painter(&expected);
                painter.setFont(font);
                painter.drawText(room, alignment | Qt::TextSingleLine, text);
                painter.end();
                painter.begin(&drawn);
                // The font is set again because begin() resets the painter's state.
                painter.setFont(font);
                // The width is summed over single-character advances, which can differ from the
                // shaped width of combining marks, ligatures or mixed-direction runs. The images
                // must match regardless.
                qreal width = 0;
                for (QChar c : text)
                    width += metrics.horizontalAdvance(c);
                core::DrawFittedText(&painter, room, Qt::Alignment(alignment), text, width);
                painter.end();
                QVERIFY2(drawn == expected, qPrintable(text));
            }
    }

private:
    // Both are rebuilt by init and released by cleanup for every test function.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
};

NUVREX_TEST(TestStripedRows)
#include "tst_stripedrows.moc"
