#pragma once
// What a connection needs of the datasets opened on it. The datasets live in a room above the
// connection and implement this, so the connection never sees their class.
class TMoravinDB;

namespace core {

class ConnectionClient
{
public:
    virtual ~ConnectionClient() = default;
    // Open datasets keep a connection without KeepConnection alive.
    virtual bool clientActive() const = 0;
    // Closing the connection closes its datasets, as the class library does.
    virtual void closeForConnection() = 0;
    virtual void connectionDestroyed(TMoravinDB *db) = 0;
};

} // namespace core
