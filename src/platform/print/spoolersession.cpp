#include "platform/print/spoolersession.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace nvx::detail {

namespace {

// How often a slow answer is put to keepWaiting. libcups also makes it the socket's own timeout,
// after which some reads fail without asking, so it stays well above what a working spooler
// takes to answer; the caller's own wait ends on time whatever this is.
constexpr double kPollSeconds = 2.0;
constexpr int kConnectMs = 2000;

QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

qint64 SpoolerSession::clockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SpoolerSession::SpoolerSession(std::function<bool()> keepWaiting)
    : m_keepWaiting(std::move(keepWaiting))
{
}

SpoolerSession::~SpoolerSession()
{
    if (m_http)
        httpClose(m_http);
}

bool SpoolerSession::connect()
{
    if (m_http)
        return true;
    if (m_connectFailed)
        return false;
    // A thread's libcups settings start from the environment, so CUPS_SERVER holds here too.
    int cancel = 0;
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, &cancel);
    if (!m_http) {
        m_connectFailed = true;
        return false;
    }
    httpSetTimeout(m_http, kPollSeconds, [](http_t *, void *data) {
        auto *self = static_cast<SpoolerSession *>(data);
        if (!self->m_gaveUp && !self->m_keepWaiting())
            self->m_gaveUp = true;
        return self->m_gaveUp ? 0 : 1;
    }, this);
    return true;
}

bool SpoolerSession::readQueues(QList<SpoolerQueue> &queues)
{
    if (m_queuesRead) {
        queues = m_queues;
        return true;
    }
    if (!connect()) {
        m_queuesRead = true; // no spooler: no queues
        queues.clear();
        return true;
    }
    // Only what the choice of a queue needs: one short answer for all queues.
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char *const wanted[] = {"printer-name", "printer-state", "printer-is-accepting-jobs", "printer-type"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t *answer = cupsDoRequest(m_http, request, "/");
    if (m_gaveUp || (!answer && cupsLastError() > IPP_STATUS_OK_CONFLICTING)) {
        ippDelete(answer);
        // No printers at all is an answer too.
        if (!m_gaveUp && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
            m_queuesRead = true;
            queues.clear();
            return true;
        }
        return false;
    }
    SpoolerQueue q;
    auto flush = [&] {
        if (!q.name.isEmpty())
            m_queues.append(q);
        q = SpoolerQueue();
    };
    for (ipp_attribute_t *a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char *name = ippGetName(a);
        if (!name) { // the next printer's group begins
            flush();
            continue;
        }
        if (!strcmp(name, "printer-name"))
            q.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (!strcmp(name, "printer-state"))
            q.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        else if (!strcmp(name, "printer-is-accepting-jobs"))
            q.accepting = ippGetBoolean(a, 0) != 0;
        else if (!strcmp(name, "printer-type"))
            q.isDefault = (ippGetInteger(a, 0) & CUPS_PRINTER_DEFAULT) != 0;
    }
    flush();
    ippDelete(answer);
    // In the order the printer list shows them, which "the last that contains it" relies on.
    std::sort(m_queues.begin(), m_queues.end(), [](const SpoolerQueue &a, const SpoolerQueue &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    m_queuesRead = true;
    queues = m_queues;
    return true;
}

const SpoolerQueue *SpoolerSession::pick(const SpoolJob &job) const
{
    for (const SpoolerQueue &q : m_queues)
        if (q.name == job.printer)
            return &q;
    if (job.exactName || job.printer.isEmpty())
        return nullptr;
    for (qsizetype i = m_queues.size() - 1; i >= 0; --i)
        if (m_queues.at(i).name.contains(job.printer))
            return &m_queues.at(i);
    return nullptr;
}

// The caller may have stopped waiting while the spooler was slow, between two polls of its
// answers: a job made then would print beside the one sent again.
bool SpoolerSession::stillWanted()
{
    if (!m_gaveUp && !m_keepWaiting())
        m_gaveUp = true;
    return !m_gaveUp;
}

SpoolResult SpoolerSession::failed(SpoolResult r, SpoolResult::Status status)
{
    r.status = m_gaveUp ? SpoolResult::NoAnswer : status;
    if (r.error.isEmpty())
        r.error = cupsError();
    r.endedNs = clockNs();
    return r;
}

SpoolResult SpoolerSession::send(const SpoolJob &job)
{
    SpoolResult r;
    r.startedNs = clockNs();
    QList<SpoolerQueue> queues;
    if (!readQueues(queues))
        return failed(r, SpoolResult::NoAnswer);
    for (const SpoolerQueue &q : std::as_const(queues)) {
        r.queues << q.name;
        if (q.isDefault)
            r.defaultQueue = q.name;
    }
    const SpoolerQueue *queue = pick(job);
    if (!queue) {
        r.error = QStringLiteral("printer not found: ") + job.printer;
        return failed(r, SpoolResult::NoPrinter);
    }
    r.printer = queue->name;
    // A stopped queue would keep the job and print nothing: the order would look sent.
    if (queue->stopped) {
        r.error = QStringLiteral("printer stopped: ") + r.printer;
        return failed(r, SpoolResult::Stopped);
    }
    if (!queue->accepting) {
        r.error = QStringLiteral("printer not accepting jobs: ") + r.printer;
        return failed(r, SpoolResult::NotAccepting);
    }
    if (!stillWanted())
        return failed(r, SpoolResult::NoAnswer);
    const QByteArray name = r.printer.toUtf8();
    const QByteArray title = job.title.toUtf8();
    r.jobId = cupsCreateJob(m_http, name.constData(), title.constData(), 0, nullptr);
    if (r.jobId <= 0) {
        r.jobId = 0;
        return failed(r, SpoolResult::StartFailed);
    }
    // A job without its document prints nothing, so one made too late is cancelled safely.
    if (!stillWanted()) {
        const SpoolResult f = failed(r, SpoolResult::NoAnswer);
        cancel(r.printer, r.jobId);
        return f;
    }
    if (cupsStartDocument(m_http, name.constData(), r.jobId, title.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        const SpoolResult f = failed(r, SpoolResult::StartFailed);
        cancel(r.printer, r.jobId);
        return f;
    }
    if (!job.data.isEmpty()
        && cupsWriteRequestData(m_http, job.data.constData(), size_t(job.data.size())) != HTTP_STATUS_CONTINUE) {
        const SpoolResult f = failed(r, SpoolResult::WriteFailed);
        cupsFinishDocument(m_http, name.constData());
        cancel(r.printer, r.jobId);
        return f;
    }
    if (cupsFinishDocument(m_http, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE || m_gaveUp) {
        const SpoolResult f = failed(r, SpoolResult::WriteFailed);
        cancel(r.printer, r.jobId);
        return f;
    }
    r.status = SpoolResult::Sent;
    r.endedNs = clockNs();
    return r;
}

void SpoolerSession::cancel(const QString &printer, int jobId)
{
    if (jobId <= 0)
        return;
    if (!m_gaveUp && m_http) {
        cupsCancelJob2(m_http, printer.toUtf8().constData(), jobId, 0);
        return;
    }
    // The connection gave up: a fresh one, with its own patience, so a job the spooler makes
    // late is not printed as well as sent again.
    const qint64 until = clockNs() + qint64(60) * 1000 * 1000 * 1000;
    SpoolerSession late([until] { return clockNs() < until; });
    if (late.connect())
        cupsCancelJob2(late.m_http, printer.toUtf8().constData(), jobId, 0);
}

} // namespace nvx::detail
