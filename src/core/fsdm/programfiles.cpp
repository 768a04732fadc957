/*
 * Copies the shipped default files into the program folder and never replaces a file already
 * there. The two-argument form walks every file below the source folder, hidden ones included. It
 * maps each file to the same relative path under the target and skips it when the target exists,
 * its folder cannot be made or the copy fails. It returns only the relative paths it actually
 * copied. The no-argument form uses <executable dir>/resources as the source and the program
 * folder as the target.
 */
#include "core/fsdm/programfiles.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace core {

QStringList InstallDefaultFiles(const QString &fromDir, const QString &toDir)
{
    QStringList copied;
    const QDir from(fromDir);
    if (!from.exists())
        return copied;
    QDirIterator it(fromDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // For example, fromDir/Sablon/a.txt gives rel Sablon/a.txt, which lands at
        // toDir/Sablon/a.txt.
        const QString rel = from.relativeFilePath(source);
        const QString target = nvx::resolvePath(QDir(toDir).filePath(rel));
        if (QFileInfo::exists(target))
            continue;
        if (!nvx::ensureDir(QFileInfo(target).path()))
            continue;
        if (!QFile::copy(source, target))
            continue;
        // The copy is the site's own file from now on.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
        copied << rel;
    }
    return copied;
}

void InstallDefaultFiles()
{
    const QString from = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    InstallDefaultFiles(from, nvx::programDir());
}

} // namespace core
