// The action log files in Actions\ and the LOG rows written on request.
#include "core/fsdm/sqlroutines.h"

#include "core/db/moravindb.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines_p.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"

#include <QRandomGenerator>

namespace {

QString withoutSlashes(QString name)
{
    // Slashes, as in a formatted date, would act as path separators in a file name, so they become
    // dots.
    return name.replace(QLatin1Char('/'), QLatin1Char('.'));
}

// The key of a new entry: date and time and a number from 10 to 98, one not yet in the file
// (two entries of the same second must not overwrite each other).
QString freeKey(const nvx::IniFile &ini, const QString &section)
{
    const QString stamp = nvx::formatDateTime(QDateTime::currentDateTime());
    QString key;
    // The number is drawn from 10 to 98, 89 values; after 200 tries the last key drawn is used
    // even if it already exists.
    for (int tries = 0; tries < 200; ++tries) {
        key = stamp + QStringLiteral(" (") + QString::number(QRandomGenerator::global()->bounded(10, 99))
            + QLatin1Char(')');
        if (!ini.valueExists(section, key))
            break;
    }
    return key;
}

} // namespace

QString core::statementLogName()
{
    return QStringLiteral("SQL") + withoutSlashes(nvx::formatDate(ProgramDate()));
}

void WriteActionLog(const QString &fileName, const QString &text)
{
    try {
        const QString name = withoutSlashes(fileName);
        // Only the part after the last backslash is kept, and forward slashes are already dots, so
        // the file always lands directly in Actions\; an empty name, "." and ".." write nothing.
        const QString file = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
        if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
            return;
        nvx::ensureDir(nvx::programPath(QStringLiteral("Actions")));
        nvx::IniFile ini(nvx::programPath(QStringLiteral("Actions\\") + file));
        const QString section = QStringLiteral("Liste");
        // Each call adds one entry to section Liste, and any exception here, including from the
        // write, is swallowed by the catch below.
        ini.writeString(section, freeKey(ini, section), text);
    } catch (...) {
    }
}

void WriteLog(const QString &table, const QString &recordNo, const QString &operation, const QString &text)
{
    if (!FSDM)
        return;
    QString change = text;
    // Both quote kinds are removed before quoting, and the change is cut to 100 characters after
    // removal.
    change.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    // The user field takes at most 5 characters of the user code and 8 of the computer name, e.g.
    // "ABCDE(WORKSTAT)".
    const QString user = FSDM->UserCode.left(5) + QLatin1Char('(') + ComputerName.left(8) + QLatin1Char(')');
    const QString sql = QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  (")
        + SqlDate(QDate::currentDate()) + QLatin1Char(',') + SqlQuote(nvx::formatTime(QTime::currentTime()))
        + QLatin1Char(',') + SqlQuote(table) + QLatin1Char(',') + SqlQuote(user) + QLatin1Char(',')
        + SqlQuote(operation.left(25)) + QLatin1Char(',') + SqlQuote(recordNo) + QLatin1Char(',')
        + SqlQuote(change.left(100)) + QLatin1Char(')');
    try {
        FSDM->DB->ExecSQL(sql);
    } catch (const core::DbError &e) {
        // A database error is shown as an information message and not rethrown; other exception
        // types pass through.
        nvx::dialogs().message(nvx::MsgKind::Info, e.message());
    }
}
