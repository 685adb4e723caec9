// Start-up of the built game, from launching the program to its first painted main window,
// against two yardsticks launched in turn in the same run: an empty Qt Widgets window of the
// same size, and a plain Qt program that shows the same content (game_startup_plain_window).
// A small preloaded library reports each program's first paint. The counters are medians of
// the per-round ratios. GAME_BENCH_BEFORE names another build of the game (an earlier commit)
// to measure in the same rounds, against the same yardsticks.
#include "BenchMain.h"
#include "GameYardsticks.h"

#include <benchmark/benchmark.h>


#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

namespace fs = std::filesystem;

using probe::Median;
using probe::Times;

void BM_StartUpToFirstPaint(benchmark::State& state) {
    std::vector<probe::Launch> programs = {probe::Game(), probe::EmptyWindow(), probe::PlainProgram()};
    if (const char* before = std::getenv("GAME_BENCH_BEFORE")) programs.push_back({before, {}, {}});
    const int n = static_cast<int>(programs.size());
    if (const std::string cannot = probe::PrepareToTime(programs); !cannot.empty())
        return state.SkipWithError(cannot.c_str());
    std::vector<std::vector<double>> ms(n), cpuMs(n);
    // Per round, each program's time against each yardstick's: wall time and processor time.
    std::vector<double> toEmpty, toPlain, beforeToEmpty, beforeToPlain, cpuToEmpty, cpuToPlain, beforeCpuToPlain;
    int round = 0;
    for (auto _ : state) {
        const std::vector<Times> t = probe::TimeOneRound(programs, round++);
        if (t.empty()) return state.SkipWithError("a program did not report its first paint");
        for (int k = 0; k < n; ++k) {
            ms[k].push_back(t[k].wall / 1e6);
            cpuMs[k].push_back(t[k].cpu / 1e6);
        }
        const auto ratio = [](std::int64_t a, std::int64_t b) { return double(a) / double(b); };
        toEmpty.push_back(ratio(t[0].wall, t[1].wall));
        toPlain.push_back(ratio(t[0].wall, t[2].wall));
        cpuToEmpty.push_back(ratio(t[0].cpu, t[1].cpu));
        cpuToPlain.push_back(ratio(t[0].cpu, t[2].cpu));
        if (n > 3) {
            beforeToEmpty.push_back(ratio(t[3].wall, t[1].wall));
            beforeToPlain.push_back(ratio(t[3].wall, t[2].wall));
            beforeCpuToPlain.push_back(ratio(t[3].cpu, t[2].cpu));
        }
        state.SetIterationTime(t[0].wall / 1e9);
    }
    state.counters["game_ms"] = Median(ms[0]);
    state.counters["empty_ms"] = Median(ms[1]);
    state.counters["plain_ms"] = Median(ms[2]);
    state.counters["vs_empty"] = Median(toEmpty);  // the goal: at most 2.5
    state.counters["vs_plain"] = Median(toPlain);  // the goal: at most 0.9
    state.counters["game_cpu_ms"] = Median(cpuMs[0]);
    state.counters["empty_cpu_ms"] = Median(cpuMs[1]);
    state.counters["plain_cpu_ms"] = Median(cpuMs[2]);
    state.counters["cpu_vs_empty"] = Median(cpuToEmpty);
    state.counters["cpu_vs_plain"] = Median(cpuToPlain);
    if (n > 3) {
        state.counters["before_ms"] = Median(ms[3]);
        state.counters["before_vs_empty"] = Median(beforeToEmpty);
        state.counters["before_vs_plain"] = Median(beforeToPlain);
        state.counters["before_cpu_ms"] = Median(cpuMs[3]);
        state.counters["before_cpu_vs_plain"] = Median(beforeCpuToPlain);
    }
}

BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

// A QApplication only to learn the installed font families.
int main(int argc, char** argv) { return RunBenchmarks(argc, argv, std::filesystem::current_path()); }
