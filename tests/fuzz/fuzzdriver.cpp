#include "fuzzdriver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "platform/scripteddialogs.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>

// A reader must never ask for gigabytes: past this one allocation the sanitizer reports, and
// the input is written out like any other fault.
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=1024:allocator_may_return_null=0";
}

// The undefined-behaviour checks live in a runtime of their own, which knows no death callback:
// they end by abort(), whose handler writes the input.
extern "C" const char *__ubsan_default_options()
{
    return "abort_on_error=1:print_stacktrace=1";
}
#endif

namespace fuzz {

namespace {

constexpr int kMostKept = 1024; // mutants kept for their new outcomes

struct Options {
    qint64 runs = 1000;
    quint64 seed = 1;
    int maxLen = 64 * 1024;
    int timeoutMs = 2000;
    QString out = QStringLiteral(".");
    QStringList seeds;
};

// ---- the input being run, for the reports of a crash or a run past the time limit ----

std::mutex g_lock;                  // held while the input is switched
const char *volatile g_data = nullptr;
volatile std::size_t g_size = 0;
std::atomic<qint64> g_startedMs{-1};
char g_outPath[4096];               // folder and driver's name, set once
bool g_replay = false;              // seeds only: outcomes in full

quint64 fnv(const char *data, std::size_t size)
{
    quint64 h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ quint8(data[i])) * 1099511628211ull;
    return h;
}

// Writes the running input beside the others; only calls that are safe in a signal handler.
void writeInput(const char *why)
{
    const char *data = g_data;
    const std::size_t size = g_size;
    if (!data)
        return;
    char path[4200];
    std::snprintf(path, sizeof path, "%s-%016llx.input", g_outPath, static_cast<unsigned long long>(fnv(data, size)));
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::close(fd);
    }
    char line[4400];
    const int n = std::snprintf(line, sizeof line, "\n== fuzz: %s; the input (%zu bytes) is in %s\n", why, size, path);
    if (n > 0)
        (void)!::write(2, line, std::size_t(n));
}

#if defined(__SANITIZE_ADDRESS__)
void onDeath()
{
    writeInput("the reader died");
}
#endif

void onSignal(int sig)
{
    writeInput(sig == SIGABRT ? "the reader aborted" : "the reader crashed");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installCrashReports()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports crashes itself and calls back before it ends the process.
    __sanitizer_set_death_callback(onDeath);
    const int caught[] = {SIGABRT};
#else
    // A stack overflow needs a stack of its own to be reported on.
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    const int caught[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif
    for (const int sig : caught) {
        struct sigaction sa{};
        sa.sa_handler = onSignal;
        sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
}

// The time the reader's thread has run, not the wall clock: a machine busy with other work
// must not make an input look slow.
clockid_t g_readerClock = CLOCK_MONOTONIC;

qint64 nowMs()
{
    timespec ts{};
    clock_gettime(g_readerClock, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Ends the process when one input runs past the limit (in time of its own): a reader that
// takes that long on a small input takes far longer on a large one.
void startWatchdog(int timeoutMs)
{
    std::thread([timeoutMs] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::lock_guard<std::mutex> guard(g_lock);
            const qint64 started = g_startedMs.load();
            if (started >= 0 && nowMs() - started > timeoutMs) {
                char why[96];
                std::snprintf(why, sizeof why, "one input took more than %d ms of processor time", timeoutMs);
                writeInput(why);
                std::_Exit(1);
            }
        }
    }).detach();
}

// ---- mutations ----

const char *const kNumbers[] = {"0", "-1", "1", "255", "256", "65535", "65536", "2147483647", "-2147483648",
                                "2147483648", "4294967295", "4294967296", "9223372036854775807",
                                "-9223372036854775808", "9223372036854775808", "99999999999", "999999999",
                                "1e308", "1e-308", "0.5", "-0.0", "3037000500", "1000000"};
const char kChars[] = "()[]{}<>'\"%#:;,.=+-*/\\_ \t\r\n0123456789aZiIı";

class Mutator
{
public:
    Mutator(quint64 seed, const QList<QByteArray> &dictionary) : m_rng(seed), m_dictionary(dictionary) {}

    QByteArray mutate(QByteArray s, const QList<QByteArray> &pool)
    {
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i)
            once(s, pool);
        return s;
    }

private:
    int below(int n) { return n <= 1 ? 0 : int(m_rng() % quint64(n)); }
    int at(const QByteArray &s) { return below(int(s.size()) + 1); }
    char anyChar() { return kChars[below(int(sizeof kChars) - 1)]; }

    void once(QByteArray &s, const QList<QByteArray> &pool)
    {
        switch (below(11)) {
        case 0: // a bit
            if (!s.isEmpty())
                s[below(int(s.size()))] ^= char(1 << below(8));
            break;
        case 1: // a character of the grammars
            if (!s.isEmpty())
                s[below(int(s.size()))] = anyChar();
            break;
        case 2:
            s.insert(at(s), anyChar());
            break;
        case 3: // a piece taken away
            if (!s.isEmpty()) {
                const int from = below(int(s.size()));
                s.remove(from, 1 + below(qMin<int>(16, int(s.size()) - from)));
            }
            break;
        case 4: { // a piece copied elsewhere
            if (s.isEmpty())
                break;
            const int from = below(int(s.size()));
            const QByteArray piece = s.mid(from, 1 + below(32));
            s.insert(at(s), piece);
            break;
        }
        case 5: { // a short piece repeated: nesting, long runs
            if (s.isEmpty())
                break;
            const int from = below(int(s.size()));
            const QByteArray piece = s.mid(from, 1 + below(8));
            s.insert(from, piece.repeated(1 << below(13)));
            break;
        }
        case 6:
        case 7: // a word of the language
            if (!m_dictionary.isEmpty())
                s.insert(at(s), m_dictionary.at(below(int(m_dictionary.size()))));
            break;
        case 8: // a number in place of digits, or anywhere
            replaceNumber(s);
            break;
        case 9: { // the start of this one and the end of another
            const QByteArray &other = pool.at(below(int(pool.size())));
            s = s.left(at(s)) + other.mid(below(int(other.size()) + 1));
            break;
        }
        default: { // the dictionary's word repeated
            if (m_dictionary.isEmpty())
                break;
            const QByteArray &w = m_dictionary.at(below(int(m_dictionary.size())));
            s.insert(at(s), w.repeated(1 << below(11)));
            break;
        }
        }
    }

    void replaceNumber(QByteArray &s)
    {
        const QByteArray n(kNumbers[below(int(std::size(kNumbers)))]);
        int from = at(s);
        while (from < s.size() && !std::isdigit(quint8(s.at(from))))
            ++from;
        int to = from;
        while (to < s.size() && std::isdigit(quint8(s.at(to))))
            ++to;
        s.replace(from, to - from, n);
    }

    std::mt19937_64 m_rng;
    QList<QByteArray> m_dictionary;
};

// ---- the loop ----

bool parseOptions(const QStringList &args, Options &o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const auto value = [&]() -> QString { return i + 1 < args.size() ? args.at(++i) : QString(); };
        bool ok = true;
        if (a == QLatin1String("-runs"))
            o.runs = value().toLongLong(&ok);
        else if (a == QLatin1String("-seed"))
            o.seed = value().toULongLong(&ok);
        else if (a == QLatin1String("-max_len"))
            o.maxLen = value().toInt(&ok);
        else if (a == QLatin1String("-timeout_ms"))
            o.timeoutMs = value().toInt(&ok);
        else if (a == QLatin1String("-out"))
            o.out = value();
        else if (a.startsWith(QLatin1Char('-')))
            ok = false;
        else
            o.seeds << a;
        if (!ok) {
            std::fprintf(stderr, "usage: %s [-runs N] [-seed S] [-max_len BYTES] [-timeout_ms MS] [-out DIR] SEEDS...\n",
                         qPrintable(args.first()));
            return false;
        }
    }
    return true;
}

QList<QByteArray> readSeeds(const QStringList &paths)
{
    QList<QByteArray> out;
    for (const QString &p : paths) {
        QStringList files;
        if (QFileInfo(p).isDir()) {
            for (const QString &f : QDir(p).entryList(QDir::Files, QDir::Name))
                files << QDir(p).filePath(f);
        } else {
            files << p;
        }
        for (const QString &f : std::as_const(files)) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly))
                out << file.readAll();
            else
                std::fprintf(stderr, "fuzz: cannot read %s\n", qPrintable(f));
        }
    }
    return out;
}

// One input through the reader; false after a fault (reported).
bool execute(const Driver &driver, const QByteArray &input, QString *outcome)
{
    dialogs().clear();
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_data = input.constData();
        g_size = std::size_t(input.size());
        g_startedMs = nowMs();
    }
    bool ok = true;
    try {
        *outcome = driver.run(input);
    } catch (const std::exception &e) {
        writeInput((QByteArray("an exception escaped: ") + e.what()).left(200).constData());
        ok = false;
    } catch (...) {
        writeInput("an unknown exception escaped");
        ok = false;
    }
    const std::lock_guard<std::mutex> guard(g_lock);
    g_startedMs = -1;
    g_data = nullptr;
    return ok;
}

} // namespace

QString asFile(const QByteArray &input, const QString &name)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(input);
    return path;
}

nvx::ScriptedDialogs &dialogs()
{
    static const auto installed = [] {
        auto d = std::make_shared<nvx::ScriptedDialogs>();
        nvx::setDialogs(d);
        return d;
    }();
    return *installed;
}

QString outcomeOf(const QString &message)
{
    if (g_replay)
        return message;
    const qsizetype colon = message.lastIndexOf(QLatin1String(": "));
    QString out;
    QChar quote;
    for (const QChar c : QStringView(message).mid(colon < 0 ? 0 : colon + 2)) {
        if (out.size() >= 60)
            break;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (!c.isDigit()) {
            out += c;
        }
    }
    return out;
}

int run(const Driver &driver)
{
    const QStringList args = QCoreApplication::arguments();
    Options o;
    if (!parseOptions(args, o))
        return 2;
    g_replay = o.runs == 0;
    QDir().mkpath(o.out);
    std::snprintf(g_outPath, sizeof g_outPath, "%s/fuzz-%s", qPrintable(o.out), driver.name);
    installCrashReports();
    pthread_getcpuclockid(pthread_self(), &g_readerClock);
    startWatchdog(o.timeoutMs);

    QList<QByteArray> pool = readSeeds(o.seeds);
    const qsizetype seeds = pool.size();
    if (pool.isEmpty())
        pool << QByteArray();
    QSet<QString> outcomes;
    QElapsedTimer clock;
    clock.start();
    QString outcome;
    for (const QByteArray &seed : std::as_const(pool)) {
        if (!execute(driver, seed, &outcome))
            return 1;
        if (o.runs == 0) // a replay says what each input gave
            std::printf("%s\n", qPrintable(outcome));
        outcomes.insert(outcome);
    }
    Mutator mutator(o.seed, driver.dictionary);
    for (qint64 r = 0; r < o.runs; ++r) {
        QByteArray input = mutator.mutate(pool.at(int(r % pool.size())), pool);
        if (input.size() > o.maxLen)
            input.truncate(o.maxLen);
        if (!execute(driver, input, &outcome))
            return 1;
        if (!outcomes.contains(outcome) && pool.size() < kMostKept) {
            outcomes.insert(outcome);
            pool << input;
        }
    }
    std::printf("fuzz %s: %lld mutants of %lld seeds in %.1f s, %lld outcomes, %lld inputs kept\n", driver.name,
                static_cast<long long>(o.runs), static_cast<long long>(seeds),
                double(clock.elapsed()) / 1000.0, static_cast<long long>(outcomes.size()),
                static_cast<long long>(pool.size()));
    return 0;
}

} // namespace fuzz

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return fuzz::run(fuzz::driver());
}
