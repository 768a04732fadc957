#pragma once
// One conversation with the spooler on the calling thread: its own connection, whose every wait
// for an answer asks the caller whether to go on waiting.
#include "platform/print/spooler.h"

#include <functional>

typedef struct _http_s http_t;

namespace nvx::detail {

struct SpoolerQueue {
    QString name;
    bool stopped = false;
    bool accepting = true;
    bool isDefault = false;
};

class SpoolerSession
{
public:
    // keepWaiting is asked whenever the spooler is slow to answer; false gives up.
    explicit SpoolerSession(std::function<bool()> keepWaiting);
    ~SpoolerSession();
    SpoolerSession(const SpoolerSession &) = delete;
    SpoolerSession &operator=(const SpoolerSession &) = delete;

    // The queues with their states, read once per session. False when the spooler did not
    // answer in time; a spooler that cannot be reached has no queues.
    bool readQueues(QList<SpoolerQueue> &queues);
    SpoolResult send(const SpoolJob &job);
    // Cancels a job that was made after its sender gave up waiting.
    void cancel(const QString &printer, int jobId);
    bool gaveUp() const { return m_gaveUp; }

    static qint64 clockNs();

private:
    bool connect();
    bool stillWanted();
    const SpoolerQueue *pick(const SpoolJob &job) const;
    SpoolResult failed(SpoolResult r, SpoolResult::Status status);

    std::function<bool()> m_keepWaiting;
    http_t *m_http = nullptr;
    bool m_connectFailed = false;
    bool m_gaveUp = false;
    bool m_queuesRead = false;
    QList<SpoolerQueue> m_queues;
};

} // namespace nvx::detail
