// The check-list chooser: its results and "Tümünü Seç".
#include "testregistry.h"

#include "core/forms/formregistry.h"
#include "reports/lcsecim/tflcsecim.h"
#include "reports/reportforms.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <QToolButton>


class TestLCSecim : public QObject
{
    Q_OBJECT

private slots:
    // Only the take-over button SB1 ends with result 1. Kapat, Escape and the window's own close
    // all end with 2, and every ending hides the dialog.
    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("take over") << "SB1" << 1;
        QTest::newRow("Kapat") << "BtnPost" << 2;
        QTest::newRow("Esc") << "Esc" << 2;
        QTest::newRow("window button") << "close" << 2;
    }
    void endings()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TFLCSecim d;
        d.AddItem(QStringLiteral("KODU"), true);
        d.show();
        // Waiting for the window to become active lets the Escape key press reach the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        if (how == QLatin1String("SB1"))
            d.SB1->click();
        else if (how == QLatin1String("BtnPost"))
            d.BtnPost->click();
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), result);
    }

    void texts()
    {
        TFLCSecim d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Liste"));
        QCOMPARE(d.size(), QSize(348, 480));
        QCOMPARE(d.Panel1->text(), QStringLiteral("Listeden Seçip Aktar Tuşuna Basınız..."));
        QCOMPARE(d.CBTumu->text(), QStringLiteral("&Tümünü Seç"));
        QCOMPARE(d.SB1->text(), QStringLiteral("Seçili Olanları &Aktar"));
        QCOMPARE(d.BtnPost->text(), QStringLiteral("&Kapat"));
    }

    // CreateFormByClass finds TFLCSecim only after registerReportForms, and the same call
    // registers TFGrafik. The created form is named FLCSecim and holds its list as the child CLB.
    void openedByClassName()
    {
        reports::registerReportForms();
        std::unique_ptr<QWidget> form(core::CreateFormByClass(QStringLiteral("TFLCSecim")));
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("FLCSecim"));
        QVERIFY(form->findChild<QListWidget *>(QStringLiteral("CLB")));
        QVERIFY(core::IsFormClassRegistered(QStringLiteral("TFGrafik")));
    }

    // CheckedItems lists ticked items in the order they were added. The first click on Tümünü Seç
    // ticks all three; the second clears all of them, including KODU, which was ticked when added.
    void tickAll()
    {
        TFLCSecim d;
        d.AddItem(QStringLiteral("KODU"), true);
        d.AddItem(QStringLiteral("ADI"));
        d.AddItem(QStringLiteral("FIYAT"));
        QCOMPARE(d.CheckedItems(), QStringList{QStringLiteral("KODU")});
        d.CBTumu->click();
        QCOMPARE(d.CheckedItems(), (QStringList{"KODU", "ADI", "FIYAT"}));
        d.CBTumu->click();
        QVERIFY(d.CheckedItems().isEmpty());
    }
};

NUVREX_TEST(TestLCSecim)
#include "tst_lcsecim.moc"
