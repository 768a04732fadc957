/*
 * Sends several raw printouts with one spooler call and returns one result per printout, in the
 * input order. Each printout is written to its own spool file, which is kept until the sending is
 * done. Its job goes into the batch, and sentIndex records which printout it came from. Answers
 * that name no known queue get a printer choice and are sent again one at a time.
 */
#include "core/textreport/print/rawbatch.h"

#include "core/textreport/print/rawprint.h"
#include "core/textreport/print/spoolfile.h"
#include "core/textreport/print/tranprn.h"
#include "platform/print/spooler.h"

#include <memory>

namespace core {

namespace {

RawPrintoutResult resultOf(const nvx::SpoolResult &r)
{
    // DefaultMessage is switched off because the batch returns failure texts instead of showing
    // them.
    TTranPrn writer;
    writer.DefaultMessage = false;
    RawPrintoutResult out;
    out.sent = writer.finish(r);
    out.error = writer.lastError();
    out.printer = r.printer;
    return out;
}

} // namespace

QList<RawPrintoutResult> SendRawPrintouts(const QList<RawPrintout> &printouts)
{
    // Each printout keeps its spool file until it has been sent, as a single printout does.
    std::vector<std::unique_ptr<SpoolFile>> spools;
    QList<nvx::SpoolJob> jobs;
    // Every result starts as not sent; a printout whose spool file cannot be written keeps
    // "Error:OpenFile!" and is not put in the batch.
    QList<RawPrintoutResult> results(printouts.size());
    // sentIndex maps the position of a job in the batch back to its printout, since failed spool
    // writes leave gaps.
    QList<qsizetype> sentIndex;
    for (qsizetype i = 0; i < printouts.size(); ++i) {
        auto spool = std::make_unique<SpoolFile>();
        if (!spool->write(printouts.at(i).bytes)) {
            results[i].error = QStringLiteral("Error:OpenFile!");
            continue;
        }
        nvx::SpoolJob job;
        job.printer = printouts.at(i).printerName;
        job.exactName = false;
        job.title = printouts.at(i).title.isEmpty() ? spool->path() : printouts.at(i).title;
        job.data = printouts.at(i).bytes;
        jobs << job;
        sentIndex << i;
        // The spool objects live until the function returns, so their files exist while the jobs
        // are sent.
        spools.push_back(std::move(spool));
    }
    // The answers are matched to jobs by position through sentIndex.
    const QList<nvx::SpoolResult> answers = nvx::sendRawJobs(jobs);
    for (qsizetype k = 0; k < answers.size(); ++k) {
        const nvx::SpoolResult &a = answers.at(k);
        const qsizetype i = sentIndex.at(k);
        // Any status other than NoPrinter is final, and so is NoPrinter with no queue list to
        // choose from.
        if (a.status != nvx::SpoolResult::NoPrinter || a.queues.isEmpty()) {
            results[i] = resultOf(a);
            continue;
        }
        // No queue of that name: the user picks one, as for a single printout.
        const QString chosen = chooseDosPrinter(a.queues, a.defaultQueue);
        if (chosen.isEmpty())
            continue; // cancelled: not sent, nothing to say
        nvx::SpoolJob again = jobs.at(k);
        again.printer = chosen;
        // The resend uses the chosen queue's exact name; value(0) yields a default result if the
        // spooler returns no answer.
        again.exactName = true;
        results[i] = resultOf(nvx::sendRawJobs({again}).value(0));
    }
    return results;
}

} // namespace core
