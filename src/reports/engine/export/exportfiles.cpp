/*
 * Path checks and whole-file reads and writes for the export code; every failure goes through
 * nvx::refuse with the path and Qt's error text.
 */
#include "reports/engine/export/exportfiles.h"

#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace reports {

QString fileInFolder(const QString &chosen, const QString &folder)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const QDir dir(folder);
    bool inside = false;
    // An absolute choice is compared by canonical paths, so links and ".." resolve before the
    // comparison. A folder or parent that does not exist gives an empty canonical path and is
    // refused. A relative choice is accepted only as a bare name, so "sub/x.pdf" refuses.
    if (info.isAbsolute()) {
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        inside = !parent.isEmpty() && parent == dir.canonicalPath();
    } else {
        inside = chosen == name;
    }
    if (!inside || !nvx::isPlainFileName(name))
        nvx::refuse(QStringLiteral("Dosya adı geçersiz: ") + chosen);
    return dir.filePath(name);
}

QString withSuffix(const QString &path, const QString &extension)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

QByteArray readFileWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        nvx::refuse(path + QStringLiteral(" okunamadı: ") + f.errorString());
    return f.readAll();
}

void writeFileWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        nvx::refuse(path + QStringLiteral(" yazılamadı: ") + f.errorString());
    // A short write cancels the save file, so commit never replaces the existing file with partial
    // bytes.
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        nvx::refuse(path + QStringLiteral(" yazılamadı: ") + reason);
    }
    if (!f.commit())
        nvx::refuse(path + QStringLiteral(" yazılamadı: ") + f.errorString());
}

} // namespace reports
