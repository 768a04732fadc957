#pragma once
// Connections of the database-choice dialog and the new-company routine to a server's master
// database, apart from the main connection.
#include <QString>

#include <functional>

class TMoravinDB;

namespace core {

// "Provider=SQLOLEDB;User ID=<user>" + P + "Initial Catalog=master;Data Source=<server>", where P
// names the password only when one is given.
QString MasterConnectionString(const QString &server, const QString &user, const QString &password);

// Gives a new master connection its settings (no login prompt, the connection time-out) and
// passes it to the hook, through which tests put a recording backend under it.
void PrepareMasterConnection(TMoravinDB &db, int connectionTimeout);
using MasterConnectionHook = std::function<void(TMoravinDB &)>;
// Replaces the hook; an empty one removes it.
void SetMasterConnectionHook(MasterConnectionHook hook);

} // namespace core
