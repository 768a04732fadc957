// The window of a script that runs long: it shows after about a second of a busy run, takes the
// program's input while it is up, and its button stops the script as the time limit would.
#include "usermenutest.h"
#include "testregistry.h"

#include "core/script/engine.h"
#include "core/usermenu/usermenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace usermenutest;

namespace {

QWidget *runningWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ScriptRunning") && w->isVisible())
            return w;
    return nullptr;
}

// Calls what it is given every 20 ms while a script runs (timers fire between its statements).
struct Watcher {
    explicit Watcher(std::function<void()> look)
    {
        QObject::connect(&timer, &QTimer::timeout, std::move(look));
        timer.start(20);
    }
    QTimer timer;
};

} // namespace

class TestScriptRunning : public QObject
{
    Q_OBJECT

private slots:
    // A command that never ends: its window is found by name, a click elsewhere in the program
    // is swallowed, the window's button ends the script, and the menu works on.
    void runawayCommandStoppedFromItsWindow()
    {
        coretest::FileModule module;
        ListForm list;
        auto *other = new QPushButton(QStringLiteral("Başka"), list.form.get());
        other->setGeometry(10, 40, 120, 30);
        int otherClicks = 0;
        connect(other, &QPushButton::clicked, this, [&] { ++otherClicks; });
        addRow(module.db(), 1, QStringLiteral("Sonsuz"), QVariant(), QStringLiteral("while True do ;"));
        addRow(module.db(), 2, QStringLiteral("Kısa"), QVariant(), QStringLiteral("ShowMessage('K')"));
        BuildFormMenu(list.form.get());
        list.form->resize(400, 300);
        list.form->show();
        QApplication::setActiveWindow(list.form.get());
        QVERIFY(QTest::qWaitForWindowExposed(list.form.get()));

        bool sawWindow = false;
        Watcher watcher([&] {
            QWidget *window = runningWindow();
            if (!window)
                return;
            sawWindow = true;
            // A click on the program under the window reaches nothing.
            QTest::mouseClick(list.form->windowHandle(), Qt::LeftButton, {}, other->geometry().center());
            auto *stop = window->findChild<QPushButton *>(QStringLiteral("BtnStop"));
            if (stop)
                QTest::mouseClick(stop, Qt::LeftButton);
        });
        findItem(list.StdMenu->actions(), QStringLiteral("Sonsuz"))->trigger();
        watcher.timer.stop();

        QVERIFY(sawWindow);
        const QStringList shown = module.st.dialogs->texts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QLatin1String("Script stopped by the user (line 1")), qPrintable(shown.first()));
        QVERIFY(!runningWindow());
        QCoreApplication::processEvents();
        QCOMPARE(otherClicks, 0);

        module.st.dialogs->clear();
        findItem(list.StdMenu->actions(), QStringLiteral("Kısa"))->trigger();
        QCOMPARE(module.st.dialogs->texts(), QStringList{QStringLiteral("K")});
    }

    // A script that sleeps keeps the program as busy as one that works: after a second the
    // window shows, and its button ends the sleep.
    void sleepShowsTheWindowThatStopsIt()
    {
        script::Engine engine;
        engine.setTimeLimit(0);
        engine.setSource(QStringLiteral("Sleep(60000)"));
        bool sawWindow = false;
        Watcher watcher([&] {
            if (QWidget *window = runningWindow()) {
                sawWindow = true;
                if (auto *stop = window->findChild<QPushButton *>(QStringLiteral("BtnStop")))
                    stop->click();
            }
        });
        QString error;
        try {
            engine.execute();
        } catch (const script::ScriptError &e) {
            error = e.plainMessage();
        }
        QVERIFY(sawWindow);
        QCOMPARE(error, QStringLiteral("Script stopped by the user"));
    }

    // The second counts the run's own work: time the script spent waiting for the user in a
    // dialog of its own does not bring the window.
    void windowAfterASecondOfWork_data()
    {
        QTest::addColumn<int>("dialogMs");
        QTest::addColumn<int>("workMs");
        QTest::addColumn<bool>("window");
        QTest::newRow("more than a second of work") << 0 << 1500 << true;
        QTest::newRow("a long dialog, then a little work") << 1500 << 300 << false;
        QTest::newRow("a little work") << 0 << 300 << false;
    }
    void windowAfterASecondOfWork()
    {
        QFETCH(int, dialogMs);
        QFETCH(int, workMs);
        QFETCH(bool, window);
        script::Engine engine;
        engine.registerProcedure(QStringLiteral("Dialog"), 1, [](const script::Args &a) {
            QEventLoop loop; // as a modal dialog waits for its answer
            QTimer::singleShot(int(a[0].toInteger()), &loop, &QEventLoop::quit);
            loop.exec();
        });
        engine.setSource(QStringLiteral("Dialog(%1);\n"
                                        "t := Now;\n"
                                        "while (Now - t) * 86400000 < %2 do ;")
                             .arg(dialogMs)
                             .arg(workMs));
        bool sawWindow = false;
        Watcher watcher([&] { sawWindow = sawWindow || runningWindow(); });
        engine.execute();
        QCOMPARE(sawWindow, window);
        QVERIFY(!runningWindow());
    }
};

NUVREX_TEST(TestScriptRunning)
#include "tst_scriptrunning.moc"
