/*
 * Errors are shown in a dialog, then logged to an INI-style file under the program folder. The
 * file has one section per date and one key of time plus user code per entry.
 */
#include "core/errorlog.h"

#include "core/fsdm.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <QDate>
#include <QTime>

void HandleError(const QString &text)
{
    nvx::dialogs().message(nvx::MsgKind::Error, text);
    AppendErrorLog(text);
}

void AppendErrorLog(const QString &text)
{
    // Any failure while logging is swallowed, so writing the log can never disturb the error
    // handling that called it.
    try {
        nvx::ensureDir(nvx::programPath(QStringLiteral("Errors")));
        nvx::IniFile ini(nvx::programPath(QStringLiteral("Errors\\ErrorLog.Txt")));
        ini.writeString(nvx::formatDate(QDate::currentDate()),
                        nvx::formatTime(QTime::currentTime()) + QStringLiteral(" : ") + (FSDM ? FSDM->UserCode : QString()),
                        text);
    } catch (...) {
    }
}

void DBWillExecute(TMoravinDB &, const QString &)
{
    // Shown only to the highest levels, and this program has no place to show it.
    if (UserLevel <= 5)
        return;
}
