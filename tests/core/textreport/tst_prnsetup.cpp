// The screen and printer settings dialog: what it shows, what it stores, the output kind and
// the open viewer following the new settings.
#include "testregistry.h"
#include "viewertest.h"

#include "core/fsdm/globals.h"
#include "core/textreport/viewer/tfprnsetup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace core;
using viewertest::Framework;

class PrnSetupTest : public QObject
{
    Q_OBJECT

private slots:
    // The only value stored beforehand is the DOS line count, set before the dialog is built.
    // Every other expectation is what the dialog shows when the Framework holds nothing else for
    // that field.
    void showsTheStationValues()
    {
        Framework fw;
        SetStationParam(QStringLiteral("Printer"), QStringLiteral("DOS Çıktı Satır Sayısı"), QStringLiteral("60"));
        TFPrnSetup d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Ekran ve Yazici Ayarlari"));
        QCOMPARE(d.WinSatS->currentText(), QStringLiteral("75"));
        QCOMPARE(d.WinFontSize->currentText(), QStringLiteral("8"));
        QCOMPARE(d.WinFontName->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(d.EkranFontName->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(d.EkranFontSize->currentText(), QStringLiteral("9"));
        QCOMPARE(d.DosSatS->currentText(), QStringLiteral("60"));
        QCOMPARE(d.DosKoyu->text(), QStringLiteral("027014"));
        QCOMPARE(d.DosDar->text(), QStringLiteral("027015"));
        // These checks cover the size of the choice lists. The screen font size list has eight
        // entries, the Windows line count list has "85" at index 8, and the DOS line count list
        // has seven entries.
        QCOMPARE(d.EkranFontSize->count(), 8);
        QCOMPARE(d.WinSatS->itemText(8), QStringLiteral("85"));
        QCOMPARE(d.DosSatS->count(), 7);
    }

    // Posting with BtnPost writes the edited fields back as "Printer" station parameters through
    // the Framework and then hides the dialog.
    void saveStoresTheFields()
    {
        Framework fw;
        TFPrnSetup d;
        d.show();
        d.WinSatS->setEditText(QStringLiteral("60"));
        d.WinFontSize->setEditText(QString()); // empty fields keep their stored value
        d.EkranFontName->setEditText(QStringLiteral("Monospace"));
        d.DosKoyu->clear();                    // the two codes are stored even when empty
        d.DosDar->setText(QStringLiteral("027015027077"));
        // This value is changed behind the dialog's back, after the dialog has filled its fields.
        // Reading back "11" after posting proves that the emptied WinFontSize field wrote nothing.
        SetStationParam(QStringLiteral("Printer"), QStringLiteral("Windows Çıktısındaki Font Büyüklüğü"),
                        QStringLiteral("11"));
        d.BtnPost->click();
        QCOMPARE(fw.station(QStringLiteral("Windows Çıktısında Satır Sayısı")), QStringLiteral("60"));
        QCOMPARE(fw.station(QStringLiteral("Windows Çıktısındaki Font Büyüklüğü")), QStringLiteral("11"));
        QCOMPARE(fw.station(QStringLiteral("Ekran Çıktı Font Adı")), QStringLiteral("Monospace"));
        // The cleared DosKoyu field is stored as an empty string rather than being skipped the way
        // the empty combo is.
        QCOMPARE(fw.station(QStringLiteral("DOS Çıktı Koyu Yazı Komutu")), QString());
        QCOMPARE(fw.station(QStringLiteral("DOS Çıktı Dar Yazı Modu")), QStringLiteral("027015027077"));
        QVERIFY(!d.isVisible());
    }

    // Each row works like this: "before" is ListOutputKind when the dialog is built, "shown" is
    // what outputKind() reports, "chosen" is the button id to click, and "after" is the expected
    // ListOutputKind once the dialog is posted.
    void outputKind_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("shown"); // checked item; -1 none
        QTest::addColumn<int>("chosen"); // -1 leaves the choice alone
        QTest::addColumn<int>("after");
        QTest::newRow("viewer to file") << 0 << 0 << 3 << 3;
        QTest::newRow("excel kept") << 2 << 2 << -1 << 2;
        // The raw printer is not in the list: saving other settings keeps it.
        QTest::newRow("raw printer kept") << 9 << -1 << -1 << 9;
        // Clicking button 0 while kind 9 is active replaces it, so the unlisted kind can still be
        // left through the list.
        QTest::newRow("raw printer to viewer") << 9 << -1 << 0 << 0;
    }
    void outputKind()
    {
        QFETCH(int, before);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(int, after);
        Framework fw;
        ListOutputKind = before;
        TFPrnSetup d;
        d.show();
        QCOMPARE(d.outputKind(), shown);
        // The buttons of RGCiktiButtons are looked up by an id that equals the output kind number.
        if (chosen >= 0)
            d.RGCiktiButtons->button(chosen)->click();
        d.BtnPost->click();
        QCOMPARE(ListOutputKind, after);
        QCOMPARE(fw.station(QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)"),
                            QStringLiteral("<none>")),
                 QStringLiteral("<none>")); // only for this run
    }

    // A TFCikti that is already open picks up the posted screen font size, Windows line count and
    // Windows font size as soon as BtnPost is clicked.
    void openViewerFollows()
    {
        Framework fw;
        TFCikti v;
        v.show();
        TFPrnSetup d;
        d.show();
        d.EkranFontSize->setEditText(QStringLiteral("14"));
        d.WinSatS->setEditText(QStringLiteral("65"));
        d.WinFontSize->setEditText(QStringLiteral("10"));
        d.BtnPost->click();
        QCOMPARE(v.M->font().pointSize(), 14);
        QCOMPARE(v.ESS->text(), QStringLiteral("65"));
        QCOMPARE(v.EFB->text(), QStringLiteral("10"));
    }

    // fw.chosenFont is the font the Framework hands back whenever a font dialog is opened, and
    // fw.fontDialogs counts those openings.
    void fontButtonsNeedTheViewer()
    {
        Framework fw;
        fw.chosenFont = QFont(QStringLiteral("Monospace"), 12);
        {
            TFPrnSetup d;
            d.show();
            d.SpeedButton1->click();
            QCOMPARE(fw.fontDialogs, 0);
        }
        TFCikti v;
        TFPrnSetup d;
        d.show();
        // With a viewer present, SpeedButton2 opens one font dialog and copies the chosen font's
        // family and point size into the Windows font fields.
        d.SpeedButton2->click();
        QCOMPARE(fw.fontDialogs, 1);
        QCOMPARE(d.WinFontName->currentText(), QStringLiteral("Monospace"));
        QCOMPARE(d.WinFontSize->currentText(), QStringLiteral("12"));
        // SpeedButton1 copies the same point size into the screen font size field. Its dialog
        // count is not checked here.
        d.SpeedButton1->click();
        QCOMPARE(d.EkranFontSize->currentText(), QStringLiteral("12"));
    }

    void opensByName()
    {
        Framework fw;
        QString caption;
        // This hook replaces a real modal run. It records the caption of the form being shown, and
        // 0 is the result it returns.
        fw.answerModal = [&](QWidget *form) {
            caption = form->windowTitle();
            return 0;
        };
        ShowFormModal(QStringLiteral("TFPrnSetup"));
        // The form is opened by its class name "TFPrnSetup", but the Framework records the form's
        // object name, which lacks the leading T.
        QCOMPARE(fw.modalForms, QStringList{"FPrnSetup"});
        QCOMPARE(caption, QStringLiteral("Ekran ve Yazici Ayarlari"));
    }
};

NUVREX_TEST(PrnSetupTest)
#include "tst_prnsetup.moc"
