// The plain scripter: compiling and keeping the source, calling routines, what the host lends,
// bounded runs (time limit, stop, line hook) and the services of the script window.
#include "testregistry.h"

#include "core/script/engine.h"
#include "platform/scripteddialogs.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using script::Args;
using script::Engine;
using script::ScriptError;
using script::Value;

namespace {

// Runs the engine's main block; the error text, empty when it ran through.
QString runText(Engine &e)
{
    // Only ScriptError is turned into text here. A Refusal, an Abort or any other exception from a
    // host routine passes through to the caller. plainMessage is used so the expected strings
    // carry no position suffix of the kind message() adds.
    try {
        e.execute();
    } catch (const ScriptError &err) {
        return err.plainMessage();
    }
    return QString();
}

} // namespace

// Each test function gets a fresh ScriptedDialogs through init and gets the previous dialogs back
// in cleanup. Dialog counts, such as dialogs->shown, therefore only reflect what that one test
// showed.
class TestScriptEngine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function, so the recording dialogs start empty each time.
    // The dialogs that were installed before are kept for cleanup.
    void init()
    {
        dialogs = std::make_shared<nvx::ScriptedDialogs>();
        oldDialogs = nvx::setDialogs(dialogs);
    }
    void cleanup()
    {
        // The message handler is cleared here because showMessageGoesToTheInformationBox installs
        // one that captures a local list by reference. Left installed, it would outlive that list.
        nvx::setDialogs(oldDialogs);
        script::setMessageHandler({});
    }

    // The first compile succeeds and its routine is found under the spelling "a". The failed
    // compile must then drop that routine, even though the broken source declares A as well, while
    // keeping the broken text as the source.
    void syntaxErrorKeepsTheSourceAndNothingCompiled()
    {
        Engine e;
        e.setSource(QStringLiteral("procedure A; begin end;"));
        e.compile();
        QVERIFY(e.hasRoutine(QStringLiteral("a")));
        const QString broken = QStringLiteral("procedure A; begin x := ; end;");
        e.setSource(broken);
        QVERIFY_THROWS_EXCEPTION(ScriptError, e.compile());
        QCOMPARE(e.source(), broken);
        QVERIFY(!e.isCompiled());
        QVERIFY(!e.hasRoutine(QStringLiteral("A")));
        // A call after a failed compile raises a ScriptError rather than running the routine
        // compiled earlier.
        QVERIFY_THROWS_EXCEPTION(ScriptError, e.callRoutine(QStringLiteral("A")));
    }

    // callRoutine is used without compile(), so it compiles the source itself when needed. The
    // trace runs as follows. Bump takes the unset n to 1. Fail adds 100 to make 101, then raises
    // at 1 div 0 before n := 1 can assign. The second Bump gives 102.
    void runErrorEndsThatRunOnly()
    {
        Engine e;
        e.setSource(QStringLiteral("var n;\n"
                                   "procedure Bump; begin n := n + 1 end;\n"
                                   "procedure Fail; begin n := n + 100; n := 1 div 0 end;\n"));
        e.callRoutine(QStringLiteral("Bump"));
        try {
            e.callRoutine(QStringLiteral("Fail"));
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.message(), QStringLiteral("Division by zero (line 3, column 37)"));
            QCOMPARE(err.line(), 3);
            // isStop is false for an ordinary run error; only a time limit or a requested stop
            // sets it.
            QVERIFY(!err.isStop());
        }
        // Globals live as long as the compiled script (a form's routines share them).
        e.callRoutine(QStringLiteral("Bump"));
        QCOMPARE(e.variable(QStringLiteral("N")).toInteger(), qint64(102));
        // Once an error has ended the call, the engine is no longer marked as running.
        QVERIFY(!e.isRunning());
    }

    void callRoutineArgumentsAndVarParameters()
    {
        Engine e;
        e.setSource(QStringLiteral("function Add(a, b); begin Result := a + b end;\n"
                                   "procedure Twice(var x); begin x := x * 2 end;"));
        // Routine names match in any case ("add", "TWICE"). routineNames still returns the
        // spelling from the source, in declaration order.
        QCOMPARE(e.callRoutine(QStringLiteral("add"), {Value(2), Value(3)}).toInteger(), qint64(5));
        Args args{Value(21)};
        // callRoutineInOut writes var parameters back into the caller's Args, so 21 comes back as
        // 42.
        e.callRoutineInOut(QStringLiteral("Twice"), args);
        QCOMPARE(args[0].toInteger(), qint64(42));
        QCOMPARE(e.routineParamCount(QStringLiteral("TWICE")), 1);
        // An unknown routine gives -1 rather than throwing.
        QCOMPARE(e.routineParamCount(QStringLiteral("None")), -1);
        QCOMPARE(e.routineNames(), (QStringList{QStringLiteral("Add"), QStringLiteral("Twice")}));
        try {
            // The argument count is checked against the routine's declaration at call time.
            e.callRoutine(QStringLiteral("Add"), {Value(1)});
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Wrong number of arguments for 'Add'"));
        }
        try {
            e.callRoutine(QStringLiteral("onFormAfterShow"));
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.message(), QStringLiteral("Subroutine 'onFormAfterShow' does not exist in script"));
        }
        // What the host passes a typed parameter keeps the parameter's type.
        e.setSource(QStringLiteral("function Half(n: Integer): Integer; begin Result := n div 2 end;\n"
                                   "function Initial(c: Char): Char; begin Result := c end;"));
        // A whole real such as 9.0 converts to an Integer parameter, and 9 div 2 gives 4. A
        // fractional 9.5, or a two-character string passed to a Char, is refused instead.
        QCOMPARE(e.callRoutine(QStringLiteral("Half"), {Value(9.0)}).toInteger(), qint64(4));
        for (const auto &[routine, arg] : {std::pair{"Half", Value(9.5)}, std::pair{"Initial", Value("ab")}}) {
            try {
                e.callRoutine(QString::fromLatin1(routine), {arg});
                QFAIL("no error");
            } catch (const ScriptError &err) {
                QVERIFY2(err.plainMessage().startsWith(QLatin1String("Incompatible types")), qPrintable(err.message()));
            }
        }
    }

    void hostProceduresFunctionsAndObjects()
    {
        Engine e;
        QStringList seen;
        // Host routines are registered with a fixed arity. The lambda captures seen by reference,
        // so every call from the script appends to the test's list.
        e.registerProcedure(QStringLiteral("RaporHazirla"), 1, [&](const Args &a) { seen << a[0].toString(); });
        e.registerFunction(QStringLiteral("Confirm"), 1, [&](const Args &a) { return Value(a[0].toString() == QLatin1String("ok")); });
        e.registerProcedure(QStringLiteral("inherited"), 0, [&](const Args &) { seen << QStringLiteral("inherited"); });
        QObject main;
        main.setObjectName(QStringLiteral("FMain"));
        main.setProperty("Tag", 7);
        // Properties of a registered QObject are read by name from the script, so FMain.Tag yields
        // the dynamic property set to 7.
        e.registerObject(QStringLiteral("FMain"), &main);
        // The bare "inherited" and the "inherited()" form must both reach the registered
        // procedure, which gives the two "inherited" entries in seen.
        e.setSource(QStringLiteral("RaporHazirla('TPXRap.RPR'); inherited; inherited();\n"
                                   "if Confirm('ok') and not Confirm('no') then r := FMain.Tag"));
        e.execute();
        QCOMPARE(seen, (QStringList{QStringLiteral("TPXRap.RPR"), QStringLiteral("inherited"), QStringLiteral("inherited")}));
        QCOMPARE(e.variable(QStringLiteral("r")).toInteger(), qint64(7));
        // Host arity is checked when compiling.
        e.setSource(QStringLiteral("Confirm;"));
        // compile() alone already raises here, with a position, before anything runs.
        try {
            e.compile();
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.message(), QStringLiteral("Wrong number of arguments for 'Confirm' (line 1, column 1)"));
        }
        // A refusal the host raises on purpose ends the run as the host raised it, without the
        // script's position; a script's try/except may handle it.
        e.registerProcedure(QStringLiteral("Refuse"), 0, [](const Args &) { nvx::refuse(QStringLiteral("Olmaz")); });
        e.setSource(QStringLiteral("r := 0;\nRefuse"));
        // ScriptError is caught first so that a refusal wrapped into a script error fails with its
        // text, instead of slipping into the Refusal branch.
        try {
            e.execute();
            QFAIL("no refusal");
        } catch (const ScriptError &err) {
            QFAIL(qPrintable(QStringLiteral("became a script error: ") + err.message()));
        } catch (const nvx::Refusal &r) {
            QCOMPARE(r.message(), QStringLiteral("Olmaz"));
        }
        // The same Refusal that escapes an unguarded run is caught by a script try/except.
        e.setSource(QStringLiteral("try Refuse except r := 'handled' end"));
        e.execute();
        QCOMPARE(e.variable(QStringLiteral("r")).toString(), QStringLiteral("handled"));
    }

    void freedHostObjectIsAnErrorNotACrash()
    {
        Engine e;
        auto *obj = new QObject;
        // The object gets no objectName, so the error message below can only take 'Gone' from its
        // registration name.
        e.registerObject(QStringLiteral("Gone"), obj);
        e.setSource(QStringLiteral("var keep; procedure Take; begin keep := Gone end;\n"
                                   "procedure UseKept; begin r := keep.Name end;\n"
                                   "procedure UseName; begin r := Gone.Name end;"));
        e.callRoutine(QStringLiteral("Take"));
        // Deleting the object while the engine still holds it is the point of the test. A value
        // copied into a global and the registered name must both report it as freed.
        delete obj;
        for (const char *routine : {"UseKept", "UseName"}) {
            try {
                e.callRoutine(QString::fromLatin1(routine));
                QFAIL("no error");
            } catch (const ScriptError &err) {
                QCOMPARE(err.plainMessage(), QStringLiteral("Object 'Gone' has been freed"));
            }
        }
    }

    void silentRefusalStaysSilent()
    {
        Engine e;
        e.registerProcedure(QStringLiteral("Quiet"), 0, [](const Args &) { nvx::abortSilently(); });
        e.setSource(QStringLiteral("Quiet"));
        // The Abort raised by abortSilently leaves execute as nvx::Abort, not as a ScriptError. A
        // script except block still handles it, as the second run shows.
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, e.execute());
        e.setSource(QStringLiteral("try Quiet except r := 1 end"));
        e.execute();
        QCOMPARE(e.variable(QStringLiteral("r")).toInteger(), qint64(1));
    }

    void showMessageGoesToTheInformationBox()
    {
        Engine e;
        e.setSource(QStringLiteral("ShowMessage('Merhaba ' + IntToStr(3))"));
        // With no message handler set, ShowMessage goes to the installed dialogs, which record one
        // box.
        e.execute();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Merhaba 3"));
        QStringList handled;
        // Once a handler is set, the same text goes to it and the dialog count stays at 1.
        script::setMessageHandler([&](const QString &t) { handled << t; });
        e.execute();
        QCOMPARE(handled, QStringList{QStringLiteral("Merhaba 3")});
        QCOMPARE(dialogs->shown.size(), 1);
    }

    void runawayRunStopsAndTheEngineStaysUsable_data()
    {
        QTest::addColumn<QString>("source");
        // Each source loops or waits forever on its own, so only the time limit can end it. The
        // upper bound in the long for is the largest qint64. The except and finally rows check
        // that script exception handling can neither swallow the stop nor restart the loop.
        QTest::newRow("while") << "while True do ;";
        QTest::newRow("repeat") << "repeat until False";
        QTest::newRow("long for") << "for i := 1 to 9223372036854775807 do ;";
        QTest::newRow("except does not catch the stop") << "while True do try while True do ; except end";
        QTest::newRow("finally does not stop it") << "procedure P; begin while True do ; end;\n"
                                                      "begin while True do try P finally end end.";
        QTest::newRow("a long Sleep") << "Sleep(60000)";
    }
    void runawayRunStopsAndTheEngineStaysUsable()
    {
        QFETCH(QString, source);
        Engine e;
        // The 3000 ms bound on the clock below leaves wide room over this limit of 200. It still
        // fails if the stop is never delivered inside the loop.
        e.setTimeLimit(200);
        e.setSource(source);
        QElapsedTimer clock;
        clock.start();
        try {
            e.execute();
            QFAIL("no stop");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Script stopped: time limit exceeded"));
            QVERIFY(err.isStop());
            // A stop carries the position where it struck, unlike a host Refusal.
            QVERIFY(err.hasPosition());
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The same engine must compile and run again after the stop.
        e.setSource(QStringLiteral("r := 1"));
        e.execute();
        QCOMPARE(e.variable(QStringLiteral("r")).toInteger(), qint64(1));
    }

    void stopRequestedWhileRunning()
    {
        Engine e;
        e.setSource(QStringLiteral("while True do ;"));
        // The run processes timers (not input) while it loops, so the stop gets through.
        QTimer::singleShot(50, &e, [&] { e.requestStop(); });
        try {
            e.execute();
            QFAIL("no stop");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Script stopped by the user"));
        }
        // A stop asked for between runs does not end the next one.
        e.requestStop();
        e.setSource(QStringLiteral("for i := 1 to 5000 do r := i"));
        e.execute();
        QCOMPARE(e.variable(QStringLiteral("r")).toInteger(), qint64(5000));
    }

    void lineHookSeesEveryStatementAndCanStop()
    {
        Engine e;
        e.setSource(QStringLiteral("procedure P;\nbegin\n  x := 1;\n  x := 2\nend;\n"
                                   "begin\n  P;\n  while True do\n    y := 3\nend."));
        QList<int> lines;
        QList<int> depths;
        e.setLineHook([&](int line) {
            lines << line;
            depths << e.callDepth();
            if (lines.size() == 8)
                e.requestStop();
        });
        QCOMPARE(runText(e), QStringLiteral("Script stopped by the user"));
        QCOMPARE(lines, (QList<int>{7, 3, 4, 8, 9, 9, 9, 9}));
        QCOMPARE(depths, (QList<int>{0, 1, 1, 0, 0, 0, 0, 0}));
    }

    void hookTimeDoesNotCountAgainstTheLimit()
    {
        Engine e;
        e.setTimeLimit(100);
        e.setSource(QStringLiteral("x := 1;\nx := 2;\nx := 3"));
        // A debugger paused on a line for longer than the limit.
        e.setLineHook([](int) { QTest::qWait(60); });
        QCOMPARE(runText(e), QString());
    }

    void firstAndLastCall_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // first and last name the call that forms the routine's first or last statement, spelled
        // as written ("Inherited"). For a method call the method name is used, as in SetFocus. The
        // name is empty when that statement is not a call, as with an assignment or an if, or when
        // the body is empty. The first statement of a nested begin block counts.
        QTest::newRow("inherited first") << "inherited; x := 1" << "inherited" << "";
        QTest::newRow("inherited last") << "x := 1; Inherited()" << "" << "Inherited";
        QTest::newRow("alone") << "inherited" << "inherited" << "inherited";
        QTest::newRow("other calls") << "ShowMessage('a'); Edit1.SetFocus" << "ShowMessage" << "SetFocus";
        QTest::newRow("inside a block") << "begin inherited end; if 1 = 1 then x := 2" << "inherited" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void firstAndLastCall()
    {
        QFETCH(QString, body);
        QFETCH(QString, first);
        QFETCH(QString, last);
        Engine e;
        // inherited and Edit1 are registered so the body compiles. The form owns edit, so the
        // widget is destroyed with it.
        e.registerProcedure(QStringLiteral("inherited"), 0, [](const Args &) {});
        QWidget form;
        auto *edit = new QWidget(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        e.registerObject(QStringLiteral("Edit1"), edit);
        e.setSource(QStringLiteral("procedure R(Sender); begin %1 end;").arg(body));
        const script::FirstAndLast calls = e.firstAndLastCall(QStringLiteral("r"));
        QCOMPARE(calls.first, first);
        QCOMPARE(calls.last, last);
    }

    void declareRoutine_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("line");
        QTest::newRow("empty script") << "" << "procedure onFormAfterShow;\nbegin\n\nend;\n" << 3;
        QTest::newRow("after the routines")
            << "var a;\nprocedure X;\nbegin\nend;"
            << "var a;\nprocedure X;\nbegin\nend;\n\nprocedure onFormAfterShow;\nbegin\n\nend;\n" << 8;
        QTest::newRow("before the main block")
            << "procedure X; begin end;\nbegin\n  X\nend."
            << "procedure X; begin end;\nprocedure onFormAfterShow;\nbegin\n\nend;\n\nbegin\n  X\nend." << 4;
        QTest::newRow("present already") << "procedure OnFormAfterShow;\nbegin\n  x := 1\nend;"
                                         << "procedure OnFormAfterShow;\nbegin\n  x := 1\nend;" << 3;
        QTest::newRow("a script that does not compile gets it at its end")
            << "procedure X; begin x := end;"
            << "procedure X; begin x := end;\n\nprocedure onFormAfterShow;\nbegin\n\nend;\n" << 5;
    }
    void declareRoutine()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QFETCH(int, line);
        Engine e;
        e.setSource(source);
        QSignalSpy changed(&e, &Engine::sourceChanged);
        QCOMPARE(e.declareRoutine(QStringLiteral("onFormAfterShow")), line);
        QCOMPARE(e.source(), expected);
        // sourceChanged fires once when text was added and not at all when the routine was already
        // there.
        QCOMPARE(changed.size(), source == expected ? 0 : 1);
        // The source that does not compile still gets the stub, but hasRoutine cannot succeed on
        // it, so that row skips the check.
        if (!expected.contains(QLatin1String("x := end")))
            QVERIFY(e.hasRoutine(QStringLiteral("onFormAfterShow")));
    }

    void updatesAnnounceTheSourceOnce()
    {
        Engine e;
        QSignalSpy changed(&e, &Engine::sourceChanged);
        // Between beginUpdate and endUpdate setSource emits nothing. endUpdate then announces the
        // final text once.
        e.beginUpdate();
        e.setSource(QStringLiteral("a := 1"));
        e.setSource(QStringLiteral("a := 2"));
        QCOMPARE(changed.size(), 0);
        e.endUpdate();
        QCOMPARE(changed.size(), 1);
        // Setting the same text again emits nothing; only a real change does.
        e.setSource(QStringLiteral("a := 2"));
        QCOMPARE(changed.size(), 1);
        e.setSource(QStringLiteral("a := 3"));
        QCOMPARE(changed.size(), 2);
    }

    void eachEngineHasItsOwnGlobals()
    {
        // Each menu command runs in a new plain scripter: what one sets the next does not see.
        Engine first;
        first.setSource(QStringLiteral("var g; begin g := 5 end."));
        first.execute();
        Engine second;
        second.setSource(QStringLiteral("var g; begin r := VarToStr(g) end."));
        second.execute();
        // g was never assigned in this engine, and VarToStr of it gives an empty string. Had the
        // global been shared with first, the result would be "5".
        QCOMPARE(second.variable(QStringLiteral("r")).toString(), QString());
    }

private:
    // This records the boxes shown during one test. init installs it and it is read directly by
    // the ShowMessage test.
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    // This holds whatever setDialogs returned in init, so that cleanup can put it back.
    std::shared_ptr<nvx::Dialogs> oldDialogs;
};

NUVREX_TEST(TestScriptEngine)
#include "tst_scriptengine.moc"
