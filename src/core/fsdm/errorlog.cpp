#include "core/fsdm/errorlog.h"

#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "platform/paths.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTime>

namespace {

const QString kLogName = QStringLiteral("ErrorLog.Txt");
// Bounds the search for a free key; beyond it the last key is overwritten.
constexpr int kMaxSameSecond = 1000;

QString freeKey(const nvx::IniFile &ini, const QString &section, const QString &base)
{
    QString key = base;
    for (int n = 2; n <= kMaxSameSecond && ini.valueExists(section, key); ++n)
        key = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return key;
}

bool writeEntry(const QString &path, const QString &text, const QDateTime &when)
{
    nvx::IniFile ini(path);
    const QString section = nvx::formatDate(when.date());
    const QString user = FSDM ? FSDM->UserCode : QString();
    const QString key = freeKey(ini, section, nvx::formatTime(when.time()) + QStringLiteral(" : ") + user);
    return ini.writeString(section, key, text);
}

constexpr int kMonitorMaxLines = 200;

// The memo "mmoSQL" of the application's main form (the touch main form FMain), if it has one.
QPlainTextEdit *monitorMemo()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FMain"))
            return w->findChild<QPlainTextEdit *>(QStringLiteral("mmoSQL"));
    return nullptr;
}

} // namespace

void HandleError(const QString &text)
{
    // A failing parameter read must not bring the handler back in.
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    try {
        if (GetParam(core::keys::SecErrorHandling, core::keys::KeyShowErrors, QStringLiteral("1")) == QLatin1String("1"))
            ShowError(text);
        if (GetParam(core::keys::SecErrorHandling, core::keys::KeyLogErrors, QStringLiteral("1")) == QLatin1String("1"))
            AppendErrorLog(text);
    } catch (...) {
    }
    busy = false;
}

void AppendErrorLog(const QString &text)
{
    AppendErrorLog(text, QDateTime::currentDateTime());
}

void AppendErrorLog(const QString &text, const QDateTime &when)
{
    try {
        const QString dir = nvx::programPath(QStringLiteral("Errors"));
        nvx::ensureDir(dir);
        const QString path = nvx::programPath(QStringLiteral("Errors\\") + kLogName);
        if (writeEntry(path, text, when))
            return;
        // The log cannot be written: move it aside so that this entry and the next start a new one.
        QFile::rename(path, dir + QLatin1Char('/') + nvx::formatDate(when.date()) + kLogName);
        writeEntry(path, text, when);
    } catch (...) {
    }
}

void DBWillExecute(TMoravinDB &, const QString &sql)
{
    // Runs before every statement: the level test comes first and is all it costs below level 6.
    if (UserLevel <= 5)
        return;
    // The other place it writes to, status panel 0, does not exist on the touch main form.
    QPlainTextEdit *memo = monitorMemo();
    if (!memo)
        return;
    if (memo->blockCount() > kMonitorMaxLines)
        memo->clear();
    if (!memo->isVisible())
        return;
    QTextCursor c(memo->document());
    c.movePosition(QTextCursor::Start);
    c.insertText(QStringLiteral("/* ") + nvx::formatTime(QTime::currentTime()) + QStringLiteral(" */ ") + sql
                 + QLatin1Char('\n'));
}
