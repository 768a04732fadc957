#pragma once
// One-line utilities of the framework: the text editor and calculator of the desktop, a plain
// file copy and a look at a component's published properties.
#include <QString>

class QObject;

// Opens the file in the desktop's text editor.
void OpenInNotepad(const QString &fileName);
// Starts the desktop's calculator.
void RunCalculator();
// Copies all bytes of source into a new destination. A failure opening either file is raised
// (nvx::Refusal); a failure while copying is shown.
void CopyFileStream(const QString &source, const QString &destination);
// Whether the component's class declares a property of that name (case-insensitive); false
// without a component.
bool HasPublishedProp(const QObject *component, const QString &name);
