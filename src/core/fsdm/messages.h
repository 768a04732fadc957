#pragma once
// Message boxes and questions of the framework, translated through LANG while the language is
// not Turkish. They go through the dialogs service (nvx::dialogs()).
#include <QString>

void ShowInfo(const QString &text);
void ShowWarning(const QString &text);
void ShowError(const QString &text);
bool AskYesNo(const QString &text);
// True only for Yes; No and Cancel both give false.
bool AskYesNoCancel(const QString &text);
// The sentence in the current language.
QString Translate(const QString &text);
