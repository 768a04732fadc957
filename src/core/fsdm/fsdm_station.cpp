// The station's network identity and the status line of the logged-in user.
#include "core/fsdm/fsdm.h"

#include "core/fsdm/counters.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/quietstatus.h"
#include "platform/station.h"
#include "platform/text/formats.h"

#include <QHostAddress>
#include <QHostInfo>

// Returns false only when the station has no host name. A found name is cut to 100 characters and
// always gives true, even when the lookup finds no IPv4 address and address stays empty.
bool TFSDM::GetHostNameAndIP(QString &hostName, QString &address, QString &errorText)
{
    // Cleared first so that a lookup with no IPv4 result leaves the address empty instead of
    // holding a value from an earlier call.
    address.clear();
    const QString name = nvx::hostName().left(100);
    if (name.isEmpty()) {
        errorText = QStringLiteral("WSANotInitialised");
        return false;
    }
    hostName = name;
    // QHostInfo::fromName blocks until the lookup ends. Only the first IPv4 address in the
    // returned order is kept, and IPv6 entries are skipped.
    const QHostInfo info = QHostInfo::fromName(name);
    for (const QHostAddress &a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            address = a.toString();
            break;
        }
    }
    return true;
}

// Picks the database part of the line in this order: the chosen database name, then the SQL Server
// database name, then the file data source. The last form has no branch text. The line is recorded
// as status 1 and also returned.
QString TFSDM::ShowLoginStatus()
{
    const QString date = nvx::formatDate(ProgramDate());
    const QString head = date + QStringLiteral(" : ") + UserCode + QStringLiteral(" (") + QString::number(UserLevel)
        + QStringLiteral(") Logged In ");
    // The all-branches text stays even when the user has branch codes; those codes are appended
    // after it.
    QString branches = QStringLiteral(" Tüm Şubeler ");
    if (!UserBranchCodes.isEmpty())
        branches += QStringLiteral(" Şubeler : ") + UserBranchCodes;
    QString line;
    if (!ChosenDatabaseName.isEmpty())
        line = head + ChosenDatabaseName + branches + MainCurrency + QLatin1Char(' ') + LanguageName;
    else if (SqlServerMode)
        line = head + DatabaseName + branches + QLatin1Char(' ') + MainCurrency + QLatin1Char(' ') + LanguageName;
    else
        line = head + DataSourceName() + QLatin1Char(' ') + MainCurrency + QLatin1Char(' ') + LanguageName;
    RecordStatus(1, line);
    return line;
}
