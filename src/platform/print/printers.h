#pragma once
// The printer list: the print spooler's destinations (CUPS), in its order.
#include <QString>
#include <QStringList>

namespace nvx {

// Queue names of the spooler's destinations (instances are left out); empty when it cannot
// be reached.
QStringList printerNames();
// The spooler's default destination; empty when there is none.
QString defaultPrinterName();
// True when a destination of exactly that name exists.
bool printerExists(const QString &name);

namespace detail {
// libcups keeps the server it talks to after first use; a process whose CUPS_SERVER changes
// (tests that start their own spooler) tells it again before each use, per thread.
void syncCupsServer();
} // namespace detail

} // namespace nvx
