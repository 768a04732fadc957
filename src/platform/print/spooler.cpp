#include "platform/print/spooler.h"

#include "platform/print/printers.h"

#include <cups/cups.h>

namespace nvx {

namespace {

QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

RawPrintJob::RawPrintJob(const QString &printer)
    : m_printer(printer.toUtf8())
{
}

RawPrintJob::~RawPrintJob()
{
    if (m_started)
        cancel();
}

bool RawPrintJob::open()
{
    if (printerExists(QString::fromUtf8(m_printer)))
        return true;
    m_error = QStringLiteral("printer not found: ") + QString::fromUtf8(m_printer);
    return false;
}

bool RawPrintJob::start(const QString &documentName)
{
    detail::syncCupsServer();
    const QByteArray title = documentName.toUtf8();
    m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, m_printer.constData(), title.constData(), 0, nullptr);
    if (m_job <= 0) {
        m_job = 0;
        m_error = cupsError();
        return false;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_printer.constData(), m_job, title.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        m_error = cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_printer.constData(), m_job, 0);
        m_job = 0;
        return false;
    }
    m_started = true;
    return true;
}

bool RawPrintJob::write(const char *data, qint64 size)
{
    if (!m_started)
        return false;
    if (size <= 0)
        return true;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data, size_t(size)) != HTTP_STATUS_CONTINUE) {
        m_error = cupsError();
        return false;
    }
    return true;
}

bool RawPrintJob::finish()
{
    if (!m_started)
        return false;
    m_started = false;
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, m_printer.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        m_error = cupsError();
        return false;
    }
    return true;
}

void RawPrintJob::cancel()
{
    if (m_started) {
        // Ends the open request before the job is cancelled on a fresh one.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, m_printer.constData());
        m_started = false;
    }
    if (m_job > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_printer.constData(), m_job, 0);
    m_job = 0;
}

} // namespace nvx
