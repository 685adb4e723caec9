// Start-up of the built game, from launching the program to its first painted main window,
// against an empty Qt Widgets program that shows one window of the same size, launched
// alternately in the same run. A small preloaded library reports each program's first paint.
#include "StartupProbe.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using startup::BuildDir;
using startup::Median;
using startup::TimeToFirstPaint;
namespace fs = std::filesystem;

void BM_StartUpToFirstPaint(benchmark::State& state) {
    const fs::path build = BuildDir();
    const fs::path game = build / "fixed_map_game" / "game";
    const fs::path empty = build / "bench" / "game_startup_empty_window";
    const fs::path probe = build / "bench" / "libgame_startup_probe.so";
    for (const auto& f : {game, empty, probe}) {
        if (!fs::exists(f)) {
            state.SkipWithError(("missing " + f.string()).c_str());
            return;
        }
    }
    // Warm the file cache for both before measuring.
    TimeToFirstPaint(game, probe);
    TimeToFirstPaint(empty, probe);
    std::vector<double> gameMs, emptyMs;
    bool gameFirst = true;
    for (auto _ : state) {
        std::int64_t g = 0, e = 0;
        // Alternate the order so neither always runs on a warmer machine.
        if (gameFirst) {
            g = TimeToFirstPaint(game, probe);
            e = TimeToFirstPaint(empty, probe);
        } else {
            e = TimeToFirstPaint(empty, probe);
            g = TimeToFirstPaint(game, probe);
        }
        gameFirst = !gameFirst;
        if (g < 0 || e < 0) {
            state.SkipWithError("a program did not report its first paint");
            return;
        }
        gameMs.push_back(g / 1e6);
        emptyMs.push_back(e / 1e6);
        state.SetIterationTime(g / 1e9);
    }
    const double gm = Median(gameMs), em = Median(emptyMs);
    state.counters["game_ms"] = gm;
    state.counters["empty_ms"] = em;
    state.counters["ratio"] = gm / em;  // the goal: at most 1.3
}

BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
