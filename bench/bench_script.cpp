// Speed of the script engine's tree walker, side by side with python3 running the same programs
// in the same run and with the loop written in C++:
// - a million additions in a for loop (beside the same loop in C++ over the script's variant and
//   over plain 64-bit integers);
// - fib(25), a quarter of a million calls;
// - a text grown by appending one character 100,000 and 400,000 times;
// - FormatDateTime and FormatFloat of formats of 1 KB, 10 KB and 100 KB (runs of quotes, of
//   digits), which must grow no faster than the format.
// python3 runs as one subprocess for the whole run; each iteration asks it to run a program and
// takes the time python3 measured around that program alone (its start-up is not counted).
#include "core/script/engine.h"
#include "core/script/formatting.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <memory>

namespace {

constexpr qint64 kLoop = 1000000;
constexpr int kFib = 25;

const char *const kPythonPrograms = R"(import sys, time

def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)

def loop(n):
    s = 0
    for i in range(1, n + 1):
        s = s + i
    return s

def append(n):
    s = ''
    for i in range(n):
        s = s + 'x'
    return len(s)

programs = {'fib': fib, 'loop': loop, 'append': append}
for line in sys.stdin:
    name, arg = line.split()
    start = time.perf_counter()
    programs[name](int(arg))
    print(time.perf_counter() - start, flush=True)
)";

const QString kFibSource = QStringLiteral("function Fib(n: Integer): Integer;\n"
                                          "begin\n"
                                          "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
                                          "end;\n"
                                          "begin r := Fib(%1) end.");

void setRate(benchmark::State &state)
{
    state.counters["statements/s"] = benchmark::Counter(double(state.iterations()) * double(kLoop),
                                                        benchmark::Counter::kIsRate);
}

// The python3 of the run, started on first use; null when there is none.
QProcess *python()
{
    static std::unique_ptr<QProcess> process = [] {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-c"), QString::fromUtf8(kPythonPrograms)});
        if (!p->waitForStarted(10000))
            p.reset();
        return p;
    }();
    return process.get();
}

// Runs a python3 program once per iteration; each iteration's time is python3's own.
void runPython(benchmark::State &state, const char *program, qint64 arg)
{
    QProcess *p = python();
    if (!p) {
        state.SkipWithError("python3 is not installed");
        return;
    }
    const QByteArray request = QByteArray(program) + ' ' + QByteArray::number(arg) + '\n';
    for (auto _ : state) {
        p->write(request);
        while (!p->canReadLine())
            if (!p->waitForReadyRead(60000)) {
                state.SkipWithError("python3 did not answer");
                return;
            }
        state.SetIterationTime(p->readLine().trimmed().toDouble());
    }
}

// A script compiled once and run once per iteration.
void runScript(benchmark::State &state, const QString &source)
{
    script::Engine engine;
    engine.setTimeLimit(0);
    engine.setSource(source);
    engine.compile();
    for (auto _ : state)
        engine.execute();
}

void Script_ForLoop(benchmark::State &state)
{
    script::Engine engine;
    engine.setTimeLimit(0);
    engine.setSource(QStringLiteral("s := 0; for i:=1 to 1000000 do s:=s+i"));
    engine.compile();
    for (auto _ : state)
        engine.execute();
    if (engine.variable(QStringLiteral("s")).toInteger() != kLoop * (kLoop + 1) / 2)
        state.SkipWithError("wrong sum");
    setRate(state);
}

void Python_ForLoop(benchmark::State &state)
{
    runPython(state, "loop", kLoop);
    setRate(state);
}

void Script_ValueLoop(benchmark::State &state)
{
    for (auto _ : state) {
        script::Value s(qint64(0));
        for (qint64 i = 1; i <= kLoop; ++i)
            s = script::add(s, script::Value(i));
        benchmark::DoNotOptimize(s);
    }
    setRate(state);
}

void Script_Int64Loop(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 s = 0;
        for (qint64 i = 1; i <= kLoop; ++i) {
            s += i;
            benchmark::DoNotOptimize(s);
        }
    }
    setRate(state);
}

void Script_Fib25(benchmark::State &state)
{
    runScript(state, kFibSource.arg(kFib));
}

void Python_Fib25(benchmark::State &state)
{
    runPython(state, "fib", kFib);
}

void Script_Append(benchmark::State &state)
{
    runScript(state, QStringLiteral("s := ''; for i := 1 to %1 do s := s + 'x'").arg(state.range(0)));
}

void Python_Append(benchmark::State &state)
{
    runPython(state, "append", state.range(0));
}

// The format of n characters: 0 quotes, 1 a run of zeros, 2 quoted texts and digit places mixed.
QString format(int kind, int n)
{
    switch (kind) {
    case 0:
        return QString(n, QLatin1Char('"'));
    case 1:
        return QString(n, QLatin1Char('0'));
    default:
        return QStringLiteral("'a'#0,").repeated(n / 6);
    }
}

void Script_FormatDateTime(benchmark::State &state)
{
    const QString f = format(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(script::formatDateTime(f, 45000.5));
    state.SetBytesProcessed(qint64(state.iterations()) * state.range(1));
}

void Script_FormatFloat(benchmark::State &state)
{
    const QString f = format(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(script::formatFloat(f, 1234.5));
    state.SetBytesProcessed(qint64(state.iterations()) * state.range(1));
}

} // namespace

BENCHMARK(Script_ForLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Python_ForLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Script_ValueLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Int64Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Fib25)->Unit(benchmark::kMillisecond);
BENCHMARK(Python_Fib25)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Append)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(Python_Append)->Arg(100000)->Arg(400000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Script_FormatDateTime)->ArgsProduct({{0, 2}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);
BENCHMARK(Script_FormatFloat)->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}})->Unit(benchmark::kMicrosecond);
