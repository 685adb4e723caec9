#pragma once
// Launches a built program with the probe library preloaded (game_startup_probe.cpp) and
// returns the number the probe reports: the monotonic clock at the first paint, or, when the
// program plays, its peak resident memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace probe {

namespace fs = std::filesystem;

inline fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }
inline fs::path Library() { return BuildDir() / "bench" / "libgame_startup_probe.so"; }

struct Launch {
    fs::path exe;
    std::vector<std::string> args;
    std::vector<std::string> env;  // NAME=value, added to this process's environment
};

// Runs `launch` on the Qt platform `platform` and waits for it to end; `started` (if given)
// receives the monotonic clock in ns just before the launch, `cpuNs` (if given) the processor
// time the program took, user and system (a figure that a busy machine disturbs less).
// Returns the reported number, or -1 when the program reported nothing.
inline std::int64_t Run(const Launch& launch, const std::string& platform, std::int64_t* started = nullptr,
                        std::int64_t* cpuNs = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("QT_QPA_PLATFORM=", 0) == 0 || s.rfind("LD_PRELOAD=", 0) == 0) continue;
        env.push_back(s);
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back("LD_PRELOAD=" + Library().string());
    env.push_back("GAME_STARTUP_PROBE_FD=" + std::to_string(fds[1]));
    env.insert(env.end(), launch.env.begin(), launch.env.end());
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{launch.exe.string()};
    argStrings.insert(argStrings.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (started) *started = std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::int64_t reported = -1;
    if (rc == 0) {
        std::int64_t n = 0;
        if (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (cpuNs)
            *cpuNs = (std::int64_t{usage.ru_utime.tv_sec} + usage.ru_stime.tv_sec) * 1000000000 +
                     (std::int64_t{usage.ru_utime.tv_usec} + usage.ru_stime.tv_usec) * 1000;
    }
    close(fds[0]);
    return reported;
}

inline std::string Platform() {
    const char* p = std::getenv("GAME_BENCH_PLATFORM");
    return p ? p : "offscreen";
}

// Wall time from the launch to the first paint, and the processor time the program took
// (its whole run: it ends at that paint).
struct Times {
    std::int64_t wall = -1;  // -1: the program reported no paint
    std::int64_t cpu = 0;
};

inline Times TimeToFirstPaint(const Launch& launch) {
    std::int64_t started = 0;
    Times t;
    const std::int64_t painted = Run(launch, Platform(), &started, &t.cpu);
    if (painted >= 0) t.wall = painted - started;
    return t;
}

// What keeps the programs from being measured (a missing program, or the probe), empty when
// nothing does; then each has been launched once, to warm the file cache before measuring.
inline std::string PrepareToTime(const std::vector<Launch>& programs) {
    for (const Launch& p : programs)
        if (!fs::exists(p.exe)) return "missing " + p.exe.string();
    if (!fs::exists(Library())) return "missing the probe library";
    for (const Launch& p : programs) TimeToFirstPaint(p);
    return {};
}

// One round: each program launched once to its first paint, in an order rotated by the round
// so none always runs on a warmer machine. Empty when one did not report its paint.
inline std::vector<Times> TimeOneRound(const std::vector<Launch>& programs, int round) {
    const int n = static_cast<int>(programs.size());
    std::vector<Times> t(n);
    for (int i = 0; i < n; ++i) {
        const int k = (round + i) % n;
        t[k] = TimeToFirstPaint(programs[k]);
        if (t[k].wall < 0) return {};
    }
    return t;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace probe
