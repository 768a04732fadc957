#pragma once
// The station's identity: computer name (upper case), user name, host name and first IPv4 address.
#include <QString>

namespace nvx {

QString computerName();       // NUVREX_COMPUTERNAME overrides (tests), else the host name upper-cased
void setComputerNameOverride(const QString &name); // empty restores the real one
QString userName();
QString hostName();
QString hostAddress();        // first non-loopback IPv4 address, else 127.0.0.1

} // namespace nvx
