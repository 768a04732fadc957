// The event table: handlers installed through it run from their sources, can be replaced or
// wrapped later, survive nothing of a freed object, and never let a refusal cross the loop.
#include "testregistry.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/script/eventbroker.h"
#include "core/script/eventtable.h"
#include "core/script/tescripter.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A form of its own class, as the program's are: its handlers note what ran in a member, and in
// a list that outlives it so a test sees a handler that ran after the member was gone.
class OwnForm : public QWidget
{
    Q_OBJECT

public:
    // The list is held by reference, so note writes into storage owned by the test that outlives
    // this form.
    OwnForm(QStringList &ran, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_ran(ran)
    {
    }
    // Appends to both lists; only m_ran can still be read after the form is gone, which is how the
    // destruction tests see a handler that ran too late.
    void note(const QString &what)
    {
        m_seen << what;
        m_ran << what;
    }

private:
    QStringList m_seen;
    QStringList &m_ran;
};

} // namespace

class TestEventTable : public QObject
{
    Q_OBJECT

private slots:
    // Recording dialogs are installed before each test so refusals raised from signals land in
    // dialogs->shown instead of on screen.
    void init()
    {
        dialogs = std::make_shared<nvx::ScriptedDialogs>();
        nvx::setDialogs(dialogs);
    }

    void handlerRunsFromItsSource()
    {
        QWidget form;
        auto *button = new QPushButton(&form);
        QString log;
        // setEvent accepts a lambda without arguments; later tests pass a script::Handler when
        // they need the EventCall.
        script::setEvent(button, QStringLiteral("OnClick"), [&] { log += QLatin1Char('C'); });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(log, QStringLiteral("C"));
        // Names are matched without regard to case; a second setEvent replaces, not adds.
        script::setEvent(button, QStringLiteral("onclick"), [&] { log += QLatin1Char('D'); });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(log, QStringLiteral("CD"));
    }

    void wrappedHandlerKeepsTheFirst()
    {
        QAction action(nullptr);
        QString log;
        script::setEvent(&action, QStringLiteral("OnExecute"), [&] { log += QLatin1Char('C'); });
        auto *table = script::EventTable::of(&action);
        // Reads the installed handler back out of the object's table; capturing it by value keeps
        // it callable after setHandler replaces the entry.
        const script::Handler first = table->handler(QStringLiteral("OnExecute"));
        table->setHandler(QStringLiteral("OnExecute"), [&, first](script::EventCall &call) {
            // Calling first before appending S gives CS; the wrapper decides the order.
            first(call);
            log += QLatin1Char('S');
        });
        action.trigger();
        QCOMPARE(log, QStringLiteral("CS"));
    }

    void changeCarriesTheValue()
    {
        QLineEdit edit;
        QVariantList seen;
        // The handler receives the EventCall, whose args carry the new text for OnChange.
        script::setEvent(&edit, QStringLiteral("OnChange"),
                         script::Handler([&](script::EventCall &call) { seen = call.args; }));
        edit.setText(QStringLiteral("abc"));
        // A single argument: the text the edit was set to.
        QCOMPARE(seen, QVariantList{QStringLiteral("abc")});
    }

    // A handler shared by several controls tells them apart by the call's sender.
    void signalHandlerSeesSenderAndEvent_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("event");
        QTest::newRow("edit change") << "edit" << "OnChange";
        QTest::newRow("action") << "action" << "OnExecute";
        QTest::newRow("button click") << "button" << "onClick";
        QTest::newRow("view double click") << "view" << "OnDblClick";
        QTest::newRow("data source state") << "source" << "OnStateChange";
    }

    void signalHandlerSeesSenderAndEvent()
    {
        QFETCH(QString, source);
        QFETCH(QString, event);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *edit = new QLineEdit(&form);
        auto *button = new QPushButton(&form);
        auto *view = new QListWidget(&form);
        view->addItem(QStringLiteral("a"));
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(button), static_cast<QWidget *>(view)})
            layout->addWidget(w);
        auto *action = new QAction(&form);
        auto *ds = new core::DataSet(&form);
        auto *dataSource = new core::DataSource(&form);
        const QHash<QString, QObject *> senders = {{QStringLiteral("edit"), edit},
                                                   {QStringLiteral("action"), action},
                                                   {QStringLiteral("button"), button},
                                                   {QStringLiteral("view"), view},
                                                   {QStringLiteral("source"), dataSource}};
        QObject *sender = senders.value(source);
        QObject *seenSender = nullptr;
        QString seenEvent;
        int runs = 0;
        script::setEvent(sender, event, script::Handler([&](script::EventCall &call) {
                             seenSender = call.sender;
                             seenEvent = call.event;
                             ++runs;
                         }));
        // The click below needs the form shown and exposed before it can land on the button.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (sender == edit) {
            edit->setText(QStringLiteral("x"));
        } else if (sender == action) {
            action->trigger();
        } else if (sender == button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (sender == view) {
            // The double click is raised by emitting the view's doubleClicked signal for the first
            // item rather than by simulated mouse input.
            emit view->doubleClicked(view->model()->index(0, 0));
        } else {
            // Attaching a data set to the data source is what raises its OnStateChange in this
            // row.
            dataSource->setDataSet(ds);
        }
        // Each action must raise the event exactly once.
        QCOMPARE(runs, 1);
        QCOMPARE(seenSender, sender);
        // call.event is the name as given to setEvent, including the button row's lower-case
        // onClick.
        QCOMPARE(seenEvent, event);
    }

    // The inspector offers OnChange exactly where the event can be bound, and it then runs.
    void changeOfferedWhereItCanBeWired_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("offered");
        QTest::newRow("line edit") << "edit" << true;
        QTest::newRow("spin box") << "spin" << true;
        QTest::newRow("date edit") << "date" << true;
        QTest::newRow("check box") << "check" << true;
        QTest::newRow("slider") << "slider" << true;
        QTest::newRow("push button") << "button" << false;
        QTest::newRow("label") << "label" << false;
    }

    void changeOfferedWhereItCanBeWired()
    {
        QFETCH(QString, control);
        QFETCH(bool, offered);
        std::unique_ptr<QWidget> w;
        std::function<void()> change;
        if (control == QLatin1String("edit")) {
            // Each branch builds the widget and a lambda that changes its value once; change stays
            // empty for the button and the label.
            auto *e = new QLineEdit;
            change = [e] { e->setText(QStringLiteral("x")); };
            w.reset(e);
        } else if (control == QLatin1String("spin")) {
            auto *e = new QSpinBox;
            change = [e] { e->setValue(5); };
            w.reset(e);
        } else if (control == QLatin1String("date")) {
            auto *e = new QDateEdit;
            // Adds a day to the current date so the value really changes.
            change = [e] { e->setDate(e->date().addDays(1)); };
            w.reset(e);
        } else if (control == QLatin1String("check")) {
            auto *e = new QCheckBox;
            change = [e] { e->setChecked(true); };
            w.reset(e);
        } else if (control == QLatin1String("slider")) {
            auto *e = new QSlider;
            change = [e] { e->setValue(5); };
            w.reset(e);
        } else if (control == QLatin1String("button")) {
            w = std::make_unique<QPushButton>();
        } else {
            w = std::make_unique<QLabel>();
        }
        QCOMPARE(script::eventNames(w.get()).contains(QStringLiteral("OnChange")), offered);
        if (!offered) {
            // A label has no change at all; a plain button's is never raised.
            if (control == QLatin1String("label"))
                QVERIFY_THROWS_EXCEPTION(nvx::Refusal, script::setEvent(w.get(), QStringLiteral("OnChange"), [] {}));
            // For a button setEvent is not tried; the only check is that OnChange is not offered.
            return;
        }
        int runs = 0;
        script::setEvent(w.get(), QStringLiteral("OnChange"), [&] { ++runs; });
        // One change per control must give exactly one run.
        change();
        QCOMPARE(runs, 1);
    }

    void keyPressCanBeChangedOrSwallowed()
    {
        QWidget form;
        auto *edit = new QLineEdit(&form);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        // With KeyPreview set, the form's OnKeyPress sees the edit's keys before the edit does.
        form.setProperty("KeyPreview", true);
        form.show();
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        script::setEvent(&form, QStringLiteral("OnKeyPress"), script::Handler([](script::EventCall &call) {
            // call.key points at the key being delivered, so writing through it changes the key,
            // and 0 swallows it.
            if (*call.key == 'a')
                *call.key = 'b';
            else if (*call.key == 'x')
                *call.key = 0;
        }));
        QTest::keyClicks(edit, QStringLiteral("axc"));
        // a arrives as b, x is dropped and c passes, so the text is bc.
        QCOMPARE(edit->text(), QStringLiteral("bc"));
    }

    // A form sees the keys of its own controls first, never those of a window it owns (a dialog
    // or preview with the form as parent): Escape there is the dialog's.
    void keyPreviewStopsAtTheWindow_data()
    {
        QTest::addColumn<bool>("inDialog");
        QTest::newRow("the form's own edit") << false;
        QTest::newRow("an edit of the form's dialog") << true;
    }

    void keyPreviewStopsAtTheWindow()
    {
        QFETCH(bool, inDialog);
        QWidget form;
        (new QVBoxLayout(&form))->addWidget(new QLineEdit(&form));
        form.setProperty("KeyPreview", true);
        int seen = 0;
        script::setEvent(&form, QStringLiteral("OnKeyDown"), script::Handler([&seen](script::EventCall &) { ++seen; }));
        form.show();
        // The dialog has the form as parent but is a window of its own; it is shown only in the
        // inDialog row.
        QDialog dialog(&form);
        auto *dialogEdit = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(dialogEdit);
        QWidget *target = form.findChild<QLineEdit *>();
        if (inDialog) {
            dialog.show();
            target = dialogEdit;
        }
        // Activating the target's own window sends the key there, so in the dialog row the form's
        // preview must not see it.
        QApplication::setActiveWindow(target->window());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(seen, inDialog ? 0 : 1);
    }

    void closeQueryKeepsTheFormOpen()
    {
        QWidget form;
        form.show();
        bool allow = false;
        int closed = 0;
        script::setEvent(&form, QStringLiteral("OnCloseQuery"),
                         script::Handler([&](script::EventCall &call) { *call.canClose = allow; }));
        script::setEvent(&form, QStringLiteral("OnClose"), [&] { ++closed; });
        // While closing is refused, OnClose does not run.
        QVERIFY(!form.close());
        QCOMPARE(closed, 0);
        allow = true;
        // Once allowed, close succeeds and OnClose runs once.
        QVERIFY(form.close());
        QCOMPARE(closed, 1);
    }

    void datasetEventKeepsADirectHandlerAndPassesRefusals()
    {
        core::DataSet ds;
        QString log;
        ds.BeforePost = [&](core::DataSet &) { log += QLatin1Char('C'); };
        // After wiring, the table's handler for BeforePost is the direct handler set above, as the
        // call to first below shows by adding C.
        QVERIFY(script::wireEvent(&ds, QStringLiteral("BeforePost")));
        auto *table = script::EventTable::of(&ds);
        const script::Handler first = table->handler(QStringLiteral("BeforePost"));
        QVERIFY(first);
        table->setHandler(QStringLiteral("BeforePost"), [&, first](script::EventCall &call) {
            log += QLatin1Char('S');
            first(call);
            // Refusing after both ran throws nvx::Refusal out of the BeforePost call, since the
            // member was called directly.
            nvx::refuse(QStringLiteral("no"));
        });
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, ds.BeforePost(ds));
        // S then C: the new handler ran first, then the kept one, before the refusal.
        QCOMPARE(log, QStringLiteral("SC"));
    }

    void refusalFromASignalIsShownNotThrown()
    {
        QPushButton button;
        // The refusal is thrown inside a signal; it is caught and its text shown rather than
        // crossing the event loop.
        script::setEvent(&button, QStringLiteral("OnClick"), [] { nvx::refuse(QStringLiteral("Olmaz")); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY(dialogs->shown.first().text.contains(QStringLiteral("Olmaz")));
    }

    void unknownEventIsRefusedAndFreedObjectsForgotten()
    {
        QObject plain;
        // A plain QObject has no OnClick: wireEvent reports false and setEvent refuses.
        QVERIFY(!script::wireEvent(&plain, QStringLiteral("OnClick")));
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, script::setEvent(&plain, QStringLiteral("OnClick"), [] {}));
        auto *button = new QPushButton;
        script::setEvent(button, QStringLiteral("OnClick"), [] {});
        // Passing false only looks the table up; one exists because setEvent created it.
        QVERIFY(script::EventTable::of(button, false));
        QPointer<QPushButton> guard(button);
        delete button;
        QVERIFY(!guard);
        // A new object at a reused address starts without handlers.
        auto *again = new QPushButton;
        // Either the new button has no table or its table has no OnClick handler, so nothing
        // carries over even if the address repeats.
        QVERIFY(!script::EventTable::of(again, false) || !script::EventTable::of(again, false)->hasHandler(QStringLiteral("OnClick")));
        delete again;
    }

    void enterAndExitForgetAFreedWidget()
    {
        // Registering several focus events must not produce Qt's unique-connections warning; a
        // matching warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("unique connections")));
        QString log; // the handlers write here; it outlives the form
        QWidget form;
        auto *first = new QLineEdit(&form);
        auto *second = new QLineEdit(&form);
        auto *gone = new QLineEdit(&form);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(gone);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Focus starts on second, which has no handlers, so the moves below give a clean trace.
        second->setFocus();
        script::setEvent(gone, QStringLiteral("OnEnter"), [&] { log += QLatin1Char('G'); });
        script::setEvent(gone, QStringLiteral("OnExit"), [&] { log += QLatin1Char('g'); });
        script::setEvent(first, QStringLiteral("OnEnter"), [&] { log += QLatin1Char('E'); });
        script::setEvent(first, QStringLiteral("OnExit"), [&] { log += QLatin1Char('X'); });
        gone->setFocus();
        first->setFocus();
        // gone gains focus (G), loses it (g) as first gains it (E).
        QCOMPARE(log, QStringLiteral("GgE"));
        // The freed widget is forgotten: focus moving on reaches only the living ones.
        delete gone;
        second->setFocus();
        first->setFocus();
        // After gone is deleted, second gains focus and first loses it (X), then first gains it
        // again (E); gone adds nothing.
        QCOMPARE(log, QStringLiteral("GgEXE"));
    }

    // A handler may free other watched widgets while the focus moves: they are not touched again.
    void exitHandlerMayFreeWatchedWidgets()
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        auto *inner = new QLineEdit(panel);
        auto *outer = new QLineEdit(&form);
        (new QVBoxLayout(panel))->addWidget(inner);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(panel);
        layout->addWidget(outer);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        inner->setFocus();
        // Whichever of the two runs first frees both.
        QPointer<QWidget> guard(panel);
        int runs = 0;
        // freePanel deletes through the guard, so a second run finds it null and deletes nothing;
        // runs counts every call.
        const auto freePanel = [&] {
            ++runs;
            delete guard.data();
        };
        script::setEvent(inner, QStringLiteral("OnExit"), freePanel);
        script::setEvent(panel, QStringLiteral("OnExit"), freePanel);
        // Moving focus out of the panel raises OnExit for inner and for panel; whichever runs
        // first deletes both, and the other must not be reached.
        outer->setFocus();
        QVERIFY(!guard);
        // One run: the handler of the freed widget was not called.
        QCOMPARE(runs, 1);
    }

    // A form torn down while shown hides and deactivates; its handlers must not run by then.
    void silencedFormRunsNoHandlers()
    {
        auto *form = new QWidget;
        auto *ds = new core::DataSet(form);
        int runs = 0;
        script::setEvent(form, QStringLiteral("OnHide"), [&] { ++runs; });
        script::setEvent(ds, QStringLiteral("BeforeClose"), [&] { ++runs; });
        form->show();
        // Silenced before hiding, so the OnHide from hide() and the direct BeforeClose below run
        // nothing.
        script::silenceEvents(form);
        form->hide();
        // fireEvent on the data set, a child of the silenced form, runs nothing either.
        script::fireEvent(ds, QStringLiteral("BeforeClose"));
        QCOMPARE(runs, 0);
        // Deleting the form frees the data set with it.
        delete form;
    }

    // A form coming apart hides, deactivates, loses the focus of its editor and deletes its pages
    // (a tab control changes page as they go). None of its handlers, nor a script routine bound in
    // their place, may run by then: they reach members already gone.
    void destroyedFormRunsNoHandlers_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("scripted");
        QTest::newRow("window") << "window" << false;
        QTest::newRow("window, script routines") << "window" << true;
        QTest::newRow("page, its window destroyed") << "host" << false;
        QTest::newRow("page destroyed alone") << "page" << false;
    }

    void destroyedFormRunsNoHandlers()
    {
        QFETCH(QString, place);
        QFETCH(bool, scripted);
        QStringList ran;
        // In the window rows the form is a top-level window; otherwise it sits inside a host form.
        QPointer<OwnForm> host = place == QLatin1String("window") ? nullptr : new OwnForm(ran);
        auto *form = new OwnForm(ran, host);
        auto *edit = new QLineEdit(form);
        auto *other = new QLineEdit(form);
        auto *tabs = new QTabWidget(form);
        tabs->addTab(new QWidget, QStringLiteral("a"));
        tabs->addTab(new QWidget, QStringLiteral("b"));
        auto *layout = new QVBoxLayout(form);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(other), static_cast<QWidget *>(tabs)})
            layout->addWidget(w);
        if (host)
            (new QVBoxLayout(host))->addWidget(form);
        // window is the form itself or the host, depending on the row.
        QWidget *window = form->window();
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // edit has the focus, so tearing the form down takes it away, one of the events watched
        // below.
        edit->setFocus();

        const QList<std::pair<QObject *, QString>> events = {
            {edit, QStringLiteral("OnExit")},       {other, QStringLiteral("OnEnter")},
            {tabs, QStringLiteral("OnChange")},     {form, QStringLiteral("OnHide")},
            {form, QStringLiteral("OnDeactivate")}, {form, QStringLiteral("OnResize")},
        };
        for (const auto &[object, event] : events)
            script::setEvent(object, event, [form, event = event] { form->note(event); });
        if (scripted) {
            auto *scripter = new TEScripter(form);
            scripter->registerProcedure(QStringLiteral("Note"), 1, [&ran](const script::Args &a) {
                ran << a[0].toString();
            });
            scripter->setSource(QStringLiteral("procedure Ran(Sender); begin Note('script') end;"));
            for (const auto &[object, event] : events)
                scripter->broker().bind(object, event, QStringLiteral("Ran"), scripter, script::BindMode::AddOnTop);
        }
        // The handlers are live until then.
        tabs->setCurrentIndex(1);
        // The tab change raised OnChange alone: the handler's note, plus the routine's 'script'
        // when scripted.
        QCOMPARE(ran.size(), scripted ? 2 : 1);
        // Cleared so only runs during destruction are counted.
        ran.clear();

        // In the page row only the inner form is deleted and the host must survive it.
        if (place == QLatin1String("page")) {
            delete form;
            QVERIFY(host);
        } else {
            delete window;
        }
        // Nothing ran during the deletion.
        QCOMPARE(ran, QStringList());
        // host is null in the window rows and, through the QPointer, after the window delete in
        // the host row, so this deletes only in the page row.
        delete host;
        // Deleting the host after its page went runs nothing either.
        QCOMPARE(ran, QStringList());
    }

    // Views take their clicks on their viewport; the view's own handlers still run.
    void viewMouseEventsReachTheView()
    {
        QListWidget view;
        view.addItem(QStringLiteral("a"));
        view.resize(100, 100);
        QStringList log;
        script::setEvent(&view, QStringLiteral("OnMouseDown"), [&] { log << QStringLiteral("down"); });
        script::setEvent(&view, QStringLiteral("OnMouseUp"), [&] { log << QStringLiteral("up"); });
        // The click is sent to the viewport, where a view receives mouse input; both handlers on
        // the view itself must still run, in order.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(log, (QStringList{QStringLiteral("down"), QStringLiteral("up")}));
    }

    void registeredSourceWins()
    {
        QObject custom;
        custom.setObjectName(QStringLiteral("grid"));
        script::Dispatch stored;
        // Registers a source for this event name: the last lambda makes it apply to objects named
        // grid, and the connector stores the dispatch it is handed and reports success.
        script::registerEventSource(
            QStringLiteral("OnFocusedRecordChanged"),
            [&](QObject *, const script::Dispatch &d) {
                stored = d;
                return true;
            },
            [](QObject *o) { return o->objectName() == QStringLiteral("grid"); });
        int runs = 0;
        // setEvent goes through the registered source, so stored becomes the dispatch that runs
        // this handler.
        script::setEvent(&custom, QStringLiteral("OnFocusedRecordChanged"), [&] { ++runs; });
        script::EventCall call;
        // Calling the stored dispatch by hand stands in for the custom control raising the event.
        stored(call);
        QCOMPARE(runs, 1);
        // Once registered, the name is offered for the matching object.
        QVERIFY(script::eventNames(&custom).contains(QStringLiteral("OnFocusedRecordChanged")));
    }

private:
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
};

NUVREX_TEST(TestEventTable)
#include "tst_eventtable.moc"
