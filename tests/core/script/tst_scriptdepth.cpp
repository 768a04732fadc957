// How deep script calls nest: tens of thousands of calls run on the script's own stack, whatever
// the stack of the thread that runs the script; deeper ones end in "Stack overflow", never in a
// crash, and the engine stays usable.
#include "testregistry.h"

#include "core/script/engine.h"

#include <QTest>
#include <QThread>

namespace {

const QString kDepth = QStringLiteral("function D(n: Integer): Integer;\n"
                                      "begin\n"
                                      "  if n = 0 then Result := 1 else Result := D(n - 1) + 1;\n"
                                      "end;\n");

// D(n) makes n + 1 nested calls; the result is that count, or the error's message.
QString depthOf(script::Engine &engine, qint64 n)
{
    engine.setSource(kDepth + QStringLiteral("begin r := D(%1) end.").arg(n));
    try {
        engine.execute();
    } catch (const script::ScriptError &e) {
        return e.plainMessage();
    }
    return engine.variable(QStringLiteral("r")).toString();
}

} // namespace

class TestScriptDepth : public QObject
{
    Q_OBJECT

private slots:
    void nestedCalls_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("ten thousand") << qint64(9999) << "10000";
        QTest::newRow("beyond the limit of a hundred thousand") << qint64(100000) << "Stack overflow";
        QTest::newRow("without end") << qint64(-1) << "Stack overflow";
    }
    void nestedCalls()
    {
        QFETCH(qint64, n);
        QFETCH(QString, result);
        script::Engine engine;
        QCOMPARE(depthOf(engine, n), result);
        QCOMPARE(depthOf(engine, 10), QStringLiteral("11")); // and the engine goes on
    }

    // The thread's own stack is far too small for the calls: they run on the script stack.
    void deepCallsOnAThreadWithASmallStack()
    {
        QString result;
        QThread *thread = QThread::create([&result] {
            script::Engine engine;
            result = depthOf(engine, 9999) + QLatin1Char(' ') + depthOf(engine, -1);
        });
        thread->setStackSize(256 * 1024);
        thread->start();
        QVERIFY(thread->wait(60000));
        delete thread;
        QCOMPARE(result, QStringLiteral("10000 Stack overflow"));
    }

    // A run deep in calls that runs another engine's deep recursion: both on the one stack, and
    // the inner one's overflow stays an error of that run.
    void deepRunsNestAcrossEngines()
    {
        script::Engine inner;
        QStringList innerResults;
        script::Engine outer;
        outer.registerProcedure(QStringLiteral("RunInner"), 1, [&](const script::Args &a) {
            innerResults << depthOf(inner, a[0].toInteger());
        });
        outer.setSource(QStringLiteral("function Down(n: Integer): Integer;\n"
                                       "begin\n"
                                       "  if n = 0 then begin RunInner(9999); RunInner(-1); Result := 0 end\n"
                                       "  else Result := Down(n - 1) + 1;\n"
                                       "end;\n"
                                       "begin r := Down(5000) end."));
        outer.execute();
        QCOMPARE(outer.variable(QStringLiteral("r")).toInteger(), qint64(5000));
        QCOMPARE(innerResults, (QStringList{QStringLiteral("10000"), QStringLiteral("Stack overflow")}));
    }
};

NUVREX_TEST(TestScriptDepth)
#include "tst_scriptdepth.moc"
