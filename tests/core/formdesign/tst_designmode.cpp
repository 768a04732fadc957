// StartDesign, CloseDesigner and IsDesigning of TMoravinDesigner over a fake starter (the real one
// belongs to the form tools library): when the starter is called, the system password before it,
// Root's default, and the form hook of the list forms' design command.
#include "moduletest.h"
#include "testregistry.h"

#include "core/dialogs/tfsifregir.h"
#include "core/formdesign/designmode.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/formdesign/moravindesigner.h"
#include "core/forms/formhooks.h"
#include "core/forms/formopen.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

struct FakeStarter {
    FakeStarter()
    {
        core::SetDesignModeStarter({[this](TMoravinDesigner &d, bool show) { starts << std::make_pair(&d, show); },
                                    [this](TMoravinDesigner &d) { closes << &d; }});
        core::SetModalRunner([this](QWidget *form) {
            auto *dialog = qobject_cast<TFSifreGir *>(form);
            if (!dialog)
                return 0;
            ++asks;
            (confirm ? dialog->BtnPost : dialog->BtnVazgec)->click();
            return dialog->result();
        });
    }
    ~FakeStarter()
    {
        core::SetDesignModeStarter({});
        core::SetModalRunner({});
    }
    coretest::FileModule module;
    QList<std::pair<TMoravinDesigner *, bool>> starts;
    QList<TMoravinDesigner *> closes;
    bool confirm = true;
    int asks = 0;
};

} // namespace

class TestDesignMode : public QObject
{
    Q_OBJECT

private slots:
    void start_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("passwordAsked");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("designing"); // FormDesigner active already
        QTest::addColumn<int>("asks");
        QTest::addColumn<bool>("started");
        QTest::newRow("shown, password given") << true << false << true << false << 1 << true;
        QTest::newRow("shown, password refused") << true << false << false << false << 1 << false;
        QTest::newRow("shown, the caller asked") << true << true << false << false << 0 << true;
        QTest::newRow("hidden: no password") << false << false << false << false << 0 << true;
        QTest::newRow("already designing") << true << false << true << true << 0 << false;
    }
    void start()
    {
        QFETCH(bool, show);
        QFETCH(bool, passwordAsked);
        QFETCH(bool, confirm);
        QFETCH(bool, designing);
        QFETCH(int, asks);
        QFETCH(bool, started);
        FakeStarter fake;
        fake.confirm = confirm;
        QWidget form;
        auto *designer = new TMoravinDesigner(&form);
        QObject formDesigner;
        formDesigner.setProperty("Active", designing);
        if (designing)
            designer->setFormDesigner(&formDesigner);
        QCOMPARE(designer->IsDesigning(), designing);
        designer->StartDesign(show, passwordAsked);
        QCOMPARE(fake.asks, asks);
        QCOMPARE(fake.starts.size(), started ? 1 : 0);
        if (started) {
            QCOMPARE(fake.starts.first(), std::make_pair(designer, show));
            QCOMPARE(designer->Root(), &form); // the owner when nil
            QVERIFY(designer->Scripter());     // the form scripter the script window needs
        }
    }

    // Root set by the form stays; no starter, or an owner that is not a form, starts nothing.
    void startNeedsAFormAndAStarter()
    {
        FakeStarter fake;
        QWidget form;
        auto *panel = new QFrame(&form);
        auto *designer = new TMoravinDesigner(&form);
        designer->setRoot(panel);
        designer->StartDesign(false);
        QCOMPARE(designer->Root(), panel);
        QObject module;
        TMoravinDesigner scripter(&module);
        scripter.StartDesign(true);
        QCOMPARE(fake.starts.size(), 1);
        QCOMPARE(fake.asks, 0);

        core::SetDesignModeStarter({});
        designer->StartDesign(true);
        designer->CloseDesigner();
        QCOMPARE(fake.starts.size(), 1);
        QCOMPARE(fake.asks, 0);
        QVERIFY(fake.closes.isEmpty());
    }

    // IsDesigning follows the designer's Active property; CloseDesigner asks the starter to end
    // design mode of this designer.
    void designingAndClosing()
    {
        FakeStarter fake;
        QWidget form;
        auto *designer = new TMoravinDesigner(&form);
        QVERIFY(!designer->IsDesigning());
        auto *formDesigner = new QObject(&form);
        designer->setFormDesigner(formDesigner);
        QVERIFY(!designer->IsDesigning());
        formDesigner->setProperty("Active", true);
        QVERIFY(designer->IsDesigning());
        designer->CloseDesigner();
        QCOMPARE(fake.closes, QList<TMoravinDesigner *>{designer});
        delete formDesigner;
        QVERIFY(!designer->IsDesigning());
    }

    // The list forms' design command reaches StartDesign through the form hooks; it has asked
    // the system password itself, so it is not asked twice.
    void theFormHookStartsDesign()
    {
        FakeStarter fake;
        core::InstallFormDesignHooks();
        QWidget form;
        auto *designer = new TMoravinDesigner(&form);
        core::formhooks::StartDesign(designer, true);
        QObject notADesigner;
        core::formhooks::StartDesign(&notADesigner, true);
        core::formhooks::setAttachDesigner({});
        core::formhooks::setRunScriptEvent({});
        core::formhooks::setStartDesign({});
        QCOMPARE(fake.starts.size(), 1);
        QCOMPARE(fake.starts.first(), std::make_pair(designer, true));
        QCOMPARE(fake.asks, 0);
    }
};

NUVREX_TEST(TestDesignMode)
#include "tst_designmode.moc"
