/*
 * Maps paths written in any case and with either separator onto what exists on disk. resolvePath
 * makes a path absolute under programDir, cleans it, then walks it one component at a time, asking
 * matchEntry for the real spelling until a component is missing. ensureDir and requireDir build on
 * it to create folders, and isPlainFileName checks a single typed name.
 */
#include "platform/paths.h"

#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nvx {

namespace {

// The entry of dir named like name: the exact spelling first, else the first match without case.
QString matchEntry(const QString &dir, const QString &name)
{
    // The exact name is checked first, so the usual case needs no listing; the listing is sorted
    // by name, so the choice among several case variants repeats.
    if (QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entries)
        if (sameNameNoCase(e, name))
            return e;
    return QString();
}

} // namespace

QString programDir()
{
    const QString home = qEnvironmentVariable("NUVREX_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString resolvePath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Recorded before cleanPath, which drops a trailing slash; the lone "/" is left out of this.
    const bool trailing = p.endsWith(QLatin1Char('/')) && p.size() > 1;
    if (QDir::isRelativePath(p))
        p = programDir() + QLatin1Char('/') + p;
    p = QDir::cleanPath(p);

    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString out;
    bool exists = true; // once a component is missing, the rest keeps the caller's spelling
    for (const QString &part : parts) {
        // The walk starts at the root. Example: tsr/Adisyon.rpf under /opt/app becomes
        // /opt/app/Tsr/ADISYON.RPF when those spellings exist, or /opt/app/Tsr/Adisyon.rpf when
        // only the folder does.
        const QString dir = out.isEmpty() ? QStringLiteral("/") : out;
        QString name = part;
        if (exists) {
            const QString found = matchEntry(dir, part);
            if (found.isEmpty())
                exists = false;
            else
                name = found;
        }
        out += QLatin1Char('/') + name;
    }
    if (out.isEmpty())
        out = QStringLiteral("/");
    if (trailing && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString programPath(const QString &rel)
{
    return resolvePath(rel);
}

bool ensureDir(const QString &path)
{
    const QString p = resolvePath(path);
    // The isDir check makes the result true only when a folder stands at the path afterwards.
    return QDir().mkpath(p) && QFileInfo(p).isDir();
}

void requireDir(const QString &path)
{
    if (!ensureDir(path))
        refuse(path + QStringLiteral(" klasörü oluşturulamadı."));
}

bool isPlainFileName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace nvx
