/*
 * Connects the formtools windows to the core's design mode. InstallDesignMode hands
 * StartDesignMode and CloseDesignMode to the core and installs the inspector and field-list
 * openers, which are kept in function-local statics. Starting makes a TEDesigner for the component
 * when it has none, then creates the tool window in FToolForm, the script window and, through the
 * opener, the inspector. It shows them when asked and places them around the form. The tool window
 * marks design mode: ToolFormOf finds it among the top-level widgets, starting is skipped while it
 * exists, and closing deletes it.
 */
#include "formtools/designer/designmode.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/designmode.h"
#include "core/formdesign/moravindesigner.h"
#include "formtools/designer/designplaces.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/designer/tftoolform.h"
#include "formtools/inspector/tffieldlist.h"
#include "formtools/inspector/tfobjectinspector.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/screen.h"
#include "platform/windowkeeper.h"

#include <QApplication>

namespace formtools {

namespace {

InspectorOpener &inspectorOpener()
{
    static InspectorOpener opener;
    return opener;
}

FieldListOpener &fieldListOpener()
{
    static FieldListOpener opener;
    return opener;
}

void openScriptWindow(TMoravinDesigner &designer)
{
    auto *script = new TFDebugForm;
    nvx::belongTo(script, designer.ownerForm());
    designer.setScriptForm(script);
    // Owned by the application, but of no use once the form is gone.
    QObject::connect(&designer, &QObject::destroyed, script, &QObject::deleteLater);
    // The window gets the designer's scripter and that scripter's current source. Without a
    // scripter the memo starts empty.
    script->setScripter(designer.Scripter());
    script->setMemoText(designer.Scripter() ? designer.Scripter()->source() : QString());
}

// Side by side within the screen, beside the designed form as far as there is room. Frames are
// read once the windows show; the script window, shown later, is given the tool window's frame.
void placeWindows(TMoravinDesigner &designer, QWidget *tool)
{
    QWidget *form = designer.ownerForm()->window();
    QWidget *inspector = designer.InspectorForm();
    QWidget *script = designer.ScriptForm();
    // The frame rectangle minus the client rectangle gives the border margins. A frame of
    // (100,80)-(420,380) around a client of (108,110)-(412,372) gives margins 8, 30, 8, 8. These
    // turn the script window's client sizes into frame sizes.
    const QRect toolFrame = tool->frameGeometry();
    const QRect toolClient = tool->geometry();
    const QMargins frame(toolClient.left() - toolFrame.left(), toolClient.top() - toolFrame.top(),
                         toolFrame.right() - toolClient.right(), toolFrame.bottom() - toolClient.bottom());
    const DesignPlaces places =
        placeDesignWindows(nvx::availableArea(form), form->frameGeometry(), toolFrame.size(),
                           inspector ? inspector->frameGeometry().size() : QSize(),
                           script ? script->size().grownBy(frame) : QSize(),
                           script ? script->minimumSizeHint().grownBy(frame) : QSize());
    tool->move(places.tool.topLeft());
    if (inspector)
        inspector->move(places.inspector.topLeft());
    if (script) {
        // The script window only shrinks to the client part of its place and never grows.
        script->resize(script->size().boundedTo(places.script.marginsRemoved(frame).size()));
        script->move(places.script.topLeft());
    }
}

} // namespace

void InstallDesignMode()
{
    core::SetDesignModeStarter({StartDesignMode, CloseDesignMode});
    SetInspectorOpener(OpenObjectInspector);
    SetFieldListOpener(OpenFieldListWindow);
}

QWidget *ToolFormOf(const TMoravinDesigner &designer)
{
    // Two forms may be designed at once; FToolForm holds the latest.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tool = qobject_cast<TFToolForm *>(w); tool && tool->designer() == &designer)
            return tool;
    return nullptr;
}

void StartDesignMode(TMoravinDesigner &designer, bool show)
{
    QWidget *form = designer.ownerForm();
    // Nothing is done without an owner form, or while this component already has its tool window.
    if (!form || ToolFormOf(designer))
        return;
    core::RegisterDesignClasses();
    auto *formDesigner = qobject_cast<TEDesigner *>(designer.FormDesigner());
    if (!formDesigner) {
        formDesigner = new TEDesigner(form, &designer);
        formDesigner->setObjectName(QStringLiteral("FormDesigner"));
        designer.setFormDesigner(formDesigner);
    }
    // An already active designer also stops here, before any window is made.
    if (formDesigner->Active())
        return;
    auto *root = qobject_cast<QWidget *>(designer.Root());
    // The designer works on Root when Root is a widget, and on the whole form otherwise.
    formDesigner->setRoot(root ? root : form);
    FToolForm = new TFToolForm(&designer);
    // Whatever modality the designed form has, it does not block the windows that design it.
    nvx::belongTo(FToolForm, form);
    openScriptWindow(designer);
    // The opener is called with false, so it makes and connects the inspector without showing it.
    // Showing happens just below, and only when show is set.
    if (inspectorOpener())
        inspectorOpener()(designer, false);
    if (show) {
        FToolForm->show();
        if (QWidget *inspector = designer.InspectorForm())
            inspector->show();
    }
    placeWindows(designer, FToolForm);
    // The designer is activated last, after placing, and only when the windows were shown.
    if (show)
        formDesigner->setActive(true);
}

void CloseDesignMode(TMoravinDesigner &designer)
{
    // Deleting a null pointer does nothing, so closing when no tool window is open has no effect.
    delete ToolFormOf(designer);
}

void SetInspectorOpener(InspectorOpener opener)
{
    inspectorOpener() = std::move(opener);
}

void SetFieldListOpener(FieldListOpener opener)
{
    fieldListOpener() = std::move(opener);
}

QWidget *OpenFieldList(TMoravinDesigner &designer)
{
    // Null while no opener is installed.
    return fieldListOpener() ? fieldListOpener()(designer) : nullptr;
}

} // namespace formtools
