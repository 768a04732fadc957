// Speed of the script engine's tree walker: a million additions in a script loop, beside the
// same loop in C++ over the script's variant and over plain 64-bit integers.
#include "core/script/engine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kLoop = 1000000;

void setRate(benchmark::State &state)
{
    state.counters["statements/s"] = benchmark::Counter(double(state.iterations()) * double(kLoop),
                                                        benchmark::Counter::kIsRate);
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

} // namespace

BENCHMARK(Script_ForLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_ValueLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Script_Int64Loop)->Unit(benchmark::kMillisecond);
