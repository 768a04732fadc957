// What the script window's debugger asks of the engine: expressions evaluated in the frame of a
// paused run (parameters, var parameters, locals, globals, constants), the names a hint may show
// without calling anything, and the names offered for completion.
#include "testregistry.h"

#include "core/script/engine.h"
#include "core/script/stdroutines.h"
#include "core/script/tescripter.h"

#include <QLineEdit>
#include <QTest>

using script::Args;
using script::Engine;
using script::ScriptError;
using script::Value;

namespace {

// Paused on line 8, inside P(3, V) with V = 5: L = 6, B (V) = 6, G = 'x'.
const char *const kScript = "var G;\n"
                            "const K = 7;\n"
                            "procedure P(A; var B);\n"
                            "var L;\n"
                            "begin\n"
                            "  L := A * 2;\n"
                            "  B := B + 1;\n"
                            "  L := L\n"
                            "end;\n"
                            "function F: Integer;\n"
                            "begin\n"
                            "  Calls := Calls + 1;\n"
                            "  Result := 40\n"
                            "end;\n"
                            "begin\n"
                            "  Calls := 0;\n"
                            "  G := 'x';\n"
                            "  V := 5;\n"
                            "  P(3, V);\n"
                            "  M := 1\n"
                            "end.";

// The value's text, or the error without its position.
QString textOf(const std::function<Value()> &fn)
{
    // The value and the error both come back as one string, so each data row can compare either
    // with a single QCOMPARE; the text is the type name, a space, then the value's text, so an
    // empty value gives "Empty " with a trailing space.
    try {
        const Value v = fn();
        return v.typeName() + QLatin1Char(' ') + v.toString();
    } catch (const ScriptError &e) {
        return e.plainMessage();
    }
}

// Runs the script and evaluates at the first statement of a line.
QString evaluateOnLine(const QString &expression, int line, bool nameOnly = false)
{
    // Each call builds a fresh Engine and runs the whole script, so no row sees variables left
    // over from another row's run.
    Engine e;
    e.setSource(QString::fromUtf8(kScript));
    // If the hook never reaches the line, this text is returned, which keeps "never paused" apart
    // from any real result.
    QString result = QStringLiteral("(not reached)");
    bool done = false;
    e.setLineHook([&](int l) {
        // The hook fires for every line that runs; the done flag makes the evaluation happen only
        // the first time the line is reached.
        if (l != line || done)
            return;
        done = true;
        // The evaluation runs inside the hook, while execution is paused before that line's
        // statement, so names resolve in the frame that is active at that moment.
        result = textOf([&] { return nameOnly ? e.valueOfName(expression) : e.evaluate(expression); });
    });
    // execute() returns only when the script ends; by then the hook has stored the result.
    e.execute();
    return result;
}

} // namespace

class TestScriptWatch : public QObject
{
    Q_OBJECT

private slots:
    void inThePausedFrame_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local") << "L" << 8 << "Integer 6";
        // The lowercase "a" still finds parameter A, so name lookup ignores case.
        QTest::newRow("value parameter") << "a" << 8 << "Integer 3";
        QTest::newRow("var parameter sees the caller's variable") << "B" << 8 << "Integer 6";
        QTest::newRow("global beside the locals") << "G" << 8 << "String x";
        QTest::newRow("constant") << "K" << 8 << "Integer 7";
        // 3 + 6 * 7 = 45, which shows that * binds tighter than +.
        QTest::newRow("expression over both") << "A + L * K" << 8 << "Integer 45";
        // G + 'yz' is 'xyz', and two characters from position 2 give 'yz'.
        QTest::newRow("standard routine") << "Copy(G + 'yz', 2, 2)" << 8 << "String yz";
        QTest::newRow("local not yet assigned") << "L" << 6 << "Empty ";
        QTest::newRow("main block: a routine's local is unknown") << "L" << 20 << "Undeclared identifier 'L'";
        // V is 6 because P's var parameter B wrote through to it.
        QTest::newRow("main block: its own variables") << "V" << 20 << "Integer 6";
        QTest::newRow("not an expression") << "L +" << 8 << "Expression expected but end of file found";
        QTest::newRow("trailing text") << "L L" << 8 << "End of expression expected but 'L' found";
    }
    void inThePausedFrame()
    {
        QFETCH(QString, expression);
        QFETCH(int, line);
        QFETCH(QString, expected);
        QCOMPARE(evaluateOnLine(expression, line), expected);
    }

    // Paused in a routine nested in another: the outer routine's parameters and locals are seen.
    void aNestedRoutineSeesTheRoutinesAroundIt()
    {
        Engine e;
        e.setSource(QStringLiteral("procedure Outer(A);\n"
                                   "var X;\n"
                                   "  procedure Inner(B);\n"
                                   "  begin\n"
                                   "    X := X + B\n"
                                   "  end;\n"
                                   "begin\n"
                                   "  X := 10;\n"
                                   "  Inner(A)\n"
                                   "end;\n"
                                   "begin Outer(3) end."));
        QString seen;
        e.setLineHook([&](int line) {
            // The hook fires before "X := X + B" runs, so X is still 10 and the sum is 10 + 3 * 3
            // = 19; this reads A from Outer and B from Inner together.
            if (line == 5)
                seen = textOf([&] { return e.evaluate(QStringLiteral("X + B * A")); }) + QLatin1Char('|')
                       + textOf([&] { return e.valueOfName(QStringLiteral("X")); });
        });
        e.execute();
        QCOMPARE(seen, QStringLiteral("Integer 19|Integer 10"));
    }

    void betweenRunsOnlyTheGlobalsAreSeen()
    {
        Engine e;
        // Before any source is set, evaluate raises this error and returns no value.
        QCOMPARE(textOf([&] { return e.evaluate(QStringLiteral("1")); }), QStringLiteral("Script is not compiled"));
        e.setSource(QString::fromUtf8(kScript));
        e.execute();
        // After the run, the globals keep their final values: G is 'x' and V is 6.
        QCOMPARE(textOf([&] { return e.evaluate(QStringLiteral("G + IntToStr(V)")); }), QStringLiteral("String x6"));
        // With no routine running there is no frame, so P's local L cannot be found.
        QCOMPARE(textOf([&] { return e.evaluate(QStringLiteral("L")); }), QStringLiteral("Undeclared identifier 'L'"));
    }

    void aHintCallsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local") << "L" << "Integer 6";
        QTest::newRow("var parameter") << "b" << "Integer 6";
        QTest::newRow("constant") << "K" << "Integer 7";
        // valueOfName only reads names; calling F would bump Calls, so a function name is refused
        // rather than run.
        QTest::newRow("a function is not called") << "F" << "'F' is not a variable";
        QTest::newRow("nor a standard one") << "Now" << "'Now' is not a variable";
        QTest::newRow("unknown") << "Nope" << "Undeclared identifier 'Nope'";
    }
    void aHintCallsNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(evaluateOnLine(name, 8, true), expected);
    }

    void aWatchThatCallsARoutineDoesNotDisturbTheRun()
    {
        Engine e;
        e.setSource(QString::fromUtf8(kScript));
        QString watched;
        QList<int> lines;
        e.setLineHook([&](int l) {
            lines << l;
            // The isEmpty check limits the watch to one evaluation, so F is called exactly once.
            if (l == 8 && watched.isEmpty())
                watched = textOf([&] { return e.evaluate(QStringLiteral("F + L")); });
        });
        e.execute();
        QCOMPARE(watched, QStringLiteral("Integer 46"));
        // The run goes on in its own frame: P returns and the main block ends.
        QCOMPARE(e.variable(QStringLiteral("M")).toInteger(), qint64(1));
        QCOMPARE(e.variable(QStringLiteral("V")).toInteger(), qint64(6));
        QCOMPARE(e.variable(QStringLiteral("Calls")).toInteger(), qint64(1));
    }

    void namesForCompletion()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Frm"));
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        auto *inner = new QObject(edit);
        inner->setObjectName(QStringLiteral("Helper1"));
        // The scripter is built around the form, which is what Self resolves to below.
        TEScripter e(&form);
        QObject host;
        e.registerObject(QStringLiteral("Host"), &host);
        e.registerProcedure(QStringLiteral("inherited"), 0, [](const Args &) {});
        e.registerFunction(QStringLiteral("Twice"), 1, [](const Args &a) { return Value(a[0].toInteger() * 2); });
        e.registerFunction(QStringLiteral("AnyArgs"), -1, [](const Args &) { return Value(); });
        e.registerClass(QStringLiteral("QLineEdit")).method(QStringLiteral("SelectAll"), 0, [](const Value &, const Args &) {
            return Value();
        });

        // Only the explicitly registered objects and routines are listed, in registration order;
        // the class method does not appear.
        QCOMPARE(e.registeredNames(), (QStringList{"Host", "inherited", "Twice", "AnyArgs"}));
        // Arity lookup ignores case, and -1 is the value stored for AnyArgs.
        QCOMPARE(e.registeredArity(QStringLiteral("TWICE")), std::optional<int>(1));
        QCOMPARE(e.registeredArity(QStringLiteral("AnyArgs")), std::optional<int>(-1));
        // An object has no arity, so the lookup gives nullopt.
        QCOMPARE(e.registeredArity(QStringLiteral("Host")), std::nullopt);
        QCOMPARE(e.objectNamed(QStringLiteral("host")), &host);
        // Children of the form are found by their object name, ignoring case.
        QCOMPARE(e.objectNamed(QStringLiteral("edit1")), edit);
        QCOMPARE(e.objectNamed(QStringLiteral("Self")), &form);
        QCOMPARE(e.objectNamed(QStringLiteral("Nothing")), nullptr);

        // Edit1's members must include its class's registered method, common properties and its
        // child object Helper1.
        const QStringList members = e.memberNames(edit);
        for (const char *m : {"SelectAll", "Text", "Caption", "SetFocus", "Left", "Visible", "Tag", "maxLength", "Helper1"})
            QVERIFY2(members.contains(QLatin1String(m)), m);
        // "Text" must appear exactly once, so the name is not listed twice.
        QCOMPARE(members.filter(QStringLiteral("text"), Qt::CaseInsensitive).count(QStringLiteral("Text")), 1);
        QVERIFY(!members.contains(QStringLiteral("Open")));
    }

    void everyStandardNameIsOneTheScriptsKnow()
    {
        const QStringList names = script::stdNames();
        QVERIFY(names.contains(QStringLiteral("ShowMessage")));
        QVERIFY(names.contains(QStringLiteral("FormatDateTime")));
        for (const QString &n : names) {
            Value v;
            // Every standard name, upper-cased, must resolve as a routine, an inc/dec routine or a
            // constant.
            QVERIFY2(script::findStdRoutine(n.toUpper()) || script::isIncDec(n.toUpper())
                         || script::findStdConstant(n.toUpper(), &v),
                     qPrintable(n));
        }
    }
};

NUVREX_TEST(TestScriptWatch)
#include "tst_scriptwatch.moc"
