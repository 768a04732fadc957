#pragma once
// The status line of the quiet routines. This program has no status bar, so the texts are only
// kept: the last one per panel, for whoever wants to show or check them.
#include <QString>

void RecordStatus(int panel, const QString &text);
QString LastStatus(int panel = 0);
void ClearStatus();

// The framework's status line: panel `index` of the main form's status bar. Without a bar the
// text is only kept (LastStatus). Never raises.
void ShowStatus(const QString &text, int index = 0);
