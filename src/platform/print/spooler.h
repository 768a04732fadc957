#pragma once
// A raw print job on the spooler (CUPS): the bytes reach the printer unchanged.
#include <QString>

namespace nvx {

class RawPrintJob
{
public:
    explicit RawPrintJob(const QString &printer);
    ~RawPrintJob(); // cancels a job that was started and not finished
    RawPrintJob(const RawPrintJob &) = delete;
    RawPrintJob &operator=(const RawPrintJob &) = delete;

    // The steps in order; each returns false on failure and leaves the reason in errorText().
    bool open();                                // the printer exists
    bool start(const QString &documentName);    // job created, raw document started
    bool write(const char *data, qint64 size);
    bool finish();                              // document ended, job queued for printing
    void cancel();

    int jobId() const { return m_job; }
    QString errorText() const { return m_error; }

private:
    QByteArray m_printer;
    int m_job = 0;
    bool m_started = false;
    QString m_error;
};

} // namespace nvx
