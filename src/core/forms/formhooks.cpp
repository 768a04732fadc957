/*
 * Holds one function per form hook and forwards each form call to it. When a hook is unset, the
 * void calls do nothing and the bool calls return false. Each setter replaces the stored function,
 * and later calls use the new one.
 */
#include "core/forms/formhooks.h"

namespace core::formhooks {

namespace {

struct Hooks {
    AttachDesignerHook attach;
    RunScriptEventHook runScript;
    StartDesignHook startDesign;
    BuildFormMenuHook buildMenu;
    ShowMenuDesignerHook menuDesigner;
};

Hooks &hooks()
{
    // A function-local static is built on its first call, so a setter run during another file's
    // static start-up still finds it constructed.
    static Hooks h;
    return h;
}

} // namespace

void setAttachDesigner(AttachDesignerHook hook) { hooks().attach = std::move(hook); }
void setRunScriptEvent(RunScriptEventHook hook) { hooks().runScript = std::move(hook); }
void setStartDesign(StartDesignHook hook) { hooks().startDesign = std::move(hook); }
void setBuildFormMenu(BuildFormMenuHook hook) { hooks().buildMenu = std::move(hook); }
void setShowMenuDesigner(ShowMenuDesignerHook hook) { hooks().menuDesigner = std::move(hook); }

void AttachDesigner(const DesignerAttach &attach)
{
    if (hooks().attach)
        hooks().attach(attach);
}

bool RunScriptEvent(QWidget *form, QObject *designer, const QString &routine)
{
    // With no hook installed, && stops before the call and the answer is false.
    return hooks().runScript && hooks().runScript(form, designer, routine);
}

void StartDesign(QObject *designer, bool show)
{
    if (hooks().startDesign)
        hooks().startDesign(designer, show);
}

void BuildFormMenu(QWidget *form)
{
    if (hooks().buildMenu)
        hooks().buildMenu(form);
}

bool ShowMenuDesigner(QWidget *form, QMenuBar *menu)
{
    // Same pattern: no installed menu designer means false, as if it had been cancelled.
    return hooks().menuDesigner && hooks().menuDesigner(form, menu);
}

} // namespace core::formhooks
