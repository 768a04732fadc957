// Script routines bound to events on top of the program's handlers: the three modes and the
// inherited statement that chooses them, unbinding, freed objects, Sender and Key, and a form
// whose button runs its script when clicked.
#include "testregistry.h"

#include "core/dataset/dataset.h"
#include "core/script/engine.h"
#include "core/script/eventbroker.h"
#include "core/script/tescripter.h"
#include "platform/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using script::Args;
using script::BindMode;
using script::Engine;
using script::EventBroker;
using script::ScriptError;

namespace {

// An engine whose Log appends to log and whose inherited does nothing (as the framework's
// bindings register it).
void prepare(Engine &e, QString &log)
{
    // Registered with a count of 0 so a bare inherited statement compiles and runs; the mode
    // chosen from its place decides where the program's handler runs.
    e.registerProcedure(QStringLiteral("inherited"), 0, [](const Args &) {});
    // Log appends to the same string the program's handlers append to, so the order of letters
    // shows whether the handler or the routine ran first.
    e.registerProcedure(QStringLiteral("Log"), 1, [&log](const Args &a) { log += a[0].toString(); });
}

} // namespace

class TestEventBroker : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets fresh scripted dialogs that record what would be shown; the previous dialogs
    // are kept so cleanup can restore them.
    void init()
    {
        dialogs = std::make_shared<nvx::ScriptedDialogs>();
        oldDialogs = nvx::setDialogs(dialogs);
    }
    // Restoring the previous dialogs keeps the recording ones from reaching later test classes.
    void cleanup() { nvx::setDialogs(oldDialogs); }

    void inheritedChoosesTheMode_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("log");
        // Expected logs read left to right, with C for the program's handler and S for the
        // routine: inherited first gives CS.
        QTest::newRow("first: handler, then routine") << "inherited; Log('S')" << int(BindMode::AddOnBottom) << "CS";
        // INHERITED in capitals still counts, so the statement is found without regard to case.
        QTest::newRow("last: routine, then handler") << "Log('S'); INHERITED" << int(BindMode::AddOnTop) << "SC";
        QTest::newRow("absent: routine alone") << "Log('S')" << int(BindMode::Replace) << "S";
    }
    void inheritedChoosesTheMode()
    {
        QFETCH(QString, body);
        QFETCH(int, mode);
        QFETCH(QString, log);
        QWidget form;
        auto *button = new QPushButton(&form);
        QString seen;
        script::setEvent(button, QStringLiteral("OnClick"), [&] { seen += QLatin1Char('C'); });
        Engine e;
        prepare(e, seen);
        e.setSource(QStringLiteral("procedure Button1Click(Sender);\nbegin\n  %1\nend;").arg(body));
        // modeFor reads the routine's body in the engine's current source; the bind below is given
        // that mode rather than a fixed one.
        const BindMode chosen = EventBroker::modeFor(e, QStringLiteral("Button1Click"));
        QCOMPARE(int(chosen), mode);
        e.broker().bind(button, QStringLiteral("OnClick"), QStringLiteral("Button1Click"), &e, chosen);
        // A real mouse click raises the button's signal, so the routine runs through what the
        // broker installed on the button.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(seen, log);
    }

    void unbindPutsTheHandlerBack()
    {
        // Two buttons keep the two bindings apart so their order in bindings() can be checked.
        QPushButton a, b;
        a.setObjectName(QStringLiteral("A"));
        b.setObjectName(QStringLiteral("B"));
        QString seen;
        script::setEvent(&a, QStringLiteral("OnClick"), [&] { seen += QLatin1Char('C'); });
        Engine e;
        prepare(e, seen);
        e.setSource(QStringLiteral("procedure One; begin Log('1') end; procedure Two; begin Log('2') end;"));
        EventBroker &broker = e.broker();
        broker.bind(&a, QStringLiteral("OnClick"), QStringLiteral("One"), &e, BindMode::AddOnTop);
        broker.bind(&b, QStringLiteral("OnClick"), QStringLiteral("Two"), &e, BindMode::Replace);
        // Binding again replaces the binding, it does not wrap it.
        broker.bind(&a, QStringLiteral("onclick"), QStringLiteral("Two"), &e, BindMode::AddOnBottom);
        // Rebinding a under the lower-case event name replaces its entry, so two bindings remain
        // and a's now comes after b's, with routine Two and AddOnBottom.
        const QList<EventBroker::Binding> bound = broker.bindings();
        QCOMPARE(bound.size(), 2);
        QCOMPARE(bound[0].instance.data(), &b);
        QCOMPARE(bound[1].instance.data(), &a);
        QCOMPARE(bound[1].routine, QStringLiteral("Two"));
        QCOMPARE(int(bound[1].mode), int(BindMode::AddOnBottom));
        // AddOnBottom runs the original handler first and then Two, giving C2.
        a.click();
        QCOMPARE(seen, QStringLiteral("C2"));
        // Unbinding restores the handler that was there before the first bind, so the next click
        // adds only C.
        broker.unbind(&a, QStringLiteral("OnClick"));
        a.click();
        QCOMPARE(seen, QStringLiteral("C2C"));
        // Only b's binding is left.
        QCOMPARE(broker.bindings().size(), 1);
    }

    void freedObjectsAndEnginesLeaveNothingBehind()
    {
        QString seen;
        // gone is deleted while the engine still holds a binding to it, so the broker has to
        // notice the destruction itself.
        auto *gone = new QPushButton;
        QPushButton stays;
        script::setEvent(&stays, QStringLiteral("OnClick"), [&] { seen += QLatin1Char('C'); });
        {
            Engine e;
            prepare(e, seen);
            e.setSource(QStringLiteral("procedure R; begin Log('S') end;"));
            e.broker().bind(gone, QStringLiteral("OnClick"), QStringLiteral("R"), &e, BindMode::Replace);
            e.broker().bind(&stays, QStringLiteral("OnClick"), QStringLiteral("R"), &e, BindMode::AddOnBottom);
            delete gone;
            // The binding to the freed button is dropped at once, leaving only the one on stays.
            QCOMPARE(e.broker().bindings().size(), 1);
            stays.click();
            // AddOnBottom: handler C, then routine S.
            QCOMPARE(seen, QStringLiteral("CS"));
        }
        // The engine is gone: its binding went with it and the handler is back.
        stays.click();
        QCOMPARE(seen, QStringLiteral("CSC"));
    }

    // The source changed after the binding: the event raises the engine's error for the routine
    // it no longer has, and the program's handler does not run in its place.
    void routineGoneFromTheSourceRaisesAtTheEvent()
    {
        QPushButton button;
        QString seen;
        script::setEvent(&button, QStringLiteral("OnClick"), [&] { seen += QLatin1Char('C'); });
        Engine e;
        prepare(e, seen);
        e.setSource(QStringLiteral("procedure R; begin Log('S') end;"));
        e.broker().bind(&button, QStringLiteral("OnClick"), QStringLiteral("R"), &e, BindMode::Replace);
        // The binding keeps the routine name R, which the new source no longer has.
        e.setSource(QStringLiteral("procedure Other; begin end;"));
        try {
            // fireEvent is called directly, so the error reaches the test as an exception; from a
            // click it is shown in a dialog instead, as faultsOfBinding checks.
            script::fireEvent(&button, QStringLiteral("OnClick"));
            QFAIL("no error");
        } catch (const ScriptError &error) {
            QCOMPARE(error.plainMessage(), QStringLiteral("Subroutine 'R' does not exist in script"));
        }
        // With Replace and a missing routine, neither the routine's Log nor the handler's C ran.
        QCOMPARE(seen, QString());
    }

    void senderAndKeyAsFarAsDeclared()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Frm"));
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        (new QVBoxLayout(&form))->addWidget(edit);
        form.show();
        // Key events only reach the edit once its window is active and it has focus.
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        QString seen;
        // A TEScripter on the form is used in place of a plain Engine; prepare still registers Log
        // and inherited on it.
        TEScripter e(&form);
        prepare(e, seen);
        // Key is a var parameter, so assigning it changes the key the edit receives: a becomes b,
        // and #0 for x swallows the key.
        e.setSource(QStringLiteral("procedure KeyPress(Sender; var Key);\n"
                                   "begin\n"
                                   "  if Key = 'a' then Key := 'b';\n"
                                   "  if Key = 'x' then Key := #0;\n"
                                   "  Log(Sender.Name)\n"
                                   "end;\n"
                                   "procedure Changed; begin Log('+') end;"));
        e.broker().bind(edit, QStringLiteral("OnKeyPress"), QStringLiteral("KeyPress"), &e, BindMode::Replace);
        e.broker().bind(edit, QStringLiteral("OnChange"), QStringLiteral("Changed"), &e, BindMode::Replace);
        QTest::keyClicks(edit, QStringLiteral("axc"));
        QCOMPARE(edit->text(), QStringLiteral("bc"));
        // Trace: a arrives as b and changes the text (Edit1 then +), x is swallowed (Edit1 only),
        // c changes the text (Edit1 then +), giving Edit1+Edit1Edit1+.
        QCOMPARE(seen, QStringLiteral("Edit1+Edit1Edit1+"));
    }

    void clickOnAFormRunsItsScript()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Frm"));
        auto *button = new QPushButton(&form);
        button->setObjectName(QStringLiteral("Button1"));
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        form.show();
        // The scripter is parented to the form, so the form frees it; the script refers to Edit1
        // by its object name.
        auto *scripter = new TEScripter(&form);
        scripter->setSource(QStringLiteral("procedure Button1Click(Sender);\n"
                                           "begin\n"
                                           "  Edit1.Text := 'x'; Edit1.Left := 5\n"
                                           "end;\n"
                                           "procedure Broken(Sender);\n"
                                           "begin\n"
                                           "  Edit1.Foo := 1\n"
                                           "end;"));
        // Compiling succeeds even with Broken's unknown member, which surfaces only when that
        // routine runs.
        scripter->compile();
        scripter->broker().bind(button, QStringLiteral("OnClick"), QStringLiteral("Button1Click"), scripter,
                                BindMode::Replace);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("x"));
        QCOMPARE(edit->x(), 5);
        // No dialog yet: the first routine set Text and Left without error.
        QVERIFY(dialogs->shown.isEmpty());
        // A run error is shown; it does not cross the event loop.
        scripter->broker().bind(button, QStringLiteral("OnClick"), QStringLiteral("Broken"), scripter, BindMode::Replace);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Unknown member 'Foo' of class QLineEdit (line 7, column 9)"));
    }

    void datasetEventRoutineCanRefuseThePost()
    {
        core::DataSet ds;
        ds.setObjectName(QStringLiteral("ds"));
        QString seen;
        // BeforePost is a plain callable member; C stands for the direct handler the binding must
        // keep.
        ds.BeforePost = [&](core::DataSet &) { seen += QLatin1Char('C'); };
        Engine e;
        prepare(e, seen);
        e.setSource(QStringLiteral("procedure BeforePost(DataSet);\n"
                                   "begin\n"
                                   "  inherited;\n"
                                   "  if DataSet.Name = 'ds' then raise Exception.Create('Tutar boş olamaz')\n"
                                   "end;"));
        e.broker().bind(&ds, QStringLiteral("BeforePost"), QStringLiteral("BeforePost"), &e,
                        EventBroker::modeFor(e, QStringLiteral("BeforePost")));
        try {
            // Calling the member directly, not from a signal, lets the raised exception reach the
            // caller as a ScriptError, which is how a routine refuses a post.
            ds.BeforePost(ds);
            QFAIL("no refusal");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Tutar boş olamaz"));
            QCOMPARE(err.line(), 4);
        }
        // C shows the inherited handler ran before the refusal.
        QCOMPARE(seen, QStringLiteral("C"));
    }

    void faultsOfBinding()
    {
        Engine e;
        e.setSource(QStringLiteral("procedure R; begin end;"));
        QObject plain;
        try {
            // A plain QObject has no OnClick, so bind throws at once rather than when an event
            // comes.
            e.broker().bind(&plain, QStringLiteral("OnClick"), QStringLiteral("R"), &e, BindMode::Replace);
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.message(), QStringLiteral("Unknown event 'OnClick' of class QObject"));
        }
        try {
            // modeFor needs the routine to exist in the current source; a missing one is an error
            // here.
            EventBroker::modeFor(e, QStringLiteral("Missing"));
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.message(), QStringLiteral("Subroutine 'Missing' does not exist in script"));
        }
        // A routine that went away with a new source is reported when the event comes.
        QPushButton button;
        e.broker().bind(&button, QStringLiteral("OnClick"), QStringLiteral("R"), &e, BindMode::Replace);
        e.setSource(QStringLiteral("procedure Other; begin end;"));
        // click() goes through the signal, so the missing-routine error is shown as a dialog
        // instead of thrown, and the test goes on.
        button.click();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Subroutine 'R' does not exist in script"));
    }

private:
    // Records the messages shown during a test; oldDialogs holds what init replaced so cleanup can
    // put it back.
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    std::shared_ptr<nvx::Dialogs> oldDialogs;
};

NUVREX_TEST(TestEventBroker)
#include "tst_eventbroker.moc"
