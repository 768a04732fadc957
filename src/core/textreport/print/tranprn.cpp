#include "core/textreport/print/tranprn.h"

#include "platform/dialogs.h"
#include "platform/print/spooler.h"

#include <QCoreApplication>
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
    if (OnBeforePrint)
        OnBeforePrint(this);
    nvx::RawPrintJob job(PrinterName);
    if (!job.open())
        return fail(OnOpenPrinterError, QStringLiteral("Error:OpenPrinter!"));
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(OnOpenFileError, QStringLiteral("Error:OpenFile!"));
    if (!job.start(DocumentName.isEmpty() ? FileName : DocumentName))
        return fail(OnStartDocPrinterError, QStringLiteral("Error:StartDocPrinter!"));
    m_jobId = job.jobId();
    // Sent in blocks: one spooler request per byte would cost more than the printing itself.
    char block[8192];
    for (;;) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        const qint64 n = file.read(block, sizeof block);
        if (n == 0)
            break;
        if (OnAfterReadByte)
            for (qint64 i = 0; i < n; ++i)
                OnAfterReadByte(this);
        if (n < 0 || !job.write(block, n)) {
            job.cancel();
            return fail(OnWritePrinterError, QStringLiteral("Error:WritePrinter!"));
        }
    }
    file.close();
    if (!job.finish())
        return fail(OnWritePrinterError, QStringLiteral("Error:EndDocPrinter!"));
    if (OnAfterPrint)
        OnAfterPrint(this);
    return true;
}

} // namespace core
