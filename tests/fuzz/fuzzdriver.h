#pragma once
// The mutation loop every fuzz driver shares. A driver hands one reader of outside input to
// fuzz::run; the loop feeds it its seed files as they are, then mutants of them made by a
// pseudo-random generator started from a fixed seed, so a run is the same on every machine
// and a fault found once is found again. A mutant whose outcome (what the driver returns:
// a result's shape, a refusal's kind) was not seen before joins the pool others are made from.
//
// A fault is anything the reader must never do: a sanitizer report, a crash, an exception
// the driver does not expect, an input that takes more processor time than the limit (the
// reader's own time, so a busy machine does not count). The loop then
// writes the input to a file named after the driver and its hash, says so, and fails.
//
//   fuzz_<name> [-runs N] [-seed S] [-max_len BYTES] [-timeout_ms MS] [-out DIR] SEEDS...
//
// SEEDS are files or folders of files; with -runs 0 only the seeds themselves run (the way to
// replay an input that was written out).
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace nvx {
class ScriptedDialogs;
}

namespace fuzz {

struct Driver {
    const char *name;
    // One input; returns its outcome in a few words. Refusals the reader documents are caught
    // here and give an outcome; anything that escapes is a fault.
    std::function<QString(const QByteArray &input)> run;
    // Words of the input's language the mutator inserts.
    QList<QByteArray> dictionary;
};

// A refusal in a few words for the outcome: the reason after the message's last ": " without
// its quoted names and its digits, so inputs differing only in those share it (a replay gives
// the whole message).
QString outcomeOf(const QString &message);

// The input as text (UTF-8, as the files are written).
inline QString text(const QByteArray &input)
{
    return QString::fromUtf8(input);
}

// The input written to a file of that name in a folder of the run's own, for readers that take
// a path; its path.
QString asFile(const QByteArray &input, const QString &name);

// The dialogs of the run: messages are kept (cleared before each input), questions get their
// default answers. Installed on the first call.
nvx::ScriptedDialogs &dialogs();

int run(const Driver &driver);

// Each driver's own file defines it; the shared main() runs it under a QApplication.
Driver driver();

} // namespace fuzz
