#pragma once
// The status line of the quiet routines. This program has no status bar, so the texts are only
// kept: the last one per panel, for whoever wants to show or check them.
#include <QString>

void RecordStatus(int panel, const QString &text);
QString LastStatus(int panel = 0);
void ClearStatus();
