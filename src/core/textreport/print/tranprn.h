#pragma once
// The raw printer writer: sends a file unchanged to a named printer as one spooler job.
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

    // True when the whole file reached the spooler. Pending events are processed while the
    // file is sent, so the interface stays live.
    bool PrintFile();
    // The error text of the last failure ("" after a success).
    QString lastError() const { return m_lastError; }
    int lastJobId() const { return m_jobId; }

private:
    bool fail(const Event &event, const QString &text);

    QString m_lastError;
    int m_jobId = 0;
};

} // namespace core
