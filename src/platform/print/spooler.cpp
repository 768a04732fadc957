/*
 * Sends raw jobs and reads the spooler's queues on detached threads, each with its own
 * SpoolerSession, while the calling thread waits on a BusyWait bounded by the answer timeout. A
 * shared record (Batch, or Read for the queues) holds the results, a pending count and an
 * abandoned flag. The worker fills it under the waiter's mutex and wakes the waiter. The waiter
 * sets abandoned under that mutex before copying the results out. Each session's keepWaiting turns
 * false once the record is abandoned or its deadline passes, so slow workers give up, and jobs the
 * spooler still made are cancelled. Every finished wait reports its results to the observer set
 * with setSpoolObserver.
 */
#include "platform/print/spooler.h"

#include "platform/busywait.h"
#include "platform/print/spoolersession.h"

#include <QDeadlineTimer>
#include <QHash>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace nvx {

namespace {

// Read and written by different threads without a lock, hence atomic; each wait copies it into its
// own deadline.
std::atomic<int> g_answerMs{10000};

SpoolObserver &observer()
{
    // Built on first use and empty until setSpoolObserver installs one.
    static SpoolObserver o;
    return o;
}

void observe(const QList<SpoolResult> &results)
{
    // An empty std::function tests false, so nothing is called until an observer is set.
    if (observer())
        observer()(results);
}

// What the waiter and the sending threads share; it outlives whichever leaves last.
struct Batch {
    BusyWait waiter;
    QList<SpoolResult> results; // under waiter.mutex()
    int pending = 0;            // under waiter.mutex()
    // Read by the sending threads without the mutex; once true, their keepWaiting fails and late
    // jobs get cancelled.
    std::atomic<bool> abandoned{false};
    // One deadline bounds both the caller's wait and every session's keepWaiting in the batch.
    QDeadlineTimer deadline;

    bool keepWaiting() const { return !abandoned && !deadline.hasExpired(); }
    // Stores the result at the job's own index, so the results keep the jobs' order whichever
    // thread ends first. The count and the wake change under the mutex the waiter's predicate
    // reads.
    void finish(qsizetype index, const SpoolResult &r)
    {
        std::lock_guard lock(waiter.mutex());
        results[index] = r;
        --pending;
        waiter.wake();
    }
};

// Runs on a detached thread with one session for the printer, so the queue list is read once per
// group. The shared_ptr keeps Batch alive after sendRawJobs has returned.
void sendGroup(const std::shared_ptr<Batch> &batch, const QList<qsizetype> &indexes, const QList<SpoolJob> &jobs)
{
    detail::SpoolerSession session([batch] { return batch->keepWaiting(); });
    for (qsizetype i : indexes) {
        SpoolResult r = session.send(jobs.at(i));
        // Nobody takes this result any more: a job the spooler still made is not left to print
        // beside the one that will be sent again.
        if (batch->abandoned && r.sent())
            session.cancel(r.printer, r.jobId);
        batch->finish(i, r);
    }
}

} // namespace

SpoolObserver setSpoolObserver(SpoolObserver o)
{
    return std::exchange(observer(), std::move(o));
}

int spoolerAnswerTimeoutMs()
{
    return g_answerMs;
}

void setSpoolerAnswerTimeoutMs(int ms)
{
    // Zero or negative values fall back to the 10000 ms default.
    g_answerMs = ms > 0 ? ms : 10000;
}

QList<SpoolResult> sendRawJobs(const QList<SpoolJob> &jobs)
{
    if (jobs.isEmpty())
        return {};
    // Shared because the detached threads may still write into it after the caller has stopped
    // waiting.
    auto batch = std::make_shared<Batch>();
    batch->results.resize(jobs.size());
    batch->pending = int(jobs.size());
    batch->deadline = QDeadlineTimer(g_answerMs);
    // One thread per printer: its jobs in their order, other printers at the same time.
    QList<QString> printers;
    // printers keeps first-seen order. For example, jobs for A, B, A give printers [A, B] and
    // groups A:[0,2], B:[1].
    QHash<QString, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        if (!groups.contains(jobs.at(i).printer))
            printers << jobs.at(i).printer;
        groups[jobs.at(i).printer] << i;
    }
    for (const QString &p : std::as_const(printers))
        std::thread(sendGroup, batch, groups.value(p), jobs).detach();
    // Ends when every job has finished or the deadline passes, whichever comes first.
    batch->waiter.wait([&] { return batch->pending == 0; }, batch->deadline);
    QList<SpoolResult> out;
    {
        std::lock_guard lock(batch->waiter.mutex());
        // Set under the same mutex finish() takes, so the copy below sees each result either fully
        // written or not at all.
        batch->abandoned = true;
        out = batch->results;
    }
    for (SpoolResult &r : out)
        if (r.startedNs == 0 && r.status == SpoolResult::NoAnswer)
            r.error = QStringLiteral("the spooler did not answer");
    observe(out);
    return out;
}

bool readSpoolerQueues(QStringList &queues, QString *defaultQueue)
{
    struct Read {
        BusyWait waiter;
        bool done = false; // under waiter.mutex()
        bool answered = false;
        QList<detail::SpoolerQueue> queues;
        std::atomic<bool> abandoned{false};
        QDeadlineTimer deadline;
    };
    auto read = std::make_shared<Read>();
    read->deadline = QDeadlineTimer(g_answerMs);
    // Times this read for the observer; it names no printer.
    SpoolResult seen;
    seen.startedNs = detail::SpoolerSession::clockNs();
    std::thread([read] {
        detail::SpoolerSession session([read] { return !read->abandoned && !read->deadline.hasExpired(); });
        QList<detail::SpoolerQueue> q;
        const bool answered = session.readQueues(q);
        std::lock_guard lock(read->waiter.mutex());
        read->answered = answered;
        read->queues = q;
        read->done = true;
        read->waiter.wake();
    }).detach();
    read->waiter.wait([&] { return read->done; }, read->deadline);
    bool answered = false;
    QList<detail::SpoolerQueue> found;
    {
        std::lock_guard lock(read->waiter.mutex());
        read->abandoned = true;
        // done is needed because the wait may have ended at the deadline before the worker stored
        // anything.
        answered = read->done && read->answered;
        found = read->queues;
    }
    seen.endedNs = detail::SpoolerSession::clockNs();
    seen.status = answered ? SpoolResult::Sent : SpoolResult::NoAnswer;
    observe({seen});
    // On no answer, queues and *defaultQueue are left as they were.
    if (!answered)
        return false;
    queues.clear();
    for (const detail::SpoolerQueue &q : std::as_const(found)) {
        queues << q.name;
        // *defaultQueue is written only when some queue is flagged default; otherwise it keeps the
        // caller's value.
        if (q.isDefault && defaultQueue)
            *defaultQueue = q.name;
    }
    return true;
}

} // namespace nvx
