// Peak resident memory of the built game after a minute of play (an arrow key every 100 ms,
// the dialogs answered: see game_startup_probe.cpp) against the empty Qt Widgets window of
// the same size and the plain Qt program with the same content, given the same keys for the
// same time (what Qt itself holds for that content). GAME_PLAY_SECONDS shortens the play;
// GAME_BENCH_BEFORE names another build of the game (an earlier commit) to measure as well.
#include "BenchMain.h"
#include "GameYardsticks.h"

#include <benchmark/benchmark.h>


#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_PeakMemoryAfterPlay(benchmark::State& state) {
    const std::string seconds = qEnvironmentVariableIsEmpty("GAME_PLAY_SECONDS") ? "60" : std::getenv("GAME_PLAY_SECONDS");
    const std::vector<std::string> env = {"GAME_STARTUP_PROBE_PLAY=" + seconds,
                                          "GAME_STARTUP_PROBE_ANSWER=Начать заново"};
    const probe::Launch game = probe::Game(env), empty = probe::EmptyWindow(env), plain = probe::PlainProgram(env);
    if (!fs::exists(probe::Library())) return state.SkipWithError("missing the probe library");
    const char* beforeExe = std::getenv("GAME_BENCH_BEFORE");
    std::int64_t g = 0, e = 0, p = 0, b = 0;
    for (auto _ : state) {
        g = probe::Run(game, probe::Platform());
        e = probe::Run(empty, probe::Platform());
        p = probe::Run(plain, probe::Platform());
        if (beforeExe) b = probe::Run({beforeExe, {}, env}, probe::Platform());
        if (g <= 0 || e <= 0 || p <= 0 || (beforeExe && b <= 0))
            return state.SkipWithError("a program did not report its memory");
    }
    state.counters["game_MB"] = g / 1024.0;
    state.counters["empty_MB"] = e / 1024.0;
    state.counters["plain_MB"] = p / 1024.0;
    state.counters["ratio"] = double(g) / double(e);  // the goal: at most 1.4
    state.counters["vs_plain"] = double(g) / double(p);
    state.counters["plain_ratio"] = double(p) / double(e);  // what Qt itself takes for the content
    if (beforeExe) {
        state.counters["before_MB"] = b / 1024.0;
        state.counters["before_ratio"] = double(b) / double(e);
    }
}

BENCHMARK(BM_PeakMemoryAfterPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// A QApplication only to learn the installed font families.
int main(int argc, char** argv) { return RunBenchmarks(argc, argv, std::filesystem::current_path()); }
