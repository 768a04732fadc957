/*
 * Copies, removes and renames catalogue report files, choosing numbered free names by probing the
 * disk.
 */
#include "reports/catalogue/catalogfiles.h"

#include "core/dialogs/utilities.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace reports {

namespace {

// The first "<stem>n" from 1 that does not exist.
QString firstFree(const QString &stem)
{
    // Loops until a name is free; if "a Kopya 1" exists, the stem "a Kopya " yields "a Kopya 2".
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

QString CopyReportFile(const QString &path)
{
    // The number follows the whole file name, extension included: "R.fr3" is copied to "R.fr3
    // Kopya 1".
    const QString target = firstFree(path + QStringLiteral(" Kopya "));
    CopyFileStream(path, target);
    return target;
}

QString RemoveReportFile(const QString &path)
{
    const QFileInfo info(path);
    const QString bin = info.dir().filePath(QStringLiteral("SIL"));
    nvx::requireDir(bin);
    // The removed file keeps its name plus a number inside SIL, so a first removed R.fr3 becomes
    // "SIL/R.fr3 Sil-1" and a later one "Sil-2".
    const QString target = firstFree(QDir(bin).filePath(info.fileName() + QStringLiteral(" Sil-")));
    QFile file(path);
    if (!file.rename(target))
        nvx::refuse(path + QStringLiteral(" taşınamadı: ") + file.errorString());
    return target;
}

bool RenameReportFile(const QString &path, const QString &newName)
{
    const QFileInfo info(path);
    if (newName.isEmpty() || newName == info.fileName())
        return false;
    if (!nvx::isPlainFileName(newName))
        nvx::refuse(QStringLiteral("Dosya adı geçersiz: ") + newName);
    const QString target = info.dir().filePath(newName);
    // A name that is taken returns false instead of replacing the other file.
    if (QFileInfo::exists(target))
        return false;
    return QFile::rename(path, target);
}

} // namespace reports
