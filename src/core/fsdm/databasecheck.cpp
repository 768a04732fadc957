#include "core/fsdm/databasecheck.h"

#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray kSqliteMagic("SQLite format 3\0", 16);

quint32 bigEndian(const QByteArray &b, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

QString slashed(const QString &name)
{
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool isAbsoluteName(const QString &name)
{
    return QDir::isAbsolutePath(slashed(name));
}

// The program folder and the name joined with ".." resolved.
QString joinedBelowProgram(const QString &name)
{
    return QDir::cleanPath(QDir::cleanPath(nvx::programDir()) + QLatin1Char('/') + slashed(name));
}

// A relative name that climbs out of the program folder ("DB\..\..\X.MDB").
bool leavesProgramFolder(const QString &name)
{
    if (isAbsoluteName(name))
        return false;
    return !joinedBelowProgram(name).startsWith(QDir::cleanPath(nvx::programDir()) + QLatin1Char('/'));
}

// A file shorter than its own header says, or not a whole number of pages, was cut short. While
// a write-ahead log holds frames the header may run ahead of the file, so only the page rule holds.
bool cutShort(const QByteArray &head, qint64 size, bool walHasFrames)
{
    if (size < 100)
        return true;
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return true;
    if (size % pageSize != 0)
        return true;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool countValid = pages != 0 && bigEndian(head, 92, 4) == bigEndian(head, 24, 4);
    return countValid && !walHasFrames && qint64(pages) * pageSize > size;
}

QString headerProblem(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Dosya okunamıyor: ") + f.errorString();
    if (size == 0)
        return QStringLiteral("Dosya boş.");
    const QByteArray head = f.read(100);
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return QStringLiteral("Bu dosya bir Microsoft Access (Jet) veritabanı; program yalnızca kendi biçimindeki "
                              "veritabanı dosyalarıyla çalışır.");
    // A file shorter than the magic text that starts like it was cut short (below).
    if (!kSqliteMagic.startsWith(head.left(kSqliteMagic.size())) || head.isEmpty())
        return QStringLiteral("Geçerli bir veritabanı dosyası değil.");
    const QFileInfo wal(path + QStringLiteral("-wal"));
    if (cutShort(head, size, wal.exists() && wal.size() > 32))
        return QStringLiteral("Dosya eksik (kesilmiş); veritabanı bozuk.");
    return QString();
}

} // namespace

QString DatabaseFilePath(const QString &name)
{
    if (isAbsoluteName(name))
        return nvx::resolvePath(name);
    if (leavesProgramFolder(name))
        return joinedBelowProgram(name);
    return nvx::programPath(name);
}

QString FileDatabaseProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Veritabanı dosyası belirtilmemiş.");
    if (leavesProgramFolder(name))
        return QStringLiteral("Veritabanı yolu program klasörünün dışını gösteriyor; kabul edilmez.");
    const QFileInfo info(DatabaseFilePath(name));
    if (!info.exists())
        return QStringLiteral("Dosya bulunamadı.");
    if (!info.isFile())
        return QStringLiteral("Bu bir klasör, veritabanı dosyası değil.");
    return headerProblem(info.filePath(), info.size());
}

QString DbIniPath()
{
    return nvx::programPath(DbIniFileBase() + QStringLiteral(".Ini"));
}

QString DbIniProblem()
{
    const QFileInfo info(DbIniPath());
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return QStringLiteral("Bu bir klasör, ayar dosyası değil.");
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Dosya okunamıyor: ") + f.errorString();
    return QString();
}

void ShowUnusableDatabase(const QString &file, const QString &reason)
{
    // Straight to the dialogs: the translated message routines would ask the broken database.
    nvx::dialogs().message(nvx::MsgKind::Error,
                           QStringLiteral("Veritabanı açılamadı : ") + file + QLatin1Char('\r') + reason);
}
