// Whole simulated games of four level-16 computer seats under the default house rules, as
// `daifugo-sim --games N --seed S --level 16` plays them headless. One iteration is a run of 20
// games from a fixed seed; "games_per_s" is the rate on the one core the benchmark runs on.
#include <benchmark/benchmark.h>

#include <optional>

#include "app/sim/Simulator.h"

namespace {

void BM_SimulatedGamesLevel16(benchmark::State& state) {
    sim::Options options;
    options.games = 20;
    options.seed = 7;
    options.level = 16;
    const SaveData::Data record;
    int64_t games = 0;
    for (auto _ : state) {
        const sim::Outcome out = sim::Simulate(options, record, std::nullopt, nullptr);
        if (out.status != sim::kOk) state.SkipWithError(out.error.c_str());
        games += options.games;
    }
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedGamesLevel16)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
