#pragma once
// Whole-process start-up timing: launches a built program with a small probe library
// preloaded, which reports when the program has painted its first window (or the window
// named by STARTUP_PROBE_WINDOW) through a pipe, on the monotonic clock.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace startup {

namespace fs = std::filesystem;

inline fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// Launches `exe` with `args` and `extraEnv` (NAME=value) in the current directory and returns
// the nanoseconds until it reported its paint; -1 on failure.
inline std::int64_t TimeToFirstPaint(const fs::path& exe, const fs::path& probe, const std::vector<std::string>& args = {},
                                     const std::vector<std::string>& extraEnv = {}) {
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
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = exe.string();
    std::vector<std::string> argStore{path};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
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

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace startup
