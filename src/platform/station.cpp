/*
 * Reports the station's identity from process state, the environment, the user database and Qt's
 * network classes. computerName checks, in order, a name set through setComputerNameOverride, then
 * NUVREX_COMPUTERNAME, then the first label of hostName. The override is guarded by a mutex, so it
 * may be set and read from different threads. userName prefers USER, then LOGNAME, then the
 * password entry of the effective user.
 */
#include "platform/station.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QMutex>
#include <QNetworkInterface>

#include <pwd.h>
#include <unistd.h>

namespace nvx {

namespace {

// Function-local statics are built on first call, so the mutex and the name exist however early a
// caller arrives.
QMutex &overrideMutex()
{
    static QMutex m;
    return m;
}

QString &overrideName()
{
    static QString name;
    return name;
}

} // namespace

void setComputerNameOverride(const QString &name)
{
    QMutexLocker lock(&overrideMutex());
    overrideName() = name;
}

QString computerName()
{
    {
        QMutexLocker lock(&overrideMutex());
        if (!overrideName().isEmpty())
            return overrideName().toUpper();
    }
    // Each source is upper-cased on return: a host named pos1.shop.local gives POS1, and a name
    // without a dot is kept whole.
    const QString env = qEnvironmentVariable("NUVREX_COMPUTERNAME");
    if (!env.isEmpty())
        return env.toUpper();
    // Like a Windows computer name: the host's own name without its domain.
    return hostName().section(QLatin1Char('.'), 0, 0).toUpper();
}

QString userName()
{
    for (const char *var : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    // Reached only when both variables are unset or empty; with no password entry either, the name
    // is empty.
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

QString hostName()
{
    return QHostInfo::localHostName();
}

QString hostAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        // Interfaces that are down or loopback are skipped, so the answer comes from the first up,
        // non-loopback interface in Qt's order that has an IPv4 entry.
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

} // namespace nvx
