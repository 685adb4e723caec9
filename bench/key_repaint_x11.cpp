// Key-to-repaint time on a real X server: launches each program in turn, gives its window
// the keyboard, presses Up and Down alternately through XTEST, and times each press until the
// window reports damage (XDamage): to the first damage and to the whole repaint (the last
// damage before the window is quiet for 5 ms). Per round every program is launched once and given
// `presses` keys. The game's presses that end a day (every second one: the enemies move) and
// its other presses (but the first of a launch) are counted apart. Prints the medians and
// their ratios to the minimal window's, and the game's to the plain Qt program's: the same
// content making the same changes (game_startup_plain_window, when built), what Qt itself
// costs for them.
//   key_repaint_x11 <rounds> <presses> <game> <minimal window> <picture> [<earlier game>]
// Runs in the X server named by DISPLAY (bench/x11_key_repaint.sh starts one), with or without a
// window manager. KEY_REPAINT_ALL lists every press as program:press:microseconds.
#include "GameYardsticks.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* dpy = nullptr;
int damageEvent = 0;

pid_t Launch(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

std::optional<long> PidOf(Window w) {
    static const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) != Success ||
        !data)
        return std::nullopt;
    const long pid = n ? static_cast<long>(*reinterpret_cast<unsigned long*>(data)) : -1;
    XFree(data);
    return pid;
}

// The viewable window of process `pid` more than 500 pixels wide at or below `w`. The whole
// tree is searched: under a window manager the program's windows lie inside its frames.
Window FindWindowOf(Window w, pid_t pid) {
    XWindowAttributes a;
    if (PidOf(w) == pid && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && a.width > 500) return w;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n))
        for (unsigned i = 0; i < n && !found; ++i) found = FindWindowOf(children[i], pid);
    if (children) XFree(children);
    return found;
}

// The program's window, waiting up to 10 s for it.
Window WindowOf(pid_t pid) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        if (const Window w = FindWindowOf(DefaultRootWindow(dpy), pid)) return w;
        usleep(5000);
    }
    return 0;
}

// Waits for the next damage report; false after `timeoutMs` without one.
bool WaitForDamage(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == damageEvent + XDamageNotify) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

// Swallows damage until the window has been quiet for `quietMs`.
void Settle(int quietMs) {
    while (WaitForDamage(quietMs)) {
    }
}

// A press's times in microseconds: to the first damage the window reports, and to the last
// before it has been quiet for a while (a window that sends its repaint in parts reports each
// part; a window with a buffer sends it all at once). -1 when nothing came.
struct PressTimes {
    double first = -1, whole = -1;
};

// One launch: the key-to-damage times of presses 1..presses.
std::vector<PressTimes> Measure(const std::vector<std::string>& argv, int presses) {
    std::vector<PressTimes> times;
    const pid_t pid = Launch(argv);
    const Window w = WindowOf(pid);
    if (w) {
        // Every damaged rectangle reported as it comes, so the last part of a repaint is seen.
        XDamageCreate(dpy, w, XDamageReportRawRectangles);
        Settle(300);  // the first paint and whatever follows it
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        Settle(100);
        const KeyCode up = XKeysymToKeycode(dpy, XK_Up), down = XKeysymToKeycode(dpy, XK_Down);
        const auto since = [](Clock::time_point t0) {
            return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        };
        for (int i = 1; i <= presses; ++i) {
            const KeyCode key = i % 2 ? up : down;
            XSync(dpy, False);
            const auto t0 = Clock::now();
            XTestFakeKeyEvent(dpy, key, True, CurrentTime);
            XTestFakeKeyEvent(dpy, key, False, CurrentTime);
            XFlush(dpy);
            PressTimes t;
            if (WaitForDamage(1000)) {
                t.first = t.whole = since(t0);
                while (WaitForDamage(5)) t.whole = since(t0);
            }
            times.push_back(t);
            Settle(40);
        }
        // The damage object goes with the window.
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return times;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <rounds> <presses> <game> <minimal window> <picture> [<earlier game>]\n", argv[0]);
        return 2;
    }
    // Only to learn the font families the plain program is to draw in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    dpy = XOpenDisplay(nullptr);
    XSetErrorHandler([](Display*, XErrorEvent* e) {
        if (e->error_code == BadWindow) return 0;  // a window that went while the tree was read
        std::fprintf(stderr, "X error %d (request %d.%d)\n", e->error_code, e->request_code, e->minor_code);
        return 0;
    });
    int error = 0, major = 0, minor = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &error) ||
        !XTestQueryExtension(dpy, &error, &error, &major, &minor)) {
        std::fprintf(stderr, "needs an X server with XTEST and DAMAGE\n");
        return 1;
    }
    const int rounds = std::atoi(argv[1]), presses = std::atoi(argv[2]);
    // The programs in turn; the minimal window's presses all count as ending a day.
    struct Program {
        std::string name;
        std::vector<std::string> argv;
        bool everyPressEndsADay = false;
    };
    std::vector<Program> programs = {{"game", {argv[3]}}, {"minimal window", {argv[4], argv[5]}, true}};
    const probe::Launch plain = probe::PlainProgram();
    const bool havePlain = std::filesystem::exists(plain.exe);
    if (havePlain) {
        std::vector<std::string> a{plain.exe.string()};
        a.insert(a.end(), plain.args.begin(), plain.args.end());
        programs.push_back({"plain Qt program", a});
    }
    if (argc > 6) programs.push_back({"earlier game", {argv[6]}});
    // Per program: the presses that end a day and the other presses, each to the first damage
    // and to the whole repaint.
    struct Counted {
        std::vector<double> dayFirst, dayWhole, otherFirst, otherWhole;
    };
    std::vector<Counted> counted(programs.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (r + k) % programs.size();
            const std::vector<PressTimes> t = Measure(programs[p].argv, presses);
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (t[i].first < 0) {
                    std::fprintf(stderr, "%s: press %zu brought no repaint\n", programs[p].argv[0].c_str(), i + 1);
                    return 1;
                }
                Counted& c = counted[p];
                if (programs[p].everyPressEndsADay || i % 2 == 1) {
                    c.dayFirst.push_back(t[i].first);
                    c.dayWhole.push_back(t[i].whole);
                } else if (i > 0) {  // the first press of a launch also loads what the game first needs
                    c.otherFirst.push_back(t[i].first);
                    c.otherWhole.push_back(t[i].whole);
                }
                if (getenv("KEY_REPAINT_ALL")) std::fprintf(stderr, "%zu:%zu:%.0f/%.0f ", p, i + 1, t[i].first, t[i].whole);
            }
        }
    }
    const Counted& minimal = counted[1];
    const double minFirst = Median(minimal.dayFirst), minWhole = Median(minimal.dayWhole);
    std::printf("key to repaint, medians (first damage / whole repaint): minimal window %.0f / %.0f us (%zu presses)\n",
                minFirst, minWhole, minimal.dayFirst.size());
    const auto report = [&](const std::string& name, const Counted& c) {
        std::printf("%s, presses that end a day: %.0f / %.0f us, ratios %.2f / %.2f (%zu presses)\n", name.c_str(),
                    Median(c.dayFirst), Median(c.dayWhole), Median(c.dayFirst) / minFirst, Median(c.dayWhole) / minWhole,
                    c.dayFirst.size());
        std::printf("%s, other presses: %.0f / %.0f us, ratios %.2f / %.2f (%zu presses)\n", name.c_str(),
                    Median(c.otherFirst), Median(c.otherWhole), Median(c.otherFirst) / minFirst,
                    Median(c.otherWhole) / minWhole, c.otherFirst.size());
    };
    for (std::size_t p = 0; p < programs.size(); ++p)
        if (!programs[p].everyPressEndsADay) report(programs[p].name, counted[p]);
    if (havePlain) {
        const Counted& same = counted[2];
        for (std::size_t p : {std::size_t{0}, programs.size() - 1}) {
            if (p == 2) continue;  // no earlier game
            std::printf("%s against the plain Qt program (whole repaint): presses that end a day %.2f, other presses %.2f\n",
                        programs[p].name.c_str(), Median(counted[p].dayWhole) / Median(same.dayWhole),
                        Median(counted[p].otherWhole) / Median(same.otherWhole));
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
