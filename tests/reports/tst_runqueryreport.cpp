// RunQueryReport: the report right, the report password, plain file names only, and one run
// through the opened form to the text viewer, with the form's condition text reaching templates.
#include "queryreporttest.h"
#include "testregistry.h"

#include "core/dialogs/tfsifregir.h"
#include "core/forms/namedform.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/login/passwordhash.h"
#include "core/reportrunners/reportrunners.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"

#include <QTest>

using namespace queryreporttest;

namespace {

// Runs the report and returns the message of an nvx::Refusal, or an empty string when the run ends
// without one.
QString refusalOf(const QString &fileName)
{
    try {
        RunQueryReport(fileName);
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

} // namespace

class TestRunQueryReport : public QObject
{
    Q_OBJECT

private slots:
    void oneRunThroughTheForm()
    {
        QueryStation qs;
        bool activeWhileShown = false;
        QString filterInTemplates, conditionText;
        // Each modal form shown during the run comes here. The handler fills the first form row
        // with KODU A..B and presses Raporla. It reads the template filter and the form's
        // ConditionText before returning, because once the run is over the filter is empty again.
        qs.onModal = [&](QWidget *form) {
            // The flag is read at the moment the form is shown, which proves that it is set for
            // the whole time the form is open.
            activeWhileShown = QueryFormActive;
            form->show();
            auto *field = form->findChild<QComboBox *>(QStringLiteral("TableCB0"));
            auto *first = form->findChild<QLineEdit *>(QStringLiteral("EDeger0"));
            auto *last = form->findChild<QLineEdit *>(QStringLiteral("Edeger0s"));
            field->setEditText(QStringLiteral("KODU"));
            first->setText(QStringLiteral("A"));
            last->setText(QStringLiteral("B"));
            form->findChild<QPushButton *>(QStringLiteral("Raporla"))->click();
            filterInTemplates = core::templateContext().filter();
            conditionText = form->property("ConditionText").toString();
            return 0;
        };
        RunQueryReport(QStringLiteral("URUNLER.RPR"));
        // No message dialog may appear during the run; if one does, its last text is printed.
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        QCOMPARE(qs.modalForms, (QStringList{QStringLiteral("FFilitre"), QStringLiteral("FCikti")}));
        QVERIFY(activeWhileShown);
        // Only the products inside the A..B range reach the viewer.
        QCOMPARE(qs.shownProducts(), (QStringList{QStringLiteral("ADA"), QStringLiteral("BAL")}));
        QCOMPARE(conditionText, QStringLiteral("KODU   BETWEEN 'A' AND 'B'  "));
        QCOMPARE(filterInTemplates, conditionText);
        QVERIFY(!QueryFormActive);
        QVERIFY(!core::FindNamedForm(QStringLiteral("FFilitre")));
        QVERIFY(core::templateContext().filter().isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("missing"); // the path the message names
        // The second column is the path the not-found message names. The two files written below
        // do exist, yet any name with a path part is refused with that message and never opened.
        QTest::newRow("missing file") << "YOK.RPR" << "Rpr/YOK.RPR";
        QTest::newRow("a path is no report name") << "../Database.ini" << "Database.ini";
        QTest::newRow("nor a folder inside") << "sub\\URUNLER.RPR" << "Rpr/sub/URUNLER.RPR";
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QString, missing);
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Database.ini"), "[Database]\r\n");
        qs.st.folder.writeFile(QStringLiteral("Rpr/sub/URUNLER.RPR"), kUrunler);
        QCOMPARE(refusalOf(file), qs.st.folder.filePath(missing) + QStringLiteral(" Dosyası Bulunamadı"));
        QVERIFY(qs.modalForms.isEmpty());
        QVERIFY(!QueryFormActive);
    }

    void reportRightComesFirst()
    {
        QueryStation qs;
        // With the menu-rights parameter on and rights active, a user with no rights row needs
        // level 1. At level 0 the report is refused before its file is looked for, and at level 1
        // the run reaches the not-found message.
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("1"));
        RightsActive = true;
        UserLevel = 0; // no rights row: listing needs level 1
        QCOMPARE(refusalOf(QStringLiteral("YOK.RPR")), QStringLiteral("YOK.RPR raporunu almaya yetkili degilsiniz."));
        UserLevel = 1;
        const QString second = refusalOf(QStringLiteral("YOK.RPR"));
        QVERIFY2(second.endsWith(QStringLiteral("YOK.RPR Dosyası Bulunamadı")), qPrintable(second));
    }

    void aRefusedPasswordOpensNothing()
    {
        QueryStation qs;
        // The stored password is a hash. The handler confirms a different password, so the run
        // stops with a message dialog and no refusal. YOK.RPR does not exist, yet there is no
        // not-found message, which shows the password is asked for before the file is looked up.
        SetParam(QStringLiteral("Sistem"), QStringLiteral("Raporlama Şifresi"), core::HashPassword(QStringLiteral("1234")));
        qs.onModal = [](QWidget *form) {
            if (form->objectName() == u"FSifreGir") {
                EnteredPassword = QStringLiteral("9999");
                PasswordConfirmed = true;
            }
            return 0;
        };
        QCOMPARE(refusalOf(QStringLiteral("YOK.RPR")), QString()); // asked before the file is looked for
        QCOMPARE(qs.modalForms, QStringList{QStringLiteral("FSifreGir")});
        QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
        QVERIFY(!QueryFormActive);
    }

    void theFlagIsClearedWhenShowingFails()
    {
        QueryStation qs;
        // The refusal thrown while the form is shown escapes RunQueryReport. The checks after it
        // require the flag to be cleared and the form to be gone even on this path.
        qs.onModal = [](QWidget *) -> int { nvx::refuse(QStringLiteral("gösterilemedi")); };
        QCOMPARE(refusalOf(QStringLiteral("URUNLER.RPR")), QStringLiteral("gösterilemedi"));
        QVERIFY(!QueryFormActive);
        QVERIFY(!core::FindNamedForm(QStringLiteral("FFilitre")));
    }
};

NUVREX_TEST(TestRunQueryReport)
#include "tst_runqueryreport.moc"
