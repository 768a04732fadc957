#pragma once
// Raw print jobs on the spooler (CUPS): the bytes reach the printer unchanged. Jobs are sent off
// the calling thread, each printer's one after another and different printers at the same time,
// and the caller waits a bounded time for the spooler's answers: a spooler that does not answer
// never holds the touch screen.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace nvx {

// One raw document for a spooler queue.
struct SpoolJob {
    QString printer;
    // false: the queue of exactly that name, else the last queue whose name contains it (the
    // printer choice of raw printing).
    bool exactName = true;
    QString title;
    QByteArray data;
};

struct SpoolResult {
    enum Status {
        Sent,         // the document reached the spooler
        NoPrinter,    // no queue of that name (queues lists what there is)
        Stopped,      // the queue is stopped: it would keep the job and print nothing
        NotAccepting, // the queue refuses new jobs
        StartFailed,  // the job could not be created or its document started
        WriteFailed,  // the document could not be written or ended
        NoAnswer,     // the spooler did not answer in time
    };
    Status status = NoAnswer;
    QString printer;    // the queue the name led to
    QStringList queues; // the spooler's queues, when they were read
    QString defaultQueue;
    int jobId = 0;
    QString error;      // the spooler's own text
    // When the job's requests began and ended, on one monotonic clock (nanoseconds).
    qint64 startedNs = 0;
    qint64 endedNs = 0;
    bool sent() const { return status == Sent; }
};

// How long a caller waits for the spooler's answers: 10 seconds. Tests may shorten it.
int spoolerAnswerTimeoutMs();
void setSpoolerAnswerTimeoutMs(int ms);

// Sends the jobs and returns one result per job, in their order. Waits at most the answer
// timeout for all of them together; a job not answered by then counts as not sent (and is
// cancelled when the spooler still makes it). While it waits on the GUI thread the screen keeps
// painting and user input is dropped, so no second touch runs inside the first.
QList<SpoolResult> sendRawJobs(const QList<SpoolJob> &jobs);

// The spooler's queues (instances left out) and its default, read off the calling thread within
// the answer timeout; false when the spooler did not answer.
bool readSpoolerQueues(QStringList &queues, QString *defaultQueue = nullptr);

// Sees the results of every conversation with the spooler, on the thread that waited for it
// (benchmarks and tests: when the spooler's share of a touch began and ended). Reading the queues
// reports one result without a printer. Returns the previous observer.
using SpoolObserver = std::function<void(const QList<SpoolResult> &)>;
SpoolObserver setSpoolObserver(SpoolObserver observer);

} // namespace nvx
