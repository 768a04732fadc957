// Tools of the older list form base: the contacts form and the calculator from the menu and by
// their keys, the active parameters behind the system password, the form's translation file, the
// one help window, the currency conversion and the manual.
#include "openedforms.h"
#include "stdadotest.h"
#include "testlauncher.h"
#include "testregistry.h"

#include "core/dialogs/tfhelp.h"
#include "core/dialogs/tfytlcevir.h"
#include "platform/launcher.h"
#include "platform/paths.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace stdformtest;
using stdadotest::TFKartAdo;

namespace {

// The station with a recording launcher and the form in front.
struct ToolStation : FileStation {
    // Swaps in a recording launcher, keeping the old one to restore in the destructor. It also
    // registers the conversion form, so the form can be created by its class name.
    ToolStation()
        : launcher(std::make_shared<testsupport::RecordingLauncher>())
        , oldLauncher(nvx::setLauncher(launcher))
    {
        core::RegisterFormClass<TFYTLCevir>(QStringLiteral("TFYTLCevir"));
    }
    ~ToolStation()
    {
        // The help window lives in a global pointer, so it is deleted here to keep one test's
        // window out of the next.
        delete FHelp.data();
        nvx::setLauncher(oldLauncher);
    }
    // The form is made the active window, because the tools and their key shortcuts act on the
    // active form.
    std::unique_ptr<TFKartAdo> activeForm()
    {
        auto f = std::make_unique<TFKartAdo>();
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    std::shared_ptr<testsupport::RecordingLauncher> launcher;
    std::shared_ptr<nvx::Launcher> oldLauncher;
};

} // namespace

class TestStdAdoTools : public QObject
{
    Q_OBJECT

private slots:
    void contactsAndCalculatorFromTheMenuAndTheKeys()
    {
        ToolStation fx;
        OpenedForms forms({"TFRehber"});
        auto f = fx.activeForm();
        f->elefonRehberi1->trigger();
        f->HesapMakinesi1->trigger();
        f->DBG->setFocus();
        // The two Ctrl+Shift key presses repeat the two menu items, so each tool is expected
        // twice.
        QTest::keyClick(f->DBG, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(f->DBG, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(forms.log, (QStringList{"FRehber", "FRehber"}));
        QCOMPARE(fx.launcher->calls, (QStringList{"calculator", "calculator"}));
    }

    void activeParametersAskTheSystemPasswordOnly()
    {
        ToolStation fx;
        OpenedForms forms({});
        auto f = fx.activeForm();
        // An empty entry passes the password check. After that, no message is shown and nothing is
        // launched.
        forms.passwords.enqueue("");
        f->AktifParametreler1->trigger();
        QCOMPARE(forms.passwordsAsked, 1);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        QVERIFY(fx.launcher->calls.isEmpty());
        // Nothing is queued this time, so the check refuses and shows the only message.
        f->AktifParametreler1->trigger(); // refused: the password check says so, nothing else
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Bu İşlemi Yapmak İçin Yetkiniz Yok !"});
    }

    void translationFileOpensInTheEditor()
    {
        ToolStation fx;
        auto f = fx.activeForm();
        f->LanguageDesign1->trigger();
        // The translation file is opened in the editor, under the program's Lng folder and named
        // after the form's object name.
        QCOMPARE(fx.launcher->edited, QStringList{nvx::programPath("Lng\\FKartAdo.Lng")});
    }

    void oneHelpWindowForTheForm()
    {
        ToolStation fx;
        auto f = fx.activeForm();
        f->SBHelpClick();
        QVERIFY(FHelp);
        QPointer<TFHelp> first = FHelp;
        QCOMPARE(FHelp->LDosya->text(), QString("FKartAdo"));
        QVERIFY(FHelp->isVisible());
        QVERIFY(!FHelp->isModal());
        // A second click reuses the existing help window instead of creating another.
        f->SBHelpClick();
        QCOMPARE(FHelp.data(), first.data());
    }

    void conversionAndManual()
    {
        ToolStation fx;
        OpenedForms forms({"TFManual"});
        QStringList shown;
        core::SetModalRunner([&](QWidget *w) {
            shown << w->metaObject()->className();
            if (auto *f = dynamic_cast<TOpenedForm *>(w))
                shown.last() = QStringLiteral("%1 %2 [%3] %4").arg(f->objectName()).arg(f->mode).arg(f->ds.eFilter).arg(f->modal);
            return 0;
        });
        auto f = fx.activeForm();
        f->BtncevirClick();
        f->Manual1Click();
        // The conversion dialog is shown modally first. The manual then opens in mode 0 with an
        // empty filter, as a modal window.
        QCOMPARE(shown, (QStringList{"TFYTLCevir", "FManual 0 [] 1"}));
    }
};

NUVREX_TEST(TestStdAdoTools)
#include "tst_stdadotools.moc"
