/*
 * Sends a file's bytes unchanged to a named printer as one spooler job, and maps the spooler's
 * answer onto error events and texts. PrintFile clears the last error, job id and result, fires
 * OnBeforePrint, and reads the whole file. It then fires OnAfterReadByte once per byte read and
 * hands a single job to sendRawJobs. finish stores that result and either fires OnAfterPrint or
 * goes through fail. fail stores the text and then calls the given event or, when DefaultMessage
 * is set, shows an error message.
 */
#include "core/textreport/print/tranprn.h"

#include "platform/dialogs.h"

#include <QFile>

namespace core {

TTranPrn::TTranPrn(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TranPrn1"));
}

bool TTranPrn::fail(const Event &event, const QString &text)
{
    m_lastError = text;
    if (event)
        event(this);
    else if (DefaultMessage)
        nvx::dialogs().message(nvx::MsgKind::Error, text);
    return false;
}

bool TTranPrn::PrintFile()
{
    m_lastError.clear();
    m_jobId = 0;
    m_lastResult = nvx::SpoolResult();
    if (OnBeforePrint)
        OnBeforePrint(this);
    // The file is read here; the spooler is spoken to off this thread, within the answer time.
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(OnOpenFileError, QStringLiteral("Error:OpenFile!"));
    const QByteArray bytes = file.readAll();
    file.close();
    if (OnAfterReadByte)
        for (qsizetype i = 0; i < bytes.size(); ++i)
            OnAfterReadByte(this);
    nvx::SpoolJob job;
    job.printer = PrinterName;
    job.title = DocumentName.isEmpty() ? FileName : DocumentName;
    job.data = bytes;
    // When the answer list is empty, value(0) gives a default-constructed SpoolResult, which
    // finish then reports.
    return finish(nvx::sendRawJobs({job}).value(0));
}

bool TTranPrn::finish(const nvx::SpoolResult &r)
{
    m_lastError.clear();
    m_lastResult = r;
    m_jobId = r.jobId;
    switch (r.status) {
    case nvx::SpoolResult::Sent:
        if (OnAfterPrint)
            OnAfterPrint(this);
        return true;
    case nvx::SpoolResult::NoPrinter:
        return fail(OnOpenPrinterError, QStringLiteral("Error:OpenPrinter!"));
    case nvx::SpoolResult::Stopped:
    case nvx::SpoolResult::NotAccepting:
    case nvx::SpoolResult::StartFailed:
        return fail(OnStartDocPrinterError, QStringLiteral("Error:StartDocPrinter!"));
    case nvx::SpoolResult::WriteFailed:
        return fail(OnWritePrinterError, QStringLiteral("Error:WritePrinter!"));
    case nvx::SpoolResult::NoAnswer:
        // NoAnswer falls through to the job id. A job id above 0 is reported as a write error, and
        // anything else as an open-printer error.
        break;
    }
    return r.jobId > 0 ? fail(OnWritePrinterError, QStringLiteral("Error:WritePrinter!"))
                       : fail(OnOpenPrinterError, QStringLiteral("Error:OpenPrinter!"));
}

} // namespace core
