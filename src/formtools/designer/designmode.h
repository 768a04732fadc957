#pragma once
// Design mode of a form carrying TMoravinDesigner: what the core's StartDesign and CloseDesigner
// reach through the starter installed here (core::SetDesignModeStarter).
#include <functional>

class QWidget;
class TMoravinDesigner;

namespace formtools {

// Installs StartDesignMode and CloseDesignMode as the core's design-mode starter.
void InstallDesignMode();

// The designer (TEDesigner) when the component has none, the tool window into FToolForm and the
// script window with the form scripter and its source; shown, and the designer activated, when
// show. Nothing while the form already has its tool window.
void StartDesignMode(TMoravinDesigner &designer, bool show);
// Frees the component's tool window, when it is open; that ends design mode.
void CloseDesignMode(TMoravinDesigner &designer);
// The open tool window of the component; null when it has none.
QWidget *ToolFormOf(const TMoravinDesigner &designer);

// The windows the object inspector brings: the inspector, called whenever design mode starts (it
// makes the window when the component has no Inspector, with the connection, and wires it to the
// scripter, the designer, the script window's memo and Root), and the field list the tool window
// opens. InstallDesignMode installs both.
using InspectorOpener = std::function<void(TMoravinDesigner &designer, bool show)>;
using FieldListOpener = std::function<QWidget *(TMoravinDesigner &designer)>;
void SetInspectorOpener(InspectorOpener opener);
void SetFieldListOpener(FieldListOpener opener);
// The field list window; null while no opener is installed.
QWidget *OpenFieldList(TMoravinDesigner &designer);

} // namespace formtools
