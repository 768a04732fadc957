// Minimal forms; the messages and translation work completes them.
#include "core/messages.h"

#include "platform/dialogs.h"

// Returns the text unchanged; ShowInfo, ShowWarning, ShowError and both questions pass their text
// through it.
QString Translate(const QString &text)
{
    return text;
}

void ShowInfo(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Info, Translate(text));
}

void ShowWarning(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Warning, Translate(text));
}

void ShowError(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Error, Translate(text));
}

bool AskYesNo(const QString &text)
{
    return nvx::dialogs().ask(Translate(text), false) == nvx::Answer::Yes;
}

// Only Yes gives true; No and Cancel both give false.
bool AskYesNoCancel(const QString &text)
{
    return nvx::dialogs().ask(Translate(text), true) == nvx::Answer::Yes;
}
