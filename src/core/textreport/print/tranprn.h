#pragma once
// The raw printer writer: sends a file unchanged to a named printer as one spooler job.
#include "platform/print/spooler.h"

#include <QObject>
#include <QString>

#include <functional>

namespace core {

class TTranPrn : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void(TTranPrn *)>;

    explicit TTranPrn(QObject *parent = nullptr);

    QString FileName;
    QString PrinterName;
    QString DocumentName;       // empty: the file name
    bool DefaultMessage = true; // show error texts when no error event is assigned

    Event OnBeforePrint;
    Event OnAfterPrint;
    Event OnAfterReadByte;
    Event OnOpenPrinterError;
    Event OnOpenFileError;
    Event OnStartDocPrinterError;
    Event OnWritePrinterError;

    // True when the whole file reached the spooler. The spooler is asked off the GUI thread and
    // waited for at most its answer time; meanwhile the screen paints and takes no input. A
    // printer that is stopped or refuses jobs fails at the start of the document.
    bool PrintFile();
    // Reports a job sent by others (several printers at once) as PrintFile reports its own:
    // the events and messages of a failure; true when it was sent.
    bool finish(const nvx::SpoolResult &result);
    // The error text of the last failure ("" after a success).
    QString lastError() const { return m_lastError; }
    int lastJobId() const { return m_jobId; }
    const nvx::SpoolResult &lastResult() const { return m_lastResult; }

private:
    bool fail(const Event &event, const QString &text);

    QString m_lastError;
    int m_jobId = 0;
    nvx::SpoolResult m_lastResult;
};

} // namespace core
