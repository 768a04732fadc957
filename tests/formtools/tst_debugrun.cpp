// Running and debugging in the script window: print into the console, compile and run errors,
// breakpoints and steps, the restart question, Pause and Script reset on a running script,
// watches and value hints, the enabled rules, and closing or freeing windows during a pause.
#include "debugtest.h"
#include "testregistry.h"

#include "core/script/engine.h"
#include "core/script/tescripter.h"
#include "formtools/scriptwindow/memointerface.h"
#include "formtools/scriptwindow/watchlist.h"
#include "platform/scripteddialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

using namespace debugtest;
using formtools::DebugSession;

namespace {

// Expected text of the question asked when the memo was edited during a pause and a step or run
// key is pressed; tests compare it against the record in dialogs->texts().
const QString kRestart = QStringLiteral("Script source has been modified. Start again?");
// Expected text of the question asked when the window is closed during a pause;
// closingDuringAPause expects it once for each close.
const QString kTerminate = QStringLiteral("Script debug session in progress. Terminate?");

// Lines 1-5 a routine, 6-9 the main block calling it.
const char *const kNested = "procedure Inner;\n"
                            "begin\n"
                            "  x := 1;\n"
                            "  x := 2\n"
                            "end;\n"
                            "begin\n"
                            "  Inner;\n"
                            "  y := 3\n"
                            "end.";

// Edits the memo the way a user would during a pause, which makes the source differ from what the
// scripter compiled, so the next step or run asks kRestart.
void appendLine(TFDebugForm &w, const QString &line)
{
    QTextCursor c(w.ScriptMemo->document());
    c.movePosition(QTextCursor::End);
    // The newline goes first, so the current last line is kept and the text becomes a new last
    // line; a three-line memo becomes four lines.
    c.insertText(QLatin1Char('\n') + line);
}

} // namespace

// Each slot builds its own TFDebugForm. init and cleanup swap the global dialogs for a
// ScriptedDialogs, so questions and input prompts are answered from queued answers and inputs and
// are recorded in shown instead of being displayed.
class TestDebugRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh ScriptedDialogs per test starts with empty queues and an empty record, so no
        // test sees the dialogs of another.
        dialogs = std::make_shared<nvx::ScriptedDialogs>();
        // setDialogs returns the dialogs it replaced; they are kept so cleanup can put them back.
        oldDialogs = nvx::setDialogs(dialogs);
    }
    void cleanup() { nvx::setDialogs(oldDialogs); }

    // F9 compiles and runs the memo. Each print call ends up as one line in Memo1, and a clean
    // finish emits finished with an empty first argument and shows no dialog.
    void printGoesToTheConsole()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("print('a'); print('b');"));
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(finished.first().first().toString(), QString());
        QVERIFY(dialogs->shown.isEmpty());
        // The memo went into the scripter; running again compiles nothing new and prints again.
        QCOMPARE(w.scripter()->source(), w.memoText());
        // sourceChanged is false because the memo equals the compiled source, so the second F9
        // asks no restart question and only appends another a and b.
        QVERIFY(!w.sourceChanged());
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("a\nb\na\nb"));
    }

    // Write and WriteLn write there as well, widths and all; a line left open ends with the run.
    void writeLnGoesToTheConsole()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("print('a'); Write('b', 1:3, 2.5:6:2); WriteLn('!'); Write('open')"));
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), QString());
        // Worked trace: 1:3 pads to width 3 as "  1", and 2.5:6:2 gives width 6 with two decimals
        // as "  2,50". WriteLn('!') ends the line after b. The trailing Write('open') has no line
        // end but still appears once the run ends.
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("a\nb  1  2,50!\nopen"));
    }

    // The scripter is parented to form, not to the debug window, so it outlives w when the inner
    // block ends.
    void printAfterTheWindowIsGoneGoesNowhere()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Frm"));
        auto *scripter = new TEScripter(&form);
        {
            TFDebugForm w;
            w.setScripter(scripter);
            QVERIFY(showActive(w));
            w.setMemoText(QStringLiteral("print('a');"));
            QSignalSpy finished(w.session(), &DebugSession::finished);
            press(w, Qt::Key_F9);
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("a"));
        }
        // The form's scripter outlives the window; its print has nowhere to write.
        scripter->setSource(QStringLiteral("print('b'); x := 1;"));
        // Running again after w is destroyed must still work: x is set, and print('b') just
        // produces no output.
        scripter->execute();
        QCOMPARE(scripter->variable(QStringLiteral("x")).toInteger(), qint64(1));
    }

    // A compile error shows a single Error dialog with line and column, puts the caret there and
    // leaves the memo text untouched.
    void compileErrorPutsTheCaretOnIt()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        const QString text = QStringLiteral("print('a');\ny := ;");
        w.setMemoText(text);
        QSignalSpy finished(w.session(), &DebugSession::finished);
        QSignalSpy state(w.session(), &DebugSession::stateChanged);
        press(w, Qt::Key_F9);
        // A failed compile starts nothing, so the test waits a fixed 50 ms instead of waiting on
        // finished, and then checks that no state change happened.
        QTest::qWait(50);
        // Column 6 is the ';' in "y := ;", counting y as column 1.
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Expression expected but ';' found (line 2, column 6)")});
        QCOMPARE(dialogs->shown.first().kind, nvx::MsgKind::Error);
        QCOMPARE(w.ScriptMemo->caretLine(), 2);
        QCOMPARE(w.ScriptMemo->caretColumn(), 6);
        QCOMPARE(w.memoText(), text);
        QCOMPARE(state.size(), 0); // nothing ran
        QCOMPARE(w.Memo1->toPlainText(), QString());
    }

    void runErrorIsShownAtItsLine()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("print('a');\nx := 0;\ny := 5 div x;\nprint('b');"));
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Division by zero (line 3, column 1)")});
        QCOMPARE(w.ScriptMemo->caretLine(), 3);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("a"));
    }

    void breakpointStepAndRestart()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("print('1');\nprint('2');\nprint('3');"));
        // F5 toggles the breakpoint on the caret line; the session and the memo gutter must hold
        // the same set.
        w.ScriptMemo->setCaret(2);
        press(w, Qt::Key_F5);
        QCOMPARE(w.session()->breakpoints(), QSet<int>{2});
        QCOMPARE(w.ScriptMemo->breakpoints(), QSet<int>{2});

        // Each flag starts at the opposite of its expected value, so a handler that never ran
        // makes the checks below fail.
        bool pauseEnabled = true;
        bool untilReturnEnabled = false;
        int caretAtPause = 0;
        bool stillPausedAfterCancel = false;
        QString consoleAtRestart;
        // The test queues one handler for each expected pause, in order. steps.lines is compared
        // with the expected lines of those pauses: 2, 3, 1 and 2.
        PauseSteps steps(w.session());
        steps << [&] {
            pauseEnabled = w.acPause->isEnabled();
            untilReturnEnabled = w.acRunUntilReturn->isEnabled();
            caretAtPause = w.ScriptMemo->caretLine();
            press(w, Qt::Key_F8);
        } << [&] {
            appendLine(w, QStringLiteral("print('4');"));
            dialogs->answers << nvx::Answer::Cancel;
            press(w, Qt::Key_F8);
            stillPausedAfterCancel = w.session()->isPaused() && !w.session()->isResuming()
                                     && w.session()->executionLine() == 3;
            dialogs->answers << nvx::Answer::Yes;
            press(w, Qt::Key_F8);
        } << [&] {
            consoleAtRestart = w.Memo1->toPlainText();
            press(w, Qt::Key_F9);
        } << [&] { press(w, Qt::Key_F9); };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        // Two finishes are expected: the first run ends when Yes restarts it, and the edited run
        // ends after its last line.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(steps.lines, (QList<int>{2, 3, 1, 2}));
        QVERIFY(!pauseEnabled);
        QVERIFY(untilReturnEnabled);
        QCOMPARE(caretAtPause, 2);
        QVERIFY(stillPausedAfterCancel);
        // Both Cancel and Yes answered their own question, so kRestart is recorded twice.
        QCOMPARE(dialogs->texts(), (QStringList{kRestart, kRestart}));
        // The first run printed 1 and 2; the new one starts from line 1 with the edited text.
        QCOMPARE(consoleAtRestart, QStringLiteral("1\n2"));
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("1\n2\n1\n2\n3\n4"));
        QCOMPARE(w.scripter()->source(), w.memoText());
        QCOMPARE(w.ScriptMemo->executionLine(), 0);
    }

    void noGoesOnWithTheOldCodeUntilTheNextEdit()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("print('1');\nprint('2');\nprint('3');\nprint('4');"));
        QStringList asked;
        PauseSteps steps(w.session());
        steps << [&] {
            appendLine(w, QStringLiteral("print('5');"));
            dialogs->answers << nvx::Answer::No;
            press(w, Qt::Key_F8);
        } << [&] {
            // asked holds the whole dialog record at each pause; equal first and second entries
            // show that the F8 after No asked nothing new.
            asked << dialogs->texts().join(QLatin1Char('|'));
            press(w, Qt::Key_F8); // not asked again
        } << [&] {
            asked << dialogs->texts().join(QLatin1Char('|'));
            appendLine(w, QStringLiteral("print('6');"));
            dialogs->answers << nvx::Answer::No;
            // No on the question after the second edit lets F9 run the old four-line code to its
            // end.
            press(w, Qt::Key_F9); // asked again after the edit
        };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F8);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(steps.lines, (QList<int>{1, 2, 3}));
        QCOMPARE(asked, (QStringList{kRestart, kRestart}));
        QCOMPARE(dialogs->texts(), (QStringList{kRestart, kRestart}));
        // The old code ran to its end.
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("1\n2\n3\n4"));
        // No never recompiles, so the memo still differs from the scripter's source.
        QVERIFY(w.sourceChanged());
    }

    void steps_data()
    {
        // "F4@n" puts the caret on line n before pressing F4. The lines refer to kNested: 7 calls
        // Inner, 3 and 4 are inside it and 8 is y := 3.
        QTest::addColumn<QStringList>("keys"); // the first starts the run, one more at each pause
        QTest::addColumn<int>("breakpoint");
        QTest::addColumn<QList<int>>("pauses");
        // F8 starts the run and pauses on 7, F8 passes over Inner to 8, and the last F8 finishes.
        QTest::newRow("step over passes the routine") << QStringList{"F8", "F8", "F8"} << 0 << QList<int>{7, 8};
        QTest::newRow("trace into enters it") << QStringList{"F7", "F7", "F7", "F7", "F7"} << 0 << QList<int>{7, 3, 4, 8};
        QTest::newRow("step over inside it") << QStringList{"F7", "F7", "F8", "F8", "F8"} << 0 << QList<int>{7, 3, 4, 8};
        QTest::newRow("run until return") << QStringList{"F7", "F7", "S-F11", "F8"} << 0 << QList<int>{7, 3, 8};
        QTest::newRow("run to cursor") << QStringList{"F4@4", "F9"} << 0 << QList<int>{4};
        QTest::newRow("run to cursor from a pause") << QStringList{"F8", "F4@8", "F9"} << 0 << QList<int>{7, 8};
        // The breakpoint on 4 interrupts the F8 over Inner that starts at 7, and the next F8 goes
        // on to 8.
        QTest::newRow("a breakpoint stops a step over") << QStringList{"F8", "F8", "F8", "F8"} << 4 << QList<int>{7, 4, 8};
        QTest::newRow("run stops at breakpoints only") << QStringList{"F9", "F9"} << 3 << QList<int>{3};
    }
    void steps()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, breakpoint);
        QFETCH(QList<int>, pauses);
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QString::fromUtf8(kNested));
        // Row value 0 means no breakpoint.
        if (breakpoint)
            w.toggleBreakpoint(breakpoint);
        auto pressKey = [&w](const QString &key) {
            const QStringList parts = key.split(QLatin1Char('@'));
            if (parts.size() == 2)
                w.ScriptMemo->setCaret(parts.at(1).toInt());
            if (parts.first() == QLatin1String("F8"))
                press(w, Qt::Key_F8);
            else if (parts.first() == QLatin1String("F7"))
                press(w, Qt::Key_F7);
            else if (parts.first() == QLatin1String("F9"))
                press(w, Qt::Key_F9);
            else if (parts.first() == QLatin1String("F4"))
                press(w, Qt::Key_F4);
            else if (parts.first() == QLatin1String("S-F11"))
                press(w, Qt::Key_F11, Qt::ShiftModifier);
        };
        PauseSteps steps(w.session());
        // Index 0 starts the run outside any pause, so only the later keys are queued, and each
        // handler keeps its own copy of its key.
        for (qsizetype i = 1; i < keys.size(); ++i)
            steps << [pressKey, key = keys.at(i)] { pressKey(key); };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        pressKey(keys.first());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(steps.lines, pauses);
        // Every row runs to its end: y is set by the main block's last statement.
        QCOMPARE(w.scripter()->variable(QStringLiteral("y")).toInteger(), qint64(3));
    }

    void resetStopsAnEndlessRun()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("while True do ;"));
        QSignalSpy finished(w.session(), &DebugSession::finished);
        QElapsedTimer sinceReset;
        bool runningBeforeReset = false;
        bool secondRunRefused = false;
        // 300 ms into the endless loop, the timer checks the Running state, presses F9 again and
        // then resets with Ctrl+F2.
        QTimer::singleShot(300, &w, [&] {
            runningBeforeReset = w.session()->state() == DebugSession::State::Running;
            // The enabled rules keep a second run out.
            secondRunRefused = !w.acRun->isEnabled() && w.acReset->isEnabled();
            // F9 during a run must start nothing; the finished count checked after the 50 ms wait
            // stays 1.
            press(w, Qt::Key_F9);
            sinceReset.start();
            press(w, Qt::Key_F2, Qt::ControlModifier);
        });
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(runningBeforeReset);
        QVERIFY(secondRunRefused);
        // The reset must end the busy loop well within a second; the message shows the measured
        // milliseconds.
        QVERIFY2(sinceReset.elapsed() < 1000, qPrintable(QString::number(sinceReset.elapsed())));
        // Stopped by the user: nothing to say.
        QCOMPARE(finished.first().first().toString(), QString());
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(w.acRun->isEnabled());
        // Waiting after the finish makes sure the refused F9 did not leave a second run to start
        // later.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
    }

    void pauseInterruptsARun()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("i := 0;\nwhile True do\n  i := i + 1;"));
        bool resetEnabled = false;
        PauseSteps steps(w.session());
        steps << [&] {
            resetEnabled = w.acReset->isEnabled();
            press(w, Qt::Key_F2, Qt::ControlModifier);
        };
        QTimer::singleShot(300, &w, [&] { press(w, Qt::Key_F9, Qt::ShiftModifier); });
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(steps.lines.size(), 1);
        QVERIFY(steps.lines.first() == 2 || steps.lines.first() == 3);
        QVERIFY(resetEnabled);
        QVERIFY(w.scripter()->variable(QStringLiteral("i")).toInteger() > 0);
    }

    void enabledRules()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        QList<QAction *> actions{w.acRun,           w.acPause,         w.acStepOver,    w.acTraceInto,
                                 w.acRunToCursor,   w.acRunUntilReturn, w.acShowExecPoint, w.acReset,
                                 w.acToggleBreak,   w.acAddWatch,      w.acViewWatches, w.acEvaluate,
                                 w.acViewBreakpoints};
        // One character per action, in the order of actions: '1' for enabled and '0' for disabled.
        auto snapshot = [&] {
            QString s;
            for (QAction *a : actions)
                s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        QString running;
        // Probe is a native procedure the script calls as its first statement, so its snapshot is
        // taken while the run is actually in progress.
        w.scripter()->registerProcedure(QStringLiteral("Probe"), 0, [&](const script::Args &) { running = snapshot(); });
        w.setMemoText(QStringLiteral("Probe;\nx := 1;"));
        w.toggleBreakpoint(2);
        QString paused;
        PauseSteps steps(w.session());
        steps << [&] {
            paused = snapshot();
            press(w, Qt::Key_F9);
        };
        // Taken before F9, with nothing running.
        const QString idle = snapshot();
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        //                                 Run Pau Ovr Trc Cur Ret Exe Rst Brk AdW VwW Evl VwB
        QCOMPARE(idle, QStringLiteral("1" "0" "1" "1" "1" "0" "0" "0" "1" "1" "1" "0" "0"));
        // Running swaps Run for Pause, turns on Reset and turns off every step. Paused enables
        // everything except Pause and View breakpoints, which is disabled in all three states.
        QCOMPARE(running, QStringLiteral("0" "1" "0" "0" "0" "0" "0" "1" "1" "1" "1" "0" "0"));
        QCOMPARE(paused, QStringLiteral("1" "0" "1" "1" "1" "1" "1" "1" "1" "1" "1" "1" "0"));
        // After the finish every action is back to its idle state.
        QCOMPARE(snapshot(), idle);
    }

    void gutterClickAndF5ToggleBreakpoints()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("a := 1;\nb := 2;\nc := 3;"));
        QWidget *gutter = w.ScriptMemo->findChild<QWidget *>(QStringLiteral("Gutter"));
        QVERIFY(gutter);
        // findBlockByNumber counts from 0, so block 1 is the second line.
        const QRect second = w.ScriptMemo->cursorRect(QTextCursor(w.ScriptMemo->document()->findBlockByNumber(1)));
        QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(5, second.center().y()));
        QCOMPARE(w.session()->breakpoints(), QSet<int>{2});
        w.ScriptMemo->setCaret(2);
        press(w, Qt::Key_F5);
        // F5 on the same line toggles the breakpoint off again, in both the session and the
        // gutter.
        QCOMPARE(w.session()->breakpoints(), QSet<int>());
        QCOMPARE(w.ScriptMemo->breakpoints(), QSet<int>());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("integer") << "I" << "value = 7: integer";
        // Lowercase d is expected to find the local declared as D.
        QTest::newRow("double") << "d" << "value = 2,5: double";
        QTest::newRow("string") << "S" << "value = 'it''s': string";
        QTest::newRow("boolean") << "B" << "value = True: boolean";
        QTest::newRow("date-time") << "T" << "value = 01.02.2026: TDateTime";
        // A is the parameter, 7 from the call P(7).
        QTest::newRow("parameter") << "A" << "value = 7: integer";
        // G is set only after P returns, so it has no value at the pause.
        QTest::newRow("global, not yet set") << "G" << "value = Unassigned";
        // F is a function; a hint must not call it, which the Calls check below confirms.
        QTest::newRow("a function is not called") << "F" << "";
        QTest::newRow("unknown") << "Nope" << "";
    }
    void hints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("function F: Integer; begin Calls := Calls + 1; Result := 1 end;\n"
                                     "procedure P(A);\n"
                                     "var I, D, S, B, T;\n"
                                     "begin\n"
                                     "  I := A; D := 2.5; S := 'it''s'; B := True; T := StrToDate('01.02.2026');\n"
                                     "  I := I\n"
                                     "end;\n"
                                     "begin\n"
                                     "  Calls := 0;\n"
                                     "  P(7);\n"
                                     "  G := 1\n"
                                     "end."));
        w.toggleBreakpoint(6);
        QString shown;
        QString overTheName;
        QString idleHint = QStringLiteral("(not asked)");
        PauseSteps steps(w.session());
        steps << [&] {
            shown = w.valueHintFor(name);
            // Through the editor: the hint over I on line 5.
            const QTextBlock line5 = w.ScriptMemo->document()->findBlockByNumber(4);
            QTextCursor c(line5);
            c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
            overTheName = w.ScriptMemo->hintAt(w.ScriptMemo->cursorRect(c).center());
            press(w, Qt::Key_F9);
        };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(steps.lines, QList<int>{6});
        QCOMPARE(shown, hint);
        QCOMPARE(overTheName, QStringLiteral("value = 7: integer"));
        // Calls stays 0, so no hint or run called F.
        QCOMPARE(w.scripter()->variable(QStringLiteral("Calls")).toInteger(), qint64(0));
        // No hints between runs.
        QCOMPARE(w.valueHintFor(QStringLiteral("G")), QString());
    }

    void watches()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("procedure P(A);\nvar L;\nbegin\n  L := A * 2;\n  L := L + 1\nend;\n"
                                     "begin\n  P(4);\n  P(10)\nend."));
        w.toggleBreakpoint(5);
        QStringList values;
        PauseSteps steps(w.session());
        steps << [&] {
            w.ScriptMemo->setCaret(5, 3); // on L
            // A null QVariant answers the input prompt as cancelled, so the first Ctrl+F5 adds no
            // watch.
            dialogs->inputs << QVariant(); // cancelled: nothing added
            press(w, Qt::Key_F5, Qt::ControlModifier);
            dialogs->inputs << QStringLiteral("L");
            press(w, Qt::Key_F5, Qt::ControlModifier);
            dialogs->inputs << QStringLiteral("A + L");
            w.acAddWatch->trigger();
            dialogs->inputs << QStringLiteral("Zz");
            w.acAddWatch->trigger();
            // Expressions are listed in the order they were added, joined with '|'.
            values << w.WatchWindow->expressions().join(QLatin1Char('|'));
            // In the first pause A + L is 4 + 8 = 12, and Zz shows the evaluation error instead of
            // a value.
            values << w.WatchWindow->valueOf(0) + QLatin1Char('|') + w.WatchWindow->valueOf(1) + QLatin1Char('|')
                          + w.WatchWindow->valueOf(2);
            press(w, Qt::Key_F9);
        } << [&] {
            // In the second pause L is 20 and A + L is 10 + 20 = 30.
            values << w.WatchWindow->valueOf(0) + QLatin1Char('|') + w.WatchWindow->valueOf(1);
            press(w, Qt::Key_F9);
        };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(values, (QStringList{"L|A + L|Zz", "8|12|Undeclared identifier 'Zz'", "20|30"}));
        QVERIFY(w.WatchWindow->isVisible());
        // Once the run is over, a watch reports that no values are reachable.
        QCOMPARE(w.WatchWindow->valueOf(0), QStringLiteral("Process not accessible"));
    }

    void closingDuringAPause()
    {
        TFDebugForm w;
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("x := 1;\nx := 2;"));
        w.toggleBreakpoint(2);
        bool openAfterNo = false;
        bool openRightAfterYes = false;
        PauseSteps steps(w.session());
        steps << [&] {
            dialogs->answers << nvx::Answer::No;
            // Closing during a pause asks kTerminate; No must leave the window open and the
            // session paused and not resuming.
            w.close();
            openAfterNo = w.isVisible() && w.session()->isPaused() && !w.session()->isResuming();
            dialogs->answers << nvx::Answer::Yes;
            w.close();
            // After Yes, close returns with the window still visible; it disappears only later,
            // which the QTRY_VERIFY below waits for.
            openRightAfterYes = w.isVisible();
        };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(openAfterNo);
        QVERIFY(openRightAfterYes);
        QCOMPARE(dialogs->texts(), (QStringList{kTerminate, kTerminate}));
        // Stopped before line 2.
        QCOMPARE(w.scripter()->variable(QStringLiteral("x")).toInteger(), qint64(1));
        // Closing with nothing running asks nothing.
        w.show();
        w.close();
        QCOMPARE(dialogs->texts().size(), 2);
        QVERIFY(!w.isVisible());
    }

    void aWindowFreedDuringAPauseLeavesNothingBehind()
    {
        auto *w = new TFDebugForm;
        QVERIFY(showActive(*w));
        w->setMemoText(QStringLiteral("x := 1;\nx := 2;"));
        w->toggleBreakpoint(1);
        // QPointer tracks destruction without owning, so the test can see the session and the
        // engine go away with the window.
        QPointer<DebugSession> session = w->session();
        QPointer<script::Engine> engine = w->scripter();
        PauseSteps steps(session);
        // Deleting the window inside the pause handler must end the paused run and free the
        // session and the engine it owns.
        steps << [&] { delete w; };
        // The key is pressed while w still exists; w is deleted only later, during the first
        // pause.
        press(*w, Qt::Key_F9);
        QTRY_VERIFY(session.isNull());
        QVERIFY(engine.isNull());
        QCOMPARE(steps.lines, QList<int>{1});
    }

    void theDesignedFormWaitsForTheRun_data()
    {
        QTest::addColumn<bool>("freed"); // freed with deleteLater, else closed (and freed on close)
        QTest::newRow("closed") << false;
        QTest::newRow("freed") << true;
    }
    void theDesignedFormWaitsForTheRun()
    {
        QFETCH(bool, freed);
        // WA_DeleteOnClose makes closing the form also free it, so both rows end with the form
        // destroyed.
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("Frm"));
        form->setAttribute(Qt::WA_DeleteOnClose);
        // The scripter is a child of the form and is handed to the window, so the running script
        // depends on an object the form owns.
        auto *scripter = new TEScripter(form);
        QPointer<QWidget> formAlive(form);
        form->show();
        TFDebugForm w;
        w.setScripter(scripter);
        QCOMPARE(w.scripter(), scripter);
        QCOMPARE(w.MemoInterface->scripter(), scripter);
        QVERIFY(showActive(w));
        w.setMemoText(QStringLiteral("x := Frm.Width;\nx := 2;"));
        w.toggleBreakpoint(1);
        bool keptDuringThePause = false;
        PauseSteps steps(w.session());
        steps << [&] {
            if (freed)
                form->deleteLater();
            else
                form->close();
            // Flushing the deferred deletes now forces the pending deleteLater, including the one
            // a WA_DeleteOnClose close posts, so the next check shows that the deletion really was
            // held off.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The freed row only needs the form alive; the closed row also needs it still visible.
            keptDuringThePause = !formAlive.isNull() && (freed || form->isVisible());
        };
        QSignalSpy finished(w.session(), &DebugSession::finished);
        press(w, Qt::Key_F9);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(keptDuringThePause);
        // The held-off close or delete happens once the run is over.
        QTRY_VERIFY(formAlive.isNull());
        // The run ends without an error and shows no dialog, and the debug window stays open.
        QCOMPARE(finished.first().first().toString(), QString());
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(w.isVisible());
    }

private:
    // The scripted dialogs in use during the test: answers and inputs are queued by the tests, and
    // shown and texts() record what was asked.
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    // The dialogs that were in place before init, put back by cleanup.
    std::shared_ptr<nvx::Dialogs> oldDialogs;
};

NUVREX_TEST(TestDebugRun)
#include "tst_debugrun.moc"
