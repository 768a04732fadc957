/*
 * Builds connection strings to a server's master database and gives each new master connection the
 * shared settings, then the process-wide hook; a hook only reaches connections prepared after it
 * is set.
 */
#include "core/dbchoice/masterconnection.h"

#include "core/db/moravindb.h"

namespace core {

namespace {
MasterConnectionHook g_hook;
}

QString MasterConnectionString(const QString &server, const QString &user, const QString &password)
{
    // For user sa, password x and server S the result is "Provider=SQLOLEDB;User
    // ID=sa;Password=x;Persist Security Info=True;Initial Catalog=master;Data Source=S".
    const QString p = !password.isEmpty()
        ? QStringLiteral(";Password=") + password + QStringLiteral(";Persist Security Info=True;")
        : QStringLiteral(";Persist Security Info=False;");
    return QStringLiteral("Provider=SQLOLEDB;User ID=") + user + p + QStringLiteral("Initial Catalog=master;")
        + QStringLiteral("Data Source=") + server;
}

void PrepareMasterConnection(TMoravinDB &db, int connectionTimeout)
{
    db.ConnectionTimeout = connectionTimeout;
    db.LoginPrompt = false;
    if (g_hook)
        g_hook(db);
}

void SetMasterConnectionHook(MasterConnectionHook hook)
{
    g_hook = std::move(hook);
}

} // namespace core
