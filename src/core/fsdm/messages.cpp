// The framework's message boxes and questions.
#include "core/fsdm/messages.h"

#include "core/fsdm/globals.h"
#include "platform/dialogs.h"

namespace {

QString forShowing(const QString &text)
{
    return TranslateMessages ? Translate(text) : text;
}

} // namespace

void ShowInfo(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Info, forShowing(text));
}

void ShowWarning(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Warning, forShowing(text));
}

void ShowError(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Error, forShowing(text));
}

bool AskYesNo(const QString &text)
{
    // Questions follow the language even while message translation is off.
    const bool foreign = !LanguageName.isEmpty() && LanguageName != QLatin1String("TURKISH");
    return nvx::dialogs().ask(foreign ? Translate(text) : text, false) == nvx::Answer::Yes;
}

bool AskYesNoCancel(const QString &text)
{
    // Callers translate this question themselves.
    return nvx::dialogs().ask(text, true) == nvx::Answer::Yes;
}
