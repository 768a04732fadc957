#pragma once
// The list-and-record forms reach the rooms above forms through these hooks: the run-time
// designer and form scripter with the stored design and script, its design window, the user
// menus of TDMENU and the menu designer. The room that builds each installs its function at
// start-up; until then the hook does nothing (no routine runs, no item is added).
#include <QString>

#include <functional>

class QMenuBar;
class QObject;
class QWidget;
class TMoravinDB;

namespace core::formhooks {

// A form being created hands its designer these: the scripter is made (InitScripter), gets the
// connection and the root of the designable controls, the framework's objects are registered
// with it (RegisterScriptBindings) and the stored design and script applied (ApplyStoredForm).
struct DesignerAttach {
    QWidget *form = nullptr;
    QObject *designer = nullptr; // the form's designer component (VemkoDesigner)
    QWidget *root = nullptr;     // the record panel (Panel3)
    TMoravinDB *connection = nullptr;
};

using AttachDesignerHook = std::function<void(const DesignerAttach &)>;
// Runs the routine of the form's script; false when the script has no such routine.
using RunScriptEventHook = std::function<bool(QWidget *form, QObject *designer, const QString &routine)>;
using StartDesignHook = std::function<void(QObject *designer, bool show)>;
using BuildFormMenuHook = std::function<void(QWidget *form)>;
// The menu designer over the form's menu; true when it closed with OK.
using ShowMenuDesignerHook = std::function<bool(QWidget *form, QMenuBar *menu)>;

// Installing an empty function removes the hook.
void setAttachDesigner(AttachDesignerHook hook);
void setRunScriptEvent(RunScriptEventHook hook);
void setStartDesign(StartDesignHook hook);
void setBuildFormMenu(BuildFormMenuHook hook);
void setShowMenuDesigner(ShowMenuDesignerHook hook);

// The calls the forms make. Errors of the hooks reach the caller.
void AttachDesigner(const DesignerAttach &attach);
bool RunScriptEvent(QWidget *form, QObject *designer, const QString &routine);
void StartDesign(QObject *designer, bool show);
void BuildFormMenu(QWidget *form);
bool ShowMenuDesigner(QWidget *form, QMenuBar *menu);

} // namespace core::formhooks
