#pragma once
// The event bindings of a form's script, kept as text in FORMLAR.SCRIPTEVENTS: one line
// "component,event,routine" per binding, each ending with CR LF. Whether a routine runs after the
// compiled handler, before it or in its place, the routine itself says with inherited.
#include <QString>

class QObject;
class QWidget;
class TMoravinDesigner;

namespace script {
class Engine;
}

// The text of the form scripter's bindings, in the order they were made; empty without any.
QString BuildScriptEventsText(const TMoravinDesigner *designer);
// Binds each line's routine to the event of the form's component of that name (the form itself by
// its name); a line whose component the form lacks binds nothing. A routine the compiled script
// lacks raises "Subroutine 'X' does not exist in script" and ends the binding.
void BindScriptEvents(QWidget *form, const QString &text, script::Engine &scripter);
// Whether the object's class has a property of that name (any case); false for nil. It tells a
// data-aware editor (DataBinding) from other controls.
bool HasPublishedProperty(const QObject *object, const QString &name);
// Runs one of the standard routines (onFormBeforeShow ... onRecordAfterDelete) of the form's
// script when it has one; its error is shown, not passed on. False when there is none to run.
bool RunStandardRoutine(TMoravinDesigner *designer, const QString &routine);
