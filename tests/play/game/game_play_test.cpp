// Random games of game on its real windows, with the map's invariants after every event.
#include "play/PlayDriver.h"

#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "food.h"
#include "index.h"

#include "platform/Application.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

using platform::TImage;

namespace {

using Pos = game::TCellOrigin;
// Pos holds Top before Left, so a position reads as pixel row, then pixel column.
Pos PosOf(const platform::TControl* p) { return {p->Top(), p->Left()}; }
std::string Text(Pos p) { return "(" + std::to_string(p.Top) + "," + std::to_string(p.Left) + ")"; }
// Cells are 99 pixels apart, starting at 4 from the top and 19 from the left; Cell(2, 8) is {202,
// 811}.
constexpr Pos Cell(int row, int col) { return {4 + 99 * row, 19 + 99 * col}; }

// The map: 8 rows, 9 columns (enemies may stand one column beside it), 12 islands, 2 bays.
bool OnLattice(Pos p, int columns) {
    // Reverses Cell: {202, 811} gives offsets 198 and 792, both multiples of 99, so row 2 and
    // column 8, on the lattice when 2 < 8 and 8 < `columns`.
    const int r = p.Top - 4, c = p.Left - 19;
    return r >= 0 && c >= 0 && r % 99 == 0 && c % 99 == 0 && r / 99 < 8 && c / 99 < columns;
}
constexpr std::array<Pos, 12> kIslands = {Cell(0, 4), Cell(1, 1), Cell(1, 7), Cell(2, 8), Cell(3, 2), Cell(3, 4),
                                          Cell(3, 6), Cell(4, 1), Cell(4, 7), Cell(5, 4), Cell(6, 2), Cell(6, 6)};
bool OnIsland(Pos p) { return std::find(kIslands.begin(), kIslands.end(), p) != kIslands.end(); }
// The two bays are the cells at rows 0 and 7 of column 8.
bool OnBay(Pos p) { return p == Cell(0, 8) || p == Cell(7, 8); }

QString FoodWording(int days) {
    // The wording for exactly one day and for none differs from the numbered wording that every
    // other value, negatives included, receives.
    if (days == 1) return QString::fromUtf8("На сегодня");
    if (days == 0) return QString::fromUtf8("Еда кончилась");
    return QString::fromUtf8("На ") + QString::number(days) + QString::fromUtf8(" дней");
}

// The win's score: the difficulty times (20 food² − turns), never negative.
long long Score(long long difficulty, long long food, long long turns) {
    // The sign is flipped, not clamped: difficulty 3, food 2 and 100 turns give 3 × (80 − 100) =
    // −60, so the score is 60.
    const long long p = difficulty * (20 * food * food - turns);
    return p < 0 ? -p : p;
}

struct Clock {
    // The game clock's food, half day and turns, copied before an event.
    int food, halfDay, turns;
};

// What the modal windows of one event showed.
struct EventTrace {
    int searches = 0;       // island searches (empty or with food)
    int foodFound = 0;      // days found
    bool mayRestart = false;  // a window that can restart or end the game opened
};

class GamePlayer : public play::ProgramPlayer {
public:
    explicit GamePlayer(std::uint64_t seed) : ProgramPlayer("game", seed) {}

private:
    void StartProgram() override {
        // The units come first, then the application and its windows; ProcessEvents lets the
        // windows show before positions are read.
        game::InitializeUnits();
        app_ = std::make_unique<platform::TApplication>();
        game::CreateWindows(*app_);
        testsupport::ProcessEvents();
        // Where enemies 2 and 3 stand at start; Check accepts these as parking places for enemies
        // out of play.
        designU2_ = PosOf(game::start->imgU2);
        designU3_ = PosOf(game::start->imgU3);
        Check();
    }
    std::string Summary() const override { return std::to_string(wins_) + " wins"; }

    void OneEvent() override {
        // Answer fills the trace through the modal hook while the event runs.
        trace_ = {};
        // An island search draws from the seed: whether food is there, and how much.
        platform::testing::ClearRandomFeed();
        // Both values are drawn every event, whether or not a search happens, so each event takes
        // the same number of draws; clearing after the event keeps leftovers from reaching the
        // next.
        platform::testing::FeedRandom({player_.Pick(20), player_.Pick(3)});
        const Pos before = PosOf(game::start->imgPir);
        const Clock clock{game::gameClock.foodDays, game::gameClock.halfDay, game::gameClock.turns};
        const std::array<Pos, 3> enemies = Enemies();
        const auto windows = play::VisibleWindows();
        QWidget* keyboard = play::KeyboardTarget(game::start);
        // Weights total 98: random arrow 30, arrow towards a bay 45, random key 8, Alt+F4 1, click
        // 6, control click 5, drag 3; an r from 30 to 74 picks the bay arrow.
        switch (player_.Weighted({30, 45, 8, 1, 6, 5, 3})) {
            // Qt numbers Left, Up, Right and Down consecutively, so Key_Left + 0..3 is one of the
            // four arrows.
            case 0: Arrow(keyboard, Qt::Key_Left + player_.Pick(4), Qt::NoModifier); break;
            case 1: Arrow(keyboard, TowardsABay(), player_.Chance(10) ? Qt::ShiftModifier : Qt::NoModifier); break;
            case 2: player_.RandomKey(keyboard); break;
            case 3: player_.AltF4(keyboard->window()); break;
            case 4: player_.ClickSomewhere(AnyOf(windows, game::start)); break;
            case 5: player_.ClickSomeControl(AnyOf(windows, game::start)); break;
            case 6: player_.Drag(AnyOf(windows, game::start)); break;
        }
        testsupport::ProcessEvents();
        platform::testing::ClearRandomFeed();
        // An ended or failed run is not checked; a window that could restart the game skips the
        // clock check, whose baseline may no longer hold.
        if (play::ProgramEnded() || player_.Failed()) return;
        if (!trace_.mayRestart) FollowsTheClock(before, clock, enemies);
        Check();
    }

    // The arrow of a careful captain: round the islands to the nearer bay, keeping a cell
    // between the ship and the enemies where the way allows.
    int TowardsABay() {
        using namespace game;
        const Pos ship = PosOf(start->imgPir);
        // Row and column from the ship's pixel position, as in Cell.
        const int row = (ship.Top - 4) / 99, col = (ship.Left - 19) / 99;
        auto island = [](int r, int c) { return OnIsland(Cell(r, c)); };
        // Distances to each bay around the islands, recomputed on every call.
        const auto top = play::StepsToGoal(8, 9, island, 0, 8), bottom = play::StepsToGoal(8, 9, island, 7, 8);
        std::vector<Pos> enemies;
        for (TImage* e : {start->imgU1, start->imgU2, start->imgU3})
            if (e->Visible()) enemies.push_back(PosOf(e));
        const int keys[4] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        const int dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
        // The random key stays when every neighbour is off the map or an island; 1 << 20 lies
        // above any cost a neighbour can reach.
        int best = keys[player_.Pick(4)], bestCost = 1 << 20;
        for (int k = 0; k < 4; ++k) {
            const int r = row + dr[k], c = col + dc[k];
            if (r < 0 || c < 0 || r > 7 || c > 8 || island(r, c)) continue;
            const auto at = static_cast<std::size_t>(r * 9 + c);
            // Four times the steps to the nearer bay (99 when neither is reachable), plus 18, 12
            // or 6 per enemy at distance 0, 1 or 2 cells, plus 0-2 at random: 3 steps with one
            // enemy a cell away cost 24 to 26.
            int cost = std::min(top[at] < 0 ? 99 : top[at], bottom[at] < 0 ? 99 : bottom[at]) * 4;
            for (Pos e : enemies) {
                const int near = (std::abs(e.Top - Cell(r, c).Top) + std::abs(e.Left - Cell(r, c).Left)) / 99;
                if (near <= 2) cost += (3 - near) * 6;
            }
            cost += player_.Pick(3);
            // Ties keep the earlier key, in the order Left, Up, Right, Down.
            if (cost < bestCost) bestCost = cost, best = keys[k];
        }
        return best;
    }

    void Answer(QWidget* modal) override {
        using namespace game;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Any critical message box fails the run; other boxes are only fiddled with and
            // closed.
            if (box->icon() == QMessageBox::Critical) player_.Fail("an error was reported: " + box->text().toStdString());
        } else if (modal == island) {
            // The island window counts as a search unless it shows the caption compared here.
            if (island->Caption() != QString::fromUtf8("Кэп, команда бунтует!")) ++trace_.searches;
        } else if (modal == found) {
            ++trace_.searches;
            const QString text = found->lbl2->Caption();
            // The first digit found of 1, 2, 3 in that order: a text containing "12" gives 1; with
            // none of them the run fails.
            const int k = text.contains('1') ? 1 : text.contains('2') ? 2 : text.contains('3') ? 3 : 0;
            if (k == 0) player_.Fail("the found dialog reads " + text.toStdString());
            trace_.foodFound += k;
        } else if (modal == GameEnd) {
            // The end dialog may restart the game, and a win is checked before it closes.
            trace_.mayRestart = true;
            CheckGameEnd();
        } else if (modal == Setting || modal == eatF || modal == Exitt) {
            trace_.mayRestart = true;
        } else if (modal != Border) {
            // The border window is accepted without any trace; every other unlisted window fails
            // the run.
            player_.Fail("an unknown modal window opened: " + play::Name(modal));
        }
        // Some fiddling, then most often one of its buttons or controls; else its close box.
        for (int n = player_.Pick(3); n > 0 && modal->isVisible() && !play::ProgramEnded(); --n) {
            switch (player_.Pick(4)) {
                case 0: player_.RandomKey(play::KeyboardTargetIn(modal)); break;
                case 1: player_.Drag(modal); break;
                case 2: player_.ClickSomewhere(modal); break;
                default: player_.ClickSomeControl(modal); break;
            }
        }
        if (!modal->isVisible() || play::ProgramEnded()) return;
        const auto buttons = play::Buttons(modal);
        // 75% a random visible button when there are any; otherwise 40% a control, else 30%
        // Alt+F4, else nothing, leaving the window to the ModalDriver's close box.
        if (!buttons.empty() && player_.Chance(75)) {
            QWidget* b = buttons[static_cast<std::size_t>(player_.Pick(static_cast<int>(buttons.size())))];
            player_.Log("click " + play::Name(b));
            testsupport::Click(b);
        } else if (player_.Chance(40)) {
            player_.ClickSomeControl(modal);
        } else if (player_.Chance(30)) {
            player_.AltF4(modal);
        }
    }

    void CheckGameEnd() {
        using namespace game;
        // Only the dialog showing the win caption compared here counts as a win.
        if (GameEnd->lbl1->Caption() != QString::fromUtf8("Вы выйграли!!!")) return;
        ++wins_;
        const Pos ship = PosOf(start->imgPir);
        if (!OnBay(ship)) player_.Fail("a win off the bays at " + Text(ship));
        // Recomputed from the difficulty shown and the current clock; the main window's score and
        // the dialog's field must both equal it.
        const long long expected = Score(start->dif->Text().toLongLong(), gameClock.foodDays, gameClock.turns);
        if (start->scr->Text() != QString::number(expected))
            player_.Fail("score " + start->scr->Text().toStdString() + ", expected " + std::to_string(expected));
        if (GameEnd->edt1->Text() != start->scr->Text())
            player_.Fail("the game-end dialog shows the score " + GameEnd->edt1->Text().toStdString());
    }

    // Without a restart, each counted move and each search is one half day; every second
    // half day is a day, which eats one day of food and counts one more turn.
    static std::array<Pos, 3> Enemies() {
        // Enemies 1, 2 and 3 in that order, matching the snapshot taken before the event.
        return {PosOf(game::start->imgU1), PosOf(game::start->imgU2), PosOf(game::start->imgU3)};
    }

    void FollowsTheClock(Pos before, Clock clock, const std::array<Pos, 3>& enemiesBefore) {
        const Pos ship = PosOf(game::start->imgPir);
        const int dr = std::abs(ship.Top - before.Top), dc = std::abs(ship.Left - before.Left);
        // One step moves exactly 99 pixels along one axis; anything else but standing still is a
        // jump.
        if (dr + dc != 0 && dr + dc != 99) return player_.Fail("the ship jumped from " + Text(before) + " to " + Text(ship));
        int halfDays = trace_.searches + (dr + dc != 0 ? 1 : 0);
        // Food found is added before the half days are stepped through.
        clock.food += trace_.foodFound;
        int days = 0;
        for (; halfDays > 0; --halfDays) {
            // Two half days make a day: 8 becomes 16; then 16 eats a day of food (never below 0),
            // returns to 8 and adds an extra turn. From half day 8 and 3 turns, two moves give
            // 16/4, then 8/6 with one day.
            if (clock.halfDay == 16) {
                if (clock.food > 0) --clock.food;  // the crew starves at 0: food never goes below it
                clock.halfDay = 8;
                ++clock.turns;
                ++days;
            } else {
                clock.halfDay = 16;
            }
            ++clock.turns;
        }
        // The enemies move only when a day passes: two steps each (they may come back).
        const auto enemies = Enemies();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const int cells = (std::abs(enemies[i].Top - enemiesBefore[i].Top) + std::abs(enemies[i].Left - enemiesBefore[i].Left)) / 99;
            // Each enemy may move only when a day passed, by an even number of cells, at most two
            // per day: one day allows 0 or 2 cells.
            if (cells != 0 && (days == 0 || cells > 2 * days || cells % 2 != 0))
                player_.Fail("enemy " + std::to_string(i + 1) + " moved " + std::to_string(cells) + " cells in " +
                             std::to_string(days) + " days");
        }
        const auto& now = game::gameClock;
        // The game's clock must match the simulated one exactly.
        if (now.foodDays != clock.food || now.halfDay != clock.halfDay || now.turns != clock.turns)
            player_.Fail("clock food/half day/turns " + std::to_string(now.foodDays) + "/" + std::to_string(now.halfDay) +
                         "/" + std::to_string(now.turns) + ", expected " + std::to_string(clock.food) + "/" +
                         std::to_string(clock.halfDay) + "/" + std::to_string(clock.turns));
    }

    void Check() {
        using namespace game;
        auto fail = [this](const std::string& s) { player_.Fail(s); };
        // Every other check reads the main window, so nothing more is checked without it.
        if (!start || !start->isVisible()) return fail("the main window is not shown");
        const Pos ship = PosOf(start->imgPir);
        // Nine columns for the ship; enemies are checked against ten.
        if (!OnLattice(ship, 9)) fail("the ship is off the map at " + Text(ship));
        if (OnIsland(ship)) fail("the ship is on an island at " + Text(ship));
        if (OnBay(ship)) fail("the ship rests on a bay at " + Text(ship));
        const QString dif = start->dif->Text();
        if (dif != "2" && dif != "3" && dif != "4") fail("difficulty value " + dif.toStdString());
        const int d = dif.toInt();
        const std::array<TImage*, 3> enemies{start->imgU1, start->imgU2, start->imgU3};
        const std::array<Pos, 3> design{Pos{}, designU2_, designU3_};
        for (int i = 0; i < 3; ++i) {
            // Enemy 1 is always in play, enemy 2 from difficulty 3, enemy 3 from difficulty 4.
            const bool inPlay = i == 0 || d >= i + 2;
            const Pos at = PosOf(enemies[i]);
            const std::string name = "enemy " + std::to_string(i + 1);
            if (enemies[i]->Visible() != inPlay) fail(name + (inPlay ? " hidden" : " shown") + " at difficulty " + dif.toStdString());
            if (inPlay) {
                if (!OnLattice(at, 10)) fail(name + " off the map at " + Text(at));
                if (OnIsland(at)) fail(name + " on an island at " + Text(at));
            } else if (!(at == Pos{0, 0}) && !(at == design[i])) {
                fail(name + ", out of play, is not parked: " + Text(at));
            }
        }
        const auto& c = gameClock;
        if (c.foodDays < 0) fail("food " + std::to_string(c.foodDays));
        if (start->lbl5->Caption() != FoodWording(c.foodDays))
            fail("the food label reads " + start->lbl5->Caption().toStdString() + " at " + std::to_string(c.foodDays) + " days");
        // turns = n + n div 2 after n half days: 0, 1, 3, 4, 6, ... with the half day pending on odd n.
        if (!((c.halfDay == 8 && c.turns % 3 == 0) || (c.halfDay == 16 && c.turns % 3 == 1)))
            fail("half day " + std::to_string(c.halfDay) + " with turns " + std::to_string(c.turns));
        // enemyPass must be back at zero between events, and passCount must equal the difficulty.
        if (enemyPass != 0) fail("enemyPass " + std::to_string(enemyPass) + " outside the enemies' move");
        if (passCount != d) fail("passCount " + std::to_string(passCount) + " at difficulty " + dif.toStdString());
        for (platform::TForm* f : platform::Application->Forms())
            if (f->AlphaBlendValue() < 0 || f->AlphaBlendValue() > 255)
                fail(play::Name(f) + " alpha " + std::to_string(f->AlphaBlendValue()));
    }

    // Filled by Answer during one event and reset at the start of the next.
    EventTrace trace_;
    Pos designU2_{}, designU3_{};
    long long wins_ = 0;
};

// Food at 0 for days on end once the food-out dialog no longer reopens with every half day.
const std::vector<play::Regression> kRegressions = {{1014, 4368}};

// A fresh player per seed; its destruction removes the modal hook before the next seed starts.
void PlaySeed(std::uint64_t seed, long long events) { GamePlayer(seed).Play(events); }

}  // namespace

TEST(GamePlay, RandomGamesKeepTheInvariants) {
    // 4000 events per seed unless PIRATES_PLAY_EVENTS says otherwise.
    play::PlayTheRunsSeeds(PlaySeed, 4000);
}

TEST(GamePlay, SeedsThatOnceFailed) {
    // Each regression plays its recorded event count, whatever the environment sets.
    for (const auto& r : kRegressions) PlaySeed(r.seed, r.events);
}
