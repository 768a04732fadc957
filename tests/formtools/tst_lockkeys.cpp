// NUM, CAP and SCRL in the script window's status line. They are read from the X11 keyboard
// extension: offscreen they stay empty; on an X server (the CTest test formtools.lockkeys.x11 runs
// this suite under xvfb-run) they follow the locks.
#include "debugtest.h"
#include "testregistry.h"

#include "formtools/scriptwindow/lockkeys.h"
#include "formtools/scriptwindow/statusline.h"

#include <QGuiApplication>
#include <QTimer>

#if defined(NUVREX_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace {

#if defined(NUVREX_HAVE_X11)
Display *x11Display()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Locks Caps and Num Lock on or off as asked, the others off.
void setLocks(Display *d, bool num, bool caps)
{
    const unsigned numMask = XkbKeysymToModifiers(d, XK_Num_Lock);
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask | numMask, (caps ? LockMask : 0) | (num ? numMask : 0));
    XSync(d, False);
}
#endif

} // namespace

class TestLockKeys : public QObject
{
    Q_OBJECT

private slots:
    void emptyWhereThePlatformTellsNothing()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("on X11 the locks are known");
        const formtools::LockStates s = formtools::readLockStates();
        QVERIFY(!s.known);
        TFDebugForm w;
        QVERIFY(debugtest::showActive(w));
        QTest::qWait(2 * w.Timer1->interval());
        for (int panel = 4; panel <= 6; ++panel)
            QCOMPARE(w.StatusBar1->panelText(panel), QString());
    }

    void followTheLocksOnX11_data()
    {
        QTest::addColumn<bool>("num");
        QTest::addColumn<bool>("caps");
        QTest::newRow("none") << false << false;
        QTest::newRow("Num Lock") << true << false;
        QTest::newRow("Caps Lock") << false << true;
        QTest::newRow("both") << true << true;
    }
    void followTheLocksOnX11()
    {
#if defined(NUVREX_HAVE_X11)
        QFETCH(bool, num);
        QFETCH(bool, caps);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (formtools.lockkeys.x11)");
        Display *d = x11Display();
        QVERIFY(d);
        TFDebugForm w;
        QVERIFY(debugtest::showActive(w));
        setLocks(d, num, caps);
        QTRY_COMPARE(w.StatusBar1->panelText(4), num ? QStringLiteral("NUM") : QString());
        QTRY_COMPARE(w.StatusBar1->panelText(5), caps ? QStringLiteral("CAP") : QString());
        QCOMPARE(w.StatusBar1->panelText(6), QString());
        setLocks(d, false, false);
#else
        QSKIP("built without X11");
#endif
    }
};

NUVREX_TEST(TestLockKeys)
#include "tst_lockkeys.moc"
