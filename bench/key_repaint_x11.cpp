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
// KEY_REPAINT_TARVIK=<tarvik>[:<earlier tarvik>] times tarvik's board too (its game started from
// the menu with a click; the presses that moved a piece), against the plain Qt program showing
// a board whose pieces move as a press moves them (tarvik_startup_plain_window ... board).
#include "GameYardsticks.h"

#include "platform/Fonts.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

pid_t Launch(const std::vector<std::string>& argv, const std::string& folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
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

// The window's text property `property` (WM_NAME, WM_WINDOW_ROLE), empty when it has none.
std::string TextOf(Window w, const char* property) {
    XTextProperty text{};
    std::string s;
    if (XGetTextProperty(dpy, w, &text, XInternAtom(dpy, property, False)) && text.value) {
        s.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return s;
}

// The viewable window of process `pid` at or below `w`: the one named `name` by its title or
// its role (a borderless window of the layer carries the program's title and its own name as
// its role), or with no name the first more than 500 pixels wide. The whole tree is searched:
// under a window manager the program's windows lie inside its frames.
Window FindWindowOf(Window w, pid_t pid, const std::string& name) {
    XWindowAttributes a;
    if (PidOf(w) == pid && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable &&
        (name.empty() ? a.width > 500 : TextOf(w, "WM_NAME") == name || TextOf(w, "WM_WINDOW_ROLE") == name))
        return w;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n))
        for (unsigned i = 0; i < n && !found; ++i) found = FindWindowOf(children[i], pid, name);
    if (children) XFree(children);
    return found;
}

// The program's window, waiting up to 10 s for it.
Window WindowOf(pid_t pid, const std::string& name = {}) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        if (const Window w = FindWindowOf(DefaultRootWindow(dpy), pid, name)) return w;
        usleep(5000);
    }
    return 0;
}

// A click of the first button at (x, y) in window `w`, through XTEST.
void ClickAt(Window w, int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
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

// A program measured: how it is started, and the window its presses are timed in.
struct Program {
    std::string name;
    std::vector<std::string> argv;
    bool everyPressEndsADay = false;
    std::string folder;      // run from there (tarvik reads its src folder)
    std::string window;      // the measured window's name; none: its large window
    bool fromMenu = false;   // tarvik: its game is started from its menu first
};

// One launch: the key-to-damage times of presses 1..presses.
std::vector<PressTimes> Measure(const Program& program, int presses) {
    std::vector<PressTimes> times;
    const pid_t pid = Launch(program.argv, program.folder);
    if (program.fromMenu) {
        if (const Window menu = WindowOf(pid, "MainMenu")) {
            Settle(300);
            ClickAt(menu, 160, 105);  // the middle of the start label (56, 89, 209 x 33)
        }
    }
    const Window w = WindowOf(pid, program.window);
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
    const auto program = [](std::string name, std::vector<std::string> args, bool everyPressEndsADay = false) {
        Program p;
        p.name = std::move(name);
        p.argv = std::move(args);
        p.everyPressEndsADay = everyPressEndsADay;
        return p;
    };
    std::vector<Program> programs = {program("game", {argv[3]}), program("minimal window", {argv[4], argv[5]}, true)};
    const probe::Launch plain = probe::PlainProgram();
    const bool havePlain = std::filesystem::exists(plain.exe);
    if (havePlain) {
        std::vector<std::string> a{plain.exe.string()};
        a.insert(a.end(), plain.args.begin(), plain.args.end());
        programs.push_back(program("plain Qt program", a));
    }
    std::size_t earlier = 0;  // none
    if (argc > 6) {
        earlier = programs.size();
        programs.push_back(program("earlier game", {argv[6]}));
    }
    // KEY_REPAINT_TARVIK=<tarvik>[:<earlier tarvik>]: its board too, the game started from the menu.
    if (const char* tarvik = std::getenv("KEY_REPAINT_TARVIK")) {
        const std::string both = tarvik, first = both.substr(0, both.find(':'));
        const std::string folder = PIRATES_SOURCE_DIR "/assets/tarvik";
        // Started from tarvik's folder: a program named relative to here is made absolute first.
        const auto board = [&](std::string name, const std::string& exe) {
            Program p = program(std::move(name), {std::filesystem::absolute(exe).string()});
            p.folder = folder;
            p.window = "ShipsGround";
            p.fromMenu = true;
            return p;
        };
        programs.push_back(board("tarvik", first));
        if (both.find(':') != std::string::npos) programs.push_back(board("earlier tarvik", both.substr(both.find(':') + 1)));
        // The plain Qt program with tarvik's content, showing its board.
        const std::filesystem::path plainBoard = probe::BuildDir() / "bench" / "tarvik_startup_plain_window";
        if (std::filesystem::exists(plainBoard)) {
            Program p = board("plain Qt board", plainBoard.string());
            p.argv.insert(p.argv.end(), {PIRATES_SOURCE_DIR "/assets/tarvik",
                                         platform::InstalledFamily("Times New Roman").toStdString(), "board"});
            p.fromMenu = false;
            programs.push_back(p);
        }
    }
    // Per program: the presses that end a day and the other presses, each to the first damage
    // and to the whole repaint.
    struct Counted {
        std::vector<double> dayFirst, dayWhole, otherFirst, otherWhole;
    };
    std::vector<Counted> counted(programs.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (r + k) % programs.size();
            const std::vector<PressTimes> t = Measure(programs[p], presses);
            for (std::size_t i = 0; i < t.size(); ++i) {
                // A tarvik press may change nothing on the board (an island or the edge in the
                // way, or the loss question open): only the presses that repainted count.
                if (t[i].first < 0 && !programs[p].window.empty()) continue;
                if (t[i].first < 0) {
                    std::fprintf(stderr, "%s: press %zu brought no repaint\n", programs[p].argv[0].c_str(), i + 1);
                    return 1;
                }
                Counted& c = counted[p];
                if (!programs[p].window.empty()) {  // tarvik's presses are not counted in days
                    if (i > 0) {
                        c.otherFirst.push_back(t[i].first);
                        c.otherWhole.push_back(t[i].whole);
                    }
                } else if (programs[p].everyPressEndsADay || i % 2 == 1) {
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
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const Counted& c = counted[p];
        if (!programs[p].window.empty())
            std::printf("%s, board window, presses that moved a piece: %.0f / %.0f us, ratios %.2f / %.2f (%zu presses)\n",
                        programs[p].name.c_str(), Median(c.otherFirst), Median(c.otherWhole),
                        Median(c.otherFirst) / minFirst, Median(c.otherWhole) / minWhole, c.otherFirst.size());
        else if (!programs[p].everyPressEndsADay)
            report(programs[p].name, c);
    }
    if (havePlain) {
        const Counted& same = counted[2];
        std::vector<std::size_t> games{0};
        if (earlier) games.push_back(earlier);
        for (std::size_t p : games) {
            std::printf("%s against the plain Qt program (whole repaint): presses that end a day %.2f, other presses %.2f\n",
                        programs[p].name.c_str(), Median(counted[p].dayWhole) / Median(same.dayWhole),
                        Median(counted[p].otherWhole) / Median(same.otherWhole));
        }
    }
    std::size_t plainBoard = 0;
    for (std::size_t p = 0; p < programs.size(); ++p)
        if (programs[p].name == "plain Qt board") plainBoard = p;
    if (plainBoard)
        for (std::size_t p = 0; p < programs.size(); ++p)
            if (programs[p].fromMenu)
                std::printf("%s against the plain Qt board (whole repaint): %.2f\n", programs[p].name.c_str(),
                            Median(counted[p].otherWhole) / Median(counted[plainBoard].otherWhole));
    XCloseDisplay(dpy);
    return 0;
}
