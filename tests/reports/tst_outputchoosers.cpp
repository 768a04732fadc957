// The output kind chooser TFLCTuru and the form template chooser TFRPFSec, driven by component
// name offscreen.
#include "designtest.h"
#include "testcalls.h"
#include "testregistry.h"

#include "core/dialogs/tfsifregir.h"
#include "core/fsdm/globals.h"
#include "reports/dialogs/tflcturu.h"
#include "reports/dialogs/tfrpfsec.h"
#include "reports/queryreport/radiogroup.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace designtest;

namespace {

using testsupport::execWith;

} // namespace

class TestOutputChoosers : public QObject
{
    Q_OBJECT

private slots:
    void outputKindTexts()
    {
        TFLCTuru d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Çıktı Türünü Seçiniz"));
        QCOMPARE(d.size(), QSize(312, 410));
        QCOMPARE(d.RGCiktiTuru->title(), QStringLiteral("Çıktı Şekli"));
        QStringList items;
        for (int i = 0; i < d.RGCiktiTuru->count(); ++i)
            items << d.RGCiktiTuru->itemText(i);
        QCOMPARE(items, (QStringList{"&1-Ekran I", "&2-Ekran II", "&3-Excel Çıktısı", "&4-Dosyaya Ekle",
                                     "&5-Tasarımı Göster", "&6-Fast Report 3"}));
        QCOMPARE(d.Raporla->text(), QStringLiteral("&Raporla"));
        QCOMPARE(d.Vazgec->text(), QStringLiteral("&Kapat"));
    }

    // ListOutputKind holds the stored kind. shown is the radio index seen on opening, pick is the
    // index clicked before ending, result is the dialog's return value, and after is the stored
    // kind afterwards. Six items make the indexes 0 to 5, so a stored 7 is shown as 5, the last.
    // Raporla then stores 5, while Kapat leaves 7. Closing by the box keeps 3 even after item 1
    // was clicked, so only Raporla stores the choice.
    void outputKindChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("pick");    // -1: leave the choice
        QTest::addColumn<QString>("how"); // Raporla, Vazgec, close
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("after");
        QTest::newRow("kind 7 shows the last; Kapat keeps it") << 7 << 5 << -1 << "Vazgec" << 2 << 7;
        QTest::newRow("the close box keeps it") << 3 << 3 << 1 << "close" << 2 << 3;
        QTest::newRow("item 2 is stored") << 0 << 0 << 1 << "Raporla" << 1 << 1;
        QTest::newRow("kind 7 reported as the last") << 7 << 5 << -1 << "Raporla" << 1 << 5;
    }
    // The lambda runs while execWith has the dialog open. seen is read before any click, so it
    // shows the index the dialog set from ListOutputKind.
    void outputKindChoice()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, pick);
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, after);
        ListOutputKind = stored;
        TFLCTuru d;
        int seen = -1;
        const int r = execWith(d, [&] {
            seen = d.RGCiktiTuru->itemIndex();
            if (pick >= 0)
                d.RGCiktiTuru->button(pick)->click();
            if (how == u"close")
                d.close();
            else
                QTest::mouseClick(d.findChild<QPushButton *>(how), Qt::LeftButton);
        });
        QCOMPARE(seen, shown);
        QCOMPARE(r, result);
        QCOMPARE(ListOutputKind, after);
    }

    // Preparing, by button or by Enter in the list, answers 11; the cancel button and the close
    // box answer 10.
    void formChooserAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("prepare") << "BtnPost" << 11;
        QTest::newRow("Enter") << "Enter" << 11;
        QTest::newRow("cancel") << "BtnVazgec" << 10;
        QTest::newRow("close box") << "close" << 10;
    }
    // The list holds focus once the dialog opens, so Return on it prepares. Whatever the ending,
    // the chosen row stays İrsaliye, the file label LDosya stays hidden and rows are 22 pixels
    // high.
    void formChooserAnswers()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        DesignStation s;
        TFRPFSec d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Formu Seçiniz"));
        QCOMPARE(d.BtnPost->text(), QStringLiteral("Seçili Olanı &Hazırla"));
        QCOMPARE(d.SpeedButton1->text(), QStringLiteral("+"));
        QCOMPARE(d.SpeedButton1->toolTip(), QStringLiteral("Yeni Rapor Ekle"));
        d.LB->addItems({"Fatura", "İrsaliye"});
        d.LB->setCurrentRow(1);
        QWidget *focused = nullptr;
        const int r = execWith(d, [&] {
            focused = d.focusWidget();
            if (how == u"close")
                d.close();
            else if (how == u"Enter")
                QTest::keyClick(d.LB, Qt::Key_Return);
            else
                QTest::mouseClick(d.findChild<QPushButton *>(how), Qt::LeftButton);
        });
        QCOMPARE(focused, d.LB);
        QCOMPARE(r, result);
        QCOMPARE(d.LB->currentItem()->text(), QStringLiteral("İrsaliye"));
        QVERIFY(d.LDosya->isHidden());
        QCOMPARE(d.LB->visualItemRect(d.LB->item(0)).height(), 22);
    }

    // "+" opens the file LDosya names, below the program folder, after the system password.
    void addButtonOpensTheNamedFile()
    {
        // The first click comes with LDosya empty, so nothing is edited and no form opens, not
        // even the password form.
        DesignStation s;
        TFRPFSec d;
        d.show();
        d.SpeedButton1->click();
        QVERIFY(s.launcher->edited.isEmpty());
        QVERIFY(s.modalForms.isEmpty()); // nothing named: not even the password is asked
        s.st.folder.writeFile(QStringLiteral("Tnm/Raporlar.txt"), "x");
        // The name in LDosya differs from the file on disk in case and uses a backslash, yet the
        // edited path checked below is the on-disk one under the program folder.
        d.LDosya->setText(QStringLiteral("TNM\\Raporlar.txt"));
        // onModal is called for each modal form. For FSifreGir it sets the entered password and
        // confirms it, then returns 0.
        s.onModal = [](QWidget *form) {
            if (form->objectName() == u"FSifreGir") {
                EnteredPassword = QStringLiteral("yanlis");
                PasswordConfirmed = true;
            }
            return 0;
        };
        // The stored system password is dogru. The first try, with yanlis, edits nothing; the
        // second, with dogru, opens the file.
        s.module.DB->ExecSQL(QStringLiteral(
            "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX','Sistem','Sistem Şifresi','dogru')"));
        d.SpeedButton1->click();
        QVERIFY(s.launcher->edited.isEmpty());
        s.onModal = [](QWidget *form) {
            if (form->objectName() == u"FSifreGir") {
                EnteredPassword = QStringLiteral("dogru");
                PasswordConfirmed = true;
            }
            return 0;
        };
        d.SpeedButton1->click();
        QCOMPARE(s.launcher->edited, QStringList{s.st.folder.filePath(QStringLiteral("Tnm/Raporlar.txt"))});
    }
};

NUVREX_TEST(TestOutputChoosers)
#include "tst_outputchoosers.moc"
