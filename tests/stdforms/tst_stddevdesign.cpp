// The run-time design commands of the list form base and its script routines: resetting the
// stored design (a defined form keeps its definition; a failing statement's error comes after the
// request to reopen), the designer, the menu designer and the settings row behind the system
// password, the seven routines at their moments with an error that stops nothing, and the tools.
#include "openedforms.h"
#include "stdformtest.h"
#include "testlauncher.h"
#include "testregistry.h"

#include "core/forms/formhooks.h"
#include "platform/paths.h"
#include "stdforms/stdforms.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>

using namespace stdformtest;

// The declaration lets QList<nvx::Answer> be a data column for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(nvx::Answer)

namespace {

// The three prompts of a design reset, in the order they are asked: the confirmation, the
// column-design question and the request to reopen the form.
const QString kSure = QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?");
const QString kColumns = QStringLiteral("Kolon Tasarımları da Silinsin mi ?");
const QString kReopen = QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız");

// Stores two FORMDETAY rows per form, so a form whose design is kept counts 2 afterwards.
void storeDesign(FileStation &fx, const QString &form)
{
    for (const char *object : {"EYENI", "LYENI"})
        fx.exec("INSERT INTO FORMDETAY (FORMADI, OBJEADI, CLASSNAME) VALUES (?, ?, 'TcxDBTextEdit')",
                {form, QString::fromLatin1(object)});
}

int count(FileStation &fx, const QString &table, const QString &form)
{
    return fx.scalar("SELECT COUNT(*) FROM " + table + " WHERE FORMADI=?", {form}).toInt();
}

// The hooks the rooms above install, recording their calls.
struct RecordedHooks {
    // The constructor installs process-wide form hooks that record their calls, and the destructor
    // resets them to empty functions so they do not outlive the test. ShowMenuDesigner returns
    // menuOk. The script hook raises through nvx::refuse for the routine named in raising, so the
    // test can check that the error is shown and stops nothing.
    RecordedHooks()
    {
        using namespace core::formhooks;
        setStartDesign([this](QObject *designer, bool show) {
            // The bool show is passed to arg() as an int, so true is written as 1, for example
            // "StartDesign VemkoDesigner 1".
            calls << QStringLiteral("StartDesign %1 %2").arg(designer->objectName()).arg(show);
        });
        setBuildFormMenu([this](QWidget *form) { calls << "BuildFormMenu " + form->objectName(); });
        setShowMenuDesigner([this](QWidget *, QMenuBar *menu) {
            calls << "ShowMenuDesigner " + menu->objectName();
            return menuOk;
        });
        setRunScriptEvent([this](QWidget *form, QObject *designer, const QString &routine) {
            routines << routine;
            // A script call for another form or designer adds a marker, so the exact comparison of
            // routine lists fails.
            if (form->objectName() != "FCari" || designer->objectName() != "VemkoDesigner")
                routines << "<wrong form or designer>";
            if (routine == raising)
                nvx::refuse("Betik hatası: " + routine);
            return true;
        });
    }
    ~RecordedHooks()
    {
        using namespace core::formhooks;
        setStartDesign({});
        setBuildFormMenu({});
        setShowMenuDesigner({});
        setRunScriptEvent({});
    }
    QStringList calls;
    QStringList routines;
    bool menuOk = false;
    QString raising;
};

} // namespace

class TestStdDevDesign : public QObject
{
    Q_OBJECT

private slots:
    // Yes then Yes removes the rows and the layout file, and Yes then No removes only the rows. No
    // stops after the first question and removes nothing.
    void designReset_data()
    {
        QTest::addColumn<QList<nvx::Answer>>("answers");
        QTest::addColumn<bool>("rowsGone");
        QTest::addColumn<bool>("layoutGone");
        QTest::addColumn<QStringList>("asked");
        using nvx::Answer;
        QTest::newRow("yes, yes") << QList<Answer>{Answer::Yes, Answer::Yes} << true << true
                                  << QStringList{kSure, kColumns, kReopen};
        QTest::newRow("yes, no") << QList<Answer>{Answer::Yes, Answer::No} << true << false
                                 << QStringList{kSure, kColumns, kReopen};
        QTest::newRow("no") << QList<Answer>{Answer::No} << false << false << QStringList{kSure};
    }
    void designReset()
    {
        QFETCH(QList<nvx::Answer>, answers);
        QFETCH(bool, rowsGone);
        QFETCH(bool, layoutGone);
        QFETCH(QStringList, asked);
        FileStation fx;
        auto f = std::make_unique<TFCari>();
        f->show();
        // A second form's design is stored as well, so the check on FBaska shows that the reset
        // only touches its own form's rows.
        storeDesign(fx, "FCari");
        storeDesign(fx, "FBaska");
        // An empty layout file is made so that its removal, or survival, can be checked.
        QVERIFY(nvx::ensureDir(QFileInfo(f->LayoutFile).absolutePath()));
        QFile layout(f->LayoutFile);
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.close();
        for (nvx::Answer a : answers)
            fx.st.dialogs->answers.enqueue(a);
        f->AFormSil->trigger();
        QCOMPARE(fx.st.dialogs->texts(), asked);
        QCOMPARE(count(fx, "FORMDETAY", "FCari"), rowsGone ? 0 : 2);
        QCOMPARE(count(fx, "FORMLAR", "FCari"), rowsGone ? 0 : 1);
        QCOMPARE(count(fx, "FORMDETAY", "FBaska"), 2);
        QCOMPARE(QFile::exists(f->LayoutFile), !layoutGone);
    }

    // Its FORMLAR row is all a form defined at run time has: the design goes, the definition stays
    // (deleting the row lost the form).
    void definedFormKeepsItsDefinition()
    {
        // For a defined form only the stored design goes. FORMDETAY rows are deleted, the columns
        // that define the list stay, and the script, events, labels and required fields are
        // cleared to NULL.
        FileStation fx;
        stdforms::registerStdForms();
        fx.exec("INSERT INTO FORMLAR (FORMADI, LBASLIK, ETABLENAME, EFILTER, ECOLUMNS, EORDER, FSCRIPT, SCRIPTEVENTS, "
                "ETIKETLER, ZORUNLUALAN) VALUES ('CARILER', 'Cariler', 'CARI', 'AKTIF=1', 'KODU,ADI', 'ADI', "
                "'begin end.', 'OnShow=X', 'Label1=Ad;', 'ADI,')");
        storeDesign(fx, "CARILER");
        OpenDefinedForm("CARILER", 0);
        auto *form = qobject_cast<TFStdDev *>(core::FindOpenForm("CARILER"));
        QVERIFY(form);
        // Yes confirms the reset and No keeps the column designs, so the last text shown is the
        // reopen request.
        fx.st.dialogs->answers << nvx::Answer::Yes << nvx::Answer::No;
        form->AFormSil->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), kReopen);
        QCOMPARE(count(fx, "FORMDETAY", "CARILER"), 0);
        QCOMPARE(fx.scalar("SELECT LBASLIK || '|' || ETABLENAME || '|' || EFILTER || '|' || ECOLUMNS || '|' || EORDER "
                           "FROM FORMLAR WHERE FORMADI='CARILER'")
                     .toString(),
                 QStringLiteral("Cariler|CARI|AKTIF=1|KODU,ADI|ADI"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='CARILER' AND FSCRIPT IS NULL AND "
                           "SCRIPTEVENTS IS NULL AND ETIKETLER IS NULL AND ZORUNLUALAN IS NULL")
                     .toInt(),
                 1);
    }

    void failingStatementShowsItsErrorAfterTheRequest()
    {
        FileStation fx;
        auto f = std::make_unique<TFCari>();
        f->show();
        // Dropping FORMDETAY makes the first delete statement of the reset fail.
        fx.exec("DROP TABLE FORMDETAY");
        fx.st.dialogs->answers << nvx::Answer::Yes;
        f->AFormSil->trigger();
        const QStringList texts = fx.st.dialogs->texts();
        // Three texts are shown: the confirmation, then the reopen request, then the error, which
        // names FORMDETAY and is shown as an Error. The FORMLAR row stays because the statements
        // after the failure did not run.
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.mid(0, 2), (QStringList{kSure, kReopen}));
        QVERIFY(texts.at(2).contains("FORMDETAY"));
        QCOMPARE(fx.st.dialogs->shown.at(2).kind, nvx::MsgKind::Error);
        QCOMPARE(count(fx, "FORMLAR", "FCari"), 1); // nothing after the failure ran
    }

    void designCommandsAskTheSystemPasswordFirst_data()
    {
        QTest::addColumn<QString>("action");
        // With no password queued the password dialog counts as cancelled and the command does
        // nothing. A queued password lets it run, and the password is asked exactly once either
        // way.
        QTest::addColumn<QVariant>("password"); // none: the dialog is cancelled
        QTest::addColumn<bool>("menuOk");
        QTest::addColumn<QStringList>("done");
        const QVariant refused;
        const QVariant empty(QString(""));
        QTest::newRow("design, refused") << "AFormDizayn" << refused << false << QStringList{};
        QTest::newRow("design") << "AFormDizayn" << empty << false << QStringList{"StartDesign VemkoDesigner 1"};
        QTest::newRow("menu, refused") << "AMenuTasarim" << refused << true << QStringList{};
        // The menu designer rebuilds the form menu before it opens and again only when it returns
        // true; with menuOk false the second BuildFormMenu is missing.
        QTest::newRow("menu, OK") << "AMenuTasarim" << empty << true
                                  << QStringList{"BuildFormMenu FCari", "ShowMenuDesigner StdMenu", "BuildFormMenu FCari"};
        QTest::newRow("menu, cancelled") << "AMenuTasarim" << empty << false
                                         << QStringList{"BuildFormMenu FCari", "ShowMenuDesigner StdMenu"};
        QTest::newRow("settings row, refused") << "AFormTasAc" << refused << false << QStringList{};
        QTest::newRow("settings row") << "AFormTasAc" << empty << false << QStringList{"FFormList 1 FORMADI='FCari'"};
    }
    void designCommandsAskTheSystemPasswordFirst()
    {
        QFETCH(QString, action);
        QFETCH(QVariant, password);
        QFETCH(bool, menuOk);
        QFETCH(QStringList, done);
        FileStation fx;
        // OpenedForms stands in for opening TFFormList, logging its name, mode and filter, and
        // supplies the queued passwords while counting each request.
        OpenedForms forms({"TFFormList"});
        auto f = std::make_unique<TFCari>();
        f->show();
        RecordedHooks hooks;
        hooks.menuOk = menuOk;
        if (password.isValid())
            forms.passwords.enqueue(password.toString());
        f->findChild<QAction *>(action)->trigger();
        QCOMPARE(forms.passwordsAsked, 1);
        // Hook calls come first in the expected list, then the forms opened.
        QCOMPARE(hooks.calls + forms.log, done);
    }

    void scriptRoutinesRunAtTheirMoments_data()
    {
        QTest::addColumn<QString>("raising");
        QTest::newRow("none") << "";
        // There is one row per routine, each making that routine's hook raise, besides the row
        // where none raises.
        for (const char *r : {"onFormBeforeShow", "onFormAfterShow", "onRecordBeforePost", "onRecordAfterPost",
                              "onRecordBeforeDelete", "onRecordAfterDelete", "onFormBeforeClose"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void scriptRoutinesRunAtTheirMoments()
    {
        QFETCH(QString, raising);
        FileStation fx;
        RecordedHooks hooks;
        hooks.raising = raising;
        auto f = std::make_unique<TFCari>();
        // Show, an edit with Post, a Delete and close cover the seven moments in order; the form
        // and designer names are checked inside the hook.
        f->show();
        TDDSet *list = f->ListDataSet();
        QVERIFY(list->Locate("KODU", "121"));
        list->Edit();
        list->FieldByName("ADI")->setAsString("Değişti");
        list->Post();
        QVERIFY(list->Locate("KODU", "200"));
        list->Delete();
        f->close();
        QCOMPARE(hooks.routines, (QStringList{"onFormBeforeShow", "onFormAfterShow", "onRecordBeforePost",
                                              "onRecordAfterPost", "onRecordBeforeDelete", "onRecordAfterDelete",
                                              "onFormBeforeClose"}));
        // The error is shown once and stopped nothing.
        QCOMPARE(fx.st.dialogs->texts(), raising.isEmpty() ? QStringList{} : QStringList{"Betik hatası: " + raising});
        // Even when the routine before post or before delete raises, the change and the deletion
        // must still reach the table.
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='121'").toString(), QStringLiteral("Değişti"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='200'").toInt(), 0);
    }

    void toolsOpenTheirForms()
    {
        FileStation fx;
        OpenedForms forms({"TFManual", "TFRehber"});
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        // The previous launcher is put back before the comparisons, so it is restored even when a
        // check fails.
        const auto previous = nvx::setLauncher(launcher);
        auto f = std::make_unique<TFCari>();
        f->Manual1Click();
        f->elefonRehberi1Click();
        f->HesapMakinesi1Click();
        f->ADizaynExecute();
        nvx::setLauncher(previous);
        // The manual opens as FManual with "0 " after its name and the phone book as FRehber,
        // while the calculator goes only through the launcher.
        QCOMPARE(forms.log, (QStringList{"FManual 0 ", "FRehber"}));
        QCOMPARE(launcher->calls, QStringList{"calculator"});
    }
};

NUVREX_TEST(TestStdDevDesign)
#include "tst_stddevdesign.moc"
