// The manual pages: the record page shows its controls whole; "Hafızadan Al" pastes the
// clipboard's picture into the page (kept as PNG), Delete released on the picture removes it, a
// clipboard without a picture changes nothing, and stored pictures of any kind Qt reads are shown
// while an undecodable one shows nothing.
#include "adminforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "stdforms/admin/tfmanual.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

QByteArray encoded(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct ManualStation : FileStation {
    explicit ManualStation(const QVariant &picture = QVariant())
    {
        // Page 1.2 is inserted before 1.1, so finding 1.1 first in the list shows the list is
        // ordered by page index and not by insertion order.
        exec("INSERT INTO MANUAL (KONUNO,KONU,SAYFANO,METIN,RESIM) VALUES ('1.2','Adisyon',2,'Adisyon açmak',NULL)");
        // Only page 1.1 gets the picture under test; storedPicture reads it back from this row,
        // and the other page keeps RESIM NULL.
        exec("INSERT INTO MANUAL (KONUNO,KONU,SAYFANO,METIN,RESIM) VALUES ('1.1','Giriş',1,'Programa giriş',?)",
             {picture});
        form = std::make_unique<TFManual>();
        form->show();
    }
    // The first page (by its index) on the record page.
    void editFirstPage()
    {
        // First lands on page 1.1 because the list is ordered by index, as pagesAreListedByIndex
        // checks.
        form->ListDataSet()->First();
        form->EditRecClick();
    }
    QVariant storedPicture() { return scalar("SELECT RESIM FROM MANUAL WHERE KONUNO='1.1'"); }
    std::unique_ptr<TFManual> form;
};

} // namespace

class TestAdminManual : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreListedByIndex()
    {
        ManualStation fx;
        TFManual *f = fx.form.get();
        QCOMPARE(f->windowTitle(), QStringLiteral("Manual"));
        QCOMPARE(f->ListDataSet()->FieldByName("KONUNO")->AsString(), QStringLiteral("1.1"));
        QCOMPARE(f->BitBtn22->text(), QStringLiteral("Hafızadan Al"));
        QCOMPARE(f->PageControl1->tabText(0), QStringLiteral("Metin"));
        QCOMPARE(f->PageControl1->tabText(1), QStringLiteral("Resim"));
        QCOMPARE(f->DBImage1->size(), QSize(1400, 1000));
    }

    // The record page shows its controls whole (the text's first words and both tab headers
    // included), also after the window was resized, so "Metin" is touched again after "Resim".
    void recordPageShowsItsControlsWhole()
    {
        ManualStation fx;
        TFManual *f = fx.form.get();
        fx.editFirstPage();
        // Events are processed so the record page is laid out before any visible region is
        // measured.
        QApplication::processEvents();
        QTabBar *tabs = f->PageControl1->tabBar();
        const auto whole = [&](const char *step) {
            for (QWidget *w : {static_cast<QWidget *>(f->Label1), static_cast<QWidget *>(f->EKONUNO),
                               static_cast<QWidget *>(f->ESAYFANO), static_cast<QWidget *>(tabs),
                               static_cast<QWidget *>(f->DBMemo1), static_cast<QWidget *>(f->BtnKaydet)}) {
                // The bounding rect of the visible region equals rect() only when nothing clips
                // the widget. For example, a tab bar cut off at 40 of its 60 pixels would report a
                // rectangle 40 wide, and the check would fail with that size in its message.
                const QRect seen = w->visibleRegion().boundingRect();
                QVERIFY2(seen == w->rect(), qPrintable(QStringLiteral("%1: %2 shows %3,%4 %5x%6")
                                                           .arg(QLatin1String(step), w->objectName())
                                                           .arg(seen.x())
                                                           .arg(seen.y())
                                                           .arg(seen.width())
                                                           .arg(seen.height())));
            }
        };
        whole("shown");
        f->resize(f->width() + 120, f->height() + 80);
        QApplication::processEvents();
        whole("resized");
        // Switching to Resim first makes the click on tab 0 prove that the Metin header still
        // takes clicks after the resize.
        f->PageControl1->setCurrentIndex(1);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
    }

    void clipboardPictureIsPastedAndDeleteRemovesIt()
    {
        ManualStation fx;
        fx.editFirstPage();
        // Editing a record switches the outer page control to the record page TSR.
        QCOMPARE(fx.form->PC->currentWidget(), fx.form->TSR.data());
        // The clipboard holds an ARGB32 image, yet the stored bytes must begin with the PNG
        // signature, so the paste re-encodes whatever picture it gets.
        QGuiApplication::clipboard()->setImage(QImage(QSize(20, 10), QImage::Format_ARGB32));
        fx.form->BitBtn22->click();
        fx.form->BtnKaydet->click();
        const QByteArray stored = fx.storedPicture().toByteArray();
        QVERIFY(stored.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(stored).size(), QSize(20, 10));
        QCOMPARE(fx.form->DBImage1->picture().size(), QSize(20, 10));

        fx.editFirstPage();
        fx.form->PageControl1->setCurrentWidget(fx.form->TabResim);
        // The window is activated and focus is waited for with QTRY_COMPARE, because focus arrives
        // through events and the Delete release is sent straight to DBImage1.
        fx.form->activateWindow();
        fx.form->DBImage1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), fx.form->DBImage1);
        // Only a release is sent, so the removal must happen on key release and not on key press.
        QTest::keyRelease(fx.form->DBImage1, Qt::Key_Delete);
        fx.form->BtnKaydet->click();
        QVERIFY(fx.storedPicture().isNull());
        QVERIFY(fx.form->DBImage1->picture().isNull());
    }

    // Browsing, the button puts the page into edit state itself.
    void pastingWhileBrowsingEditsThePage()
    {
        ManualStation fx;
        QGuiApplication::clipboard()->setImage(QImage(QSize(8, 6), QImage::Format_RGB32));
        QCOMPARE(fx.form->ListDataSet()->State(), core::DataSetState::Browse);
        // SatirSil is called while the list is still browsing. It pastes the 8x6 clipboard picture
        // and leaves the list in Edit, so a plain Post stores it without the save button.
        fx.form->SatirSil();
        QCOMPARE(fx.form->ListDataSet()->State(), core::DataSetState::Edit);
        fx.form->ListDataSet()->Post();
        QCOMPARE(QImage::fromData(fx.storedPicture().toByteArray()).size(), QSize(8, 6));
    }

    void clipboardWithoutPictureChangesNothing()
    {
        const QByteArray picture = encoded({30, 20}, "PNG");
        ManualStation fx(picture);
        fx.editFirstPage();
        // With only text on the clipboard, the 30x20 PNG stored at setup must come back byte for
        // byte after the save.
        QGuiApplication::clipboard()->setText("yalnızca yazı");
        fx.form->BitBtn22->click();
        fx.form->BtnKaydet->click();
        QCOMPARE(fx.storedPicture().toByteArray(), picture);
    }

    void storedPicturesAreShownAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QSize>("shown"); // 0 x 0: an empty picture
        QTest::newRow("bmp") << encoded({40, 30}, "BMP") << QSize(40, 30);
        QTest::newRow("jpeg") << encoded({16, 12}, "JPG") << QSize(16, 12);
        // The explicit byte count keeps the whole literal, including its embedded control bytes.
        // Qt cannot read these bytes, so the expected picture is the empty 0 x 0 one.
        QTest::newRow("undecodable") << QByteArray("BM\x01\x02 bozuk resim", 17) << QSize(0, 0);
    }
    void storedPicturesAreShownAsQtReadsThem()
    {
        QFETCH(QByteArray, blob);
        QFETCH(QSize, shown);
        ManualStation fx(blob);
        fx.editFirstPage();
        // Opening the record page loads RESIM into DBImage1. A BMP or JPEG shows at its encoded
        // size, while unreadable bytes leave the picture empty.
        QCOMPARE(fx.form->DBImage1->picture().size(), shown);
    }
};

NUVREX_TEST(TestAdminManual)
#include "tst_adminmanual.moc"
