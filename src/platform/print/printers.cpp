/*
 * Lists CUPS print destinations, finds the default one and checks whether a name exists, each time
 * first pointing libcups at the server named by CUPS_SERVER. Each query frees the destinations
 * libcups allocated before returning.
 */
#include "platform/print/printers.h"


#include <QByteArray>

#include <cups/cups.h>

namespace nvx {

namespace detail {

void syncCupsServer()
{
    // libcups keeps its server per thread.
    thread_local QByteArray used = "\x01"; // never a real value: the first call always sets it
    const QByteArray now = qgetenv("CUPS_SERVER");
    // The server is set again only when the variable changed since this thread last looked; an
    // empty value passes nullptr, which restores the libcups default.
    if (now == used)
        return;
    used = now;
    cupsSetServer(now.isEmpty() ? nullptr : now.constData());
}

} // namespace detail

QStringList printerNames()
{
    detail::syncCupsServer();
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < n; ++i)
        if (!dests[i].instance)
            names.append(QString::fromUtf8(dests[i].name));
    cupsFreeDests(n, dests);
    return names;
}

QString defaultPrinterName()
{
    detail::syncCupsServer();
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString name;
    if (cups_dest_t *d = cupsGetDest(nullptr, nullptr, n, dests))
        name = QString::fromUtf8(d->name);
    cupsFreeDests(n, dests);
    return name;
}

bool printerExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    detail::syncCupsServer();
    cups_dest_t *d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    const bool found = d != nullptr;
    cupsFreeDests(d ? 1 : 0, d);
    return found;
}

} // namespace nvx
