/*
 * Reads the Num, Caps and Scroll Lock indicators through XKB when built with X11 and an X11
 * display exists; otherwise known and every key stay false.
 */
#include "formtools/scriptwindow/lockkeys.h"

#include <QGuiApplication>

#if defined(NUVREX_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#endif

namespace formtools {

#if defined(NUVREX_HAVE_X11)

namespace {

bool indicator(Display *display, const char *name)
{
    // With only-if-exists set, a name the server does not know gives None, and that indicator
    // reads as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace

LockStates readLockStates()
{
    LockStates s;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return s;
    s.known = true;
    s.num = indicator(display, "Num Lock");
    s.caps = indicator(display, "Caps Lock");
    s.scroll = indicator(display, "Scroll Lock");
    return s;
}

#else

LockStates readLockStates()
{
    return LockStates();
}

#endif

} // namespace formtools
