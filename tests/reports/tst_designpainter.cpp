// The designer's drawing of a picture object: the picture as it is now, also after its content
// changed, and the placeholder without one.
#include "testregistry.h"

#include "reports/banddesigner/designpainter.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

using namespace reports;
using namespace reports::design;

namespace {

QByteArray pngOf(const QColor &colour, const QSize &size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour near the top-left corner of the object drawn on a white 40 x 40 canvas (clear of
// the placeholder's border and caption).
QColor colourOf(const ReportObject &object)
{
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    paintDesignObject(p, object, QRectF(0, 0, 40, 40));
    p.end();
    return canvas.pixelColor(5, 5);
}

} // namespace

class TestDesignPainter : public QObject
{
    Q_OBJECT
private slots:
    void pictureFollowsItsContent()
    {
        Picture pic;
        pic.keepAspect = false;
        pic.data = pngOf(Qt::red);
        QCOMPARE(colourOf(pic), QColor(Qt::red));
        QCOMPARE(colourOf(pic), QColor(Qt::red)); // drawn again from what was decoded

        pic.data = pngOf(Qt::blue);
        QCOMPARE(colourOf(pic), QColor(Qt::blue));

        Picture other; // a second object with the first content
        other.keepAspect = false;
        other.data = pngOf(Qt::red);
        QCOMPARE(colourOf(other), QColor(Qt::red));
    }

    void pictureWithoutContentShowsThePlaceholder_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("bozuk");
    }
    void pictureWithoutContentShowsThePlaceholder()
    {
        QFETCH(QByteArray, data);
        Picture pic;
        pic.data = data;
        const QColor shown = colourOf(pic);
        QVERIFY(shown != QColor(Qt::white));
        QCOMPARE(shown, QColor(245, 245, 245));
    }
};

NUVREX_TEST(TestDesignPainter)
#include "tst_designpainter.moc"
