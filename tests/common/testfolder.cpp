/*
 * Gives one test a program folder in a QTemporaryDir and points NUVREX_HOME at it for the object's
 * lifetime, restoring the old value on destruction. Paths, files and the database copy are all
 * resolved relative to that folder.
 */
#include "testfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TestFolder::TestFolder()
    : m_oldHome(qgetenv("NUVREX_HOME"))
{
    qputenv("NUVREX_HOME", m_dir.path().toUtf8());
}

TestFolder::~TestFolder()
{
    // A previous value that was empty is treated as unset, so the variable is removed instead of
    // being set to empty.
    if (m_oldHome.isEmpty())
        qunsetenv("NUVREX_HOME");
    else
        qputenv("NUVREX_HOME", m_oldHome);
}

QString TestFolder::filePath(const QString &rel) const
{
    return QDir(m_dir.path()).filePath(rel);
}

QString TestFolder::makeDatabase(const QString &name) const
{
    QDir(m_dir.path()).mkpath(QStringLiteral("DB"));
    const QString target = filePath(QStringLiteral("DB/") + name);
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(NUVREX_TEMPLATE_DB), target))
        qFatal("cannot copy the template database to %s", qPrintable(target));
    // Owner read and write rights, so the test can change the copy whatever rights the template
    // file has.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TestFolder::writeFile(const QString &rel, const QByteArray &bytes) const
{
    const QString p = filePath(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    f.write(bytes);
}

QByteArray TestFolder::readFile(const QString &rel) const
{
    QFile f(filePath(rel));
    // A missing or unreadable file returns empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourcePath(const QString &rel)
{
    return QDir(QStringLiteral(NUVREX_SOURCE_DIR)).filePath(rel);
}

} // namespace testsupport
