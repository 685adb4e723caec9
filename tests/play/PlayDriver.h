#pragma once
// Random play: a seeded stream of what a player can do to a program's real windows (keys,
// Alt+F4, clicks and drags anywhere, answers to every modal window and box), with the
// program's invariants checked after every event. A failing run names its seed and the
// events that led there, and the same seed plays the same game again.
#include "support/WindowTest.h"

#include "platform/Application.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace play {

// Plays each seed of this run: by default the short slice that every test run plays (seeds
// 1-3, `sliceEvents` each); PIRATES_PLAY_SEEDS ("7" or "1-64") and PIRATES_PLAY_EVENTS choose
// a longer run.
void PlayTheRunsSeeds(const std::function<void(std::uint64_t seed, long long events)>& playSeed, long long sliceEvents);

class Player {
public:
    explicit Player(std::uint64_t seed) : seed_(seed), rng_(seed) {}

    std::uint64_t Seed() const { return seed_; }
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    // An index into `weights`, each chosen in proportion to its weight.
    int Weighted(const std::vector<int>& weights);
    std::mt19937_64& Rng() { return rng_; }

    // The event log: what was done, newest last; the oldest entries go once it is long.
    void Log(std::string what);
    std::string Recent() const;
    long long Events() const { return events_; }
    void CountEvent() { ++events_; }

    // The first broken invariant of the run; the run stops at it.
    void Fail(const std::string& what);
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    std::string Report() const;

    // Player input on real widgets.
    void Key(QWidget* target, int qtKey, Qt::KeyboardModifiers mods);
    void RandomKey(QWidget* target);  // any key of a keyboard, now and then with modifiers
    void AltF4(QWidget* window);      // the key, then the window manager's close
    void ClickAt(QWidget* window, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void ClickSomewhere(QWidget* window);    // a random point of the window
    void ClickSomeControl(QWidget* window);  // the middle of one of its visible controls
    void Drag(QWidget* window);              // press, a few moves, release

private:
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    std::deque<std::string> log_;
    long long events_ = 0;
    long long dropped_ = 0;
    std::string failure_;
};

// The keyboard's holder: the focus widget, else the active window, else `fallback`.
QWidget* KeyboardTarget(QWidget* fallback);
// The same inside a modal window: nothing else takes keys while it is open.
QWidget* KeyboardTargetIn(QWidget* modal);
// The program's visible windows, in the order it created them.
std::vector<QWidget*> VisibleWindows();
// The buttons a box or window shows.
std::vector<QWidget*> Buttons(QWidget* window);
std::string Name(const QWidget* w);

// Installs the layer's modal hook for its lifetime. `answer` does whatever it likes with the
// modal window; if the window is still open afterwards the hook closes it (the player's
// close box), and one that will not close is a failure.
class ModalDriver {
public:
    ModalDriver(Player& player, std::function<void(QWidget* modal)> answer);
    ~ModalDriver();
    int Depth() const { return depth_; }

private:
    Player& player_;
    std::function<void(QWidget*)> answer_;
    int depth_ = 0;
};

bool ProgramEnded();

// One program under random play: a fresh program at the start and after each end, events
// until the count is reached or an invariant breaks, then one summary line (and the event
// log when PIRATES_PLAY_TRACE is set); a broken invariant fails the test with its replay, and
// a hang (no event done for two minutes) aborts the run naming its seed and events.
class ProgramPlayer {
public:
    ProgramPlayer(const char* program, std::uint64_t seed);
    virtual ~ProgramPlayer();
    void Play(long long events);

protected:
    virtual void StartProgram() = 0;  // units, app_ and windows, as main() does
    virtual void OneEvent() = 0;
    virtual void Answer(QWidget* modal) = 0;
    virtual std::string Summary() const = 0;

    QWidget* AnyOf(const std::vector<QWidget*>& windows, QWidget* fallback);
    void Arrow(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    Player player_;
    std::unique_ptr<platform::TApplication> app_;
    long long starts_ = 0;

private:
    void Start();
    const char* program_;
    ModalDriver modal_;
};

// A seed that once broke an invariant, and the events it took to break it.
struct Regression {
    std::uint64_t seed;
    long long events;
};

// For a player who heads somewhere: the number of steps from each cell (row * cols + col) to
// the goal around the blocked cells; -1 where the goal cannot be reached.
std::vector<int> StepsToGoal(int rows, int cols, const std::function<bool(int, int)>& blocked, int goalRow, int goalCol);

}  // namespace play
