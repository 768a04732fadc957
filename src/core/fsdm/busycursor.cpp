// The SQL wait cursor, always given back: the routines hold it in a scope.
#include "core/fsdm/sqlroutines.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool g_shown = false;
int g_depth = 0;

bool haveScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void BusyCursor()
{
    if (g_shown || !haveScreen())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    g_shown = true;
}

void NormalCursor()
{
    if (!g_shown)
        return;
    g_shown = false;
    if (haveScreen())
        QGuiApplication::restoreOverrideCursor();
}

BusyCursorScope::BusyCursorScope()
{
    if (g_depth++ == 0)
        BusyCursor();
}

BusyCursorScope::~BusyCursorScope()
{
    if (--g_depth == 0)
        NormalCursor();
}
