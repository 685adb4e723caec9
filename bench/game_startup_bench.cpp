// Start-up of the built game, from launching the program to its first painted main window,
// against an empty Qt Widgets program that shows one window of the same size, launched
// alternately in the same run. A small preloaded library reports each program's first paint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// Launches `exe` and returns the nanoseconds until it reported its first paint; -1 on failure.
std::int64_t TimeToFirstPaint(const fs::path& exe, const fs::path& probe) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("QT_QPA_PLATFORM=", 0) == 0 || s.rfind("LD_PRELOAD=", 0) == 0) continue;
        env.push_back(s);
    }
    env.push_back("QT_QPA_PLATFORM=" + std::string(std::getenv("GAME_BENCH_PLATFORM") ? std::getenv("GAME_BENCH_PLATFORM")
                                                                                        : "offscreen"));
    env.push_back("LD_PRELOAD=" + probe.string());
    env.push_back("GAME_STARTUP_PROBE_FD=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = exe.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::int64_t painted = -1;
    if (rc == 0) {
        std::int64_t ns = 0;
        if (read(fds[0], &ns, sizeof ns) == static_cast<ssize_t>(sizeof ns)) {
            const auto start = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
            painted = ns - start;  // steady_clock is CLOCK_MONOTONIC, shared by both processes
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return painted;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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
