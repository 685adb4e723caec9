// Start-up of the built game, from launching the program to its first painted main window,
// against two yardsticks launched in turn in the same run: an empty Qt Widgets window of the
// same size, and a plain Qt program that shows the same content (game_startup_plain_window).
// A small preloaded library reports each program's first paint. The counters are medians of
// the per-round ratios. GAME_BENCH_BEFORE names another build of the game (an earlier commit)
// to measure in the same rounds, against the same yardsticks.
#include "ProbeLaunch.h"

#include "platform/Fonts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::int64_t TimeToFirstPaint(const probe::Launch& launch) {
    std::int64_t started = 0;
    const std::int64_t painted = probe::Run(launch, probe::Platform(), &started);
    return painted < 0 ? -1 : painted - started;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
    const fs::path build = probe::BuildDir();
    // The plain program draws in the families the game's layer picks for its fonts.
    std::vector<probe::Launch> programs = {
        probe::Launch{build / "fixed_map_game" / "game", {}, {}},
        probe::Launch{build / "bench" / "game_startup_empty_window", {}, {}},
        probe::Launch{build / "bench" / "game_startup_plain_window",
                      {PIRATES_SOURCE_DIR "/assets/game", platform::InstalledFamily("Tahoma").toStdString(),
                       platform::InstalledFamily("Segoe Print").toStdString(),
                       platform::InstalledFamily("Georgia").toStdString()},
                      {}},
    };
    if (const char* before = std::getenv("GAME_BENCH_BEFORE")) programs.push_back({before, {}, {}});
    const int n = static_cast<int>(programs.size());
    for (const auto& p : programs) {
        if (!fs::exists(p.exe)) return state.SkipWithError(("missing " + p.exe.string()).c_str());
    }
    if (!fs::exists(probe::Library())) return state.SkipWithError("missing the probe library");
    // Warm the file cache for all before measuring.
    for (const auto& p : programs) TimeToFirstPaint(p);
    std::vector<std::vector<double>> ms(n);
    std::vector<double> toEmpty, toPlain, beforeToEmpty, beforeToPlain;
    int round = 0;
    for (auto _ : state) {
        std::vector<std::int64_t> ns(n);
        // Rotate the order so none always runs on a warmer machine.
        for (int i = 0; i < n; ++i) {
            const int k = (round + i) % n;
            ns[k] = TimeToFirstPaint(programs[k]);
            if (ns[k] < 0) return state.SkipWithError("a program did not report its first paint");
        }
        ++round;
        for (int k = 0; k < n; ++k) ms[k].push_back(ns[k] / 1e6);
        toEmpty.push_back(double(ns[0]) / double(ns[1]));
        toPlain.push_back(double(ns[0]) / double(ns[2]));
        if (n > 3) {
            beforeToEmpty.push_back(double(ns[3]) / double(ns[1]));
            beforeToPlain.push_back(double(ns[3]) / double(ns[2]));
        }
        state.SetIterationTime(ns[0] / 1e9);
    }
    state.counters["game_ms"] = Median(ms[0]);
    state.counters["empty_ms"] = Median(ms[1]);
    state.counters["plain_ms"] = Median(ms[2]);
    state.counters["vs_empty"] = Median(toEmpty);  // the goal: at most 2.5
    state.counters["vs_plain"] = Median(toPlain);  // the goal: at most 0.9
    if (n > 3) {
        state.counters["before_ms"] = Median(ms[3]);
        state.counters["before_vs_empty"] = Median(beforeToEmpty);
        state.counters["before_vs_plain"] = Median(beforeToPlain);
    }
}

BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Only to learn the installed font families.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
