/*
 * Drives seeded random play against a program's real Qt widgets. Player owns the random stream,
 * the event counter, a bounded event log and the first failure, and turns its draws into key
 * presses, clicks and drags sent straight to widgets. ProgramPlayer::Play starts the program and
 * calls the subclass's OneEvent until the count is reached or a failure is recorded, starting a
 * new program whenever one ends, while a second thread watches for hangs. ModalDriver passes each
 * modal window the layer reports to the subclass's Answer and closes what is left open; the free
 * helpers choose keyboard targets, windows and buttons in a stable order.
 */
#include "play/PlayDriver.h"

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

namespace play {

namespace {

// The events kept for the report; a traced run keeps them all.
std::size_t LogKept() {
    // The environment is read once, on the first call; an untraced run keeps the newest 400
    // entries.
    static const std::size_t kept = qEnvironmentVariableIsSet("PIRATES_PLAY_TRACE") ? SIZE_MAX : 400;
    return kept;
}

// Only a string that is all decimal digits gives its value; an empty one, or one like "12x", gives
// `fallback`.
std::uint64_t ParseNumber(const std::string& s, std::uint64_t fallback) {
    if (s.empty()) return fallback;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    return (end && *end == '\0') ? v : fallback;
}

// Every key of a PC keyboard that Qt names, the arrows among them.
const std::vector<int>& AllKeys() {
    // Built once, in a fixed order (printable ASCII, Escape through PageDown, F1-F12, then the
    // listed keys), so an index drawn from a seed always names the same key.
    static const std::vector<int> keys = [] {
        std::vector<int> k;
        for (int c = Qt::Key_Space; c <= Qt::Key_AsciiTilde; ++c) k.push_back(c);
        for (int c = Qt::Key_Escape; c <= Qt::Key_PageDown; ++c) k.push_back(c);
        for (int c = Qt::Key_F1; c <= Qt::Key_F12; ++c) k.push_back(c);
        k.insert(k.end(), std::initializer_list<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock,
                           Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Menu, Qt::Key_Agrave,
                           Qt::Key_Yacute});
        return k;
    }();
    return keys;
}

// Widgets of `window` itself, not of other windows parented to it, whose centre lies in
// `window->rect()`; the order is that of findChildren.
std::vector<QWidget*> VisibleControls(QWidget* window) {
    std::vector<QWidget*> out;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window) continue;
        // Only what lies in the window's client area: a player cannot reach the rest.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (inside.contains(r.center())) out.push_back(w);
    }
    return out;
}

}  // namespace

// With no PIRATES_PLAY_SEEDS this plays seeds 1, 2 and 3. "5-8" gives first 5 and last 8, so count
// 4; "7" has no dash, so last equals first and count is 1; a reversed range such as "9-3" plays
// only seed 9. An unreadable part keeps its default: first stays 1, and last falls back to first.
void PlayTheRunsSeeds(const std::function<void(std::uint64_t seed, long long events)>& playSeed, long long sliceEvents) {
    std::uint64_t first = 1, count = 3;
    const std::string seeds = qEnvironmentVariable("PIRATES_PLAY_SEEDS").toStdString();
    if (!seeds.empty()) {
        const auto dash = seeds.find('-');
        first = ParseNumber(seeds.substr(0, dash), first);
        const std::uint64_t last = dash == std::string::npos ? first : ParseNumber(seeds.substr(dash + 1), first);
        count = last >= first ? last - first + 1 : 1;
    }
    // PIRATES_PLAY_EVENTS, when set and readable, replaces `sliceEvents` for every seed of the
    // run.
    const auto events = static_cast<long long>(ParseNumber(qEnvironmentVariable("PIRATES_PLAY_EVENTS").toStdString(), static_cast<std::uint64_t>(sliceEvents)));
    for (std::uint64_t s = 0; s < count; ++s) playSeed(first + s, events);
}

// Draws r in [0, total) and subtracts each weight until r falls inside one. With {30, 45, 8} and r
// = 50: 50 is not below 30, so r becomes 20, which is below 45, giving index 1. A zero weight is
// never chosen inside the loop.
int Player::Weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = Pick(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

void Player::Log(std::string what) {
    // The prefix is the event number at logging time, so an event's own entries and those of the
    // modal windows it opens share one number.
    log_.push_back("#" + std::to_string(events_) + " " + std::move(what));
    if (log_.size() > LogKept()) {
        // Only the oldest entry goes; dropped_ counts it so that Recent can say how many are
        // missing.
        log_.pop_front();
        ++dropped_;
    }
}

std::string Player::Recent() const {
    std::ostringstream out;
    if (dropped_) out << "  (" << dropped_ << " earlier entries not kept)\n";
    for (const auto& line : log_) out << "  " << line << "\n";
    return out.str();
}

void Player::Fail(const std::string& what) {
    // Later failures are ignored, so the report names the first invariant that broke.
    if (failure_.empty()) failure_ = what;
}

std::string Player::Report() const {
    std::ostringstream out;
    // The replay line gives this seed and one more event than were counted, the pair a Regression
    // entry holds.
    out << "seed " << seed_ << ", event " << events_ << ": " << failure_ << "\n"
        << "replay: PIRATES_PLAY_SEEDS=" << seed_ << " PIRATES_PLAY_EVENTS=" << events_ + 1
        << " (then add the seed to the regression table)\nevents:\n"
        << Recent();
    return out.str();
}

// Only printable ASCII keys without Ctrl or Alt carry their character as text; every other key or
// combination is sent with empty text.
void Player::Key(QWidget* target, int qtKey, Qt::KeyboardModifiers mods) {
    if (!target) return;
    // Built by hand: QTest knows only some keys by their text, and a keyboard has more.
    const QString text = qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde && !(mods & (Qt::ControlModifier | Qt::AltModifier))
                             ? QString(QChar(qtKey))
                             : QString();
    // The press may close and delete the target; QPointer becomes null then, and the release is
    // not sent to a dead widget or an ended program.
    QPointer<QWidget> to(target);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    // sendEvent delivers at once, bypassing the event queue, so the press is handled before the
    // release is built.
    QApplication::sendEvent(to, &press);
    if (!to || ProgramEnded()) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(to, &release);
}

void Player::RandomKey(QWidget* target) {
    const auto& keys = AllKeys();
    // Four draws per key in a fixed order: the key, then Shift at 10%, Ctrl at 5% and Alt at 5%,
    // each independent of the others.
    const int key = keys[static_cast<std::size_t>(Pick(static_cast<int>(keys.size())))];
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (Chance(10)) mods |= Qt::ShiftModifier;
    if (Chance(5)) mods |= Qt::ControlModifier;
    if (Chance(5)) mods |= Qt::AltModifier;
    Log("key " + QKeySequence(key | mods.toInt()).toString().toStdString() + " to " + Name(target));
    Key(target, key, mods);
}

void Player::AltF4(QWidget* window) {
    if (!window) return;
    Log("Alt+F4 on " + Name(window));
    // The key goes to the focus widget inside `window`, or to the window itself when focus lies
    // elsewhere.
    Key(KeyboardTargetIn(window), Qt::Key_F4, Qt::AltModifier);
    // The key itself is the window manager's: it asks the window to close.
    if (!ProgramEnded() && window->isVisible()) window->close();
}

void Player::ClickAt(QWidget* window, QPoint pos, Qt::MouseButton button) {
    // childAt returns the deepest child under `pos`; the point is mapped into that child's
    // coordinates, and an empty spot sends the click to the window itself.
    QWidget* target = window->childAt(pos);
    if (!target) target = window;
    QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window, pos));
}

void Player::ClickSomewhere(QWidget* window) {
    if (!window || window->width() <= 0 || window->height() <= 0) return;
    // Any pixel of the window, x in [0, width) and y in [0, height).
    const QPoint pos(Pick(window->width()), Pick(window->height()));
    // Left 85%; otherwise a second draw splits right and middle evenly, 7.5% each, so a click uses
    // one or two draws for its button.
    const Qt::MouseButton button = Chance(85) ? Qt::LeftButton : Chance(50) ? Qt::RightButton : Qt::MiddleButton;
    Log("click " + std::to_string(pos.x()) + "," + std::to_string(pos.y()) + " button " +
        std::to_string(static_cast<int>(button)) + " on " + Name(window));
    ClickAt(window, pos, button);
}

void Player::ClickSomeControl(QWidget* window) {
    if (!window) return;
    const auto controls = VisibleControls(window);
    // With no reachable control, a random click is made instead, and it draws its own point.
    if (controls.empty()) return ClickSomewhere(window);
    QWidget* c = controls[static_cast<std::size_t>(Pick(static_cast<int>(controls.size())))];
    Log("click control " + Name(c) + " of " + Name(window));
    // Always the left button, at the control's centre.
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
}

void Player::Drag(QWidget* window) {
    if (!window || window->width() <= 0 || window->height() <= 0) return;
    // Press at a random point, then 1 to 4 moves each shifting x and y by -60 to 60 pixels
    // (Pick(121) - 60), then a release at the last point; points may leave the window.
    const QPoint from(Pick(window->width()), Pick(window->height()));
    QWidget* pressed = window->childAt(from);
    if (!pressed) pressed = window;
    const Qt::MouseButton button = Chance(80) ? Qt::LeftButton : Qt::RightButton;
    Log("drag from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " on " + Name(window));
    // Points are kept relative to the window's global origin so they can be remapped into
    // whichever widget holds the mouse at each step.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(pressed, button, Qt::NoModifier, pressed->mapFromGlobal(origin + from));
    // A drag that the layer follows holds the mouse; the moves and the release go there.
    QPointer<QWidget> target(pressed);
    // Prefers the widget grabbing the mouse; otherwise the pressed widget, or null once it is
    // deleted, which ends the drag with no release.
    auto holder = [&target]() -> QWidget* { return QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target.data(); };
    QPoint at = from;
    const int moves = 1 + Pick(4);
    for (int i = 0; i < moves && !ProgramEnded() && holder(); ++i) {
        at += QPoint(Pick(121) - 60, Pick(121) - 60);
        QTest::mouseMove(holder(), holder()->mapFromGlobal(origin + at));
    }
    if (ProgramEnded() || !holder()) return;
    QTest::mouseRelease(holder(), button, Qt::NoModifier, holder()->mapFromGlobal(origin + at));
}

// Breadth-first search outward from the goal over the four neighbours, so each reached cell holds
// its shortest step count. The goal gets 0 without its own blocked test; blocked and unreachable
// cells keep -1. In one row of three free cells with the goal at column 2, the result is {2, 1,
// 0}.
std::vector<int> StepsToGoal(int rows, int cols, const std::function<bool(int, int)>& blocked, int goalRow, int goalCol) {
    std::vector<int> steps(static_cast<std::size_t>(rows * cols), -1);
    std::deque<std::pair<int, int>> queue{{goalRow, goalCol}};
    steps[static_cast<std::size_t>(goalRow * cols + goalCol)] = 0;
    while (!queue.empty()) {
        const auto [r, c] = queue.front();
        queue.pop_front();
        const int here = steps[static_cast<std::size_t>(r * cols + c)];
        for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const int nr = r + dr, nc = c + dc;
            if (nr < 0 || nc < 0 || nr >= rows || nc >= cols || blocked(nr, nc)) continue;
            auto& s = steps[static_cast<std::size_t>(nr * cols + nc)];
            // A cell already given a count is never queued again, so each cell enters the queue at
            // most once.
            if (s >= 0) continue;
            s = here + 1;
            queue.push_back({nr, nc});
        }
    }
    return steps;
}

QWidget* KeyboardTarget(QWidget* fallback) {
    // The layer decides which window is active; within it, the focus widget takes the key.
    QWidget* window = platform::Application ? platform::Application->ActiveForm() : nullptr;
    if (!window || !window->isVisible()) window = QApplication::activeWindow();
    if (!window) return fallback;
    QWidget* focus = QApplication::focusWidget();
    // `fallback` is returned only when neither window exists; a focus widget in another window is
    // passed over for the window itself.
    return focus && focus->window() == window ? focus : window;
}

QWidget* KeyboardTargetIn(QWidget* modal) {
    // There is no active-window test here: focus counts only when it lies inside `modal`.
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == modal ? focus : modal;
}

std::vector<QWidget*> VisibleWindows() {
    // In the program's order of creation: Qt's own list follows the addresses, which differ
    // from run to run, and a seed must replay the same game.
    std::vector<QWidget*> out;
    // Without an application there are no windows; minimized forms are left out as well.
    if (!platform::Application) return out;
    for (platform::TForm* f : platform::Application->Forms())
        if (f->isVisible() && !f->isMinimized()) out.push_back(f);
    return out;
}

std::vector<QWidget*> Buttons(QWidget* window) {
    std::vector<QWidget*> out;
    // findChildren is recursive, so buttons of windows parented to `window` are included too.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible()) out.push_back(b);
    return out;
}

std::string Name(const QWidget* w) {
    // Class name, then the object name, a window's title in quotes and a button's text in
    // brackets; a null widget gives "(none)".
    if (!w) return "(none)";
    std::string name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    if (w->isWindow() && !w->windowTitle().isEmpty()) name += " \"" + w->windowTitle().toStdString() + "\"";
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " [" + b->text().toStdString() + "]";
    return name;
}

ModalDriver::ModalDriver(Player& player, std::function<void(QWidget*)> answer)
    : player_(player), answer_(std::move(answer)) {
    // The hook may be entered again when `answer_` opens another modal window; depth_ then counts
    // the nesting.
    platform::testing::SetModalHook([this](QWidget* modal) {
        ++depth_;
        player_.Log("opened " + Name(modal) +
                    (qobject_cast<QMessageBox*>(modal) ? ": " + qobject_cast<QMessageBox*>(modal)->text().toStdString()
                                                       : std::string()));
        answer_(modal);
        // Up to three close() calls; each may be refused by the window.
        for (int tries = 0; tries < 3 && modal->isVisible() && !ProgramEnded(); ++tries) {
            player_.Log("close box of " + Name(modal));
            modal->close();
        }
        // A window still open after the three tries is a failure and is hidden: TForms through
        // their own Hide, other widgets through QWidget::hide.
        if (modal->isVisible() && !ProgramEnded()) {
            player_.Fail(Name(modal) + " does not close");
            if (auto* form = dynamic_cast<platform::TForm*>(modal))
                form->Hide();
            else
                modal->hide();
        }
        --depth_;
    });
}

// Clears the hook so the layer no longer calls into this destroyed driver.
ModalDriver::~ModalDriver() { platform::testing::SetModalHook(nullptr); }

ProgramPlayer::ProgramPlayer(const char* program, std::uint64_t seed)
    : player_(seed), program_(program), modal_(player_, [this](QWidget* m) { Answer(m); }) {}

ProgramPlayer::~ProgramPlayer() = default;

void ProgramPlayer::Start() {
    // The old application goes first, and its random feed is cleared before the subclass builds a
    // fresh one; starts_ counts every start, the first included.
    app_.reset();
    platform::testing::ClearRandomFeed();
    StartProgram();
    ++starts_;
}

void ProgramPlayer::Play(long long events) {
    const auto t0 = std::chrono::steady_clock::now();
    // A hang is a failure too: with no event done for two minutes, say where and stop. The
    // log is read while the player's thread is stuck, so nothing writes it meanwhile.
    std::atomic<long long> progress{0};
    std::mutex m;
    std::condition_variable finished;
    bool done = false;
    // Wakes every 120 seconds; a changed progress value is recorded and the wait repeats, so it
    // aborts only when two wakes in a row see the same value, after 120 to 240 seconds without a
    // new event.
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        long long seen = -1;
        while (!finished.wait_for(lock, std::chrono::seconds(120), [&] { return done; })) {
            if (progress.load() != seen) {
                seen = progress.load();
                continue;
            }
            std::fprintf(stderr, "%s seed %llu hangs at event %lld\nevents:\n%s", program_,
                         static_cast<unsigned long long>(player_.Seed()), seen, player_.Recent().c_str());
            std::abort();
        }
    });
    Start();
    while (player_.Events() < events && !player_.Failed()) {
        // Counting before OneEvent gives the event's log entries its number, and the value is
        // published for the watchdog.
        player_.CountEvent();
        progress = player_.Events();
        OneEvent();
        if (player_.Failed()) break;
        // The count continues across restarts, so `events` is the total over every program started
        // in this run.
        if (ProgramEnded()) {
            player_.Log("the program ended; a new one starts");
            Start();
        }
    }
    // Teardown happens before the watchdog is released, so a hang while tearing down is caught as
    // well.
    app_.reset();
    platform::testing::ClearRandomFeed();
    {
        std::lock_guard lock(m);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    if (qEnvironmentVariableIsSet("PIRATES_PLAY_TRACE")) std::printf("%s", player_.Recent().c_str());
    // ADD_FAILURE does not stop the test, so the remaining seeds still play.
    if (player_.Failed()) ADD_FAILURE() << program_ << " " << player_.Report();
    std::printf("%s seed %llu: %lld events, %lld program starts, %s, %lld ms\n", program_,
                static_cast<unsigned long long>(player_.Seed()), player_.Events(), starts_, Summary().c_str(),
                static_cast<long long>(ms));
    std::fflush(stdout);
}

QWidget* ProgramPlayer::AnyOf(const std::vector<QWidget*>& windows, QWidget* fallback) {
    // One draw when there are windows; none, and `fallback`, when there are none.
    return windows.empty() ? fallback : windows[static_cast<std::size_t>(player_.Pick(static_cast<int>(windows.size())))];
}

void ProgramPlayer::Arrow(QWidget* target, int key, Qt::KeyboardModifiers mods) {
    // Any key other than left, right or up is logged as "down".
    const char* name = key == Qt::Key_Left ? "left" : key == Qt::Key_Right ? "right" : key == Qt::Key_Up ? "up" : "down";
    player_.Log(std::string("arrow ") + name + (mods ? " with modifiers" : "") + " to " + Name(target));
    player_.Key(target, key, mods);
}

// False when there is no application; true only when the existing one reports that it terminated.
bool ProgramEnded() { return platform::Application && platform::Application->Terminated(); }

}  // namespace play
