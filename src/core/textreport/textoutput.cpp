/*
 * Saves the expanded report lines to a text file the user picks in the program's Text folder. The
 * lines are joined with CR LF, and a failed write is reported in an error message.
 */
#include "core/textreport/textoutput.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

#include <QFileInfo>

namespace core {

bool SaveTextReportFile(const QStringList &lines)
{
    const QString dir = nvx::programPath(QStringLiteral("Text"));
    nvx::ensureDir(dir);
    QString file = nvx::dialogs().saveFileName(QString(), dir, QStringLiteral("Text (*.txt)"));
    if (file.isEmpty())
        return false;
    // A name typed without an extension gets .Txt; a name with any extension keeps it.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".Txt");
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    if (nvx::writeTextFile(file, text))
        return true;
    nvx::dialogs().message(nvx::MsgKind::Error, file + QStringLiteral(" yazılamadı"));
    return false;
}

} // namespace core
